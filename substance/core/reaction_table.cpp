/*
 * Builds the reaction table: the typed equation is split into terms, each term gets a dataset, the
 * element balance is checked, and one grid row is written per temperature or pressure step.
 * ButtonUpdateClick drives this in a fixed order, since each stage uses what the one before left
 * in shared members: the ranges and ConstT/ConstP, then Terms and EquationText, then the basis and
 * unit factors that WriteRow multiplies by. ColumnMap leads every grid access to the right column
 * after the user has moved some. RowLnK keeps ln K per row beside the grid, so that ScalingGrid
 * can give K whatever form the table shows.
 */
#include "substance/core/reaction_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/data/behaviour_of_system.h"
#include "common/data/element_table.h"
#include "common/data/grid_operations.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/real_gas_models.h"
#include "common/data/text_tools.h"
#include "common/reaction/equation_parser.h"
#include "common/reaction/stable_phase.h"
#include "substance/core/row_steps.h"
#include "substance/core/substance_list.h"

namespace kelmor {

namespace {
constexpr long double kLnKShownAsK = 400;  // from here on K is shown as "ln K =" ln K

std::string Number(long double x) {
  return FloatToTextF(x, 8, 6);
}

// A basis item without its "r: " or "p: ".
std::string WithoutSide(const std::string& item) {
  if (item.starts_with("r: ") || item.starts_with("p: ")) return item.substr(3);
  return item;
}

// The acentric factor of the formula's gas, else of its liquid, at 298.15 K is a number.
bool HasAcentricFactor(const std::string& formula) {
  // FindDataset replaces CurrentDataset, so a caller must have copied its own dataset before
  // asking here; ParseSide does. The phase is compared as well, so a dataset of another phase does
  // not answer for this one.
  KelmorDatabase& database = Database();
  for (const char* phase : {"(g)", "(l)"}) {
    const int index = database.FindDataset(formula, phase, 298.15);
    if (index > 0 && database.CurrentDataset.Phase == phase && AcentricFactor(database, index))
      return true;
  }
  return false;
}

}  // namespace

// The coefficient as the equation text shows it, with a leading blank: 1 gives an empty text, 2
// gives " 2". The limit of 1e15 keeps the conversion to an integer exact and in range.
std::string FormatCoefficient(double x) {
  if (x == 1) return "";
  if (x == std::floor(x) && std::fabs(x) < 1e15)
    return " " + std::to_string(static_cast<long long>(x));
  return " " + FloatToText8(x);
}

ReactionTable::ReactionTable() : CalculatorInputs(kReactionColumnCount) {
  EditV1 = "25";
  EditdV = "25";
  EditV2 = "500";
  Label1 = "T1 [ C ]";
  Labeld = "dT [ C ]";
  Label2 = "T2 [ C ]";
  WriteHeaders(false);
}

// ---- inputs ----

bool ReactionTable::ReadEditValue(std::string_view text, std::string_view name, double& value) {
  // The unit is read from the name: a capital C in it means Celsius, so no label of a pressure or
  // a Kelvin value may contain one. The test for above 0 follows the conversion: -10 in Celsius
  // passes as 263.15 K, -300 is refused. On failure the value stays untouched and ErrorCode is not
  // set.
  double x = 0;
  if (TryParseDecimal(Trim(text), x) && std::isfinite(x)) {
    if (name.find('C') != std::string_view::npos) x += kCelsiusOffset;
    if (x > 0) {
      value = x;
      return true;
    }
  }
  ErrorText = std::string(name) + " is irregular !";
  AplMsg().AddMessage(mlError, 801, ErrorText);
  return false;
}

bool ReactionTable::ReadInputs() {
  // All four are read before any is taken, so a bad one leaves the ranges as they were.
  // The step is only a number: it is never converted, and one of 0 or less becomes 1.
  double constant = 0, first = 0, last = 0, step = 0;
  if (!ReadEditValue(ETP, CbxTPText(), constant) || !ReadEditValue(EditV1, Label1, first))
    return false;
  if (!TryParseDecimal(Trim(EditdV), step) || !std::isfinite(step)) {
    ErrorText = Labeld + " is irregular !";
    AplMsg().AddMessage(mlError, 801, ErrorText);
    return false;
  }
  if (!ReadEditValue(EditV2, Label2, last)) return false;
  if (PressureTable()) {
    ConstT = constant;
    // The constant is kept where the mode switch and the unit change show it from.
    RangeT1 = ConstT;
    RangeP1 = first;
    RangeDP = step;
    // An end below the start is raised to it, so a range from 5 to 2 bar gives the single row at 5
    // bar.
    RangeP2 = std::max(last, RangeP1);
    // ParseEquation runs with ConstT and ConstP next, so the datasets are first chosen at the
    // conditions of the first row.
    ConstP = RangeP1;
  } else {
    ConstP = constant;
    RangeT1 = first;
    RangeDT = step;
    RangeT2 = std::max(last, RangeT1);
    ConstT = RangeT1;
  }
  return true;
}

// Reads the edits with the old unit's offset into the kelvin fields, then lets CbxTPChange show
// them in the new unit: 25 typed in Celsius becomes 298.15 K and is shown as 298.15. MnuTempC must
// already hold the new unit. A text that is no number leaves its field alone, so the edit falls
// back to the last value. The step needs no offset, as a difference is equal in both units.
void ReactionTable::TemperatureUnitChanged(bool celsius_before) {
  const double old_offset = celsius_before ? kCelsiusOffset : 0;
  auto typed = [](const std::string& text, double& x) {
    return TryParseDecimal(Trim(text), x) && std::isfinite(x);
  };
  // What is typed but not yet tabulated keeps its meaning in the new unit.
  double x = 0;
  if (PressureTable()) {
    if (typed(ETP, x)) RangeT1 = x + old_offset;
    if (typed(EditV1, x)) RangeP1 = x;
    if (typed(EditdV, x)) RangeDP = x;
    if (typed(EditV2, x)) RangeP2 = x;
  } else {
    if (typed(ETP, x)) ConstP = x;
    if (typed(EditV1, x)) RangeT1 = x + old_offset;
    if (typed(EditdV, x)) RangeDT = x;
    if (typed(EditV2, x)) RangeT2 = x + old_offset;
  }
  CbxTPChange(false);
}

// ---- headers, mode, basis ----

void ReactionTable::WriteHeaders(bool with_chart) {
  const std::string e = MnuEkJ ? "kJ" : "J";
  std::string m = "mol";
  // With grams chosen and the basis item "r: CO2(g)", the unit of dH reads "J/g-CO2(g)". The side
  // is dropped, so the header stays right when the substance changes sides.
  if (SubstanceChosen() && CbxRef < static_cast<int>(RefItems.size()))
    m = std::string(MassUnit == cmGram ? "g" : MassUnit == cmKilogram ? "kg" : "mol") + "-" +
        WithoutSide(RefItems[static_cast<size_t>(CbxRef)]);
  const std::string u = MnuTempC ? "C" : "K";
  const std::array<std::string, kReactionColumnCount> headers = {
      PressureTable() ? "P [bar]" : "T [ " + u + " ]",
      "dH [" + e + "/" + m + "]",
      "dS [" + e + "/" + m + " K]",
      "dG [" + e + "/" + m + "]",
      KMode == kmLnK ? "ln K" : KMode == kmLogK ? "log K" : "K",
      "P dVg [" + e + "/" + m + "]",
      "T dS [" + e + "/" + m + "]",
      "dCp [" + e + "/" + m + " " + u + "]",
  };
  {
    // The block ends the grid update before the chart hook runs.
    GridUpdate update(SGT);
    for (int q = 0; q < kReactionColumnCount; ++q) SGT.SetCell(ColumnMap[q], 0, headers[q]);
  }
  if (with_chart && ChartTitles) ChartTitles();
}

void ReactionTable::CbxTPChange(bool) {
  UnitLabel = MnuTempC ? " [ C ]" : " [ K ]";
  DisplayOffset = MnuTempC ? kCelsiusOffset : 0;
  SetRangeLabels(UnitLabel);
  if (PressureTable()) {
    // In a pressure table RangeT1 holds the constant temperature, not the start of a range.
    ETP = FloatToText8(RangeT1 - DisplayOffset);
    SGT.SetCell(ColumnMap[rqTP], 0, "P [bar]");
    ShowRange(RangeP1, RangeDP, RangeP2);
  } else {
    ETP = FloatToText8(ConstP);
    SGT.SetCell(ColumnMap[rqTP], 0, "T" + UnitLabel);
    ShowRange(RangeT1 - DisplayOffset, RangeDT, RangeT2 - DisplayOffset);
  }
  // Only the T or P header has been renewed here; this flag makes the next successful update
  // rewrite all the headers.
  ModeChanged = true;
}

void ReactionTable::CbxRefChange(int index) {
  CbxRef = std::clamp(index, 0, static_cast<int>(RefItems.size()) - 1);
  BasisChanged = true;
  MassEnabled = SubstanceChosen();
  if (!MassEnabled) MassUnit = cmMol;
}

void ReactionTable::MnuKClick(int mode, bool) {
  KMode = std::clamp(mode, 0, 2);
  WriteHeaders(true);
}

void ReactionTable::ReversRidovero() {
  const std::string equation = Trim(CbxRidovero);
  const size_t equals = equation.find('=');
  // Without an equals sign there are no sides to swap, and the text stays as typed.
  if (equals == std::string::npos) return;
  CbxRidovero = Trim(equation.substr(equals + 1)) + " = " + Trim(equation.substr(0, equals));
}

void ReactionTable::MapColumnsFromHeaders() {
  // Relies on the texts WriteHeaders produces, so a changed header needs its prefix changed here
  // too. The bracket in "T [" keeps the temperature column apart from "T dS". A header that
  // matches nothing leaves its quantity's old column in the map.
  for (int col = 0; col < SGT.ColCount(); ++col) {
    const std::string header = Trim(SGT.Cell(col, 0));
    int q = -1;
    if (header.starts_with("T [") || header.starts_with("P [")) q = rqTP;
    else if (header.starts_with("dH ")) q = rqDH;
    else if (header.starts_with("dS ")) q = rqDS;
    else if (header.starts_with("dG ")) q = rqDG;
    else if (header.starts_with("K") || header.starts_with("ln K") || header.starts_with("log K"))
      q = rqK;
    else if (header.starts_with("T dS")) q = rqTdS;
    else if (header.starts_with("P dVg")) q = rqPdVg;
    else if (header.starts_with("dCp")) q = rqDCp;
    if (q >= 0) ColumnMap[q] = col;
  }
}

// Lists the equation itself as item 0, then the reactants, then the products; SetBasisFactor
// counts on this order. The former choice is looked up without its side, so "r: CO2(g)" is found
// again as "p: CO2(g)" after the equation was reversed. If it is gone, or was the equation item,
// the basis returns to the whole equation per mol.
void ReactionTable::RebuildBasis() {
  const std::string remembered =
      CbxRef < static_cast<int>(RefItems.size()) ? WithoutSide(RefItems[CbxRef]) : "";
  RefItems.assign(1, std::string(kEquationItem));
  for (const ReactionTerm& term : Terms.Reactants)
    RefItems.push_back("r: " + term.Dataset.Formula + term.Dataset.Phase);
  for (const ReactionTerm& term : Terms.Products)
    RefItems.push_back("p: " + term.Dataset.Formula + term.Dataset.Phase);
  // The search starts after item 0, so the list must already hold the equation item.
  const auto found = std::find_if(RefItems.begin() + 1, RefItems.end(), [&](const std::string& item) {
    return WithoutSide(item) == remembered;
  });
  if (found != RefItems.end()) {
    CbxRef = static_cast<int>(found - RefItems.begin());
  } else {
    BasisChanged = true;
    MassEnabled = false;
    MassUnit = cmMol;
    CbxRef = 0;
    WriteHeaders(false);
  }
  PreviousEquationText = EquationText;
}

// The factor turns values per equation into values per mol, gram or kilogram of the chosen term. A
// coefficient of 2 at 18 g/mol makes 36 g per equation, hence a factor of 1/36 for grams and
// 1/0.036 for kilograms. A basis that is not positive and finite leaves the factor at 1.
void ReactionTable::SetBasisFactor() {
  BasisFactor = 1;
  if (!SubstanceChosen()) return;
  const size_t k = static_cast<size_t>(CbxRef);
  const size_t reactants = Terms.Reactants.size();
  if (k > reactants + Terms.Products.size()) return;
  // Item numbers run on from reactants to products: with two reactants, item 3 is Products[0].
  const ReactionTerm& term = k <= reactants ? Terms.Reactants[k - 1] : Terms.Products[k - reactants - 1];
  const double molar_mass = Periodica().MolarMass(term.Dataset.MolDef);
  double basis = term.Coefficient;
  if (MassUnit == cmGram) basis *= molar_mass;
  if (MassUnit == cmKilogram) basis *= molar_mass / 1000;
  if (basis > 0 && std::isfinite(basis)) BasisFactor = 1 / basis;
}

// ---- the equation ----

bool ReactionTable::ParseSide(bool products, int count, double t, double p) {
  KelmorDatabase& database = Database();
  MessageLog& log = AplMsg();
  std::vector<ReactionTerm>& terms = products ? Terms.Products : Terms.Reactants;
  std::string missing;
  for (int k = 1; k <= count; ++k) {
    ReactionTerm term;
    std::string formula, tag;
    double coefficient = 0;
    const bool parsed = products ? RightTerm(k, coefficient, formula, tag)
                                 : LeftTerm(k, coefficient, formula, tag);
    if (!parsed) {
      ErrorText = products ? "Error in Equation, Products" : "Error in Equation, Reaktands";
      log.AddMessage(mlError, products ? 454 : 426, ErrorText);
      EquationText = ErrorText;
      ErrorCode = products ? reProduct : reReactant;
      return false;
    }
    term.Formula = formula;
    term.Tag = tag;
    term.Coefficient = coefficient;
    int index = 0;
    bool real_gas = false;
    if (database.CollectDatasets(formula, "(*)") == 0) {
      missing += formula + ", ";
    } else {
      term.Dataset.Formula = formula;
      term.Dataset.Phase = tag;
      if (tag != "(u)") {
        index = database.FindDataset(formula, tag, t);
        if (index > 0) term.Dataset = database.CurrentDataset;
        // The models after fmRedlichKwongVLE in the enumeration need an acentric factor. Its
        // absence only brings a warning, and solids are left out.
        real_gas = tag != "(s)" && FluidModel > fmRedlichKwongVLE;
      } else {
        // SelectStablePhase also leaves GasIndex, LiquidIndex and SolidIndex, which the next lines
        // read; another call in between would replace them.
        index = SelectStablePhase(formula, t, p);
        if (index > 0) term.Dataset = ::kelmor::StableDataset;
        const int positive = (GasIndex > 0) + (LiquidIndex > 0) + (SolidIndex > 0);
        const int negative = (GasIndex < 0) + (LiquidIndex < 0) + (SolidIndex < 0);
        // The phase stays fixed only when one index is positive and the other two are negative.
        // Indices 5, -1, -1 fix it; 5, 7, -1 let the rows follow the stable phase, and so do 5, 0,
        // -1, because a zero counts for neither side.
        term.FollowStable = !(positive == 1 && negative == 2);
        real_gas = GasIndex > 0 && LiquidIndex > 0 && FluidModel > fmRedlichKwongVLE;
      }
      if (index < 1) missing += formula + " " + tag + ", ";
      if (real_gas && !HasAcentricFactor(formula))
        log.AddMessage(mlWarning, products ? 1127 : 1079,
                       "Acentric factor does not exist for " + formula + ", used in " +
                           std::string(FluidModelText(FluidModel)));
    }
    term.Index = index;
    // The text carries the phase of the dataset found, not the typed "(u)". A new stable phase at
    // the start conditions thus changes EquationText, and the update rebuilds the basis list.
    EquationText += FormatCoefficient(coefficient) + " " + term.Dataset.Formula + " " +
                    term.Dataset.Phase + (k < count ? " +" : "");
    terms.push_back(std::move(term));
  }
  if (!missing.empty()) missing_ += missing;
  return true;
}

bool ReactionTable::ParseEquation(double t, double p) {
  MessageLog& log = AplMsg();
  if (!(t > 0) || !(p > 0)) {
    ErrorText = "Calculations only for T[K]>0 and P[bar]>0";
    log.AddMessage(mlError, 1058, ErrorText);
    return false;
  }
  EquationText.clear();
  Database().ClearCandidates();
  Terms.Reactants.clear();
  Terms.Products.clear();
  missing_.clear();
  int left = 0, right = 0;
  // More terms than the term tables hold make no equation either.
  if (!SplitEquation(CbxRidovero, left, right) || left > kMaxReactionTerms ||
      right > kMaxReactionTerms) {
    ErrorText = "Error in Equation";
    log.AddMessage(mlError, 415, ErrorText);
    EquationText = ErrorText;
    ErrorCode = reEquation;
    return false;
  }
  if (!ParseSide(false, left, t, p)) return false;
  EquationText += " =";
  if (!ParseSide(true, right, t, p)) return false;
  log.AddMessage(mlDetail, 1116, "Initial reaction: " + EquationText);
  // Tested only after both sides are parsed, so reactants and products are reported together.
  if (!missing_.empty()) {
    ErrorText = "the data of " + missing_ + " do not exist in database";
    log.AddMessage(mlError, 479, ErrorText);
    EquationText = ErrorText;
    ErrorCode = reDataMissing;
    return false;
  }
  const auto following = [](const std::vector<ReactionTerm>& terms) {
    return std::count_if(terms.begin(), terms.end(),
                         [](const ReactionTerm& term) { return term.FollowStable; });
  };
  // This is a warning only: the equation is accepted and the table is still built.
  if (following(Terms.Reactants) + following(Terms.Products) > 2) {
    ErrorText = "Phase of several reactions substances should be defined !";
    log.AddMessage(mlWarning, 1126, ErrorText);
  }
  if (log.Filter > mlInformation) {
    for (const ReactionTerm& term : Terms.Reactants) LogDataset(Database(), term.Index, 1193);
    for (const ReactionTerm& term : Terms.Products) LogDataset(Database(), term.Index, 1195);
  }
  return true;
}

// Sums coefficient times element count on each side, for each element symbol in turn, and collects
// all differences into one text. It needs the MolDef of the datasets ParseEquation has chosen.
bool ReactionTable::CheckBalance() {
  const ElementTable& elements = Periodica();
  std::string text = "Difference in Balance of ";
  bool electron = false, other = false;
  for (int i = 0; i <= elements.LastElementIndex(); ++i) {
    const std::string symbol = elements.ElementSymbol(i);
    if (symbol.empty()) continue;
    auto sum = [&symbol](const std::vector<ReactionTerm>& terms) {
      double total = 0;
      for (const ReactionTerm& term : terms)
        total += term.Coefficient * ElementCount(symbol, term.Dataset.MolDef);
      return total;
    };
    const double r = sum(Terms.Reactants);
    const double p = sum(Terms.Products);
    // Every element counts, whichever side holds it and whatever its sign (the electron's
    // count is negative in cations).
    if (r == 0 && p == 0) continue;
    // The tolerance is relative to the larger sum, which absorbs the rounding of fractional
    // coefficients. An element on one side only still fails, because its difference equals the
    // larger sum.
    if (std::fabs(r - p) <= BalanceTolerance * std::max(std::fabs(r), std::fabs(p))) continue;
    text += symbol + ":" + FloatToText8(r) + " - " + FloatToText8(p) + ", ";
    (i == 0 ? electron : other) = true;
  }
  if (!electron && !other) return true;
  if (other) {
    ErrorText = text;
    AplMsg().AddMessage(mlError, 927, text);
    ErrorCode = reBalance;
    return false;
  }
  // Here only entry 0, the electron, is out of balance; that is reported as information and the
  // table is built all the same.
  AplMsg().AddMessage(mlInformation, 932, text);
  ErrorCode = reNone;
  return true;
}

// ---- rows ----

int ReactionTable::RidoveroValues(bool rows, double t, double p) {
  return Terms.RidoveroValues(rows, t, p, DisplayOffset);
}

std::string ReactionTable::TPText() const {
  if (PressureTable()) return FloatToText8(ConstP);
  double shown = ConstT - DisplayOffset;
  // Subtracting the offset can leave a tiny remainder at 0 C, which would be shown in place of a
  // plain 0.
  if (MnuTempC && std::fabs(shown) < 1e-10) shown = 0;
  return Number(shown);
}

// Writes the row from Terms and from ConstT and ConstP, so it must run after RidoveroValues and
// before the loop moves on to the next step. The energy and basis factors scale the energy columns
// but not K, which is given for the equation as written.
void ReactionTable::WriteRow(int row) {
  const long double factor = static_cast<long double>(EnergyFactor) * BasisFactor;
  auto set = [&](int quantity, const std::string& text) {
    SGT.SetCell(ColumnMap[quantity], row, text);
  };
  set(rqTP, TPText());
  set(rqDH, Number(Terms.SumDH * factor));
  set(rqDS, Number(Terms.SumDS * factor));
  set(rqDG, Number(Terms.SumDG * factor));
  // For ln K = 23.026 the cell shows 23.026, log K = 10 or K = 1E10, depending on KMode.
  const long double ln_k = Terms.LnK;
  if (KMode == kmLnK)
    set(rqK, Number(ln_k));
  else if (KMode == kmLogK)
    set(rqK, Number(ln_k / std::log(10.0L)));
  else if (ln_k >= kLnKShownAsK)
    set(rqK, "ln K =" + Number(ln_k));
  else
    set(rqK, Number(std::exp(ln_k)));
  set(rqTdS, Number(Terms.SumDS * ConstT * factor));
  set(rqPdVg, Number(ConstP * kPascalPerBar * Terms.SumDVg * factor));
  set(rqDCp, Number(Terms.SumDCp * factor));
  // ln K is kept unrounded and independent of KMode; the NAN filling marks rows without values.
  if (row >= static_cast<int>(RowLnK.size())) RowLnK.resize(static_cast<size_t>(row) + 1, NAN);
  RowLnK[static_cast<size_t>(row)] = ln_k;
}

// Corrects the ranges, estimates the number of rows, then steps T or P and writes only the steps
// that have values. The estimate merely sizes the grid at first; it grows for extra rows and is
// trimmed at the end.
void ReactionTable::BuildTable() {
  GridUpdate update(SGT);
  ClearCellsFrom(0, 1, SGT);
  double rows = 0;
  bool insert_counted = false;
  if (PressureTable()) {
    if (RangeP1 <= 0) RangeP1 = 1;
    if (RangeP2 < RangeP1) RangeP2 = RangeP1;
    if (RangeDP <= 0) RangeDP = 1;
    if (ConstT <= 0) ConstT = 298.0;
    ConstP = RangeP1;
    // The cap keeps a tiny step from giving a huge count. Rounding may carry the last row past the
    // end: 1 to 12 bar in steps of 4 gives 2.75, rounded to 3, so four rows at 1, 5, 9 and 13 bar.
    rows = RoundHalfEven(std::min((RangeP2 - RangeP1) / RangeDP, 1e9)) + 1;
  } else {
    if (RangeT1 <= 0) RangeT1 = 298.0;
    if (RangeT2 < RangeT1) RangeT2 = RangeT1;
    if (RangeDT <= 0) RangeDT = 1;
    if (ConstP <= 0) ConstP = 1;
    ConstT = RangeT1;
    // 25 to 500 C in steps of 25 gives 19 steps and so 20 rows.
    rows = RoundHalfEven(std::min((RangeT2 - RangeT1) / RangeDT, 1e9)) + 1;
    insert_counted = InsertTref && PassesOverTref(RangeT1, RangeT2);
  }
  // At least the first row: a range of one value is one row, not two.
  const int step_rows = static_cast<int>(std::clamp(rows, 1.0, double(kReactionMaxRows)));
  SGT.SetRowCount(step_rows + (insert_counted ? 2 : 1));
  RowLnK.assign(static_cast<size_t>(SGT.RowCount()), NAN);
  Terms.FollowStableRows = true;
  Terms.OverTemperature = !PressureTable();
  LastRow = 0;

  RowSteps steps(InsertTref && !PressureTable());
  int r = 1;
  // The bound is worked out anew on each pass: once the 298.15 K row has been inserted, one more
  // pass is granted, so the regular steps still reach the end of the range. The maximum holds for
  // both together.
  for (int pass = 0;
       pass < std::min(step_rows + (steps.Inserted() ? 1 : 0), kReactionMaxRows); ++pass) {
    if (r >= SGT.RowCount()) SGT.SetRowCount(r + 1);
    // The row number advances only when values are found, so a step without values is overwritten
    // by the next one and leaves no empty row.
    SGT.SetCell(ColumnMap[rqTP], r, TPText());
    Terms.PhaseChangeNote.clear();
    if (RidoveroValues(true, ConstT, ConstP) > 0) {
      // A phase change takes a row of its own: the note replaces the temperature or pressure just
      // written, and the values go one row lower. One pass can thus use two rows, which is why the
      // grid may have to grow again.
      if (!Terms.PhaseChangeNote.empty()) {
        SGT.SetCell(ColumnMap[rqTP], r, Terms.PhaseChangeNote);
        ++r;
        if (r >= SGT.RowCount()) SGT.SetRowCount(r + 1);
      }
      WriteRow(r);
      LastRow = r++;
    }
    if (PressureTable())
      ConstP += RangeDP;
    else
      ConstT = steps.Next(ConstT, RangeDT);
  }
  // Cuts off the unused rows, including a last step that wrote its temperature but found no
  // values. With no result at all, one blank row stays under the header.
  SGT.SetRowCount(LastRow > 0 ? LastRow + 1 : 2);
  if (LastRow == 0) {
    ClearCellsFrom(0, 1, SGT);
    // Not a success: every row was left without values.
    AplMsg().AddMessage(mlError, 1316,
                        "Calculation fails: no row of the table has values (see the notes)");
  } else {
    AplMsg().AddMessage(mlDetail, 1315, "Calculation success");
  }
}

// ---- the update ----

void ReactionTable::FinishWithError() {
  ModeChanged = BasisChanged = false;
  // Refused number inputs leave ErrorCode at reNone, so the former rows, titles and basis list
  // stay on show, although TableValid is already false.
  if (ErrorCode != reNone) {
    ApplicationTitle = "Ridovero";
    FrameCaption = "Ridovero ";
    RefItems.assign(1, std::string(kEquationItem));
    CbxRef = 0;
    MassEnabled = false;
    MassUnit = cmMol;
    // The rows of the equation before must not stand under the one that failed.
    {
      GridUpdate update(SGT);
      SGT.SetRowCount(2);
      ClearCellsFrom(0, 1, SGT);
    }
    RowLnK.clear();
    LastRow = 0;
    // Nor may the chart's title name it.
    ChartCaption.clear();
    if (OnErrorFinished) OnErrorFinished();
  }
  StatusEquation = EquationText;
}

void ReactionTable::ButtonUpdateClick() {
  MessageLog& log = AplMsg();
  log.Clear();
  // The results of the last run are reset before any check, so an early return can't leave
  // TableValid set for the chart.
  ErrorCode = reNone;
  ErrorText.clear();
  TableValid = false;
  Terms.ResetNotes();
  DisplayOffset = MnuTempC ? kCelsiusOffset : 0;
  log.AddMessage(mlDetail, 808, "Data check");
  TDynOprt().CheckDatabase();
  if (!ReadInputs() || !ParseEquation(ConstT, ConstP) || !CheckBalance()) {
    FinishWithError();
    return;
  }
  // The size test covers a retry after a failure: FinishWithError has emptied the list, while
  // PreviousEquationText may still equal the new text.
  if (EquationText != PreviousEquationText || RefItems.size() <= 1) RebuildBasis();
  // Needs the final CbxRef, so it follows RebuildBasis; both factors must be set before BuildTable
  // writes the first row.
  SetBasisFactor();
  EnergyFactor = 1.0 / EnergyTag();
  TableValid = true;
  BuildTable();

  const std::string equation = Trim(CbxRidovero);
  if (SaveEquations) {
    AddToHistory(equation);
    CbxRidovero = equation;
  }
  ApplicationTitle = equation + " [Ridovero]";
  FrameCaption = "Ridovero: " + equation;
  const std::string mode = CbxTPText();
  // Puts the constant behind the first letter of the mode text: "P [bar]" with "1" would become
  // "P=1 [bar]".
  ChartCaption = equation + " ; " + mode.substr(0, 1) + "=" + ETP + mode.substr(1);
  StatusEquation = EquationText;
  // RebuildBasis may have set BasisChanged during this update, so the flags are tested only here.
  if (ModeChanged || BasisChanged) WriteHeaders(true);
  ModeChanged = BasisChanged = false;
  FrameModel = FluidModelText(FluidModel);
  if (OnTableBuilt) OnTableBuilt();
}

// Works on a copy of the grid in which the K column holds plain K, whether the table shows K, ln K
// or log K. Only that column is replaced.
StringGrid ReactionTable::ScalingGrid() const {
  StringGrid grid = SGT;
  const int column = ColumnMap[rqK];
  for (int row = 1; row < grid.RowCount(); ++row) {
    const long double ln_k = row < static_cast<int>(RowLnK.size()) ? RowLnK[row] : NAN;
    // A ln K of 0 gives 1. Phase change rows hold NAN and become blank, as do values from 400 on,
    // so neither the text "ln K =" nor a huge number enters the scaling.
    grid.SetCell(column, row,
                 std::isfinite(ln_k) && ln_k < kLnKShownAsK ? FloatToText(std::exp(ln_k)) : "");
  }
  return grid;
}

}  // namespace kelmor
