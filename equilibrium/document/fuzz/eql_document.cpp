// The equilibrium document reader: whatever it reads, saved and read again, is the same
// document, so that opening and saving a file never changes it behind the user's back.
#include "equilibrium/document/eql_document.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetGlobals();
  fuzz::RequireReadsBackAsSaved<EqlDocument>(
      fuzz::Text(data, size), LoadEqlDocument, SaveEqlDocument, EqlDocumentLines,
      [](EqlDocument& document) {
        if (document.ProgramName.empty()) document.ProgramName = "Brantel";
      });
  return 0;
}
