/*
 * Fits the coefficients of a heat-capacity form to the Cp, H, S and G values of the data table and
 * writes them into the dataset. FitHeatCapacity() checks the reference values, turns each usable
 * cell into one linear equation in the shared LiGlSys(), has the system solved and rated, and only
 * then changes the dataset beyond its quality cell. For real fluids, RealFluidOf() decides once
 * per fit whether a correction applies, and ResidualsAt() supplies it per temperature so that
 * ideal-gas values are fitted. Problems go to the message log; the caller sees only the result.
 */
#include "admin/correlation/heat_capacity_fit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "admin/correlation/correlate_quality.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/least_squares_system.h"
#include "common/data/message_log.h"
#include "common/data/real_gas_models.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

constexpr double kPressure = 1;  // [bar] of the residuals removed

bool ReadNumber(const std::string& cell, double& value) {
  return TryTextToFloat(Trim(cell), value);
}

struct RealFluid {
  bool On = false;
  double Tc = -1, Pc = -1;  // [K], [bar]
  bool Liquid = false;
};

// Tc and Pc start at -1, so an empty or irregular field ends in the test for values not above 0,
// which turns the correction off. The data are then fitted as they stand.
RealFluid RealFluidOf(StringGrid& dataset) {
  RealFluid fluid;
  const std::string phase = Trim(dataset.Cell(1, dfPhase));
  fluid.Liquid = phase == "(l)";
  // The comparisons rely on the order of the model constants: a gas is corrected from
  // fmVanDerWaals on, a liquid only from fmRedlichKwongVLE on.
  fluid.On = (phase == "(g)" && FluidModel >= fmVanDerWaals) ||
             (fluid.Liquid && FluidModel >= fmRedlichKwongVLE);
  if (!fluid.On) return fluid;
  const std::string tc = Trim(dataset.Cell(1, dfTc));
  if (!tc.empty() && !TryTextToFloat(tc, fluid.Tc)) {
    fluid.Tc = -1;
    AplMsg().AddMessage(mlWarning, 712, "Tc irregular, ignored. Correlation for ideal gas");
  }
  const std::string pc = Trim(dataset.Cell(1, dfPc));
  if (!pc.empty() && !TryTextToFloat(pc, fluid.Pc)) {
    fluid.Pc = -1;
    AplMsg().AddMessage(mlWarning, 719, "Pc irregular, ignored. Correlation for ideal gas)");
  }
  double omega = 0;
  if (FluidModel > fmRedlichKwongVLE && !TryTextToFloat(Trim(dataset.Cell(1, dfOmega)), omega)) {
    AplMsg().AddMessage(mlWarning, 719, "Acentric Factor: w is irregular, ignored)");
    // The change is made in the program's options and not in a local copy, so it outlasts this
    // fit.
    TDynOprt().SetFluidModel(fmGeneralizedRK);
    // Model 3 has no liquid root: a liquid then has no residual to remove.
    if (fluid.Liquid) fluid.On = false;
  }
  if (fluid.On && (fluid.Tc <= 0 || fluid.Pc <= 0)) {
    AplMsg().AddMessage(mlInformation, 803, "Correlation for ideal gas, Tc<=0 or Pc<=0 ");
    fluid.On = false;
  }
  return fluid;
}

// The residuals of the fluid model at T and 1 bar (all 0 when the correction is off).
struct Residuals {
  double H = 0, S = 0, G = 0;
};

Residuals ResidualsAt(const RealFluid& fluid, const StringGrid& dataset, double t) {
  Residuals residuals;
  if (!fluid.On) return residuals;
  RealGasModels& gas = RealGas();
  bool solved = false;
  // Models up to fmGeneralizedRK need only Tc and Pc. The others also read Omega and Mode from the
  // shared RealGas() object, so these must be set before the call.
  if (FluidModel <= fmGeneralizedRK) {
    solved = gas.VirialResiduals(FluidModel, t, fluid.Tc, kPressure, fluid.Pc);
  } else {
    gas.Omega = TextToFloat(dataset.Cell(1, dfOmega));
    gas.OmegaGiven = true;
    gas.Mode = fluid.Liquid ? rmLiquid : rmGas;
    solved = gas.CubicResiduals(FluidModel, t, fluid.Tc, kPressure, fluid.Pc);
  }
  // If the model finds no solution at this temperature the residuals stay 0, and the row is fitted
  // like ideal-gas data.
  if (solved) residuals = {gas.HRes, gas.SRes, gas.GRes};
  return residuals;
}

