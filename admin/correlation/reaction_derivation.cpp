// From the reaction data to H, S and G of the compound: the ln K fit over 1/T and its
// slope, or the reaction's dH, dS, dG, less the sums of the known species.
#include <cmath>

#include "admin/correlation/correlate_quality.h"
#include "admin/correlation/reaction_data.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/least_squares_system.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/real_gas_models.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

// Turns the typed reaction data into H, S and G of the chosen compound. Calculate repeats the
// check and then takes one of two roads by the active page. The ln K road copies the valid rows
// into WorkGrid as T in kelvin and plain K, fits them, and lets DeriveStateFunctions fill the
// three result tables; the other road starts from dH, dS and dG as they stand in the table. Both
// subtract SumKnown's sums and divide by the compound's coefficient. CurrentT and CurrentP carry
// the state of the row to UnknownResidual, so they must be set before it runs.
double GasConstant() {
  return Database().DatabaseGasConstant;
}

// "+ " before a number that has no sign of its own.
std::string Signed(double value) {
  return (value >= 0 ? "+ " : "") + FloatToText8(value);
}

// False means that the text is no number: the ln K road reports that as an error, while
// dStFunctionCalculation treats such a dH, dS or dG as not given.
bool ReadCell(const StringGrid& grid, int col, int row, double& value) {
  return TryTextToFloat(Trim(grid.Cell(col, row)), value);
}

}  // namespace

// On the ln K road id is the row of the typed table and row the row of WorkGrid; they differ once
// a row has been skipped.
void ReactionData::ReportBadValue(int column, const std::string& id, int row,
                                  const std::string& text) const {
  AplMsg().AddMessage(mlError, 192,
                      message_label_ + "Incorrect Value in Col.:" + std::to_string(column) +
                          "; Row:" + id + "; Data ID:" + std::to_string(row) + " = " + text);
}

void ReactionData::ClearResultTables(int first_page) {
  for (int page = first_page; page < kPageCount; ++page) {
    EmptyBelowHeader(Tables[static_cast<size_t>(page)]);
  }
}

bool ReactionData::Calculate() {
  // Check resets ChosenCompound to the first one offered, so the user's choice is saved before it
  // and restored below only if the equation still offers it.
  const std::string remembered = CheckValid ? ChosenCompound : std::string();
  Check();
  if (RidoveroChecked != 1) return false;
  for (const std::string& compound : Compounds)
    if (!remembered.empty() && compound == remembered) ChosenCompound = remembered;
  CompositionText = UnknownMolDef;
  if (ActivePage <= kKfTInt)
    dlnKdTCalculation();
  else
    dStFunctionCalculation();
  Changed = true;
  return true;
}

// Collects the usable rows without gaps. If row 2 is marked "#", typed row 3 becomes WorkGrid row
// 2 with ID "3", and its own first cell shows "2".
void ReactionData::dlnKdTCalculation() {
  ChosenIndex = CompoundIndex(ChosenCompound);
  StringGrid& sg1 = Tables[kKfT];
  WorkGrid.SetSize(3, 2);
  EmptyBelowHeader(WorkGrid);
  int valid = 0;
  for (int row = 1; row < sg1.RowCount(); ++row) {
    if (sg1.Cell(0, row).starts_with('#')) continue;
    const std::string t_text = Trim(sg1.Cell(1, row));
    const std::string k_text = Trim(sg1.Cell(2, row));
    // An incomplete row is passed over without an error and loses its old number, so it does not
    // look used.
    if (t_text.empty() || k_text.empty() || t_text == "-") {
      sg1.SetCell(0, row, "");
      continue;
    }
    ++valid;
    if (WorkGrid.RowCount() <= valid) WorkGrid.SetRowCount(valid + 1);
    WorkGrid.SetCell(0, valid, std::to_string(row));
    double t = 0;
    // Text that is no number is copied as it is, so that ReadWorkRow can report it with its row
    // instead of dropping it here.
    WorkGrid.SetCell(
        1, valid, Celsius && TryTextToFloat(t_text, t) ? FloatToText8(t + kCelsiusOffset) : t_text);
    double x = 0;
    std::string k = k_text;
    if (KUnitIndex != kPlainK && TryTextToFloat(k_text, x)) {
      // Everything after this works with plain K: a log K of 2 becomes 100, a -log K of 3 becomes
      // 0.001.
      switch (KUnitIndex) {
        case kLnK: k = FloatToText8(std::exp(x)); break;
        case kLogK: k = FloatToText8(std::pow(10.0, x)); break;
        case kMinusLogK: k = FloatToText8(std::pow(10.0, -x)); break;
        default: break;
      }
    }
    WorkGrid.SetCell(2, valid, k);
    sg1.SetCell(0, row, std::to_string(valid));
  }
  if (valid == 0) {
    // Results of an earlier run must not remain beside a table without valid data; the typed K
    // table itself is kept.
    ClearResultTables(kKfTInt);
    AplMsg().AddMessage(mlWarning, 661, "No valid data detected !");
    return;
  }
  // A failed fit ends the calculation before DeriveStateFunctions, so the result tables are not
  // touched.
  if (KfTForm == 0 ? FitQuadratic() : FitLinear()) DeriveStateFunctions();
}

