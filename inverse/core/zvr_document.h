// The inverse-calculation document (".zvr"): the element selection, the conditions, the
// three reference phase grids, the record table, the record definition, the variation
// rows, the chart's definition and the memo, as a settings text. This is its one reader
// and writer. The reader also takes an equilibrium document (".eql") and builds the
// reference grids from its phase sections, with the computed activities as the
// measured ones.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/opened_text.h"
#include "common/data/settings_file.h"
#include "common/data/string_grid.h"

namespace kelmor {

inline constexpr std::string_view kZvrCreatedBy = "Created by Kelmor - Zentrov";

struct ZvrDocument {
  std::string ProgramName;  // the engine's program name when empty
  std::string AboutLine;    // line 0 of the About text

  // Section System. Written from the first four and FluidModel; read back: ne, T, P and
  // FluidModel (nothing for a key the file lacks).
  std::vector<int> SelectedElements;  // element indices, ascending
  std::string TemperatureText;        // as typed
  bool Celsius = true;
  std::string PressureText;  // [bar]
  bool Extrapolation = true;
  bool HasSystem = false;  // read: the file has section System
  std::optional<std::string> ne, T, P;
  std::optional<std::string> FluidModel;  // the model's item, under kFluidModelKey

  // Gas, liquid, solid; nothing for a phase the file does not give.
  std::array<std::optional<StringGrid>, 3> Phases;
  std::optional<StringGrid> Records;
  std::optional<StringGrid> RecordDefinition;
  std::optional<StringGrid> Variation;
  std::vector<std::string> GraphLines;  // written as given; the chart reads its own
  std::vector<std::string> Memo;
};

// The element indices of an "ne" value: every number that a "," or "." ends; a last
// number without one is not taken.
std::vector<int> ReadZvrElements(std::string_view value);

std::vector<std::string> ZvrDocumentLines(const ZvrDocument& document);
// Keys that Zentrov sets itself rather than reads back.
inline constexpr std::string_view kZvrSettledKeys[] = {"Elements", "Extrapolation"};

// Through SaveDocumentLines: the old file backed up, the new one written through a
// temporary file, with what the user did not change as Opened had it. 1, or -1 after
// error 241 with the old file untouched.
int SaveZvrDocument(SettingsFile& settings, const std::string& path, const ZvrDocument& document,
                    OpenedText* opened = nullptr);
// Loads the file into the settings engine (the chart reads its definition from there
// afterwards) and reads the document. 1 read; 0 no such file; -1 not readable.
int LoadZvrDocument(SettingsFile& settings, const std::string& path, ZvrDocument& document);

}  // namespace kelmor
