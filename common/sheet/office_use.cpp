#include "common/sheet/office_use.h"

namespace kelmor {

namespace {
OfficeUse office_use = OfficeUse::ForUser;
}

void SetOfficeUse(OfficeUse use) {
  office_use = use;
}

OfficeUse CurrentOfficeUse() {
  return office_use;
}

}  // namespace kelmor
