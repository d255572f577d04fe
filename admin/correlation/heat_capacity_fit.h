// The fit of heat-capacity coefficients to a table of T, Cp, H, S and G data (the
// correlation window's data table) for the dataset under construction (its dataset
// grid). Cp rows fit the polynomial directly; H, S and G rows through its integrals from
// the reference temperature with Hr and Sr fixed; all chosen kinds enter one least-squares
// system. For a real fluid the residual part of the fluid model at 1 bar is removed from
// H, S and G first, so the coefficients describe the ideal part that the state functions
// expect; rows marked ideal (from the reaction window) have none to remove. Reports through
// the message log.
#pragma once

#include <string>

#include "admin/correlation/cp_forms.h"
#include "common/data/string_grid.h"

namespace kelmor {

// Data-table columns.
enum CorrelationDataColumn : int {
  kDataMark = 0,  // "#" first excludes the row
  kDataT = 1,     // [K]
  kDataCp = 2,    // [J/(mol K)]
  kDataH = 3,     // [J/mol]
  kDataS = 4,     // [J/(mol K)]
  kDataG = 5,     // [J/mol]
  kDataComment = 6,
  kDataColumnCount = 7,
};
inline constexpr int kMaxCorrelationRows = 2048;  // data rows and equations
// The kDataMark of a row whose H, S and G are ideal values already (the reaction window's
// ln K road removes the residual itself): the fit removes no residual from it.
inline constexpr const char* kIdealRowMark = "i";

struct HeatCapacityFitOptions {
  bool UseCp = true, UseH = false, UseS = false, UseG = true;
  int Form = kDefaultCpForm;
  bool TimeStamp = true;  // the Time field gets the moment of the fit
};

struct HeatCapacityFitResult {
  bool Done = false;   // coefficients written into the dataset grid
  int Equations = 0;   // rows of the least-squares system
  double Quality = -1;  // R of the fit
  double TMin = 0, TMax = 0;  // [K] of the rows used, 0 without any
};

// Reads FluidModel and may lower it to 3 (warning 719) when models 5 and 6 lack the
// acentric factor. On success: row 0 "Corr.:" and the quality, empty T1 and T2 from the
// rows used, a to f, the time. On failure only row 0 changes ("-").
HeatCapacityFitResult FitHeatCapacity(const StringGrid& data, StringGrid& dataset,
                                      const HeatCapacityFitOptions& options);

// Warnings 754, 758, 762 when T1, T2 or To of the dataset grid is not above 0 (the chart
// then cannot draw it); true when all three are. Without with_reference To is not checked.
bool CheckChartRange(const StringGrid& dataset, bool with_reference = true);

// "  1.000000000": |Quality| in fixed notation, 9 decimals, width 12.
std::string QualityText(double quality);

}  // namespace kelmor
