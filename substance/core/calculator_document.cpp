/*
 * Turns the state of a calculator window into settings-file text and reads it back. For writing,
 * SetLookAndHistory fills part of a document, CalculatorDocumentLines builds the text in a scratch
 * settings object, and WriteCalculatorDocument saves it. For reading, LoadCalculatorFile comes
 * first, since the other readers take their sections from the file it leaves loaded. They share
 * one current section in that object: a section has to be selected with ReadSection before its
 * keys are read, and selected again after a helper that may have moved on.
 */
#include "substance/core/calculator_document.h"

#include <algorithm>
#include <cmath>

#include "common/data/about_text.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

// Appends straight to the text without looking for an existing section, so a name passed twice
// would appear twice. A pair A, 1 becomes the line "  A=1" under the heading.
void AddSectionLines(SettingsFile& settings, std::string_view name, const KeyValues& keys) {
  settings.Lines.push_back("[" + std::string(name) + "]");
  for (const auto& [key, value] : keys) settings.Lines.push_back("  " + key + "=" + value);
}

}  // namespace

// The order of the steps is the order of the sections in the file. Steps that write through the
// current section select it first and store it with WriteSection afterwards.
std::vector<std::string> CalculatorDocumentLines(const CalculatorDocument& document,
                                                 std::string_view program_name) {
  SettingsFile settings;  // builds the text only: its sections are written in place
  settings.ResetSettings();
  settings.ProgramName = std::string(program_name);
  settings.AddInformationBlock(document.CreatedBy, AboutFirstLine());
  AddSectionLines(settings, kCalculatorSystemSection, document.System);
  if (document.Basis) {
    const BasisItems& basis = *document.Basis;
    settings.Lines.push_back("[" + std::string(kBasisItemsSection) + "]");
    settings.Lines.push_back("  Count=" + std::to_string(basis.Items.size()));
    settings.Lines.push_back("  Index=" + std::to_string(basis.Index));
    // Three blanks: the reader trims, so "Count=" can never pass for an item.
    for (size_t k = 0; k < basis.Items.size(); ++k)
      settings.Lines.push_back("   " + std::to_string(k + 1) + "=" + basis.Items[k]);
  }

  settings.WriteFormPlacement(document.Frame, kTableWndSection);
  // The placement has just been written to this section; reading it back lets the program's keys
  // join it instead of replacing it.
  settings.ReadSection(kTableWndSection);
  for (const auto& [key, value] : document.TableWnd) settings.WriteValue(key, value);
  settings.WriteSection(kTableWndSection);

  auto write_history = [&] {
    settings.ReadSection(document.HistorySection);
    // Only the heading is kept, which gives a new section its first line and drops any older
    // entries.
    settings.SectionLines.assign(1, "[" + document.HistorySection + "]");
    // With 40 items and a limit of 32, items 0 to 31 are written and the last 8 are left out.
    const size_t count = std::min(document.History.size(), static_cast<size_t>(kHistoryKeyLimit));
    for (size_t n = 0; n < count; ++n)
      settings.WriteValue(document.HistoryKey + std::to_string(n), document.History[n]);
    settings.WriteSection(document.HistorySection);
  };
  auto write_look = [&] {
    settings.WriteGridLayout(document.Look.Grid, kTableLookSection);
    settings.WriteFont(document.Look.Font, kTableLookSection);
    // The layout and font helpers write to the same section, so it is read again before the colour
    // is added; otherwise their keys could be lost.
    settings.ReadSection(kTableLookSection);
    settings.WriteValue("Color", ColorText(document.Look.Color));
    settings.WriteSection(kTableLookSection);
  };
  if (document.HistoryBeforeLook) {
    write_history();
    write_look();
  } else {
    write_look();
    write_history();
  }
  settings.Lines.insert(settings.Lines.end(), document.GraphLines.begin(),
                        document.GraphLines.end());
  // Lines is a member of a local object, so a plain return would copy it; the move hands the text
  // over.
  return std::move(settings.Lines);
}

bool WriteCalculatorDocument(SettingsFile& settings, const std::string& file_name,
                             const CalculatorDocument& document, OpenedText* opened) {
  return SaveDocumentLines(settings, file_name,
                           CalculatorDocumentLines(document, settings.ProgramName), opened) == 1;
}

// When loading fails, all three flags stay false. On success TableWnd was the last section asked
// for, so its keys can be read next.
CalculatorFile LoadCalculatorFile(SettingsFile& settings, const std::string& file_name,
                                  std::string_view document_extension) {
  CalculatorFile file;
  if (settings.LoadSettingsFile(file_name) != 1) return file;
  file.Loaded = true;
  file.IsDocument = LowerExtension(file_name) == LowerAscii(document_extension);
  file.HasTableWnd = settings.ReadSection(kTableWndSection) > 0;
  return file;
}

// A missing section gives nothing, while a section without entries gives an empty list;
// ReadLookAndHistory keeps the old history only in the first case. Gaps close up: S0 and S2 become
// items 0 and 1.
std::optional<std::vector<std::string>> ReadHistory(SettingsFile& settings,
                                                    std::string_view section,
                                                    std::string_view key) {
  if (settings.ReadSection(section) <= 0) return std::nullopt;
  std::vector<std::string> items;
  for (int n = 0; n < kHistoryKeyLimit; ++n) {
    std::string value = settings.ReadValue(std::string(key) + std::to_string(n));
    if (!value.empty()) items.push_back(std::move(value));
  }
  return items;
}

