// Morvane's correlation document (.tdc) and reaction measurement documents (.rms, .dms):
// the input read as each, written, read and written again gives the same file.
#include "admin/correlation/correlation_document.h"
#include "common/data/text_encoding.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

namespace {

std::string SavedCorrelation(const std::string& source, const std::string& target) {
  CorrelationData correlation;
  ReactionData reaction;
  SettingsFile settings;
  LoadCorrelationDocument(source, correlation, reaction, settings);
  fuzz::Require(SaveCorrelationDocument(target, correlation, reaction, {}, settings) == 1,
                "a correlation document in a private folder saves");
  return ReadFileBytes(target).value_or("");
}

// Into a new file, so that only the reaction data are written.
std::string SavedMeasurement(const std::string& source, const std::string& target) {
  ReactionData reaction;
  SettingsFile settings;
  LoadReactionMeasurement(source, reaction, settings);
  std::remove(target.c_str());
  fuzz::Require(SaveReactionMeasurement(target, reaction, settings) == 1,
                "a measurement document in a private folder saves");
  return ReadFileBytes(target).value_or("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetGlobals();
  const std::string& input = fuzz::InputFile(fuzz::Text(data, size));
  const std::string& first = fuzz::SlotFile(1);
  const std::string& second = fuzz::SlotFile(2);
  const std::string correlation = SavedCorrelation(input, first);
  fuzz::RequireSame(correlation, SavedCorrelation(first, second),
                    "a correlation document reads back as saved");
  const std::string measurement = SavedMeasurement(input, first);
  fuzz::RequireSame(measurement, SavedMeasurement(first, second),
                    "a measurement document reads back as saved");
  return 0;
}
