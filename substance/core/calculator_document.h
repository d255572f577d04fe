// The one file format of Vindral and Ridovero: their user settings file and their documents
// (".sub", ".req") are the same settings-file text, written by one writer and read by one
// reader for both programs. The sections, in the order written:
//   [Information]  who wrote the file
//   [System]       keys the reader does not use (the chart mode, the equation)
//   [Items]        Ridovero's basis list, when the program has one
//   [TableWnd]     the frame's placement, then the program's keys
//   the history (before or after the grid's look, as the program wrote it ever since)
//   [Table]        column widths, font and colour of the table grid
//   the graph definition sections of the chart
// A document is written whole; an existing file is first copied to its backup name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/data/opened_text.h"
#include "common/data/settings_file.h"
#include "common/data/string_grid.h"
#include "substance/core/calculator_inputs.h"

namespace kelmor {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::string_view kTableWndSection = "TableWnd";
inline constexpr std::string_view kTableLookSection = "Table";
inline constexpr std::string_view kCalculatorSystemSection = "System";
inline constexpr std::string_view kBasisItemsSection = "Items";
inline constexpr int kHistoryKeyLimit = 32;  // items of a history the file keeps

// Section "Table": the grid's column widths and row height [px], font and background.
struct CalculatorLook {
  GridLayout Grid;
  FontSettings Font;
  int32_t Color = 0xFFFFFF;  // BGR
};

// Ridovero's basis list without its first item "[equation]", and the chosen item.
struct BasisItems {
  std::vector<std::string> Items;  // item 1 on
  int Index = 0;
};

struct CalculatorDocument {
  std::string CreatedBy;  // second line of [Information]
  KeyValues System;
  std::optional<BasisItems> Basis;
  FormPlacement Frame;
  KeyValues TableWnd;  // after the frame's placement
  std::string HistorySection;
  std::string HistoryKey;  // "S" gives S0, S1, ...
  std::vector<std::string> History;
  bool HistoryBeforeLook = true;
  CalculatorLook Look;
  std::vector<std::string> GraphLines;  // the chart's sections, appended as they are
};

// The lines of the whole file (Program names the program in the Information block).
std::vector<std::string> CalculatorDocumentLines(const CalculatorDocument& document,
                                                 std::string_view program_name);
// The whole file through SaveDocumentLines, an existing file backed up first, with what
// the user did not change as Opened had it. False, after the engine's error 241, when it
// could not be written.
bool WriteCalculatorDocument(SettingsFile& settings, const std::string& file_name,
                             const CalculatorDocument& document, OpenedText* opened = nullptr);

// Keys that Vindral and Ridovero set themselves rather than read back: the chart mode of
// section System and the table colour kept beside section Table's.
inline constexpr std::string_view kCalculatorSettledKeys[] = {"Graphic", "SGColor"};

// What the reader found. The engine keeps the file loaded, so the caller reads the keys of
// a section with ReadSection and ReadValue.
struct CalculatorFile {
  bool Loaded = false;
  // The extension is the document's (compared ignoring case); otherwise the file is the
  // user settings file.
  bool IsDocument = false;
  bool HasTableWnd = false;
};

CalculatorFile LoadCalculatorFile(SettingsFile& settings, const std::string& file_name,
                                  std::string_view document_extension);

// Every non-empty Key + n, n from 0 below kHistoryKeyLimit; nothing when the section is
// missing.
std::optional<std::vector<std::string>> ReadHistory(SettingsFile& settings,
                                                    std::string_view section,
                                                    std::string_view key);
// Section "Table" into Look (widths and row height only where given, the font as
// SettingsFile::ReadFont, "Color" when not empty); false when the section is missing.
bool ReadLook(SettingsFile& settings, CalculatorLook& look);
// Section "Items": the items 1 to Count that are not empty, and Index; nothing when the
// section is missing.
struct BasisItemsRead {
  std::vector<std::string> Items;
  int Count = 0;   // as the file says
  int Index = -1;  // -1 when empty
};
std::optional<BasisItemsRead> ReadBasisItems(SettingsFile& settings);

// Column widths and row height of a grid, and back.
GridLayout LayoutOf(const StringGrid& grid);
void ApplyLayout(const GridLayout& layout, StringGrid& grid);

// What the windows keep besides their table core and store in the same file.
struct CalculatorView {
  FormPlacement Frame;     // the MDI frame, read by the window itself (screen bounds)
  bool SaveByExit = false;
  bool HtmlCopy = false;   // "Copy Mode": "HTML", else "Text and Tab"
  std::optional<int> MsgFilter;  // read: absent when empty or no message level
  CalculatorLook Look;     // font and colour; the widths are the grid's own
  bool Source = false;     // the chart shows table columns instead of computed curves
};

// The keys of the section made current last, as the readers take them.
class SectionValues {
 public:
  explicit SectionValues(const SettingsFile& settings) : settings_(settings) {}
  std::string Value(std::string_view key) const { return settings_.ReadValue(key); }
  // Target := the value, unless it is empty.
  void Take(std::string_view key, std::string& target) const;
  // The value as a finite number; nothing when it is empty or no number.
  std::optional<double> Number(std::string_view key) const;

 private:
  const SettingsFile& settings_;
};

// The keys both programs read alike from section TableWnd (current): "SaveByExit",
// "CopyMode", "MsgFilter", "Temp", "Energy", "Extrapolation" (the behaviour's switch
// follows the window's box) and "grl", the fluid model the file was written with, which
// becomes the one in use (said when a document's differs; File names the file).
void ReadCommonKeys(const SectionValues& keys, CalculatorInputs& inputs, CalculatorView& view,
                    std::string_view file);
// Section "Table" into the grid's layout and View's look, and the history section into
// History, each where it exists.
void ReadLookAndHistory(SettingsFile& settings, CalculatorInputs& inputs, CalculatorView& view,
                        std::string_view history_section, std::string_view history_key);
// The grid's look and the history into Document.
void SetLookAndHistory(CalculatorDocument& document, const CalculatorInputs& inputs,
                       const CalculatorView& view, std::string_view history_section,
                       std::string_view history_key);

// "1" or "0".
std::string FlagText(bool on);
// "mol", "g", "kg" for mass items 0, 1, 2; and back (anything else is "mol").
std::string MassText(int mass_item);
int MassItem(std::string_view text);

}  // namespace kelmor