// A data cell of a row with T > 0: true for a number; a cell that is no number is
// reported (793), an empty one silently skipped.
bool CheckDataValue(const std::string& cell, const std::string& label) {
  const std::string text = Trim(cell);
  if (text.empty()) return false;
  if (IsFloatText(text)) return true;
  AplMsg().AddMessage(mlError, 793, label + "-Value irregular !");
  return false;
}

}  // namespace

// Nine decimals, filled up on the left to 12 characters: 0.999 becomes "0.999000000" with one
// space before it. The sign is dropped.
std::string QualityText(double quality) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(quality), std::chars_format::fixed, 9);
  std::string text(buffer, result.ptr);
  if (text.size() < 12) text.insert(0, 12 - text.size(), ' ');
  return text;
}

// Stops at the first value that is not above 0, so at most one warning appears. The fit ignores
// the returned value: a range unfit for the chart does not undo the coefficients.
bool CheckChartRange(const StringGrid& dataset, bool with_reference) {
  const std::pair<int, int> checks[] = {{dfTMin, 754}, {dfTMax, 758}, {dfTRef, 762}};
  for (const auto& [row, number] : checks) {
    if (row == dfTRef && !with_reference) continue;
    if (TextToFloat(dataset.Cell(1, row)) > 0) continue;
    AplMsg().AddMessage(mlWarning, number,
                        dataset.Cell(0, row) + "=" + dataset.Cell(1, row) +
                            ": Temperature should be Tr>0, to show in grafik window");
    return false;
  }
  return true;
}

