// The equilibrium document of Brantel's open system: the whole system written into an
// .eql file and read back from one, through the document library's one reader and
// writer. Binds the main window's entries OpenSystemFile and SaveSystemFile.
#pragma once

#include <string>
#include <vector>

#include "equilibrium/document/eql_document.h"

namespace kelmor {

class BrantelProgram;

class EqlDocumentIo {
 public:
  explicit EqlDocumentIo(BrantelProgram& program);

  // The document of the system as the windows hold it.
  EqlDocument CurrentDocument() const;
  // 1 written (the file goes to the recent list); -1 not written, the old file stays.
  int SaveSystemFile(const std::string& path);
  // The system closed, then replaced by the document. 1 read; 0 not (error 491, the
  // file leaves the recent list).
  int OpenSystemFile(const std::string& path);

 private:
  // The lines a save would write now.
  std::vector<std::string> CurrentLines() const;
  void ApplySystemSection(const EqlSystemSection& system);
  void ApplyPhases(const EqlDocument& document);
  void ApplyMonitoring(EqlDocument& document, const std::string& path);

  BrantelProgram& program_;
};

}  // namespace kelmor
