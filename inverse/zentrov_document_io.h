// Zentrov's document: the inverse system as the windows hold it written into a .zvr file
// and read back from one, or from the phase sections of an .eql file. Binds the main
// window's entries OpenSystemFile and SaveSystemFile.
#pragma once

#include <string>
#include <vector>

#include "common/data/string_grid.h"
#include "inverse/core/zvr_document.h"

namespace kelmor {

class ZentrovProgram;

class ZentrovDocumentIo {
 public:
  explicit ZentrovDocumentIo(ZentrovProgram& program);

  ZvrDocument CurrentDocument() const;
  // 1 written; -1 not written (the old file stays, the system stays changed).
  int SaveSystemFile(const std::string& path);
  // The system closed, then replaced by the document. 1 read; 0 not (error 688, the
  // file leaves the recent list).
  int OpenSystemFile(const std::string& path);

 private:
  // The lines a save would write now.
  std::vector<std::string> CurrentLines() const;
  void ApplySystem(const ZvrDocument& document);
  void ApplyMonitoring(const ZvrDocument& document, const std::string& path);

  ZentrovProgram& program_;
};

}  // namespace kelmor
