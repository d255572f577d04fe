/*
 * Turns an equilibrium document into the lines of a sectioned text file and back. Saving collects
 * the complete list of lines before anything is handed on to be written; loading reads the file
 * once and then picks out one section after another by name. ReadSection leaves its result in
 * SectionLines of the shared settings object, so each reader must finish with those lines before
 * another section is read. Optional values keep an absent key or section apart from an empty one.
 */
#include "equilibrium/document/eql_document.h"

#include <algorithm>

#include "common/data/behaviour_of_system.h"
#include "common/data/grid_files.h"
#include "common/data/grid_operations.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "equilibrium/document/eql_variation.h"
#include "equilibrium/document/phase_slots.h"
#include "equilibrium/document/record_definition.h"

namespace kelmor {

namespace {

constexpr std::string_view kDescKey = "Desc=";

// An absent value writes no line at all, while an empty one writes the key with nothing after "=",
// so that ReadKey can tell them apart again.
void AddKey(std::vector<std::string>& lines, std::string_view key,
            const std::optional<std::string>& value) {
  if (value) lines.push_back("  " + std::string(key) + "=" + *value);
}

// Looks in the section read last, so ReadSection must come first. The "=" belongs to the prefix:
// without it "P" would also match the lines of "PVCont" and "Precision".
std::optional<std::string> ReadKey(SettingsFile& settings, std::string_view key) {
  // ReadValue cannot tell an absent key from an empty one.
  const std::string prefix = std::string(key) + "=";
  for (const std::string& line : settings.SectionLines)
    if (TrimView(line).starts_with(prefix)) return settings.ReadValue(key);
  return std::nullopt;
}

void ReadSystemSection(SettingsFile& settings, EqlDocument& document) {
  document.HasSystem = settings.ReadSection(kEqlSystemSection) > 0;
  EqlSystemSection& s = document.System;
  // Emptied before the check below, so a file without this section leaves no values of an earlier
  // document.
  s = {};
  if (!document.HasSystem) return;
  s.Database = ReadKey(settings, "Database");
  s.ne = ReadKey(settings, "ne");
  s.Elements = ReadKey(settings, "Elements");
  s.T = ReadKey(settings, "T");
  s.PVCont = ReadKey(settings, "PVCont");
  s.P = ReadKey(settings, "P");
  s.V = ReadKey(settings, "V");
  s.CalcEnv = ReadKey(settings, "CalcEnv");
  s.IterStep = ReadKey(settings, "IterStep");
  s.Precision = ReadKey(settings, "Precision");
  s.IFa = ReadKey(settings, "IFa");
  s.nZero = ReadKey(settings, "nZero");
  s.Extrapolation = ReadKey(settings, "Extrapolation");
  s.MaxEntropy = ReadKey(settings, "MaxEntropy");
  s.AutoCorr = ReadKey(settings, "AutoCorr");
  s.FastIteration = ReadKey(settings, "FastIteration");
  s.FluidModel = ReadKey(settings, kFluidModelKey);
}

}  // namespace

std::string SelectedElementsValue(const std::vector<int>& indices) {
  // An empty selection is a lone point. The early return also keeps back() from being called on an
  // empty string.
  if (indices.empty()) return ".";
  std::string value;
  for (int i : indices) value += std::to_string(i) + ",";
  // Each index brings its own comma and the last comma becomes the closing point: 1, 6, 8 gives
  // "1,6,8.".
  value.back() = '.';
  return value;
}

std::string ElementSymbolsValue(const std::vector<int>& indices, const ElementTable& table) {
  std::string value;
  for (int i : indices) value += table.ElementSymbol(i) + ",";
  // Here the last comma becomes a blank, and an empty selection stays an empty text.
  if (!value.empty()) value.back() = ' ';
  return value;
}

// Keeps the order of first appearance and skips negative numbers, repeats and texts that are no
// number: "3,1,3." gives 3, 1.
std::vector<int> ReadSelectedElements(std::string_view value) {
  std::vector<int> indices;
  std::string collected;
  auto take = [&] {
    int n = 0;
    if (TryTextToInt(collected, n) && n >= 0 &&
        std::find(indices.begin(), indices.end(), n) == indices.end())
      indices.push_back(n);
    // Cleared even when the text was refused, or its characters would run into the next number.
    collected.clear();
  };
  for (char c : value) {
    if (c == ',' || c == '.')
      take();
    else
      collected += c;
  }
  // Takes a last number that no comma or point closes, such as the 6 in "1,6".
  take();
  return indices;
}

// The unit follows a semicolon, so 25 in Celsius becomes "25 ;°C". ReadTemperatureValue relies on
// this form.
std::string TemperatureValue(std::string_view text, bool celsius) {
  return std::string(text) + (celsius ? " ;°C" : " ;K ");
}

void ReadTemperatureValue(std::string_view value, std::string& text, bool& celsius) {
  // A "C" anywhere in the value means Celsius, and everything else is read as kelvin.
  celsius = value.find('C') != std::string_view::npos;
  // Without a semicolon the search yields npos and the whole value is taken as the number's text.
  text = Trim(value.substr(0, value.find(';')));
}

void AddGridSection(std::vector<std::string>& lines, std::string_view section,
                    const StringGrid& grid, const std::optional<std::string>& first_line) {
  lines.push_back("[" + std::string(section) + "]");
  if (first_line) lines.push_back(SectionBodyLine(*first_line));
  for (const std::string& row : GridRowTexts(grid)) lines.push_back(SectionBodyLine(row));
}

std::vector<std::string> EqlDocumentLines(const EqlDocument& document) {
  // The three lines are written even when empty, because loading tells them apart by their
  // position alone.
  std::vector<std::string> lines = {"[Information]", "  " + document.CreatedBy,
                                    "  " + document.ProgramName, "  " + document.AboutLine};
  if (document.HasSystem) {
    const EqlSystemSection& s = document.System;
    lines.push_back("[" + std::string(kEqlSystemSection) + "]");
    AddKey(lines, "Database", s.Database);
    AddKey(lines, "ne", s.ne);
    AddKey(lines, "Elements", s.Elements);
    AddKey(lines, "T", s.T);
    AddKey(lines, "PVCont", s.PVCont);
    AddKey(lines, "P", s.P);
    AddKey(lines, "V", s.V);
    AddKey(lines, "CalcEnv", s.CalcEnv);
    AddKey(lines, "IterStep", s.IterStep);
    AddKey(lines, "Precision", s.Precision);
    AddKey(lines, "IFa", s.IFa);
    AddKey(lines, "nZero", s.nZero);
    AddKey(lines, "Extrapolation", s.Extrapolation);
    AddKey(lines, "MaxEntropy", s.MaxEntropy);
    AddKey(lines, "AutoCorr", s.AutoCorr);
    AddKey(lines, "FastIteration", s.FastIteration);
    AddKey(lines, kFluidModelKey, s.FluidModel);
    for (const auto& [key, value] : s.SlotUnits) lines.push_back("  " + key + "=" + value);
  }
  for (const EqlPhaseSection& phase : document.Phases) {
    // A slot outside the range has no section name, so its phase is left out of the file.
    if (!IsPhaseSlot(phase.Slot)) continue;
    AddGridSection(lines, SlotInfo(phase.Slot).GridName, phase.Grid,
            std::string(kDescKey) + phase.Caption);
  }
  if (document.Records) AddGridSection(lines, kEqlRecordsSection, *document.Records);
  if (document.RecordDefinition)
    AddGridSection(lines, kEqlRecordDefinitionSection, *document.RecordDefinition);
  if (document.Variation) AddGridSection(lines, kEqlVariationSection, *document.Variation);
  // Copied unchanged, so these lines must already carry their own section headings.
  lines.insert(lines.end(), document.GraphLines.begin(), document.GraphLines.end());
  if (document.Relations) {
    // The relations write themselves into a settings object of their own, from which the lines are
    // copied. The caller's settings are not touched.
    SettingsFile relations;
    document.Relations->SaveRelations(relations);
    lines.insert(lines.end(), relations.Lines.begin(), relations.Lines.end());
  }
  if (document.Memo) AddMemoSection(lines, *document.Memo);
  return lines;
}

int SaveEqlDocument(SettingsFile& settings, const std::string& path, const EqlDocument& document,
                    OpenedText* opened) {
  // Works on a copy, so the program name filled in from the settings goes into the file but not
  // into the caller's document.
  EqlDocument named = document;
  if (named.ProgramName.empty()) named.ProgramName = settings.ProgramName;
  return SaveDocumentLines(settings, path, EqlDocumentLines(named), opened);
}

// Returns the first problem found, or an empty text. The header row is not counted: a grid of 10
// rows is checked as 9 substances.
std::string EqlDocumentProblem(const EqlDocument& document) {
  for (const EqlPhaseSection& phase : document.Phases) {
    std::string problem =
        PhaseSizeProblem(SlotInfo(phase.Slot).GridName, phase.Grid.RowCount() - 1);
    if (!problem.empty()) return problem;
  }
  return {};
}

std::optional<EqlPhaseSection> ReadPhaseSection(SettingsFile& settings, int slot) {
  if (!IsPhaseSlot(slot)) return std::nullopt;
  if (settings.ReadSection(SlotInfo(slot).GridName) < 2) return std::nullopt;
  EqlPhaseSection phase;
  phase.Slot = slot;
  std::vector<std::string> rows(settings.SectionLines.begin() + 1, settings.SectionLines.end());
  if (TrimView(rows.front()).starts_with(kDescKey)) {
    phase.Caption = std::string(TrimView(rows.front()).substr(kDescKey.size()));
    // The caption line must go before the grid is loaded, or it would be taken for the first row
    // of the grid.
    rows.erase(rows.begin());
  }
  LoadGridFromList(rows, phase.Grid, true, true);
  return phase;
}

// The "#" keeps a memo line such as "[Records]" from standing in the file as a section heading.
void AddMemoSection(std::vector<std::string>& lines, const std::vector<std::string>& memo) {
  lines.push_back("[" + std::string(kEqlMemoSection) + "]");
  for (const std::string& line : memo) lines.push_back("#" + line);
}

std::vector<std::string> ReadMemoSection(SettingsFile& settings) {
  std::vector<std::string> memo;
  if (settings.ReadSection(kEqlMemoSection) > 0)
    for (size_t i = 1; i < settings.SectionLines.size(); ++i) {
      const std::string& line = settings.SectionLines[i];
      // Only one "#" is removed, so a memo line that began with one gets it back: "#a" is stored
      // as "##a". Lines without the mark are taken as they stand.
      memo.push_back(line.starts_with('#') ? line.substr(1) : line);
    }
  return memo;
}

std::optional<StringGrid> ReadGridSection(SettingsFile& settings, std::string_view section) {
  StringGrid grid(1, 2);
  // No value, instead of an empty grid, tells the caller to try its next source.
  if (!LoadGridFromSection(grid, section, settings)) return std::nullopt;
  return grid;
}

int LoadEqlDocument(SettingsFile& settings, const std::string& path, EqlDocument& document) {
  settings.ResetSettings();
  const int loaded = settings.LoadSettingsFile(path);
  // The loader's own code is passed on and the document is still untouched, since it is reset only
  // after a successful load.
  if (loaded < 1) return loaded;
  document = EqlDocument{};
  // The creator a new document starts with must not be credited with a file that names none.
  document.CreatedBy.clear();
  if (settings.ReadSection("Information") > 0) {
    const std::vector<std::string>& info = settings.SectionLines;
    // Each line is checked for by itself, so a short section fills what it has. The reference is
    // to the shared SectionLines and holds good only until the next section is read.
    if (info.size() > 1) document.CreatedBy = Trim(info[1]);
    if (info.size() > 2) document.ProgramName = Trim(info[2]);
    if (info.size() > 3) document.AboutLine = Trim(info[3]);
  }
  ReadSystemSection(settings, document);
  // Phases are stored in slot order without gaps, so a phase's place in the list is not its slot
  // number.
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
    if (std::optional<EqlPhaseSection> phase = ReadPhaseSection(settings, slot))
      document.Phases.push_back(std::move(*phase));

  document.Records = ReadGridSection(settings, kEqlRecordsSection);
  document.RecordDefinition = ReadGridSection(settings, kEqlRecordDefinitionSection);
  // Each source is tried only if the one before gave nothing, ending with a new grid. The
  // definition and the variation therefore hold a grid after loading, while the records may stay
  // absent.
  if (!document.RecordDefinition) document.RecordDefinition = ReadRecordVariablesSection(settings);
  if (!document.RecordDefinition) document.RecordDefinition = NewRecordDefinitionGrid();
  document.Variation = ReadGridSection(settings, kEqlVariationSection);
  if (!document.Variation) document.Variation = ReadVariableCalculationSection(settings);
  if (!document.Variation) document.Variation = NewVariationGrid();
  // The optional must hold an object before LoadRelations can be called on it.
  document.Relations.emplace();
  AplMsg().AddNotes(document.Relations->LoadRelations(settings));

  // Set even when the file has no memo, so saving a loaded document writes the memo heading in any
  // case.
  document.Memo = ReadMemoSection(settings);
  return 1;
}

}  // namespace kelmor
