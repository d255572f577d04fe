/*
 * Fills a chosen property for the compounds of a process and copies it from the phase grids to one
 * column of the phase sheets. The condition sheet must be found and the process read before the
 * fill, and the sheets are written only when the fill has succeeded. The unit and text tables here
 * serve the choice of the property.
 */
#include "processcalc/workbook/state_function_columns.h"

#include "common/data/text_tools.h"
#include "processcalc/workbook/property_column.h"

namespace kelmor {

namespace {

constexpr int kPropertyGridColumn = 10;

}  // namespace

PropertyUnits PropertyUnitsOf(int kind) {
  switch (kind) {
    case pfMolarMass:
      return {{"[g/mol]"}, 0};
    case pfHeatCapacity:
      return {{"[J/mol K]", "[kJ/kg K]"}, 1};
    case pfEnthalpy:
      return {{"[kJ/mol]", "[kJ/kg]"}, 1};
    case pfEntropy:
      return {{"[J/mol K]", "[kJ/kg K]"}, 1};
    case pfGibbsEnergy:
      return {{"[kJ/mol]", "[kJ/kg]"}, 1};
    case pfCompressibility:
      return {{"[ - ]"}, 0};
    case pfCriticalTemperature:
      // The chosen index 1 is the Celsius entry here, so the switch called per mass selects a
      // temperature scale for this kind.
      return {{"[K]", "[C]"}, 1};
    case pfCriticalPressure:
      return {{"[bar]"}, 0};
    default:
      return {};
  }
}

const std::vector<std::string>& PropertyKindTexts() {
  static const std::vector<std::string> texts = {
      "Mol weight",         "Cp: Specific Heat",   "H: Enthalpy",        "S: Entropy",
      "G: Free Energy",     "z:  Compressibility", "Tc: Critical Temp.", "Pc: Critical Pres.",
      "w: Acentric Factor", "Mol. Definition",     "Description",        "Reference",
      "Time of creation",   "Comments in Database"};
  return texts;
}

bool WriteStateFunctionColumns(EqlWorkbookRun& run, const std::string& condition_sheet, int kind,
                               bool per_mass, int sheet_col) {
  EqlCalculation& calc = run.Calc;
  run.ConditionSheetIndex = run.Xls.FindWorksheet(condition_sheet);
  if (run.ConditionSheetIndex < 1 || !run.ReadProcess()) return false;
  // After irregular conditions the grids hold the last column filled: writing it would
  // put another property, or another temperature's, under this header.
  if (!FillPropertyColumn(calc, 0, kind, per_mass)) return false;
  if (calc.StatusHook) calc.StatusHook("Data are being written to sheets", 4);
  // A range test on the kind numbers: a kind added between these two would get the temperature in
  // its header too.
  const bool with_temperature = kind >= pfHeatCapacity && kind <= pfCompressibility;
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    const int sheet = run.PhaseSheetIndex[static_cast<size_t>(s)];
    // A slot without a sheet in this process has an index below 1.
    if (sheet < 1) continue;
    StringGrid& grid = calc.Slots[static_cast<size_t>(s)].Grid;
    // With "1000" entered in kelvin the header gains " (1000[K])".
    if (with_temperature)
      grid.SetCell(kPropertyGridColumn, 0,
                   grid.Cell(kPropertyGridColumn, 0) + " (" + calc.EditTsys +
                       (calc.MnuTempC ? "[°C])" : "[K])"));
    // Each sheet on its own: one that cannot be written leaves the others to be.
    run.Xls.WriteGridColumn(sheet, sheet_col, grid, kPropertyGridColumn);
  }
  if (calc.StatusHook) calc.StatusHook("Data are written to sheets", 1);
  return true;
}

}  // namespace kelmor
