// The inverse-calculation document reader, which also takes an equilibrium document:
// whatever it reads, taken over as Zentrov does, saved and read again is the same document.
#include "equilibrium/document/eql_document.h"
#include "fuzz/fuzz_support.h"
#include "inverse/core/zvr_document.h"

using namespace kelmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetGlobals();
  fuzz::RequireReadsBackAsSaved<ZvrDocument>(
      fuzz::Text(data, size), LoadZvrDocument, SaveZvrDocument, ZvrDocumentLines,
      [](ZvrDocument& document) {
        document.ProgramName = "Zentrov";
        document.SelectedElements = ReadZvrElements(document.ne.value_or(""));
        ReadTemperatureValue(document.T.value_or(""), document.TemperatureText, document.Celsius);
        document.PressureText = document.P.value_or("");
      });
  return 0;
}
