/*
 * Evaluates record addresses against the last calculation and supplies the matching labels and
 * descriptions. RecordValue checks the sources and splits by kind: state items, phase totals (row
 * 0), substance values (row above 0) and element values. The numbers come from the kernel, from
 * the driver's sums and, for substances, also from the texts in the phase grid. The switches and
 * the label lists share their numbering, so an item inserted in one must be inserted at the same
 * place in the other. A quotient without a usable divisor travels as an empty optional until it is
 * turned into text.
 */
#include "equilibrium/program/eql_record_values.h"

#include <optional>

#include "common/data/element_table.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"
#include "equilibrium/calculation/phase_grid.h"
#include "equilibrium/document/phase_slots.h"

namespace kelmor {

namespace {

constexpr std::string_view kNoValue = "!";
constexpr long double kSecondsPerHour = 3600;

using Value = std::optional<long double>;

// The divisor comes first: Above0(4, 10) is 2.5, and Above0(x, 1) is the reciprocal of x. The
// negated test also turns away NaN, along with zero and negative divisors.
Value Above0(long double divisor, long double x) {
  if (!(divisor > 0)) return std::nullopt;
  return x / divisor;
}

std::string Text(const Value& value) {
  return value ? FloatToText8(*value) : std::string(kNoValue);
}

// The kernel index of the slot's first substance is one above the end of the slot before.
int FirstIndex(const EqlCalculationDriver& driver, int slot) {
  // Needs a slot of at least 1. If the slot before ends at index 5, this one starts at 6.
  return driver.SlotIndexEnd[static_cast<size_t>(slot - 1)] + 1;
}

// The case numbers are positions in StateQuantityLabels. Kernel and Driver are dereferenced
// untested, because RecordValue has checked them.
std::string StateValue(int rr, const RecordSources& sources) {
  TEqlKernel& kernel = *sources.Kernel;
  const CalculationSums& sums = sources.Driver->Sums;
  // The totals are computed on demand, which is why the kernel is not const here; the cases below
  // would otherwise read outdated sums.
  if (!kernel.Totals().TotalsValid) kernel.ComputeTotals();
  const TEqlTotals& totals = kernel.Totals();
  const long double n = totals.TotalMoles;
  switch (rr) {
    case 0:
      return sources.TemperatureText;
    case 1:
      return sources.PVText;
    case 2:
      // Reaction quantities per mole of the whole system: 2000 J over 4 mol gives 500 J/mol, and
      // an empty system gives "!".
      return Text(Above0(n, kernel.ReactionEnthalpy()));
    case 3:
      return Text(Above0(n, kernel.ReactionEntropy()));
    case 4:
      return Text(Above0(n, kernel.ReactionGibbs()));
    case 5:
      return Text(kernel.ReactionEnthalpy() / 1000);
    case 6:
      return Text(kernel.ReactionEntropy() / 1000);
    case 7:
      return Text(kernel.ReactionGibbs() / 1000);
    case 8:
      return Text(totals.MolarH);
    case 9:
      return Text(totals.MolarS);
    case 10:
      return Text(totals.MolarG);
    case 11:
      return Text(totals.TotalH);
    case 12:
      return Text(totals.TotalS);
    case 13:
      return Text(totals.TotalG);
    case 14:
      return Text(totals.TotalH / 1000);
    case 15:
      return Text(totals.TotalS / 1000);
    case 16:
      return Text(totals.TotalG / 1000);
    case 17:
      // Enthalpy of the result less that of the input, so heat the system takes up is positive.
      return Text((totals.TotalH - sums.TotalInputEnthalpy) / 1000);
    case 18:
      // From kJ to kWh: a difference of 7200000 J is 7200 kJ, which is 2 kWh.
      return Text((totals.TotalH - sums.TotalInputEnthalpy) / 1000 / kSecondsPerHour);
    case 19:
      return kernel.T() > 0 ? Text(1 / kernel.T()) : "1/0";
    case 20:
      return Text(kernel.GibbsFromPotentials());
    case 21:
      return std::to_string(kernel.IterLimit());
    case 22:
      return Text(kernel.ApprFactor());
    case 23:
      return Text(kernel.Precision());
    case 24:
      // The clock is read when the record is evaluated, so this is the time of recording.
      return DateTimeText(Now());
    case 25:
      return Text(sources.CalcSeconds);
    default:
      return std::string(kNoValue);
  }
}

// The case numbers are positions in PhaseQuantityLabels. Output values come from the sums
// WritePhaseResults stored, so the slot must have been written before it is recorded.
std::string PhaseValue(int slot, int cc, const RecordSources& sources) {
  const TEqlKernel& kernel = *sources.Kernel;
  const EqlCalculationDriver& driver = *sources.Driver;
  const CalculationSums& sums = driver.Sums;
  const long double n = sums.OutputAmount[slot];
  const long double n_in = sums.InputAmount[slot];
  // [m³/mol] at 0 °C and 1 bar
  const long double normal =
      sources.GasConstant * static_cast<long double>(kNormalT) / kPascalPerBar;
  // Has to precede the switch: the cases from here on use pressure and volumes that exist only for
  // gas slots.
  if (cc >= kGasOnlyPhaseQuantity && !IsGasSlot(slot)) return std::string(kNoValue);
  // The gas sums are indexed by slot. Other slots read entry 0, whose value is not used because
  // the gas cases have already been turned away.
  const size_t gas = IsGasSlot(slot) ? static_cast<size_t>(slot) : 0;
  const long double p = sums.GasPressure[gas];
  const long double v = sums.GasOutputVolume[gas];
  switch (cc) {
    case 0:
      return Text(n);
    case 1:
      return Text(n / 1000);
    case 2:
      return Text(sums.OutputMass[slot]);
    case 3:
      return Text(sums.OutputMass[slot] / 1000);
    case 4:
      return Text(kernel.PhaseEnthalpy(slot) / 1000);
    case 5:
      return Text(kernel.PhaseEntropy(slot) / 1000);
    case 6:
      return Text(kernel.PhaseGibbs(slot) / 1000);
    case 7:
      return Text(Above0(n, kernel.PhaseEnthalpy(slot)));
    case 8:
      return Text(Above0(n, kernel.PhaseEntropy(slot)));
    case 9:
      return Text(Above0(n, kernel.PhaseGibbs(slot)));
    case 10:
      return Text(n_in);
    case 11:
      return Text(n_in / 1000);
    case 12:
      return Text(sums.InputMass[slot]);
    case 13:
      return Text(sums.InputMass[slot] / 1000);
    case 14:
      return Text(sums.InputEnthalpy[slot] / 1000);
    case 15:
      // Sums over the slot's own kernel indexes, both ends included.
      return Text(driver.Fugacities.Sum(kernel, FirstIndex(driver, slot),
                                        driver.SlotIndexEnd[static_cast<size_t>(slot)]));
    case 16:
      return Text(p);
    case 17:
      // A gas without pressure has no reciprocal and gives "!".
      return Text(Above0(p, 1));
    case 18:
      return Text(v);
    case 19:
      return Text(Above0(v, 1));
    case 20:
      // Output less input volume, so a gas that grows in the reaction gives a positive value.
      return Text(v - sums.GasInputVolume[gas]);
    case 21:
      // Ideal gas volume at normal conditions, with no compressibility: with the default gas
      // constant one mole takes about 0.02271 m³, so 2 mol give about 0.04542.
      return Text(n * normal);
    case 22:
      return Text(Above0(n * normal, 1));
    case 23:
      return Text((n - n_in) * normal);
    default:
      return std::string(kNoValue);
  }
}

// Columns inside the grid are read as text; the four numbers from the column count upward are
// computed. In a grid of 10 columns these are 10 to 13.
std::string SubstanceValue(int slot, int cc, int rr, const StringGrid& grid,
                           const RecordSources& sources) {
  const EqlCalculationDriver& driver = *sources.Driver;
  // Only rows the calculation read: a row beyond them would name the next slot's
  // substance.
  if (rr >= grid.RowCount() || rr > driver.SlotRowCount[static_cast<size_t>(slot)])
    return std::string(kNoValue);
  const int columns = grid.ColCount();
  // The cell is recorded as it stands, so the value carries the unit and digits the grid shows.
  if (cc < columns) return grid.Cell(cc, rr);
  const TEqlKernel& kernel = *sources.Kernel;
  // Row 1 is the slot's first substance: if the slot before ends at 5, row 3 is kernel index 8.
  const int j = FirstIndex(driver, slot) + rr - 1;
  if (cc == columns) {
    // Activity over concentration, both taken from the cell texts, so the ratio is only as precise
    // as what was written there. An empty or zero concentration gives "!".
    const double x = TextToFloat(grid.Cell(pcConc, rr));
    return Text(Above0(x, TextToFloat(grid.Cell(pcActivity, rr))));
  }
  if (cc == columns + 1) {
    const long double a = driver.Fugacities.Fugacity(kernel, j);
    // A substance without activity gives "0" here, unlike the other quotients.
    return a > 0 ? Text(kernel.Moles(j) / a) : "0";
  }
  // Share of the substance in the mass of its phase; a phase without mass leaves both w and w%
  // without a value.
  const Value w = Above0(driver.Sums.OutputMass[slot], kernel.SubstanceMass(j));
  if (cc == columns + 2) return Text(w);
  // The empty state is tested before the factor 100, as reading an empty optional is undefined.
  if (cc == columns + 3) return Text(w ? Value(*w * 100) : std::nullopt);
  return std::string(kNoValue);
}

// Column names the element in the element table and Row the wanted value, while c is the element's
// column in the kernel's matrix. The two numberings differ, so they must not be exchanged.
std::string ElementValue(const TRecordAddress& a, const RecordSources& sources) {
  const TEqlKernel& kernel = *sources.Kernel;
  const EqlCalculationDriver& driver = *sources.Driver;
  const CalculationSums& sums = driver.Sums;
  const int c = kernel.ElementColumn(a.Column);
  // An element that takes no part in the calculation has amount 0, so "0" is a true answer here
  // and not a missing one.
  if (c <= 0 || a.Row < 0 || a.Row >= kElementValueCount) return "0";
  const long double weight = Periodica().ElementWeight(a.Column);  // [g/mol]
  // Moles of the element in the input of an index range: 2 mol of a substance with 3 atoms of it
  // add 6. A range whose end lies before its start gives 0.
  auto input_amount = [&](int first, int last) {
    long double amount = 0;
    for (int j = first; j <= last; ++j) amount += kernel.InputMoles(j) * kernel.ElementMatrix(j, c);
    return amount;
  };
  // System-wide values are answered before the slot is tested, since their addresses carry slot 0.
  if (a.Row >= kSlotElementValues) {
    switch (a.Row) {
      case 8:
        return Text(kernel.ElementPotential(c));
      case 9:
        return Text(input_amount(1, kernel.SubstanceCount()));
      default:
        return Text(sums.ElementResultTotal[static_cast<size_t>(c)]);
    }
  }
  const int s = a.Phase;
  if (!IsPhaseSlot(s) || !sources.Phase || !sources.Phase(s).Grid) return "0";
  const long double in_phase = sums.ElementInPhase[static_cast<size_t>(c)][s];
  const long double total = sums.ElementResultTotal[static_cast<size_t>(c)];
  const long double mass = sums.OutputMass[s];
  const long double slot_input =
      input_amount(FirstIndex(driver, s), driver.SlotIndexEnd[static_cast<size_t>(s)]);
  Value v;
  switch (a.Row) {
    case 0:
      // Mass of the element over the mass of the phase, both in grams: 2 mol at 16 g/mol in a
      // phase of 64 g give 0.5, and the next case gives 50.
      v = Above0(mass, weight * in_phase);
      break;
    case 1:
      v = Above0(mass, 100 * weight * in_phase);
      break;
    case 2:
      // The part of the element's total output that is found in this phase.
      v = Above0(total, in_phase);
      break;
    case 3:
      v = Above0(total, 100 * in_phase);
      break;
    case 4:
      // From grams to kilograms.
      v = weight * in_phase / 1000;
      break;
    case 5:
      v = weight * slot_input / 1000;
      break;
    case 6:
      v = in_phase;
      break;
    // Only value 7 arrives here, because the tests above have bounded the row.
    default:
      v = slot_input;
      break;
  }
  // A ratio without a divisor becomes "0" for elements, where the other kinds write "!".
  return v ? Text(v) : "0";
}

}  // namespace

// Position is the item number StateValue switches on, and the length must stay
// kStateQuantityCount, which bounds the index in DescribeRecordAddress. The list is static, so the
// returned reference stays valid.
const std::vector<std::string>& StateQuantityLabels() {
  static const std::vector<std::string> labels = {"T ",
                                                  "P ",
                                                  "dH (T,P) [J/mol]",
                                                  "dS (T,P) [J/mol K]",
                                                  "dG (T,P) [J/mol]",
                                                  "dH (T,P) [kJ]",
                                                  "dS (T,P) [kJ/K ]",
                                                  "dG (T,P) [kJ]",
                                                  "H (T,P) [J/mol]",
                                                  "S [(T,P) J/mol K]",
                                                  "G (T,P) [J/mol]",
                                                  "H (T,P) [J]",
                                                  "S (T,P) [J/ K]",
                                                  "G (T,P) [J]",
                                                  "H (T,P) [kJ]",
                                                  "S (T,P) [kJ/ K]",
                                                  "G(T,P)  [kJ]",
                                                  "dH (total)  [kJ]",
                                                  "dH (total)  [kWh]",
                                                  "1/T",
                                                  "G(lge)[J]",
                                                  "Iter.Step",
                                                  "Iter.Factor",
                                                  "Prec.",
                                                  "Calc.time",
                                                  "Calc.time [s]"};
  return labels;
}

// The first 16 entries hold for every slot; the gas entries are appended, so they get numbers 16
// to 23 without moving the others.
std::vector<std::string> PhaseQuantityLabels(int slot) {
  std::vector<std::string> labels = {
      "n [mol]",     "n [kmol]",   "m [g]",       "m [kg]",
      "H [kJ]",      "S [kJ/K]",   "G [kJ]",      "H [J/mol]",
      "S [J/mol K]", "G [J/mol]",  "n(in) [mol]", "n(in) [kmol]",
      "m(in) [g]",   "m(in) [kg]", "H(in) [kJ]",  IsGasSlot(slot) ? "Summ Fug." : "Summ Act."};
  if (IsGasSlot(slot))
    labels.insert(labels.end(), {"P [bar]", "1/( P[bar] )", "V [m³]", "1/(V [m³])", "dV [m³]",
                                 "V [Nm³]", "1/(V [Nm³])", "dV [Nm³]"});
  return labels;
}

// Holds all 24 labels whatever the slot, because DescribeRecordAddress checks the number only
// against kPhaseQuantityCount.
const std::vector<std::string>& PhaseQuantityStatusLabels() {
  static const std::vector<std::string> labels = {
      "n [mol]",  "n [kmol]",  "m [g]",       "m [kg]",         "H [kJ]",     "S [kJ/K]",
      "G [kJ]",   "H [J/mol]", "S [J/mol K]", "G [J/mol]",      "n(in)[mol]", "n(in)[kmol]",
      "m(in)[g]", "m(in)[kg]", "H(in)[kJ]",   "Sum. Act./Fug.", "P [bar]",    "1/P[bar] )",
      "V [m³]",   "1/V[m³]",   "dV[m³]",      "V[Nm³]",         "1/V[Nm³]",   "dV[Nm³]"};
  return labels;
}

const std::vector<std::string>& ElementValueLabels() {
  static const std::vector<std::string> labels = {"w. ratio",
                                                  "w. %",
                                                  "m. rel.",
                                                  "m. rel. %",
                                                  "m [kg] (out) ",
                                                  "m [kg] (in)",
                                                  "n [mol] (out)",
                                                  "n [mol] (in)",
                                                  "Lagrange Coeff.",
                                                  "n [mol] (in) total",
                                                  "n [mol] (out) total"};
  return labels;
}

// The four computed values must stay in this order after the headers, as SubstanceValue counts
// them from the column count. With 9 columns there are 8 headers, so the fifth from the end, index
// 7, is the last header and index 8 is the first ratio.
std::vector<std::string> SubstanceValueLabels(const StringGrid& grid) {
  std::vector<std::string> labels;
  for (int c = 1; c < grid.ColCount(); ++c) labels.push_back(grid.Cell(c, 0));
  labels.push_back(grid.Cell(pcActivity, 0) + "/" + grid.Cell(pcConc, 0));
  labels.push_back("n/" + grid.Cell(pcActivity, 0));
  labels.push_back("w");
  labels.push_back("w%");
  return labels;
}

// Checks the sources once for all kinds, so the helpers may dereference kernel and driver.
std::string RecordValue(const TRecordAddress& a, const RecordSources& sources) {
  if (!sources.Kernel || !sources.Driver) return std::string(kNoValue);
  switch (a.Kind) {
    case rkState:
      // State items have neither slot nor column, so an address that names one is not accepted.
      if (a.Phase != 0 || a.Column != 0) return std::string(kNoValue);
      return StateValue(a.Row, sources);
    case rkPhase: {
      if (!IsPhaseSlot(a.Phase) || !sources.Phase) return std::string(kNoValue);
      const RecordPhase phase = sources.Phase(a.Phase);
      if (!phase.Grid) return std::string(kNoValue);
      // Row 0 asks for the phase as a whole, and only then is Column a quantity number instead of
      // a grid column.
      if (a.Row == 0) return PhaseValue(a.Phase, a.Column, sources);
      if (a.Row > 0 && a.Column > 0)
        return SubstanceValue(a.Phase, a.Column, a.Row, *phase.Grid, sources);
      return std::string(kNoValue);
    }
    case rkElement:
      return ElementValue(a, sources);
    default:
      return std::string(kNoValue);
  }
}

int AppendRecord(StringGrid& records, const RecordDefinition& definition,
                 const RecordSources& sources) {
  // AppendRecordRow handles the table and calls back for the values, so a record and a single
  // RecordValue call give the same text.
  return AppendRecordRow(records, definition, [&](const TRecordAddress& address) {
    return RecordValue(address, sources);
  });
}

// Works without kernel or results, so an address can be described before anything was calculated.
std::string DescribeRecordAddress(const TRecordAddress& a,
                                  const std::function<RecordPhase(int slot)>& phase_of,
                                  const std::string& temperature_label) {
  const std::string unknown = " ? ";
  if (a.Kind == rkState) {
    if (a.Row < 0 || a.Row >= kStateQuantityCount) return unknown;
    // The temperature item is named by the caller's label in place of the fixed one.
    return a.Row == 0 ? temperature_label : StateQuantityLabels()[static_cast<size_t>(a.Row)];
  }
  if (a.Kind == rkElement) {
    if (a.Row < 0 || a.Row >= kElementValueCount) return unknown;
    std::string text = Periodica().ElementSymbol(a.Column) + "  " +
                       ElementValueLabels()[static_cast<size_t>(a.Row)];
    // The caption is added only for values that belong to a slot; the system-wide ones stand
    // alone.
    if (a.Row < kSlotElementValues && IsPhaseSlot(a.Phase) && phase_of)
      text += " " + phase_of(a.Phase).Caption;
    return text;
  }
  if (a.Kind != rkPhase || !IsPhaseSlot(a.Phase) || !phase_of) return unknown;
  const RecordPhase phase = phase_of(a.Phase);
  if (!phase.Grid) return unknown;
  if (a.Row == 0) {
    if (a.Column < 0 || a.Column >= kPhaseQuantityCount) return unknown;
    return PhaseQuantityStatusLabels()[static_cast<size_t>(a.Column)] + " " + phase.Caption;
  }
  const StringGrid& grid = *phase.Grid;
  // A row past the end means the grid has shrunk since the address was made; the column's name is
  // still added below.
  std::string text =
      a.Row < grid.RowCount() ? grid.Cell(0, a.Row) : std::string("changed substance ? ");
  const int columns = grid.ColCount();
  // The tests follow the column numbering of SubstanceValue; a number past the last computed value
  // leaves the row's name alone.
  if (a.Column > 0 && a.Column < columns) text += " " + grid.Cell(a.Column, 0);
  if (a.Column == columns) text += "  " + grid.Cell(pcActivity, 0) + "/" + grid.Cell(pcConc, 0);
  if (a.Column == columns + 1) text += "  n/a; n/f";
  if (a.Column == columns + 2) text += "  W";
  if (a.Column == columns + 3) text += "  W%";
  return text;
}

}  // namespace kelmor