// Both values must be above 0, because the fits use 1/T and ln K.
bool ReactionData::ReadWorkRow(int r, double& t, double& k) const {
  const std::string& id = WorkGrid.Cell(0, r);
  if (!ReadCell(WorkGrid, 1, r, t)) {
    ReportBadValue(3, id, r, WorkGrid.Cell(1, r));
    return false;
  }
  if (t <= 0) {
    ReportBadValue(2, id, r, WorkGrid.Cell(1, r));
    return false;
  }
  if (!ReadCell(WorkGrid, 2, r, k) || k <= 0) {
    ReportBadValue(2, id, r, WorkGrid.Cell(2, r));
    return false;
  }
  return true;
}

// Least squares for ln K = A/T² + B/T + C. The order of the design columns fixes which coefficient
// is which when they are read back.
bool ReactionData::FitQuadratic() {
  TLeastSquaresSystem& system = LiGlSys();
  system.ClearDesign();
  message_label_ = "K=f(T) :";
  const int rows = WorkGrid.RowCount() - 1;
  for (int r = 1; r <= rows; ++r) {
    double t = 0, k = 0;
    if (!ReadWorkRow(r, t, k)) return false;
    system.SetDesignValue(r, 1, 1 / (t * t));
    system.SetDesignValue(r, 2, 1 / t);
    system.SetDesignValue(r, 3, 1);
    system.SetObservation(r, std::log(k));
  }
  if (!CorrelateWithQuality(rows, 3, FitQuality)) {
    AplMsg().AddMessage(mlWarning, 584, system.StatusText);
    return false;
  }
  FitA = system.Coefficient(1);
  FitB = system.Coefficient(2);
  FitC = system.Coefficient(3);
  AplMsg().AddMessage(mlInformation, 661,
                      "ln K = " + FloatToText8(FitA) + " (1/T)\xC2\xB2 " + Signed(FitB) +
                          " (1/T) " + Signed(FitC) + " ; Corr:" + FloatToText8(FitQuality));
  return true;
}

// Straight line of ln K over 1/T. Here FitA is the slope, not the quadratic term, so FitA and FitB
// can be read only together with KfTForm; FitC keeps its earlier value.
bool ReactionData::FitLinear() {
  TLeastSquaresSystem& system = LiGlSys();
  system.RegressionReset();
  message_label_ = "[K=f(T)] :";
  const int rows = WorkGrid.RowCount() - 1;
  for (int r = 1; r <= rows; ++r) {
    double t = 0, k = 0;
    // A bad row fails the fit: a line through the rows before it would pass for all.
    if (!ReadWorkRow(r, t, k)) return false;
    system.RegressionAdd(1 / t, std::log(k));
  }
  TRegressionFit fit;
  const int result = system.RegressionResult(rows, fit);
  if (result < 1) {
    AplMsg().AddMessage(mlError, 390,
                        result == 0 ? "not any equation"
                                    : "Linear dependence or not enough equation");
    return false;
  }
  FitQuality = fit.R;
  FitA = fit.Slope;
  FitB = fit.Intercept;
  AplMsg().AddMessage(mlInformation, 636,
                      "ln K = " + FloatToText8(FitA) + " (1/T) " + Signed(FitB) +
                          " ; Corr:" + FloatToText8(FitQuality));
  return true;
}

