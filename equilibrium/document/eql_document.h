// The equilibrium document (".eql"): a whole equilibrium system as a settings text.
// Brantel writes and reads it whole; Tavrix writes it from its phase grids; Zentrov and
// the phase import read its phase sections. This is the one reader and the one writer.
//
// Sections in the order written: Information, System, one per phase slot (Gas1 ..
// Solid3), Records, RecordDefinition, CalculationVariable, the graph definition sections
// (given as lines by the chart), ActivityCoefficients and Memo. A part that a writer
// leaves out (an empty optional) is not written; a part that a file lacks reads as empty.
// Grid sections are TAB-joined rows, not indented; the memo's lines start with "#" so
// that an empty line or one that looks like a section header survives.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/element_table.h"
#include "common/data/opened_text.h"
#include "common/data/settings_file.h"
#include "common/data/string_grid.h"
#include "equilibrium/kernel/activity_relations.h"

namespace kelmor {

inline constexpr std::string_view kEqlCreatedBy = "Created by Kelmor - Equilibrium";
inline constexpr std::string_view kEqlSystemSection = "System";
inline constexpr std::string_view kEqlRecordsSection = "Records";
inline constexpr std::string_view kEqlRecordDefinitionSection = "RecordDefinition";
inline constexpr std::string_view kEqlVariationSection = "CalculationVariable";
inline constexpr std::string_view kEqlMemoSection = "Memo";

// The keys of section System as the file holds them; nothing for a key that a writer
// leaves out or a file lacks. Written in this order, each indented by two blanks.
struct EqlSystemSection {
  std::optional<std::string> Database;  // the database, relative to the document (Tavrix)
  std::optional<std::string> ne;        // selected element indices: "1,6,8." or "."
  std::optional<std::string> Elements;  // their symbols: "H,C,O " (not read back)
  std::optional<std::string> T;         // "25 ;°C" or "298.15 ;K "
  std::optional<std::string> PVCont;    // item of the pressure/volume choice: 0, 1 or 2
  std::optional<std::string> P;         // the pressure or ...
  std::optional<std::string> V;         // ... the volume text, under one of the two keys
  std::optional<std::string> CalcEnv;   // "1" adiabatic, "0" isotherm
  std::optional<std::string> IterStep;
  std::optional<std::string> Precision;
  std::optional<std::string> IFa;
  std::optional<std::string> nZero;
  std::optional<std::string> Extrapolation;  // "1" or "0" (not read back)
  std::optional<std::string> MaxEntropy;
  std::optional<std::string> AutoCorr;  // read, without effect
  std::optional<std::string> FastIteration;
  std::optional<std::string> FluidModel;  // the model's item, under kFluidModelKey
  // "DI", "DO", "CC" + slot with the slot's input, output and concentration unit, in slot
  // order (not read back: the units travel in the grid headers).
  std::vector<std::pair<std::string, std::string>> SlotUnits;
};

// One phase slot's section: its window caption ("Desc") and its grid, row 0 the headers.
struct EqlPhaseSection {
  int Slot = 0;  // 1..8
  std::string Caption;
  StringGrid Grid{1, 2};
};

struct EqlDocument {
  // Information block.
  std::string CreatedBy = std::string(kEqlCreatedBy);
  std::string ProgramName;  // the engine's program name when empty
  std::string AboutLine;    // line 0 of the About text
  // A document without section System leaves the conditions as they were.
  bool HasSystem = true;
  EqlSystemSection System;
  std::vector<EqlPhaseSection> Phases;  // slot order
  std::optional<StringGrid> Records;
  std::optional<StringGrid> RecordDefinition;
  std::optional<StringGrid> Variation;
  std::vector<std::string> GraphLines;  // written as given; read from the settings text
  std::optional<ActivityRelations> Relations;
  std::optional<std::vector<std::string>> Memo;
};

// Keys that the program sets itself rather than reads back (placements, the element
// symbols, the units of the slots, the switches of the program's own settings): another
// number there is no value the program could not read.
inline constexpr std::string_view kEqlSettledKeys[] = {"Elements", "Extrapolation", "AutoCorr",
                                                       "DI*",      "DO*",           "CC*"};

// ---- values of section System ----
// "1,6,8." for the indices; "." for none.
std::string SelectedElementsValue(const std::vector<int>& indices);
// "H,C,O " for the indices; empty for none.
std::string ElementSymbolsValue(const std::vector<int>& indices, const ElementTable& table);
// The indices of an "ne" value in the order listed, each once, also the last one when
// no "," or "." follows it.
std::vector<int> ReadSelectedElements(std::string_view value);
// "25 ;°C" or "298.15 ;K ".
std::string TemperatureValue(std::string_view text, bool celsius);
// The temperature text (before the first ";", trimmed) and its unit (°C when the value
// holds "C").
void ReadTemperatureValue(std::string_view value, std::string& text, bool& celsius);


// ---- writing and reading ----
// Appends "[" + Section + "]", then FirstLine when given, then the grid's rows.
void AddGridSection(std::vector<std::string>& lines, std::string_view section,
                    const StringGrid& grid,
                    const std::optional<std::string>& first_line = std::nullopt);
// The lines of the file, in order (ProgramName must be set).
std::vector<std::string> EqlDocumentLines(const EqlDocument& document);
// Writes the document through SaveDocumentLines: the file's backup first, then a
// temporary file renamed over it, with what the user did not change as Opened had it.
// 1, or -1 after error 241 with the old file untouched.
int SaveEqlDocument(SettingsFile& settings, const std::string& path, const EqlDocument& document,
                    OpenedText* opened = nullptr);
// Loads the file into the settings engine and reads every part but the graph definition,
// which the chart reads from the engine's text afterwards. 1 read; 0 no such file; -1 not
// readable (error 241). Records come back empty when the file lacks them, the record
// definition and the variation as their empty grids; the older sections RecordVariables
// and VariableCalculation are read when the newer ones are missing.
int LoadEqlDocument(SettingsFile& settings, const std::string& path, EqlDocument& document);

// Why the document cannot be opened as a system: a phase of more substances than the
// kernel holds (PhaseSizeProblem); empty when it can.
std::string EqlDocumentProblem(const EqlDocument& document);

// One phase section of the loaded settings text; nothing when the section is missing or
// holds no line after its header. A section without the "Desc" line (older files) keeps
// its first row.
std::optional<EqlPhaseSection> ReadPhaseSection(SettingsFile& settings, int slot);
// Section Memo of a document: each line behind a "#", so that an empty line or one that
// looks like a section header survives; read back without it (a line of an older file
// without the "#" whole).
void AddMemoSection(std::vector<std::string>& lines, const std::vector<std::string>& memo);
std::vector<std::string> ReadMemoSection(SettingsFile& settings);

// A grid section of the loaded text with its cells trimmed; nothing when missing.
std::optional<StringGrid> ReadGridSection(SettingsFile& settings, std::string_view section);

}  // namespace kelmor
