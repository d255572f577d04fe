/*
 * Tabulates the thermodynamic properties of one substance over a range of temperature or pressure.
 * An update reads and corrects the edits, sizes the grid, looks up the gas, liquid and solid
 * records and then steps ConstT or ConstP row by row, writing the usable phase of lowest G, or the
 * one phase that was asked for. Batch mode skips the ranges and fills the rows from temperatures
 * and pressures typed into the grid. Temperatures are held in K and shifted by the display offset
 * only where text is read or shown. Refused input and missing data set ErrorCode and end in
 * FinishWithError.
 */
#include "substance/core/pure_substance_table.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/data/behaviour_of_system.h"
#include "common/data/element_table.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/real_gas_models.h"
#include "common/data/text_tools.h"
#include "common/reaction/dataset_state_functions.h"
#include "common/reaction/stable_phase.h"
#include "substance/core/row_steps.h"

namespace kelmor {
namespace {

// Drops every space, inner ones too, so "H2 O (g)" becomes "H2O(g)". Other white space stays.
std::string WithoutBlanks(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (c != ' ') compact += c;
  return compact;
}

// A NaN in G would make each "less than" in the phase choice false, and the phase tried first
// would stay by order alone. EvaluatePhase therefore rejects such a record before the comparison.
bool Finite(const TStateFnRec& rec) {
  return std::isfinite(rec.Cp) && std::isfinite(rec.H) && std::isfinite(rec.S) &&
         std::isfinite(rec.G) && std::isfinite(rec.Z) && std::isfinite(rec.GRes);
}

}  // namespace

// The base gives the grid two rows, the header and one for data. The labels match what
// SetRangeLabels makes of the unit label " [C]", in line with the Celsius default.
PureSubstanceTable::PureSubstanceTable() : CalculatorInputs(kPSubstColumnCount) {
  EditV1 = "0";
  EditdV = "25";
  EditV2 = "500";
  Label1 = "T1 [C]";
  Labeld = "dT [C]";
  Label2 = "T2 [C]";
  WriteHeaders();
}

// Takes kelvins and gives text in the display unit, so DisplayOffset must already match MnuTempC:
// 373.15 K reads "100" in Celsius mode.
std::string PureSubstanceTable::Temperature(double t) const {
  return FloatToText8(t - DisplayOffset);
}

// ---- inputs ----

bool PureSubstanceTable::ReadEditValue(std::string_view text, std::string_view name,
                                       double& value) {
  // The number is parsed into a local, so the caller's value is untouched when the text is
  // refused.
  double x = 0;
  // "1e999" reads as infinity: no range or step can be made of it.
  if (TryTextToFloat(Trim(text), x) && std::isfinite(x)) {
    value = x;
    return true;
  }
  ErrorText = std::string(name) + " is irregular !";
  AplMsg().AddMessage(mlWarning, 591, ErrorText);
  ErrorCode = peIrregularInput;
  return false;
}

bool PureSubstanceTable::RefuseTemperature(double t, std::string_view name) {
  if (t > 0) return false;
  // No substance has properties there; the table would show the polynomials' wild
  // values at the 0.001 K it was once moved to.
  ErrorText = std::string(name) + " is irregular: not above 0 K !";
  AplMsg().AddMessage(mlWarning, 591, ErrorText);
  ErrorCode = peIrregularInput;
  return true;
}

bool PureSubstanceTable::ReadInputs() {
  // All four are read before any is taken, so a bad one leaves the ranges as they were.
  double constant = 0, first = 0, step = 0, last = 0;
  // The chain stops at the first bad edit, so only that one is logged and named in ErrorText.
  if (!ReadEditValue(ETP, CbxTPText(), constant) || !ReadEditValue(EditV1, Label1, first) ||
      !ReadEditValue(EditdV, Labeld, step) || !ReadEditValue(EditV2, Label2, last))
    return false;
  if (PressureTable() ? RefuseTemperature(constant + DisplayOffset, CbxTPText())
                      : RefuseTemperature(first + DisplayOffset, Label1) ||
                            RefuseTemperature(last + DisplayOffset, Label2))
    return false;
  // Only the values of the active mode are replaced. The other mode's range survives, and
  // CbxTPChange can show it again when the user switches back.
  if (PressureTable()) {
    ConstT = constant + DisplayOffset;
    RangeP1 = first;
    RangeDP = step;
    RangeP2 = last;
  } else {
    ConstP = constant;
    // EnteredT1 and EnteredT2 keep what was typed, while CorrectRanges may move RangeT1 and
    // RangeT2. The step takes no offset, because a difference is the same in C and K.
    RangeT1 = EnteredT1 = first + DisplayOffset;
    RangeDT = step;
    RangeT2 = EnteredT2 = last + DisplayOffset;
  }
  return true;
}

// Makes the range walkable: a positive step, an end not below the start and a positive constant.
// An end below the start collapses onto it, so 500 to 100 gives a single row at 500. RowCount
// divides by the step and so must run after this.
void PureSubstanceTable::CorrectRanges() {
  if (PressureTable()) {
    if (RangeP1 <= 0) RangeP1 = 1;
    if (RangeP2 < RangeP1) RangeP2 = RangeP1;
    // A step of 0 would never reach the end; as in the reaction table it becomes 1 bar.
    if (RangeDP <= 0) RangeDP = 1;
    if (ConstT <= 0) ConstT = 298.0;
    // The pressure is the running variable here and begins at the range start. PressureConstT
    // remembers the temperature, so that a later unit change can show it again.
    ConstP = RangeP1;
    PressureConstT = ConstT;
  } else {
    if (RangeT1 < 0) RangeT1 = 0.001;
    if (RangeT2 < RangeT1) RangeT2 = RangeT1;
    if (RangeDT <= 0) RangeDT = 100;
    if (ConstP <= 0) ConstP = 1;
    ConstT = RangeT1;
  }
  if (ConstT <= 0) ConstT = 1e-25;
}

int PureSubstanceTable::RowCount(bool& insert_counted) const {
  // From 0 to 500 by 25 the span is 20, and adding 2 gives the header and 21 rows. The quotient is
  // rounded, not cut: 0 to 110 by 30 is 3.67, so 4 steps are made and the last row stands at 120.
  const double span =
      PressureTable() ? (RangeP2 - RangeP1) / RangeDP : (RangeT2 - RangeT1) / RangeDT;
  insert_counted = !PressureTable() && InsertTref && PassesOverTref(RangeT1, RangeT2);
  // Clamped as a real: a tiny step makes the quotient too large for an int.
  double count = RoundHalfEven(std::min(span, 1e9)) + 2 + (insert_counted ? 1 : 0);
  // The lower bound leaves the header and one data row, the upper one caps the grid. The
  // conversion to int comes after the clamp, when the value is sure to fit.
  count = std::clamp(count, 2.0, static_cast<double>(kPSubstMaxRows));
  return static_cast<int>(count);
}

// ---- headers and mode ----

void PureSubstanceTable::WriteHeaders() {
  const std::string e = MnuEkJ ? "kJ" : "J";
  // A mass unit that is neither gram nor kilogram counts as mol, which agrees with the factor of 1
  // that ApplyUnitFactors leaves for it.
  const std::string m = MassUnit == pmGram ? "g" : MassUnit == pmKilogram ? "kg" : "mol";
  const std::string u = MnuTempC ? "C" : "K";
  // The order is that of the pq column numbers, which index this array. The first characters
  // matter too: MapColumnsFromHeaders recognises a column by them, and the blank in "H [" is what
  // tells H from "Hr[".
  std::array<std::string, kPSubstColumnCount> headers = {
      "Phase",
      PressureTable() ? "P [bar]" : "T [ " + u + " ]",
      "Cp [" + e + "/" + m + " " + u + "]",
      "H [" + e + "/" + m + "]",
      "S [" + e + "/" + m + " K]",
      "G [" + e + "/" + m + "]",
      "Z [-]",
      MnuDens ? "1/V [" + m + "/m³]" : "V [m³/" + m + "]",
      "Hr[" + e + "/" + m + "]",
      "Sr[" + e + "/" + m + " K]",
      "Gr[" + e + "/" + m + "]",
  };
  if (BatchMode) {
    // Typed temperatures go where the phases stand, typed pressures where T or P stands.
    headers[pqPhase] = ModeItem(psPressureTable);
    headers[pqTP] = ModeItem(psTemperatureTable);
  }
  {
    // The guard is destroyed at the end of this block, so the header update is over before
    // ChartTitles runs.
    GridUpdate update(SGT);
    for (int q = 0; q < kPSubstColumnCount; ++q) SGT.SetCell(ColumnMap[q], 0, headers[q]);
  }
  if (ChartTitles) ChartTitles();
}

// With sender true the user has switched the mode, and the range edits are filled from the stored
// range of the new mode. With false only the constant, the labels and the T or P header are
// rewritten, and the range edits keep their text.
void PureSubstanceTable::CbxTPChange(bool sender) {
  UnitLabel = MnuTempC ? " [C]" : " [K]";
  DisplayOffset = MnuTempC ? kCelsiusOffset : 0;
  if (PressureTable()) {
    // Switched to by the user: the temperature table's first T as the constant. A unit
    // change must not replace the constant the table was built with.
    if (sender) PressureConstT = RangeT1;
    ETP = FloatToText8(PressureConstT - DisplayOffset);
    SGT.SetCell(ColumnMap[pqTP], 0, "P [bar]");
    if (sender) ShowRange(RangeP1, RangeDP, RangeP2);
  } else {
    ETP = FloatToText8(ConstP);
    SGT.SetCell(ColumnMap[pqTP], 0, "T" + UnitLabel);
    // The entered limits are shown, not the corrected ones, so the user gets back what was typed.
    if (sender) ShowRange(EnteredT1 - DisplayOffset, RangeDT, EnteredT2 - DisplayOffset);
  }
  SetRangeLabels(UnitLabel);
}

// Call it once MnuTempC holds the new unit, passing the old one. Each text is read with the old
// offset and, in a temperature table, written with the new: "0" in Celsius becomes 273.15 K and
// then "273.15". The step edit is left alone, as its number is valid in both units.
void PureSubstanceTable::TemperatureUnitChanged(bool celsius_before) {
  const double old_offset = celsius_before ? kCelsiusOffset : 0;
  DisplayOffset = MnuTempC ? kCelsiusOffset : 0;
  if (celsius_before == MnuTempC) return;
  auto typed = [](const std::string& text, double& x) {
    return TryTextToFloat(Trim(text), x) && std::isfinite(x);
  };
  double x = 0;
  if (PressureTable()) {
    // Only the stored kelvins are updated here. CbxTPChange makes the new text of the constant
    // from them, and the range edits hold pressures that no temperature unit affects.
    if (typed(ETP, x)) PressureConstT = x + old_offset;
    return;
  }
  // A text that is no finite number leaves the entered limit as it was, and the edit then shows
  // that limit again.
  if (typed(EditV1, x)) EnteredT1 = x + old_offset;
  if (typed(EditV2, x)) EnteredT2 = x + old_offset;
  EditV1 = FloatToText8(EnteredT1 - DisplayOffset);
  EditV2 = FloatToText8(EnteredT2 - DisplayOffset);
}

// Rebuilds ColumnMap from the texts in row 0, so values follow the columns when their order in the
// grid has changed. A quantity whose header is not found keeps its earlier column.
void PureSubstanceTable::MapColumnsFromHeaders() {
  // Prefixes of the quantities' headers in their order; "1/V" is the volume in 1/V mode.
  static constexpr std::string_view kPrefixes[kPSubstColumnCount][2] = {
      {"Ph", "Ph"}, {"T ", "P "}, {"Cp", "Cp"}, {"H ", "H "}, {"S ", "S "}, {"G ", "G "},
      {"Z ", "Z "}, {"V ", "1/V"}, {"Hr", "Hr"}, {"Sr", "Sr"}, {"Gr", "Gr"}};
  for (int col = 0; col < SGT.ColCount(); ++col) {
    const std::string header = Trim(SGT.Cell(col, 0));
    for (int q = 0; q < kPSubstColumnCount; ++q)
      if (header.starts_with(kPrefixes[q][0]) || header.starts_with(kPrefixes[q][1]))
        ColumnMap[q] = col;
  }
}

// The setting is held twice: EvaluatePhase tests CBex, while the last check in SelectRowPhase and
// the chart curves read the shared option. Both must agree.
void PureSubstanceTable::CBexChange() {
  TDynOprt().Extrapolation = CBex;
}

void PureSubstanceTable::FinishWithError() {
  if (ErrorCode > 0) {
    WindowCaption.clear();
    ChartCaption = "Graphic [Pure Subsatance]";
    FrameCaption = "Pure Substance";
    if (OnErrorFinished) OnErrorFinished();
  }
  // This status field is shared: after a successful update it holds the name of the model.
  FrameStatus[2] = ErrorText;
}

// ---- datasets ----

void PureSubstanceTable::ReportDatasets() {
  // Works on DatasetCandidates, so FindPhaseRecords collects the datasets of the formula just
  // before the call.
  KelmorDatabase& database = Database();
  MessageLog& log = AplMsg();
  struct PhaseReport {
    const char* tag;
    const char* part;
    int line_id, summary_id;
  };
  // Gas comes last on purpose of the order below: DescrText and MolarMass are overwritten by each
  // dataset, so those of the last one reported remain.
  static constexpr PhaseReport kPhases[] = {
      {"(s)", " (s): ", 636, 643}, {"(l)", " (l): ", 664, 676}, {"(g)", " (g): ", 698, 710}};
  RangeText.clear();
  bool reported = false;
  // Below zero means that no phase has contributed a range yet.
  double low_all = -1, high_all = -1;
  for (const PhaseReport& phase : kPhases) {
    int count = 0;
    double low = 0, high = 0, tc = 0, pc = 0;
    std::string formula;
    for (int index : database.DatasetCandidates) {
      const auto i = static_cast<size_t>(index);
      if (database.DatabaseColumns[dfPhase][i] != phase.tag) continue;
      const double t_min = database.DatabaseNumbers[dfTMin][i];
      const double t_max = database.DatabaseNumbers[dfTMax][i];
      const double own_tc = database.DatabaseNumbers[dfTc][i];
      const double own_pc = database.DatabaseNumbers[dfPc][i];
      // The first dataset of a phase supplies the formula, Tc and Pc of the summary; later ones
      // only widen the range. Datasets for 298 to 1000 K and 1000 to 3000 K are summed up as 298
      // to 3000 K.
      if (count++ == 0) {
        low = t_min;
        high = t_max;
        tc = own_tc;
        pc = own_pc;
        formula = database.DatabaseColumns[dfSubstance][i];
      } else {
        low = std::min(low, t_min);
        high = std::max(high, t_max);
      }
      std::string line = database.DatabaseColumns[dfSubstance][i] + phase.part +
                         FloatToText8(t_min) + " < T[K] < " + FloatToText8(t_max);
      if (own_tc > 0) line += "; Tc[K]=" + FloatToText8(own_tc);
      if (own_pc > 0) line += "; Pc[bar]=" + FloatToText8(own_pc);
      if (const std::optional<double> w = AcentricFactor(database, index))
        line += "; w=" + FloatToText8(*w);
      line += std::string(phase.tag[1] == 'g' ? "; Ref.:" : "; Ref. ") +
              TDynOprt().ReferenceText(index);
      log.AddMessageOnce(mlInformation, phase.line_id, line);
      DescrText = database.DatabaseColumns[dfDescr][i];
      MolarMass = Periodica().MolarMass(database.DatabaseColumns[dfMolDef][i]);
      reported = true;
    }
    // With a single dataset the summary would only repeat the line already logged.
    if (count > 1) {
      std::string line =
          formula + phase.part + FloatToText8(low) + " < T[K] < " + FloatToText8(high);
      if (tc > 0) line += "; Tc[K]=" + FloatToText8(tc);
      if (pc > 0) line += "; Pc[bar]=" + FloatToText8(pc);
      log.AddMessage(mlDetail, phase.summary_id, line);
    }
    // Every phase the substance has data for counts, not only those that the previous
    // table happened to leave enabled.
    if (count > 0) {
      low_all = low_all < 0 ? low : std::min(low_all, low);
      high_all = high_all < 0 ? high : std::max(high_all, high);
    }
  }
  if (reported) log.AddMessage(mlDetail, 749, "M [g/mol]: " + FloatToText8(MolarMass));
  if (low_all > -1 && high_all > -1)
    RangeText = Temperature(low_all) + " <" + TPHeader() + "< " + Temperature(high_all);
}

// Fills the phase records that the row loop works on. A phase such as "(g)" gives the letter g and
// confines the table to it; a text shorter than two characters gives u, and the most stable phase
// is then chosen anew at each row. StableIndex below 1 tells the caller that nothing was found.
void PureSubstanceTable::FindPhaseRecords(const std::string& formula, const std::string& phase) {
  KelmorDatabase& database = Database();
  database.CollectDatasets(formula, "(*)");
  ReportDatasets();
  StableDataset.Formula = formula;
  StableDataset.Phase = phase;
  PhaseLetter = phase.size() > 1 ? phase[1] : 'u';
  Gas.Enabled = PhaseLetter == 'g';
  Liquid.Enabled = PhaseLetter == 'l';
  Solid.Enabled = PhaseLetter == 's';

  if (PhaseLetter == 'u') {
    // SelectStablePhase leaves its findings in globals of the same names as the members, hence the
    // qualified names below. Working on own copies lets the rows change dataset without touching
    // the globals.
    StableIndex = SelectStablePhase(formula, ConstT, ConstP);
    // The selection's globals, into this table's own records.
    Gas.Dataset = ::kelmor::GasDataset;
    Gas.Index = ::kelmor::GasIndex;
    Liquid.Dataset = ::kelmor::LiquidDataset;
    Liquid.Index = ::kelmor::LiquidIndex;
    Solid.Dataset = ::kelmor::SolidDataset;
    Solid.Index = ::kelmor::SolidIndex;
    if (StableIndex > 0) StableDataset = ::kelmor::StableDataset;
    Gas.Enabled = Gas.Index > 0;
    Liquid.Enabled = Liquid.Index > 0;
    Solid.Enabled = Solid.Index > 0;
    return;
  }
  StableIndex = database.FindDataset(formula, phase, ConstT);
  // A search that found nothing leaves CurrentDataset as an earlier search filled it.
  if (StableIndex < 1) return;
  // Only the requested phase gets a record. The others stay as ButtonUpdateClick cleared them, so
  // no earlier substance shows through.
  PhaseRecord& record = PhaseLetter == 'g' ? Gas : PhaseLetter == 'l' ? Liquid : Solid;
  record.Dataset = database.CurrentDataset;
  record.Index = StableIndex;
  StableDataset = database.CurrentDataset;
}

// Merges the dataset ranges of the phases in use into RangeTMin and RangeTMax, which NoValueNotes
// quotes. It returns false when no phase yields a range, and RowLoop then builds no table.
bool PureSubstanceTable::OverallRange() {
  RangeTMin = RangeTMax = -1;
  bool first = true;
  auto merge = [&](const PhaseRecord& record) {
    double low = -1, high = -1;
    if (TDynOprt().TemperatureRange(record.Dataset.Formula, record.Dataset.Phase, low, high) < 1)
      return;
    if (first) {
      RangeTMin = low;
      RangeTMax = high;
      first = false;
    } else {
      RangeTMin = std::min(RangeTMin, low);
      RangeTMax = std::max(RangeTMax, high);
    }
  };
  if (Gas.Index > 0) merge(Gas);
  if (Liquid.Enabled) merge(Liquid);
  if (Solid.Enabled) merge(Solid);
  return RangeTMin >= 0 && RangeTMax >= 0;
}

// ---- phase of one row ----

bool PureSubstanceTable::EvaluatePhase(PhaseRecord& record, std::string_view tag, double t,
                                       double p) {
  KelmorDatabase& database = Database();
  // RangeFlag says where T lay when the dataset was picked: -1 below its range, 0 inside, 1 above.
  // A dataset for 298 to 1000 K with flag 0 is therefore out of date at 1025 K, and the search may
  // find the one that follows.
  TDS& d = record.Dataset;
  // A new dataset whenever the range flag no longer describes T; a record above its range
  // is looked up again too, as T may come back into it (batch rows).
  const bool stale = (d.RangeFlag == -1 && t >= d.TMin) ||
                     (d.RangeFlag == 0 && (t < d.TMin || t > d.TMax)) ||
                     (d.RangeFlag == 1 && t <= d.TMax);
  if (stale) {
    const int index = database.FindDataset(d.Formula, tag, t);
    // The record keeps its old dataset and flag on this path, so a later row that is still out of
    // date searches again.
    if (index < 1) return false;
    d = database.CurrentDataset;
    record.Index = index;
  }
  if (record.Index < 1) return false;
  if (!CBex && d.RangeFlag != 0) return false;
  // Without a reference temperature (or a positive P for a gas) the state functions have
  // no values; their zeros must not compete with the other phases.
  if (!(p > 0) || !DatasetGibbsEnergyDefined(database, record.Index, t, p)) return false;
  StateFunctions(record.Index, FluidModel, record.Result, t, p);
  // A failed real-gas model is not refused here. Its record still competes, and SelectRowPhase
  // reports the failure if the gas is chosen.
  if (record.Result.Status == sfAboveCritical || !Finite(record.Result)) return false;
  // The volume is copied at once, because the model object is shared and the record is read only
  // after the other phases have been evaluated.
  record.LiquidVolume = record.Result.Status == sfLiquidRoot ? RealGas().LiquidMolarVolume : 0;
  return true;
}

// Returns 1 for gas, 2 for liquid, 3 for solid and 0 for no usable phase. The choice is left in
// RowResult, StableDataset and StableIndex, from which the row writers take their values, so each
// row must be written before the next selection.
int PureSubstanceTable::SelectRowPhase(char letter, double t, double p) {
  const bool any = letter == 'u';
  bool gas = (letter == 'g' || any) && Gas.Enabled;
  bool liquid = (letter == 'l' || any) && Liquid.Enabled;
  bool solid = (letter == 's' || any) && Solid.Enabled;
  if (!(t > 0) || !(p > 0)) return 0;

  if (solid && Solid.Dataset.Tc > 0 && t > Solid.Dataset.Tc) {
    Solid.Enabled = false;  // for the rest of the table
    solid = false;
  }
  // Unlike the solid, the liquid is dropped for this row only and may return at a lower
  // temperature.
  if (liquid && Liquid.Dataset.Tc > 0 && t > Liquid.Dataset.Tc) liquid = false;
  // Above the Tc of the gas dataset only the gas is left to compete, provided that it is enabled.
  if (gas && (liquid || solid) && Gas.Dataset.Tc > 0 && t > Gas.Dataset.Tc) liquid = solid = false;

  // Each phase keeps its result in its own record, so all three can be compared afterwards.
  if (solid) solid = EvaluatePhase(Solid, "(s)", t, p);
  if (liquid) liquid = EvaluatePhase(Liquid, "(l)", t, p);
  if (gas) gas = EvaluatePhase(Gas, "(g)", t, p);

  int code = 0;
  if (any) {
    // Strict comparisons: at equal G the earlier of gas, liquid, solid stays.
    if (gas) code = 1;
    // With G of -100 for the gas, -120 for the liquid and -110 for the solid, the code goes from 1
    // to 2 and stays there, since -110 is not below -120.
    if (liquid && (code == 0 || (code == 1 && Liquid.Result.G < Gas.Result.G))) code = 2;
    if (solid && (code == 0 || (code == 1 && Solid.Result.G < Gas.Result.G) ||
                  (code == 2 && Solid.Result.G < Liquid.Result.G)))
      code = 3;
  } else if (letter == 'g' && gas) {
    code = 1;
  } else if (letter == 'l' && liquid) {
    code = 2;
  } else if (letter == 's' && solid) {
    code = 3;
  }

  if (code > 0) {
    const PhaseRecord& chosen = code == 1 ? Gas : code == 2 ? Liquid : Solid;
    RowResult = chosen.Result;
    StableDataset = chosen.Dataset;
    StableIndex = chosen.Index;
  }
  // CalcFailedText is cleared at the start of an update, so the message appears for the first
  // failing row only.
  if (code == 1 && Gas.Result.Status == sfFailed && CalcFailedText.empty()) {
    const int model = FluidModel;
    const std::string name = model >= 1 ? std::string(FluidModelText(model)) : std::string();
    CalcFailedText = "Calculation in Table corresponding to \"" + name +
                     "\" no possible  at: " + " T=" + FloatToText8(t) + "[K]; " +
                     " P=" + FloatToText8(p) + "[bar]";
    AplMsg().AddMessage(mlWarning, 1125, CalcFailedText);
  }
  // The row is dropped, yet StableDataset already describes the rejected phase, and ModelNote may
  // read it afterwards.
  if (code > 0 && !TDynOprt().Extrapolation && StableDataset.RangeFlag != 0) return 0;
  return code;
}

// ---- rows ----

void PureSubstanceTable::WriteRowData(int row) {
  SGT.SetCell(ColumnMap[pqPhase], row, StableDataset.Phase);
  if (PressureTable()) {
    SGT.SetCell(ColumnMap[pqTP], row, FloatToText8(ConstP));
  } else {
    double shown = ConstT - DisplayOffset;
    // Repeated steps and the subtraction can leave a tiny remainder such as -5e-14 where 0 is
    // meant, and it could be printed with a minus sign.
    if (MnuTempC && std::fabs(shown) < 1e-7) shown = 0;
    SGT.SetCell(ColumnMap[pqTP], row, FloatToTextF(shown, 9, 2));
  }
  WriteRowValues(row, ConstT, ConstP);
}

// Shared by the table and the batch rows, so T and P come as arguments and the first two columns
// are left alone. RowResult and StableDataset must be those of this row.
void PureSubstanceTable::WriteRowValues(int row, double t, double p) {
  auto set = [&](int quantity, const std::string& text) {
    SGT.SetCell(ColumnMap[quantity], row, text);
  };
  // Results are in J/mol and become the shown unit by one product: -285830 J/mol in kJ and mol is
  // -285.83.
  const double energy = EnergyFactor * MassFactor;
  set(pqCp, FloatToText8(RowResult.Cp * energy));
  set(pqH, FloatToText8(RowResult.H * energy));
  set(pqS, FloatToText8(RowResult.S * energy));
  set(pqG, FloatToText8(RowResult.G * energy));
  // Blanked first, because the early return for condensed phases writes none of them and old
  // values would remain in a batch row.
  for (int q : {pqZ, pqV, pqHr, pqSr, pqGr}) set(q, " ");

  const double r = Database().DatabaseGasConstant;
  // At 298.15 K, 1 bar and Z = 1 this is about 0.02479 m³/mol, or 40.3 mol/m³ when shown as 1/V.
  const double gas_volume = RowResult.Z * r * t / (p * kPascalPerBar);  // [m³/mol]
  // Below this status no real-gas model has supplied the values. A gas then still has Z and a
  // volume but no residuals, and a condensed phase has none of the five.
  if (RowResult.Status < sfGasEquation) {
    if (StableDataset.Phase != "(g)") return;
    double v = gas_volume * MassFactor;
    if (MnuDens) v = v > 0 ? 1 / v : 0;
    set(pqZ, FloatToText8(RowResult.Z));
    set(pqV, FloatToText8(v));
    return;
  }
  // Stays 0 when neither a gas nor a liquid volume applies, and the inversion below skips it to
  // avoid dividing by zero.
  double v = 0;
  if (RowResult.Status == sfGasEquation) v = gas_volume * MassFactor;
  if (RowResult.Status == sfLiquidRoot && Liquid.LiquidVolume > 0)
    v = Liquid.LiquidVolume * MassFactor;
  if (MnuDens && v > 0) v = 1 / v;
  set(pqZ, FloatToText8(RowResult.Z));
  set(pqV, FloatToText8(v));
  set(pqHr, FloatToText8(RowResult.HRes * energy));
  set(pqSr, FloatToText8(RowResult.SRes * energy));
  set(pqGr, FloatToText8(RowResult.GRes * energy));
}

// Marks a phase transition with a row of its own, so a table can need more rows than RowCount
// foresaw.
void PureSubstanceTable::WriteChangeRow(int row) {
  for (int q = 0; q < kPSubstColumnCount; ++q)
    SGT.SetCell(ColumnMap[q], row, q == pqPhase ? "change" : " ");
}

// Starts at row 1 to keep the headers.
void PureSubstanceTable::ClearRows() {
  for (int row = 1; row < SGT.RowCount(); ++row)
    for (int col = 0; col < SGT.ColCount(); ++col) SGT.SetCell(col, row, "");
}

// Explains why the current row has no value. Each kind of note has a flag in notes_ that is
// cleared once used, so a long run of empty rows gives one message per kind. RowLoop sets the
// flags again for each table.
void PureSubstanceTable::NoValueNotes() {
  const bool off = !CBex;
  const std::string header = TPHeader();
  const std::string interval =
      Temperature(RangeTMin) + " <" + header + "< " + Temperature(RangeTMax);
  auto outside = [&](const TDS& d) { return ConstT < d.TMin || ConstT > d.TMax; };
  std::vector<std::string> notes;
  // The flags are passed by reference so that the lambda can clear the one belonging to its phase.
  auto condensed = [&](char letter, const PhaseRecord& record, bool& tc_note, bool& range_note,
                       const char* part) {
    if (PhaseLetter != letter || record.Index < 1) return;
    const TDS& d = record.Dataset;
    if (tc_note && d.Tc > 0 && ConstT > d.Tc) {
      notes.push_back(d.Formula + part + header + "> Tc =" + Temperature(d.Tc));
      tc_note = false;
    }
    if (range_note && off && outside(d)) {
      notes.push_back("Extrapolation disabled. dataset interval:" + interval);
      range_note = false;
    }
  };
  condensed('s', Solid, notes_.solid_tc, notes_.solid_range, " (s) can not exist at ");
  condensed('l', Liquid, notes_.liquid_tc, notes_.liquid_range, " (l) can not exist at ");
  if (notes_.gas_range && PhaseLetter == 'g' && Gas.Index > 0 && off && outside(Gas.Dataset)) {
    notes.push_back("T:" + Temperature(ConstT) + UnitLabel +
                    "; Extrapolation disabled. dataset interval:" + interval);
    notes_.gas_range = false;
  }
  if (notes_.no_phase_range && PhaseLetter == 'u' && off) {
    notes.push_back("T:" + Temperature(ConstT) + UnitLabel +
                    "; Extrapolation disabled. dataset interval: " + RangeText);
    notes_.no_phase_range = false;
  }
  if (notes.empty()) return;
  std::string text = notes.front();
  // Reasons that arise at the same row are joined into one message.
  for (size_t i = 1; i < notes.size(); ++i) text += "; " + notes[i];
  AplMsg().AddInfo(mlInformation, 899, text);
}

void PureSubstanceTable::ModelNote() {
  // The note applies to the models from fmRedlichKwongVLE to fmPengRobinson, with extrapolation on
  // and T below the range of the chosen dataset, which is what a negative RangeFlag means.
  if (!notes_.model || FluidModel < fmRedlichKwongVLE || FluidModel > fmPengRobinson || !CBex ||
      StableDataset.RangeFlag >= 0 || (Gas.Index < 1 && Liquid.Index < 1))
    return;
  notes_.model = false;
  AplMsg().AddInfo(mlInformation, 922,
                   std::string(FluidModelText(FluidModel)) + " for " + StableDataset.Formula + " " +
                       StableDataset.Phase +
                       ", calculations may be unusable, when extrapolation is enabled");
}

// Steps through the range and writes one row for each step that has a usable phase. Expects
// corrected ranges, ConstT and ConstP at their start, filled phase records and unit factors
// already set. Returns false only when the phases have no temperature range.
bool PureSubstanceTable::RowLoop(int grid_rows, bool insert_counted) {
  // Rows of the plain steps; a counted 298.15 K row is added only once it was inserted, so
  // that steps landing on 298.15 K do not run one step past the end.
  const int step_rows = grid_rows - 1 - (insert_counted ? 1 : 0);
  RowSteps steps(InsertTref && !PressureTable());
  // This trial run gives the starting phase for the transition test. It may also switch the solid
  // off, so the three flags are set again from the indices before the rows are made.
  int previous = SelectRowPhase(PhaseLetter, ConstT, ConstP);
  Gas.Enabled = Gas.Index > 0;
  Liquid.Enabled = Liquid.Index > 0;
  Solid.Enabled = Solid.Index > 0;
  if (!OverallRange()) {
    AplMsg().AddMessage(mlError, 994, "Access to Database fails");
    return false;
  }
  notes_ = OneShotNotes{};
  // Set before the rows are made, so it means that the range was walked, not that a row was
  // written.
  TableValid = true;

  // The grid row is counted apart from the pass: a transition uses an extra row, and a step
  // without a usable phase uses none.
  int r = 1;
  for (int pass = 0;
       pass < std::min(step_rows + (insert_counted && steps.Inserted() ? 1 : 0), kPSubstMaxRows - 1);
       ++pass) {
    const int code = SelectRowPhase(PhaseLetter, ConstT, ConstP);
    if (code == 0) NoValueNotes();
    ModelNote();
    if (code > 0) {
      // The first written row is never preceded by a change row, even if its phase differs from
      // that of the trial run.
      if (code != previous && r > 1) {
        if (r >= SGT.RowCount()) SGT.SetRowCount(r + 1);
        WriteChangeRow(r);
        // Rising T turns solid into liquid into gas; the other way only by extrapolation.
        // Rising P condenses a gas, which is no fault.
        if (previous < code && !PressureTable())
          AplMsg().AddMessage(mlError, 994,
                              "Extremly extrapolations cause errors at T :" + Temperature(ConstT));
        // A liquid that turns into gas at about 1 bar has its normal boiling point between the
        // previous step and this one. With Pc that interval is enough for an estimate of the
        // acentric factor.
        if (previous == 2 && code == 1 && StableDataset.Pc > 0 && ConstP > 0.99 && ConstP < 1.02 &&
            Estimate.EstimateAcentricFactor(Gas.Dataset.Formula, StableDataset.Pc, ConstT - RangeDT,
                                            ConstT))
          AplMsg().AddMessage(
              mlInformation, 998,
              "Estimated acentric factor w=" + FloatToText8(Estimate.EstimateRoot2));
        ++r;
      }
      if (r >= SGT.RowCount()) SGT.SetRowCount(r + 1);
      WriteRowData(r);
      previous = code;
      // Remembers the last row with data, so that the caller can cut off the rows that stayed
      // empty.
      LastRow = r;
      ++r;
    }
    if (PressureTable())
      ConstP += RangeDP;
    else
      ConstT = steps.Next(ConstT, RangeDT);
  }
  return true;
}

void PureSubstanceTable::ApplyUnitFactors() {
  MolarMass = Periodica().MolarMass(StableDataset.MolDef);
  WindowStatus[1] = FloatToText8(MolarMass);
  WindowStatus[2] = StableDataset.MolDef;
  WindowStatus[3] = StableDataset.Descr;
  MassFactor = 1;
  if (MolarMass > 0 && MassUnit == pmGram) MassFactor = 1 / MolarMass;
  if (MolarMass > 0 && MassUnit == pmKilogram) MassFactor = 1000 / MolarMass;
  EnergyFactor = 1.0 / EnergyTag();
}

// The quiet flag silences only the message about an unreadable name; a substance without data is
// reported in either case. On false ErrorCode is set, and the caller has to finish the update.
bool PureSubstanceTable::FindSubstance(const std::string& compact, bool quiet) {
  std::string formula, phase;
  if (!SplitFormulaPhase(compact, formula, phase)) {
    if (!quiet) AplMsg().AddMessage(mlError, 891, "No valid substance given");
    ErrorCode = peNoSubstance;
    return false;
  }
  FindPhaseRecords(formula, phase);
  if (StableIndex <= 0) {
    AplMsg().AddMessage(mlError, 805, "Data of " + compact + " do not exist in the database");
    ErrorCode = peNoDataset;
    return false;
  }
  return true;
}

void PureSubstanceTable::FailAfterRowCount(int code) {
  // The old rows belong to another substance or range; under an error they would pass
  // for this one.
  ClearRows();
  ErrorCode = code;
  FinishWithError();
}

// ---- batch rows ----

void PureSubstanceTable::SetBatchMode(bool on) {
  BatchMode = on;
  // The columns return to their standard order, because batch input is typed by position into the
  // first two.
  for (int q = 0; q < kPSubstColumnCount; ++q) ColumnMap[q] = q;
  WriteHeaders();
}

void PureSubstanceTable::BatchRowsUpdate() {
  if (!FindSubstance(WithoutBlanks(Trim(CbxSubst)), true)) {
    // The grid is not cleared on this path, since it holds the temperatures and pressures the user
    // typed.
    FinishWithError();
    return;
  }
  ApplyUnitFactors();
  const double offset = MnuTempC ? kCelsiusOffset : 0;
  GridUpdate update(SGT);
  for (int row = 1; row < SGT.RowCount(); ++row) {
    // In batch mode the phase column holds the temperature and the T or P column the pressure, as
    // the headers say.
    const std::string t_text = Trim(SGT.Cell(ColumnMap[pqPhase], row));
    const std::string p_text = Trim(SGT.Cell(ColumnMap[pqTP], row));
    // The first row without a temperature ends the batch. A temperature not above 0 K or a missing
    // pressure ends it too, and the rows below keep their contents.
    if (t_text.empty()) break;
    const double t = TextToFloat(t_text) + offset;
    if (!(t > 0) || p_text.empty()) break;
    const double p = TextToFloat(p_text);
    if (SelectRowPhase(PhaseLetter, t, p) > 0) {
      WriteRowValues(row, t, p);
    } else {
      // Starting at Cp spares the two typed cells, while the results of an earlier run disappear.
      for (int q = pqCp; q < kPSubstColumnCount; ++q) SGT.SetCell(ColumnMap[q], row, "");
    }
  }
}

// ---- the table ----

void PureSubstanceTable::ButtonUpdateClick() {
  // The guard lives until the method returns, so all changes to the grid on each path fall within
  // one update.
  GridUpdate update(SGT);
  MessageLog& log = AplMsg();
  log.Clear();
  UnitLabel = MnuTempC ? " [ C ]" : " [ K ]";
  DisplayOffset = MnuTempC ? kCelsiusOffset : 0;
  // Cleared first and set again only in RowLoop, so every early return leaves the table marked as
  // not valid.
  TableValid = false;
  DescrText.clear();
  ErrorText.clear();
  CalcFailedText.clear();
  ErrorCode = peNone;
  LastRow = 0;

  const std::string name = Trim(CbxSubst);
  const std::string compact = WithoutBlanks(name);
  WindowStatus[3].clear();
  Database().ClearCandidates();
  TDynOprt().CheckDatabase();
  // Cleared before the lookup, because with a named phase FindPhaseRecords fills just one of the
  // three.
  Gas.Clear();
  Liquid.Clear();
  Solid.Clear();
  StableDataset = TDS{};
  StableIndex = 0;
  RowResult = TStateFnRec{};

  const std::string model_name(FluidModelText(FluidModel));
  log.AddMessage(mlDetail, 728, "Data Check " + compact + " using " + model_name);
  WindowCaption = "Table";
  // Batch rows leave TableValid false, so the chart's computed curves draw nothing for them.
  if (BatchMode) {
    BatchRowsUpdate();
    return;
  }

  if (!ReadInputs()) {
    // The rows of the last table would pass for the input refused.
    FailAfterRowCount(ErrorCode);
    return;
  }
  CorrectRanges();
  bool insert_counted = false;
  const int grid_rows = RowCount(insert_counted);
  // Only a first estimate: RowLoop adds rows for transitions, and the surplus is cut off after it.
  SGT.SetRowCount(grid_rows);

  if (!FindSubstance(compact, false)) {
    FailAfterRowCount(ErrorCode);
    return;
  }

  // All boxes are reset first, then each phase's curve numbers are passed with its dataset index,
  // which is above 0 for a phase that was found.
  if (EnableCurveBoxes) {
    EnableCurveBoxes(0, 0, 0);
    EnableCurveBoxes(1, 9, Gas.Index);
    EnableCurveBoxes(11, 19, Liquid.Index);
    EnableCurveBoxes(21, 24, Solid.Index);
  }
  ApplyUnitFactors();
  ApplicationTitle = compact + " - Pure Substance ";
  FrameCaption = "Pure Substance: " + compact;
  ChartCaption = "Graphic: " + compact;
  WindowCaption = compact;
  if (PressureTable())
    ConstP = RangeP1;
  else
    ConstT = RangeT1;
  ClearRows();
  if (!RowLoop(grid_rows, insert_counted)) return;  // no temperature range: no table

  // Reached only after a finished table, so refused or unknown input does not enter the history.
  // The name goes in as typed, with its inner blanks.
  AddToHistory(name);
  const std::string mode = CbxTPText();
  // The mode text is split after its first letter to put the constant inside: "P [bar]" with "1"
  // becomes "P=1 [bar]".
  ChartCaption = compact + " ; " + mode.substr(0, 1) + "=" + ETP + mode.substr(1);
  WindowStatus[0] = StableDataset.Formula;
  // Trimmed before the chart reads the table, so that it sees no empty rows.
  if (LastRow > 0) SGT.SetRowCount(LastRow + 1);
  if (OnTableBuilt) OnTableBuilt();
  FrameStatus[0] = DescrText;
  FrameStatus[2] = model_name;
  LastSubstance = compact;
  log.AddMessage(mlDetail, 1016, "Calculation end  using " + model_name);
}

}  // namespace kelmor
