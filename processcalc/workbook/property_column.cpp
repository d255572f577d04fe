/*
 * Fills one column of the phase grids with a chosen property of the substances listed there. The
 * input bar's temperature and pressure are checked and stored in the calculation first, then the
 * selected grids are worked through row by row. A row finds its dataset at its own temperature and
 * takes the value from the state functions, the dataset or the database's text columns, depending
 * on the kind. A row that fails is reported and left blank, and the others go on.
 */
#include "processcalc/workbook/property_column.h"

#include <cmath>

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/molar_property.h"
#include "common/data/physical_constants.h"
#include "common/data/state_functions.h"
#include "common/data/text_tools.h"
#include "equilibrium/document/phase_columns.h"

namespace kelmor {

namespace {
constexpr int kPropertyGridColumn = pcFirstProperty + 1;
// The database column of the text kinds is the kind plus this.
constexpr int kDatabaseColumnOffset = 7;

std::string Rounded(long double x) {
  return std::to_string(std::llround(x));
}

void FillGrid(CalcPhaseSlot& slot, int kind, bool per_mass, bool celsius, long double t,
              long double p) {
  StringGrid& grid = slot.Grid;
  GridUpdate update(grid);
  MessageLog& log = AplMsg();
  const KelmorDatabase& database = Database();
  grid.SetCell(kPropertyGridColumn, 0, PropertyFillHeader(kind, per_mass));
  for (int r = 1; r < grid.RowCount(); ++r) {
    const std::string name = Trim(grid.Cell(pcSubstance, r));
    if (name.empty()) continue;
    // Cleared before the lookup, so a row that fails below shows a blank and not the value of an
    // earlier fill.
    grid.SetCell(kPropertyGridColumn, r, "");
    // Grid row r stands for sheet row r + 1, so the first substance is reported as A2.
    const std::string cell = "[" + slot.Caption + "][A" + std::to_string(r + 1) + "]: ";
    std::string formula, phase;
    SplitFormulaPhase(name, formula, phase);
    const std::string t_in = Trim(grid.Cell(pcTin, r));
    const double row_t = RowTemperature(t_in, static_cast<double>(t), celsius);
    // A substance cannot be looked up at no temperature.
    if (row_t <= 0) {
      log.AddMessage(mlError, 2006, "Irregular temperature, " + cell + t_in);
      continue;
    }
    const int index = TDynOprt().FindDatasetAnyPhase(formula, phase, row_t);
    if (index < 1) {
      log.AddMessage(mlError, 2015, cell + name + " does not exist in the database !");
      continue;
    }
    // Taken as a copy right after the lookup, so the rest of the row works on this substance's
    // dataset.
    const TDS dataset = database.CurrentDataset;
    TStateFnRec rec;
    StateFunctions(index, FluidModel, rec, row_t, static_cast<double>(p));
    bool valid = true;
    // The state matters only to the kinds computed from it; molar mass, critical data and texts
    // are written without these messages.
    if (kind >= pfHeatCapacity && kind <= pfCompressibility) {
      if (rec.Status == sfFailed) {
        log.AddMessage(mlInformation, 2025,
                       dataset.Formula + " " + dataset.Phase +
                           ": Calculation is only for ideal gases possible" +
                           "T[K]:" + Rounded(row_t) + "; P[bar]:" + FloatToText8(p));
      } else if (rec.Status == sfAboveCritical) {
        // Above the critical point no property value is written: the cell cleared above stays
        // blank. A failed state function, in contrast, is reported but does not clear the valid
        // flag.
        log.AddMessage(mlInformation, 2026,
                       celsius ? name + " can not exist at T[C]:" + Rounded(row_t - kCelsiusOffset)
                               : name + " can not exist at T[K]:" + Rounded(row_t));
        grid.SetCell(pcInfo, r, "");
        valid = false;
      }
    }
    // A dataset without a critical temperature leaves the cell blank. Per mass also means Celsius
    // here, so 647.10 K is written as 373.95.
    if (kind == pfCriticalTemperature) {
      if (dataset.Tc > 0)
        grid.SetCell(kPropertyGridColumn, r,
                     FloatToTextF(per_mass ? dataset.Tc - kCelsiusOffset : dataset.Tc, 4, 2));
      continue;
    }
    if (kind > pfCriticalTemperature) {
      const auto& column =
          database.DatabaseColumns[static_cast<size_t>(kind + kDatabaseColumnOffset)];
      // A text column may be shorter than the dataset index; the cell then stays blank.
      if (index < static_cast<int>(column.size()))
        grid.SetCell(kPropertyGridColumn, r, column[static_cast<size_t>(index)]);
      continue;
    }
    // Reached only by the molar kinds, so filling critical data or texts leaves the info column as
    // it was.
    grid.SetCell(pcInfo, r, dataset.RangeFlag != 0 ? "(ext.)" : "");
    const long double m = MolarProperty(mpMolarMass, dataset, rec);  // [g/mol]
    if (kind == pfMolarMass) {
      grid.SetCell(kPropertyGridColumn, r, FloatToText8(m));
      continue;
    }
    if (!valid) continue;
    long double value = MolarProperty(kind, dataset, rec);
    // Per kg: Cp and S in kJ/(kg K), H and G in kJ/kg.
    if (per_mass && kind != pfCompressibility && m > 0) {
      // Cp of 36 J/(mol K) at 18 g/mol gives 2000 J/(kg K), and the next step makes it 2 kJ/(kg
      // K). H of -180 kJ/mol gives -10000 kJ/kg and needs no second step. Compressibility has no
      // unit and is not converted.
      value = value / m * 1000;
      if (kind == pfHeatCapacity || kind == pfEntropy) value /= 1000;
    }
    grid.SetCell(kPropertyGridColumn, r, FloatToText8(value));
  }
}

}  // namespace

std::string PropertyFillHeader(int kind, bool per_mass) {
  switch (kind) {
    case pfMolarMass:
      return "MW [g/mol]";
    case pfHeatCapacity:
      return per_mass ? "Cp [kJ/kg K]" : "Cp [J/mol K]";
    case pfEnthalpy:
      return per_mass ? "H [kJ/kg]" : "H [kJ/mol]";
    case pfEntropy:
      return per_mass ? "S [kJ/kg K]" : "S [J/mol K]";
    case pfGibbsEnergy:
      return per_mass ? "G [kJ/kg]" : "G [kJ/mol]";
    case pfCompressibility:
      return "z [-]";
    case pfCriticalTemperature:
      return per_mass ? "Tc [C]" : "Tc [K]";
    case pfCriticalPressure:
      return "Pc [bar]";
    case pfAcentricFactor:
      return "w [-]";
    case pfMolDefinition:
      return "Mol Definition";
    case pfDescription:
      return "Description";
    case pfReference:
      return "Reference";
    case pfTimeOfCreation:
      return "Time of creation";
    case pfComment:
      return "Commentsin Database";
    default:
      return "";
  }
}

// A kind outside the enumeration is refused without a message, before the input bar is read.
bool FillPropertyColumn(EqlCalculation& calc, int slot, int kind, bool per_mass) {
  if (kind < pfMolarMass || kind > pfComment) return false;
  long double t = TextToExtended(calc.EditTsys) + (calc.MnuTempC ? kCelsiusOffset : 0);
  // The text is tested as well as the number: in Celsius the offset alone could make t positive
  // for an entry that is no number. An entry of -300 °C gives -26.85 K and is refused.
  if (!IsFloatText(Trim(calc.EditTsys)) || t <= 0) {
    AplMsg().AddMessage(mlError, 1472, "Irregular temperature");
    return false;
  }
  const double x = TextToFloat(calc.EditPVsys);
  if (x <= 0) {
    AplMsg().AddMessage(mlError, 1481, "Irregular pressure/volume");
    return false;
  }
  calc.Tsys = t;
  // At constant volume the input field holds a volume, which is no pressure, so the properties are
  // taken at 1 bar.
  calc.Psys = calc.PVMode == cmConstantPressure ? x : 1;
  for (int s = 1; s <= kPhaseSlotCount; ++s)
    if (slot == 0 || slot == s)
      FillGrid(calc.Slots[s], kind, per_mass, calc.MnuTempC, calc.Tsys, calc.Psys);
  return true;
}

}  // namespace kelmor