// Works row by row and stops at the first bad value, leaving the rows before it filled. The slope
// comes from the fit, but dG uses the row's own K, so scatter in the data shows up in dG and dS
// and not in the linear form's dH.
void ReactionData::DeriveStateFunctions() {
  message_label_ = "[K=f(T)] :";
  // Set for the whole table, also when UnknownResidual finds nothing to remove; the fit then
  // removes no residual from these rows.
  ResultsIdeal = true;
  const int rows = WorkGrid.RowCount() - 1;
  for (int page = kKfTInt; page < kPageCount; ++page) {
    StringGrid& table = Tables[static_cast<size_t>(page)];
    EmptyBelowHeader(table);
    table.SetRowCount(rows + 1);
  }
  const double r_gas = GasConstant();
  for (int r = 1; r <= rows; ++r) {
    const std::string number = std::to_string(r);
    const std::string& id = WorkGrid.Cell(0, r);
    double t = 0, k = 0;
    if (!ReadCell(WorkGrid, 1, r, t) || t <= 0) {
      ReportBadValue(1, id, r, WorkGrid.Cell(1, r));
      return;
    }
    if (!ReadCell(WorkGrid, 2, r, k) || k <= 0) {
      ReportBadValue(2, id, r, WorkGrid.Cell(2, r));
      return;
    }
    CurrentT = t;
    // Derivative of ln K with respect to 1/T: 2A/T + B for the quadratic, the constant slope for
    // the line.
    const double slope = KfTForm == 0 ? 2 * FitA / t + FitB : FitA;
    // The van 't Hoff relation. With R = 8.314 and a slope of -10000 K, dH is 83140 J/mol; if K is
    // 1 at 1000 K, dG is 0 and dS is 83.14 J/(mol K).
    const double dh = -r_gas * slope;
    const double dg = -r_gas * t * std::log(k);
    const double ds = (dh - dg) / t;
    // Must come before SumKnown and UnknownResidual, which take this pressure.
    if (PEqualsK) CurrentP = k;
    if (!(CurrentP > 0)) {
      ReportBadValue(2, id, r, PEqualsK ? WorkGrid.Cell(2, r) : PressureText);
      return;
    }

    StringGrid& k_table = Tables[kKfTInt];
    k_table.SetCell(0, r, number);
    k_table.SetCell(1, r, WorkGrid.Cell(1, r));
    k_table.SetCell(2, r, WorkGrid.Cell(2, r));
    k_table.SetCell(3, r, FloatToText8(slope));
    StringGrid& d_table = Tables[kDSFfT];
    d_table.SetCell(0, r, number);
    d_table.SetCell(1, r, WorkGrid.Cell(1, r));
    d_table.SetCell(2, r, FloatToText8(dh));
    d_table.SetCell(3, r, FloatToText8(ds));
    d_table.SetCell(4, r, FloatToText8(dg));

    double h = dh, s = ds, g = dg;
    if (RidoveroChecked == 1) {
      double sum_h = 0, sum_s = 0, sum_g = 0;
      SumKnown(ChosenIndex, t, CurrentP, sum_h, sum_s, sum_g);
      h = dh - sum_h;
      s = ds - sum_s;
      g = dg - sum_g;
      if (const ReactionTerm* chosen = Term(ChosenIndex)) {
        const double sigma = ChosenIndex < 0 ? -1 : 1;
        // Solves the balance for one mole. A left compound with coefficient 2, dH = 100 and known
        // sum 300 gives -(100 - 300) / 2 = 100.
        h = sigma * h / chosen->Coefficient;
        s = sigma * s / chosen->Coefficient;
        g = sigma * g / chosen->Coefficient;
        // The two pressure terms belong together: S gains R ln P and G loses RT ln P, so G = H -
        // TS still holds. At 1 bar both are zero.
        s += r_gas * std::log(CurrentP);
        g -= r_gas * t * std::log(CurrentP);
      }
    }
    UnknownResidual(h, s, g);
    StringGrid& sf_table = Tables[kSFfT];
    sf_table.SetCell(0, r, number);
    sf_table.SetCell(1, r, WorkGrid.Cell(1, r));
    sf_table.SetCell(2, r, FloatToText8(h));
    sf_table.SetCell(3, r, FloatToText8(s));
    sf_table.SetCell(4, r, FloatToText8(g));
  }
}