HeatCapacityFitResult FitHeatCapacity(const StringGrid& data, StringGrid& dataset,
                                      const HeatCapacityFitOptions& options) {
  HeatCapacityFitResult result;
  // Set before the checks, so that a fit that ends early shows "-" and not the quality of an
  // earlier one.
  dataset.SetCell(1, 0, "-");
  TLeastSquaresSystem& system = LiGlSys();
  system.ClearDesign();

  double tr = 0, hr = 0, sr = 0;
  // A fit of Cp alone needs no reference; tr then stays 0, which does no harm because the Cp basis
  // values do not use it.
  if (options.UseH || options.UseS || options.UseG) {
    const std::string text = Trim(dataset.Cell(1, dfTRef));
    // Tr enters as ln Tr and 1/Tr: a reference not above 0 is as unusable as none.
    if (!TryTextToFloat(text, tr) || tr <= 0) {
      AplMsg().AddMessage(mlError, 681, "Correlation using H, S or G requeres T(ref): Tr=" + text);
      return result;
    }
  }
  if ((options.UseH || options.UseG) && !ReadNumber(dataset.Cell(1, dfHRef), hr)) {
    AplMsg().AddMessage(mlError, 690, "H(ref) irregular for correlation using H or G )");
    return result;
  }
  // S(ref) is needed for G as well, since G at the reference is Hr - T Sr. A value not above 0
  // only brings a warning and the fit goes on.
  if (options.UseS || options.UseG) {
    if (!ReadNumber(dataset.Cell(1, dfSRef), sr)) {
      AplMsg().AddMessage(mlError, 698, "S(ref) irregular for correlation using S or G )");
      return result;
    }
    if (sr <= 0) AplMsg().AddMessage(mlWarning, 774, "S(ref), (S0), possible irregular ");
  }

  const RealFluid fluid = RealFluidOf(dataset);
  if (data.RowCount() - 1 > kMaxCorrelationRows)
    AplMsg().AddMessage(mlWarning, 896, "Max data row of a correlation is 2048");

  const CpForm& form = CpFormOf(options.Form);
  int m = 0;
  // Rows and columns of the system count from 1, Terms from 0. With form 6 (a, b, d) column 3
  // therefore holds the basis values of d.
  auto add_equation = [&](CorrelationRow kind, double t, double observation) {
    ++m;
    for (int k = 1; k <= form.Count; ++k)
      system.SetDesignValue(m, k, CpBasisValue(form.Terms[static_cast<size_t>(k - 1)], kind, t, tr));
    system.SetObservation(m, observation);
  };

  double t_min = std::numeric_limits<double>::infinity(), t_max = 0;
  for (int row = 1; row < data.RowCount(); ++row) {
    if (data.Cell(kDataMark, row).starts_with('#')) continue;
    double t = 0;
    // Rows without a readable T, such as the empty ones at the end of the table, are skipped
    // without a message.
    if (!ReadNumber(data.Cell(kDataT, row), t)) continue;
    if (t <= 0) {
      AplMsg().AddMessage(mlError, 938,
                          "T<=0 in row " + std::to_string(row) + "; data are ingnored");
      continue;
    }
    t_min = std::min(t_min, t);
    t_max = std::max(t_max, t);
    // A row with this mark holds ideal-gas values already; taking the residuals off would correct
    // it twice.
    const Residuals residuals = Trim(data.Cell(kDataMark, row)) == kIdealRowMark
                                    ? Residuals{}
                                    : ResidualsAt(fluid, dataset, t);
    const std::string in_row = " (in row:" + std::to_string(row) + ")";
    struct Column {
      bool used;
      int column;
      const char* label;
      CorrelationRow kind;
    };
    const Column columns[] = {{options.UseCp, kDataCp, "Cp", CorrelationRow::Cp},
                              {options.UseH, kDataH, "H", CorrelationRow::H},
                              {options.UseS, kDataS, "S", CorrelationRow::S},
                              {options.UseG, kDataG, "G", CorrelationRow::G}};
    // One row can give up to four equations, one for each quantity that is chosen and filled in.
    // They share the same unknown coefficients, which is what lets Cp, H, S and G data be fitted
    // together.
    for (const Column& c : columns) {
      const std::string& cell = data.Cell(c.column, row);
      if (!c.used || Trim(cell).empty() || !CheckDataValue(cell, c.label + in_row)) continue;
      const double value = TextToFloat(Trim(cell));
      // The known reference part moves to the observation side, leaving only the sum of
      // coefficient times basis value. For G = -100000, Hr = -80000, Sr = 60, T = 400 and no
      // residual the observation is -100000 + 80000 + 400 * 60 = 4000. Cp has no reference part,
      // and no residual is taken off it.
      switch (c.kind) {
        case CorrelationRow::Cp: add_equation(c.kind, t, value); break;
        case CorrelationRow::H: add_equation(c.kind, t, value - residuals.H - hr); break;
        case CorrelationRow::S: add_equation(c.kind, t, value - residuals.S - sr); break;
        case CorrelationRow::G:
          add_equation(c.kind, t, value - residuals.G - hr + t * sr);
          break;
      }
    }
  }
  result.Equations = m;
  if (m == 0) {
    AplMsg().AddMessage(mlWarning, 725, "No any correlation ");
    return result;
  }
  // The system holds 2048 equations; the rest would be dropped unseen.
  if (m > kMaxCorrelationRows)
    AplMsg().AddMessage(mlWarning, 897,
                        "Only the first 2048 of " + std::to_string(m) +
                            " equations are correlated; the data beyond are ignored");

  double quality = 0;
  // On failure the dataset's old coefficients and temperature limits stay; only the quality cell
  // has changed.
  if (!CorrelateWithQuality(m, form.Count, quality)) {
    AplMsg().AddMessage(mlWarning, 729, system.StatusText);
    return result;
  }
  result.Done = true;
  result.Quality = quality;
  result.TMin = t_min;
  result.TMax = t_max;
  const std::string quality_text = QualityText(quality);
  dataset.SetCell(0, 0, "Corr.:");
  dataset.SetCell(1, 0, quality_text);
  AplMsg().AddMessage(mlInformation, 716, "Correlation: " + quality_text);
  // Only an empty limit is filled from the data; one that is already entered stays, even if the
  // data reach further.
  if (Trim(dataset.Cell(1, dfTMin)).empty() && t_min > 0 && std::isfinite(t_min))
    dataset.SetCell(1, dfTMin, FloatToText(t_min));
  if (Trim(dataset.Cell(1, dfTMax)).empty() && t_max > 0)
    dataset.SetCell(1, dfTMax, FloatToText(t_max));
  // All six fields are reset before the fitted ones are written, or a smaller form would leave
  // coefficients of an earlier, larger fit standing. After form 6 the fields c, e and f hold "0".
  // The offset needs the fields from dfCpA on to lie in the order a to f.
  for (int term = kTermA; term < kCpTermCount; ++term)
    dataset.SetCell(1, dfCpA + term, form.WritesZeroText ? "0" : FloatToText8(0));
  for (int k = 1; k <= form.Count; ++k)
    dataset.SetCell(1, dfCpA + form.Terms[static_cast<size_t>(k - 1)],
                    FloatToText8(system.Coefficient(k)));
  if (options.TimeStamp) dataset.SetCell(1, dfTime, DateTimeText(Now()));
  // A fit of Cp alone neither needs nor sets To: its absence is no fault of the fit.
  CheckChartRange(dataset, options.UseH || options.UseS || options.UseG);
  return result;
}

}  // namespace kelmor
