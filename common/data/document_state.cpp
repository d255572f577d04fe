#include "common/data/document_state.h"

namespace kelmor {

void DocumentState::MarkModified() {
  const bool was = modified_;
  modified_ = true;
  if (!was) Changed();
}

void DocumentState::Opened(std::string path) {
  path_ = std::move(path);
  modified_ = false;
  Changed();
}

void DocumentState::Closed() {
  path_.clear();
  modified_ = false;
  Changed();
}

void DocumentState::Changed() const {
  if (OnChanged) OnChanged();
}

}  // namespace kelmor