// Leaves the three values as they are when no term is chosen, Tc or Pc is not above 0, the phase
// and model have no residual here, or the solver fails.
void ReactionData::UnknownResidual(double& h, double& s, double& g) {
  const ReactionTerm* chosen = Term(ChosenIndex);
  if (!chosen) return;
  // The compound's own phase from the equation; its critical constants from the
  // correlation dataset (where the user completes them) or its database dataset.
  double tc = chosen->Dataset.Tc, pc = chosen->Dataset.Pc, omega = chosen->Dataset.Omega;
  bool omega_given = chosen->Index > 0;
  if (CriticalFromDataset && CorrelationDataset) {
    tc = TextToFloat(Trim(CorrelationDataset->Cell(1, dfTc)));
    pc = TextToFloat(Trim(CorrelationDataset->Cell(1, dfPc)));
    omega = TextToFloat(Trim(CorrelationDataset->Cell(1, dfOmega)));
    omega_given = omega > 0;
  }
  if (!(tc > 0) || !(pc > 0)) return;
  const std::string& phase = chosen->Dataset.Phase;
  // A local copy, so lowering the model for a missing acentric factor does not change the global
  // FluidModel.
  TFluidModel model = FluidModel;
  RealGasModels& gas = RealGas();
  // This object is also handed to StateFunctions by SumKnown, so the acentric factor is set again
  // on each call, and Mode before each cubic solution.
  gas.Omega = omega;
  gas.OmegaGiven = omega_given;
  bool solved = false;
  if (phase == "(g)" && model > fmIdealGas) {
    if (!omega_given && model > fmRedlichKwongVLE) model = fmGeneralizedRK;
    if (model >= fmRedlichKwongVLE) {
      gas.Mode = rmGas;
      solved = gas.CubicResiduals(model, CurrentT, tc, CurrentP, pc);
    } else {
      solved = gas.VirialResiduals(model, CurrentT, tc, CurrentP, pc);
    }
  } else if (phase == "(l)" && model > fmGeneralizedRK) {
    gas.Mode = rmLiquid;
    solved = gas.CubicResiduals(model, CurrentT, tc, CurrentP, pc);
  }
  if (!solved) return;
  h -= gas.HRes;
  s -= gas.SRes;
  g -= gas.GRes;
}

// Uses the CurrentP that Check took from the pressure field. Result rows keep the row numbers of
// the reaction table, so a skipped row stays blank in the results.
void ReactionData::dStFunctionCalculation() {
  if (RidoveroChecked != 1) return;
  ChosenIndex = CompoundIndex(ChosenCompound);
  const StringGrid& d_table = Tables[kDSFfT];
  StringGrid& sf_table = Tables[kSFfT];
  // Rows skipped below must not keep values of an earlier calculation.
  EmptyBelowHeader(sf_table);
  sf_table.SetRowCount(d_table.RowCount());
  message_label_ = "[dH,dS,dG] :";
  // No residual is taken out on this road, so the rows must not be marked ideal; the fit removes
  // it for a real fluid.
  ResultsIdeal = false;
  if (!(CurrentP > 0)) {
    ReportBadValue(2, "P", 0, PressureText);
    return;
  }
  for (int row = 1; row < d_table.RowCount(); ++row) {
    const std::string t_text = Trim(d_table.Cell(1, row));
    if (t_text.empty() || t_text == "-") continue;
    double t = 0;
    if (!TryTextToFloat(t_text, t) || t <= 0) {
      ReportBadValue(1, d_table.Cell(0, row), row, t_text);
      return;
    }
    double d[3] = {0, 0, 0};  // dH, dS, dG
    bool present[3];
    for (int i = 0; i < 3; ++i) present[i] = ReadCell(d_table, 2 + i, row, d[i]);
    const int missing = !present[0] + !present[1] + !present[2];
    // One missing value follows from G = H - TS: at 500 K, dH = 100000 and dG = 50000 give dS =
    // 100. With two or three missing nothing can be derived, and only the given ones pass on. The
    // completed value is not written back to the reaction table.
    if (missing == 1) {
      if (!present[0]) d[0] = t * d[1] + d[2];
      if (!present[1]) d[1] = (d[0] - d[2]) / t;
      if (!present[2]) d[2] = d[0] - t * d[1];
      present[0] = present[1] = present[2] = true;
    }
    CurrentT = t;
    double sums[3] = {0, 0, 0};
    SumKnown(ChosenIndex, t, CurrentP, sums[0], sums[1], sums[2]);
    const ReactionTerm* chosen = Term(ChosenIndex);
    sf_table.SetCell(0, row, d_table.Cell(0, row));
    sf_table.SetCell(1, row, d_table.Cell(1, row));
    for (int i = 0; i < 3; ++i) {
      if (!present[i]) continue;
      double value = d[i] - sums[i];
      // Without a chosen term the difference is stored undivided.
      if (chosen) value = (ChosenIndex < 0 ? -1 : 1) * value / chosen->Coefficient;
      sf_table.SetCell(2 + i, row, FloatToText8(value));
    }
  }
}

}  // namespace kelmor
