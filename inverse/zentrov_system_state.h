// The state of Zentrov's open system that the document code, the calculation and the
// windows share. One object, so no copy can fall behind another.
#pragma once

#include "common/data/document_state.h"

namespace kelmor {

struct ZentrovSystemState {
  // The document's file and whether the system changed since it was opened or saved.
  DocumentState Document;
  void MarkModified() { Document.MarkModified(); }
};

}  // namespace kelmor
