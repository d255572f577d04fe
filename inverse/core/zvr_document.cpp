/*
 * Writes a ZvrDocument as settings text and reads one back. Saving builds a flat list of lines for
 * SaveDocumentLines; loading fills the settings engine from the file, then picks the sections out
 * of it, which leaves the engine holding that file. The two directions use different fields: the
 * System lines come from SelectedElements, TemperatureText and PressureText, while loading fills
 * ne, T and P, so a caller must convert these before saving a loaded document again.
 */
#include "inverse/core/zvr_document.h"

#include "common/data/behaviour_of_system.h"
#include "common/data/element_table.h"
#include "common/data/grid_files.h"
#include "common/data/grid_operations.h"
#include "common/data/text_tools.h"
#include "equilibrium/document/eql_document.h"
#include "equilibrium/document/eql_variation.h"
#include "equilibrium/document/phase_slots.h"
#include "inverse/core/ref_phase_commands.h"
#include "inverse/core/ref_phases.h"

namespace kelmor {

namespace {

// Same order as ZvrDocument::Phases and the kinds in LoadZvrDocument; reordering one alone would
// file a phase's grid under another phase.
constexpr std::array<std::string_view, 3> kPhaseSections = {"RefPhaseGas", "RefPhaseLiquid",
                                                            "RefPhaseSolid"};
constexpr int kEqlActivityColumn = 4;  // the computed activity of an equilibrium phase grid

// The phase sections of an equilibrium document of one kind, joined into one reference
// grid: the header row of the first section present, the compounds of all; the equilibrium's
// activities become the measured ones, marks and results are emptied.
std::optional<StringGrid> ReferenceGridFromEql(SettingsFile& settings, PhaseKind kind) {
  std::vector<std::string> rows;
  for (int slot = FirstSlotOfKind(kind); slot <= LastSlotOfKind(kind); ++slot) {
    const std::optional<EqlPhaseSection> phase = ReadPhaseSection(settings, slot);
    if (!phase) continue;
    if (rows.empty()) rows.push_back(GridRowText(phase->Grid, 0));
    // Row 0 is skipped because the joined grid takes one header, and rows without a name are
    // dropped. Two slots with 3 and 2 named compounds give 1 + 5 rows.
    for (int r = 1; r < phase->Grid.RowCount(); ++r)
      if (!Trim(phase->Grid.Cell(kRefNameColumn, r)).empty())
        rows.push_back(GridRowText(phase->Grid, r));
  }
  // A header without compounds counts as no phase, so the document's entry stays empty.
  if (rows.size() < 2) return std::nullopt;
  StringGrid eql(1, 2);
  LoadGridFromList(rows, eql, true, true);
  // The reference grid keeps its own six columns, whatever the equilibrium's width.
  StringGrid grid(kRefPhaseColumns, eql.RowCount());
  for (int r = 0; r < eql.RowCount(); ++r) {
    grid.SetCell(kRefNameColumn, r, eql.Cell(kRefNameColumn, r));
    // The activity column's heading is left behind; row 0 receives just the name heading.
    if (r > 0) grid.SetCell(kRefMeasuredColumn, r, eql.Cell(kEqlActivityColumn, r));
  }
  return grid;
}

}  // namespace

std::vector<int> ReadZvrElements(std::string_view value) {
  // "1,6,8" is cut to "1,6," and loses the 8, "1,6,8," keeps all three, and "8" alone gives an
  // empty list.
  const size_t end = value.find_last_of(",.");
  if (end == std::string_view::npos) return {};
  return ReadSelectedElements(value.substr(0, end + 1));
}

std::vector<std::string> ZvrDocumentLines(const ZvrDocument& d) {
  std::vector<std::string> lines = {"[Information]", "  " + std::string(kZvrCreatedBy),
                                    "  " + d.ProgramName, "  " + d.AboutLine};
  lines.push_back("[System]");
  lines.push_back("  ne=" + SelectedElementsValue(d.SelectedElements));
  lines.push_back("  Elements=" + ElementSymbolsValue(d.SelectedElements, Periodica()));
  // The unit follows the number behind a semicolon, as in "T=25 ;C". Loading does not set Celsius,
  // which then stays at its default.
  lines.push_back("  T=" + d.TemperatureText + (d.Celsius ? " ;C" : " ;K "));
  lines.push_back("  P=" + d.PressureText);
  lines.push_back(std::string("  Extrapolation=") + (d.Extrapolation ? "1" : "0"));
  if (d.FluidModel) lines.push_back("  " + std::string(kFluidModelKey) + "=" + *d.FluidModel);
  for (size_t k = 0; k < d.Phases.size(); ++k)
    if (d.Phases[k]) AddGridSection(lines, kPhaseSections[k], *d.Phases[k]);
  if (d.Records) AddGridSection(lines, kEqlRecordsSection, *d.Records);
  if (d.RecordDefinition) AddGridSection(lines, kEqlRecordDefinitionSection, *d.RecordDefinition);
  if (d.Variation) AddGridSection(lines, kEqlVariationSection, *d.Variation);
  // These lines go in unchanged, so they must bring their own section heading or they would
  // continue the section before them.
  lines.insert(lines.end(), d.GraphLines.begin(), d.GraphLines.end());
  AddMemoSection(lines, d.Memo);
  return lines;
}

int SaveZvrDocument(SettingsFile& settings, const std::string& path, const ZvrDocument& document,
                    OpenedText* opened) {
  // The program name is filled in on a copy, which leaves the caller's document as it was.
  ZvrDocument named = document;
  if (named.ProgramName.empty()) named.ProgramName = settings.ProgramName;
  return SaveDocumentLines(settings, path, ZvrDocumentLines(named), opened);
}

int LoadZvrDocument(SettingsFile& settings, const std::string& path, ZvrDocument& document) {
  settings.ResetSettings();
  const int loaded = settings.LoadSettingsFile(path);
  if (loaded < 1) return loaded;
  // Assigned after the load has succeeded: on failure the caller keeps the old document, although
  // the engine has already been reset. Starting from an empty one keeps earlier values from
  // surviving where this file has no such key or section.
  document = ZvrDocument{};
  if (settings.ReadSection("System") > 0) {
    document.HasSystem = true;
    const std::pair<std::string_view, std::optional<std::string>*> keys[] = {
        {"ne", &document.ne}, {"T", &document.T}, {"P", &document.P},
        {kFluidModelKey, &document.FluidModel}};
    for (const auto& [key, target] : keys) {
      bool found = false;
      for (size_t i = 1; i < settings.SectionLines.size() && !found; ++i) {
        const std::string line = Trim(settings.SectionLines[i]);
        // Looking for the key itself tells a missing key from one with an empty value. The "="
        // must follow directly, so "T" does not match a longer key that begins with T.
        found = line.starts_with(std::string(key) + "=");
      }
      if (found) *target = settings.ReadValue(key);
    }
  }
  const PhaseKind kinds[] = {PhaseKind::Gas, PhaseKind::Liquid, PhaseKind::Solid};
  for (size_t k = 0; k < 3; ++k) {
    // The equilibrium sections are tried first and the document's own section then replaces the
    // result, so it wins where a file has both.
    document.Phases[k] = ReferenceGridFromEql(settings, kinds[k]);
    if (std::optional<StringGrid> grid = ReadGridSection(settings, kPhaseSections[k]))
      document.Phases[k] = std::move(grid);
  }
  document.Records = ReadGridSection(settings, kEqlRecordsSection);
  document.RecordDefinition = ReadGridSection(settings, kEqlRecordDefinitionSection);
  document.Variation = ReadGridSection(settings, kEqlVariationSection);
  if (!document.Variation) document.Variation = ReadVariableCalculationSection(settings);
  document.Memo = ReadMemoSection(settings);
  // A readable file with none of these sections also returns 1; the caller has to look at
  // HasSystem and the optionals to see what was found.
  return 1;
}

}  // namespace kelmor