bool ReadLook(SettingsFile& settings, CalculatorLook& look) {
  if (settings.ReadSection(kTableLookSection) <= 0) return false;
  settings.ReadGridLayout(look.Grid, kTableLookSection);
  settings.ReadFont(look.Font, kTableLookSection);
  // The two helpers above may have selected a section themselves, so this one is made current
  // again for the colour.
  settings.ReadSection(kTableLookSection);
  const std::string color = settings.ReadValue("Color");
  if (!color.empty()) look.Color = TextToColor(color);
  return true;
}

std::optional<BasisItemsRead> ReadBasisItems(SettingsFile& settings) {
  if (settings.ReadSection(kBasisItemsSection) <= 0) return std::nullopt;
  BasisItemsRead basis;
  const std::string count = settings.ReadValue("Count");
  basis.Count = count.empty() ? 0 : TextToInt(count);
  // A damaged count must not make the reader walk millions of keys.
  const int limit = std::min(basis.Count, static_cast<int>(settings.SectionLines.size()));
  for (int k = 1; k <= limit; ++k) {
    std::string value = settings.ReadValue(std::to_string(k));
    if (!value.empty()) basis.Items.push_back(std::move(value));
  }
  // Index is passed on as it stands in the file, so the caller has to compare it with the items.
  const std::string index = settings.ReadValue("Index");
  basis.Index = index.empty() ? -1 : TextToInt(index);
  return basis;
}

void SectionValues::Take(std::string_view key, std::string& target) const {
  std::string text = Value(key);
  if (!text.empty()) target = std::move(text);
}

std::optional<double> SectionValues::Number(std::string_view key) const {
  return FiniteDecimal(Value(key));
}

// An absent key switches its flag off rather than keeping the former state, whereas an unusable
// MsgFilter leaves the view's value alone. Extrapolation also changes the shared behaviour object,
// which affects later calculations outside this window.
void ReadCommonKeys(const SectionValues& keys, CalculatorInputs& inputs, CalculatorView& view,
                    std::string_view file) {
  view.SaveByExit = keys.Value("SaveByExit") == "1";
  view.HtmlCopy = keys.Value("CopyMode") == "HTML";
  int level = 0;
  // A level outside the message levels would hide every error.
  if (TryTextToInt(keys.Value("MsgFilter"), level) && level >= mlError && level <= mlDetail)
    view.MsgFilter = level;
  inputs.MnuTempC = keys.Value("Temp") == "C";
  inputs.MnuEkJ = keys.Value("Energy") == "kJ";
  inputs.CBex = keys.Value("Extrapolation") == "1";
  TDynOprt().Extrapolation = inputs.CBex;
  // The user settings hold the user's own choice; a document brings the model of its
  // results, and says so.
  if (file == AplStgs().UserFile) {
    // A text that names no model leaves the present one in use.
    if (const std::optional<TFluidModel> model = FluidModelOfText(keys.Value("grl")))
      TDynOprt().SetFluidModel(*model);
  } else {
    TDynOprt().TakeDocumentFluidModel(keys.Value("grl"), file);
  }
}

void ReadLookAndHistory(SettingsFile& settings, CalculatorInputs& inputs, CalculatorView& view,
                        std::string_view history_section, std::string_view history_key) {
  // The look starts from the grid's present layout, so what the file does not give keeps its
  // current size when the layout is applied.
  view.Look.Grid = LayoutOf(inputs.SGT);
  if (ReadLook(settings, view.Look)) ApplyLayout(view.Look.Grid, inputs.SGT);
  if (std::optional<std::vector<std::string>> history =
          ReadHistory(settings, history_section, history_key))
    inputs.History = std::move(*history);
}

void SetLookAndHistory(CalculatorDocument& document, const CalculatorInputs& inputs,
                       const CalculatorView& view, std::string_view history_section,
                       std::string_view history_key) {
  document.HistorySection = history_section;
  document.HistoryKey = history_key;
  document.History = inputs.History;
  document.Look = view.Look;
  // View's look is copied for its font and colour; its widths are replaced because the grid holds
  // the ones now on screen.
  document.Look.Grid = LayoutOf(inputs.SGT);
}

std::string FlagText(bool on) {
  return on ? "1" : "0";
}

// Items other than 1 and 2 become "mol", so the text always reads back as a valid item.
std::string MassText(int mass_item) {
  return mass_item == 1 ? "g" : mass_item == 2 ? "kg" : "mol";
}

// The comparison is case-sensitive: "kg" gives 2, but "KG" gives 0.
int MassItem(std::string_view text) {
  return text == "g" ? 1 : text == "kg" ? 2 : 0;
}

GridLayout LayoutOf(const StringGrid& grid) {
  GridLayout layout;
  for (int col = 0; col < grid.ColCount(); ++col) layout.ColWidths.push_back(grid.ColWidth(col));
  layout.DefaultRowHeight = grid.DefaultRowHeight;
  return layout;
}

// Only columns present on both sides are set: 5 widths for 3 columns use the first 3, and 2 widths
// leave the third column as it was. The row height is taken in any case, so a layout should start
// from LayoutOf.
void ApplyLayout(const GridLayout& layout, StringGrid& grid) {
  const int count = std::min(grid.ColCount(), static_cast<int>(layout.ColWidths.size()));
  for (int col = 0; col < count; ++col)
    grid.SetColWidth(col, layout.ColWidths[static_cast<size_t>(col)]);
  grid.DefaultRowHeight = layout.DefaultRowHeight;
}

}  // namespace kelmor
