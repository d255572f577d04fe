/*
 * Turns a record address into the text of one result of the last inverse calculation, and supplies
 * the matching label lists. InverseRecordValue branches on Kind and then on Row: state values and
 * phase totals come from the numbers in the sources, compound values from a grid cell or, past its
 * last column, from the solver. Labels and values are tied by position alone, so the order of a
 * list and the switch or array that answers it must change together.
 */
#include "inverse/core/inverse_record_values.h"

#include <cmath>

#include "common/data/element_table.h"
#include "common/data/text_tools.h"
#include "inverse/core/ref_phases.h"

namespace kelmor {

namespace {

constexpr const char* kNoValue = "!";
// The order is fixed by the readers: PhaseTotal takes these as columns 1 to 6 and MixtureValue as
// k 0 to 5, with the kJ half repeating the J half.
const std::vector<std::string> kMixtureLabels = {"H [J/mol]",  "S [J/mol K]",  "G [J/mol]",
                                                 "H [kJ/mol]", "S [kJ/mol K]", "G [kJ/mol]"};

std::string StateValue(int index, const InverseRecordSources& s) {
  switch (index) {
    case 0:
      return s.TemperatureText;
    case 1:
      return s.PressureText;
    case 2:
      return FloatToText8(s.Corr);
    case 3:
      return FloatToText8(1 / s.T);
    case 4:
      return FloatToText8(1 / s.P);
    default:
      return kNoValue;
  }
}

// Phase indexes the arrays directly, without the shift by one that the grids need, so the caller
// must have checked it to be 1..3. An unknown column gives "0" here, not kNoValue.
std::string PhaseTotal(int phase, int column, const InverseRecordSources& s) {
  const size_t k = static_cast<size_t>(phase);
  switch (column) {
    case 0:
      return FloatToText8(s.PhaseSum[k]);
    case 1:
      return FloatToText8(s.PhaseH[k]);
    case 2:
      return FloatToText8(s.PhaseS[k]);
    case 3:
      return FloatToText8(s.PhaseG[k]);
    case 4:
      return FloatToText8(s.PhaseH[k] / 1000);
    case 5:
      return FloatToText8(s.PhaseS[k] / 1000);
    case 6:
      return FloatToText8(s.PhaseG[k] / 1000);
    default:
      return "0";
  }
}

// The solver holds the named compounds only, in the order of their rows: a row's place
// among them, 0 for a row without a name.
int SolverPlace(const StringGrid& grid, int row) {
  // Example: with rows 1 and 3 named and row 2 blank, row 3 has place 2 and row 2 has place 0.
  if (row < 1 || row >= grid.RowCount() || Trim(grid.Cell(0, row)).empty()) return 0;
  int place = 0;
  for (int r = 1; r <= row; ++r)
    if (!Trim(grid.Cell(0, r)).empty()) ++place;
  return place;
}

// H, S - R ln a and G + R T ln a of the compound in the mixture, J or kJ.
std::string MixtureValue(int phase, const StringGrid& grid, int row, int k,
                         const InverseRecordSources& s) {
  if (!s.Solver) return kNoValue;
  const TLSolver& solver = *s.Solver;
  const int place = SolverPlace(grid, row);
  if (place == 0) return kNoValue;
  // The solver numbers its compounds through all phases, gas first, so the counts of the earlier
  // phases are added: the second named liquid after 4 gases is compound 6.
  int index = place;
  for (int p = 1; p < phase; ++p) index += solver.PhaseCount(p);
  if (index < 1 || index > solver.CompoundCount()) return kNoValue;
  const TLSolverCompound& c = solver.Compound(index);
  const double a = c.ComputedActivity;
  const double t = solver.T;
  // The logarithm needs an activity above 0. The negated comparisons also turn away NaN.
  if (!(a > 0) || !(t > 0) || k > 5) return "0";
  const double r = kSolverGasConstant;
  const double values[] = {c.H, c.S - r * std::log(a), c.G + r * t * std::log(a)};
  // k 0 to 2 picks H, S, G in J and k 3 to 5 the same three in kJ: k = 4 is values[1] / 1000, the
  // entropy in kJ.
  const double value = values[k % 3];
  return FloatToText8(k < 3 ? value : value / 1000);
}

}  // namespace

const std::vector<std::string>& InverseStateLabels() {
  static const std::vector<std::string> labels = {"T ", "P", "Correlation", "1/T [K]", "1/P"};
  return labels;
}

std::vector<std::string> InversePhaseTotalLabels(int phase) {
  std::vector<std::string> labels = {phase == kGasPhase ? "P(ph) [bar]" : "a(ph) [bar]"};
  labels.insert(labels.end(), kMixtureLabels.begin(), kMixtureLabels.end());
  return labels;
}

// Label i belongs to address column i + 1, because column 0, the compound name, is not offered.
std::vector<std::string> InverseCompoundLabels(const StringGrid& phase_grid) {
  std::vector<std::string> labels;
  for (int c = 1; c < phase_grid.ColCount(); ++c) labels.push_back(phase_grid.Cell(c, 0));
  labels.insert(labels.end(), kMixtureLabels.begin(), kMixtureLabels.end());
  return labels;
}

std::string InverseRecordValue(const TRecordAddress& a, const InverseRecordSources& s) {
  if (a.Kind == rkState) return StateValue(a.Row, s);
  if (a.Kind == rkElement) {
    // An element that cannot be looked up gives an empty text, unlike the "!" of the other kinds.
    if (!s.Solver || a.Column < 0 || a.Column > Periodica().LastElementIndex()) return "";
    return s.Solver->LagrangeOf(Periodica().ElementSymbol(a.Column));
  }
  if (a.Kind != rkPhase || a.Phase < kGasPhase || a.Phase > kSolidPhase) return kNoValue;
  if (a.Row == 0) return PhaseTotal(a.Phase, a.Column, s);
  const StringGrid* grid = s.Phases[static_cast<size_t>(a.Phase - 1)];
  if (!grid) return kNoValue;
  if (a.Column >= 1 && a.Column < grid->ColCount())
    return a.Row < grid->RowCount() ? grid->Cell(a.Column, a.Row) : kNoValue;
  // Columns past the grid count on into the mixture values: in a grid of 6 columns, column 6 is k
  // = 0, H in J. Column 0 makes k negative and so names nothing.
  const int k = a.Column - grid->ColCount();
  if (k < 0) return kNoValue;
  return MixtureValue(a.Phase, *grid, a.Row, k, s);
}

}  // namespace kelmor
