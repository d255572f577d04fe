// Vindral's ".sub" and Ridovero's ".req" documents, one file format with two readers: the
// input read by each as its document, written, read and written again gives the same
// file, so that opening and saving never changes a document behind the user's back.
#include "common/data/behaviour_of_system.h"
#include "common/data/text_encoding.h"
#include "fuzz/fuzz_support.h"
#include "substance/core/ridovero_document.h"
#include "substance/core/vindral_document.h"

using namespace kelmor;

namespace {

// Read from Source into a fresh table and written to Target: that file's bytes. Written
// as the program writes a document it opened, against the text it was opened from: then
// the file is that text, but for its Information block.
template <typename Table, typename Reader, typename Writer>
std::string ReadAndWrite(const std::string& source, const std::string& target, Reader read,
                         Writer write) {
  Table table;
  CalculatorView view;
  read(AplStgs(), source, table, view);
  OpenedText opened{AplStgs().Lines, {}};
  const std::vector<std::string> file = opened.File;
  const CalculatorDocument document = write(table, view, {});
  opened.AsRead = CalculatorDocumentLines(document, AplStgs().ProgramName);
  fuzz::Require(WriteCalculatorDocument(AplStgs(), target, document, &opened),
                "a document in a private folder saves");
  const std::string bytes = ReadFileBytes(target).value_or("");
  if (!file.empty())
    fuzz::RequireSame(fuzz::AsInFile(SettingsLines(DecodeFileText(bytes)), fuzz::SavedLines(file)),
                      fuzz::AsInFile(fuzz::SavedLines(file), fuzz::SavedLines(file)),
                      "a document saved unchanged is the file it was opened from");
  return bytes;
}

template <typename Table, typename Reader, typename Writer>
void ReadsBackAsSaved(std::string_view text, std::string_view extension, Reader read,
                      Writer write) {
  fuzz::ResetGlobals();
  FluidModel = kDefaultFluidModel;
  const std::string& input = fuzz::InputFile(text, 0, extension);
  const std::string first =
      ReadAndWrite<Table>(input, fuzz::SlotFile(1, extension), read, write);
  const std::string second =
      ReadAndWrite<Table>(fuzz::SlotFile(1, extension), fuzz::SlotFile(2, extension), read, write);
  fuzz::RequireSame(first, second, "a document reads back as saved");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  ReadsBackAsSaved<PureSubstanceTable>(text, kVindralExtension, ReadVindralDocument,
                                       VindralDocument);
  ReadsBackAsSaved<ReactionTable>(text, kRidoveroExtension, ReadRidoveroDocument,
                                  RidoveroDocument);
  return 0;
}
