/*
 * Collects compounds, fits one potential per element to the marked references and derives
 * activities from the fit. SolveLagrange decides which elements get a column, stores each
 * compound's counts by column and hands over to BuildMatrix, which loads the least squares system
 * and keeps the coefficients in lagrange_. ActivityOf and FitCorrelation combine those counts with
 * lagrange_, so both depend on the column numbering of the last solve. SGLge is filled alongside
 * as the readable copy of the matrix. solved_ guards the results: until a fit succeeds, activities
 * and lambdas read as 0.
 */
#include "equilibrium/inverse_solver/l_solver.h"

#include <algorithm>
#include <cmath>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

// exp(700) is near the largest double; beyond it an activity is reported as overflow.
constexpr long double kLargestExponent = 700;

}  // namespace

TLSolver::TLSolver(const ElementTable& elements, TLeastSquaresSystem& least_squares)
    : elements_(elements), least_squares_(least_squares) {
  // Room for the header entry and the full 2048 compounds, so push_back never moves the entries
  // and a reference from Compound holds until the next reset.
  compounds_.reserve(kMaxSolverCompounds + 1);
  compounds_.resize(1);
}

void TLSolver::ClearGrid() {
  GridUpdate update(SGLge);
  for (int row = 0; row < SGLge.RowCount(); ++row)
    for (int col = 0; col < SGLge.ColCount(); ++col) SGLge.SetCell(col, row, "");
}

void TLSolver::ResetSystem() {
  compounds_.resize(1);
  compound_count_ = 0;
  reference_count_ = 0;
  phase_counts_.fill(0);
  element_flags_.fill(0);
  element_column_count_ = 0;
  column_elements_.fill(0);
  lagrange_.fill(0);
  solved_ = false;
  GridUpdate update(SGLge);
  ClearGrid();
  SGLge.SetSize(2, 2);
}

void TLSolver::SetConditions(double t, double p) {
  T = t;
  P = p;
}

void TLSolver::SelectElement(int element_index) {
  if (element_index < 0 || element_index > kMaxSolverElement ||
      element_index > elements_.LastElementIndex())
    return;
  element_flags_[static_cast<size_t>(element_index)] = 1;
}

int TLSolver::AddCompound(int phase, std::string_view name, std::string_view state,
                          std::string_view mol_def, double g, double h, bool is_reference,
                          double activity, bool valid) {
  if (phase < 1 || phase > kSolverPhaseCount) {
    AplMsg().AddMessage(mlWarning, 175, "Phase ID is irregular" + std::to_string(phase));
    return 0;
  }
  // The callers pass phase tags such as "(g)"; only a bare state letter is tested.
  if (phase >= 3 && state == "g") {
    AplMsg().AddMessage(mlWarning, 179,
                        "Phase ID of gases is 1 or 2; Invalid for Gas ID:" + std::to_string(phase));
    return 0;
  }
  if (compound_count_ >= kMaxSolverCompounds) {
    AplMsg().AddMessage(
        mlWarning, 176,
        "Too many compounds, at most 2048 are taken; refused: " + std::string(name));
    return 0;
  }
  TLSolverCompound c;
  c.Name = name;
  c.MolDef = mol_def;
  c.G = g;
  c.H = h;
  // Uses the T in force now, so SetConditions has to come before the first compound.
  if (T > 0) c.S = (h - g) / T;
  c.IsReference = is_reference;
  c.Activity = activity;
  c.Valid = valid;
  compounds_.push_back(std::move(c));
  ++compound_count_;
  ++phase_counts_[static_cast<size_t>(phase)];
  return compound_count_;
}

void TLSolver::MarkReference(int index) {
  if (index < 1 || index > compound_count_) return;
  TLSolverCompound& c = compounds_[static_cast<size_t>(index)];
  c.ReferenceMark = true;
  ++reference_count_;
  AplMsg().AddMessage(mlDetail, 183, std::to_string(reference_count_) + ": Reference " + c.Name);
}

bool TLSolver::IsMatrixRow(const TLSolverCompound& c) const {
  // A dataset that may not be used gives no trustworthy G for the fit.
  return c.ReferenceMark && c.Activity > 0 && c.Valid;
}

// With G = -100000 J/mol at 1000 K, R T is 8314.3 J/mol and a measured activity of 1 gives 0 -
// 12.03 = -12.03. Needs a positive activity, which both callers check first.
double TLSolver::Observation(const TLSolverCompound& c) const {
  return std::log(c.Activity) + c.G / (kSolverGasConstant * T);
}

// Works in order: flag the elements found in compounds, rule out compounds with an element that
// cannot have a column, number the columns, then build and fit. A compound ruled out stays invalid
// until the system is reset.
int TLSolver::SolveLagrange() {
  ElementsChanged = false;
  solved_ = false;
  lagrange_.fill(0);
  // The grid shows only this solve: no count or coefficient of an earlier one stays.
  ClearGrid();
  if (T <= 0) {
    AplMsg().AddMessage(mlError, 360, "T<=0");
    return 0;
  }
  const auto first = compounds_.begin() + 1;
  // Columns are numbered anew in each solve, so old counts could sit under the wrong elements.
  for (auto c = first; c != compounds_.end(); ++c) c->ElementCount.fill(0);

  const int last_element = elements_.LastElementIndex();
  const int last_flagged = std::min(kMaxSolverElement, last_element);
  for (int e = 0; e <= last_flagged; ++e) {
    if (element_flags_[static_cast<size_t>(e)] != 0) continue;
    const std::string symbol = elements_.ElementSymbol(e);
    // All compounds are searched, not only references; an element that no usable reference holds
    // is dropped again below.
    const bool present = std::any_of(first, compounds_.end(), [&](const TLSolverCompound& c) {
      return ElementCount(symbol, c.MolDef) > 0;
    });
    if (present) {
      element_flags_[static_cast<size_t>(e)] = 1;
      ElementsChanged = true;
    }
  }

  // Elements above index 110 can have no column, so no activity of a compound holding
  // one can be computed.
  std::string beyond_columns;
  // Has to run before the columns are chosen, since a reference ruled out here must no longer
  // justify a column.
  for (int e = kMaxSolverElement + 1; e <= last_element; ++e) {
    const std::string symbol = elements_.ElementSymbol(e);
    bool present = false;
    for (auto c = first; c != compounds_.end(); ++c) {
      if (ElementCount(symbol, c->MolDef) > 0) {
        c->Valid = false;
        present = true;
      }
    }
    if (present) beyond_columns += symbol + ", ";
  }

  std::string dropped;
  GridUpdate update(SGLge);
  int k = 0;
  for (int e = 1; e <= kMaxSolverElement; ++e) {
    if (element_flags_[static_cast<size_t>(e)] != 1) continue;
    // The column number is provisional. If the second of three flagged elements occurs in no
    // matrix row, it tries column 2 and is dropped, and the third element takes column 2.
    ++k;
    const std::string symbol = elements_.ElementSymbol(e);
    if (SGLge.ColCount() < k + 1) SGLge.SetColCount(k + 1);
    SGLge.SetCell(k, 0, symbol);
    bool in_matrix = false;
    for (auto c = first; c != compounds_.end(); ++c) {
      const double count = ElementCount(symbol, c->MolDef);
      c->ElementCount[static_cast<size_t>(k)] = count;
      if (count > 0 && IsMatrixRow(*c)) in_matrix = true;
    }
    if (in_matrix) {
      column_elements_[static_cast<size_t>(k)] = e;
      continue;
    }
    // Without a reference the element's lambda is unknown, so compounds holding it get no
    // activity. No matrix row is lost by this, since none holds the element, and the columns
    // already accepted stay justified.
    for (auto c = first; c != compounds_.end(); ++c) {
      if (c->ElementCount[static_cast<size_t>(k)] > 0) c->Valid = false;
      c->ElementCount[static_cast<size_t>(k)] = 0;
    }
    dropped += symbol + ", ";
    SGLge.SetCell(k, 0, "");
    --k;
    element_flags_[static_cast<size_t>(e)] = 0;
    ElementsChanged = true;
  }
  element_column_count_ = k;
  for (int rest = k + 1; rest <= kMaxSolverElement; ++rest)
    column_elements_[static_cast<size_t>(rest)] = 0;
  // One column for the names and one for the observations beside the elements: 3 elements make 5
  // columns.
  SGLge.SetColCount(element_column_count_ + 2);

  dropped += beyond_columns;
  if (!dropped.empty()) {
    dropped.resize(dropped.size() - 2);
    AplMsg().AddMessage(mlWarning, 320, "No values for: " + dropped);
  }
  return BuildMatrix(1, compound_count_) >= 1 ? 1 : 0;
}

// Loads the matrix rows into the least squares system and the grid together. Each early return
// leaves solved_ false, so a failed fit yields no activities.
int TLSolver::BuildMatrix(int first, int last) {
  const int columns = element_column_count_;
  GridUpdate update(SGLge);
  Caption = "System Matrix";
  SGLge.SetCell(columns + 1, 0, "ln(a)+ G/(R.T)");
  least_squares_.ClearDesign();
  int r = 0;
  for (int i = std::max(first, 1); i <= std::min(last, compound_count_); ++i) {
    const TLSolverCompound& c = compounds_[static_cast<size_t>(i)];
    if (!IsMatrixRow(c)) continue;
    ++r;
    if (SGLge.RowCount() < r + 1) SGLge.SetRowCount(r + 1);
    SGLge.SetCell(0, r, c.Name);
    for (int k = 1; k <= columns; ++k) {
      const double count = c.ElementCount[static_cast<size_t>(k)];
      least_squares_.SetDesignValue(r, k, count);
      SGLge.SetCell(k, r, FloatToText8(count));
    }
    const double y = Observation(c);
    least_squares_.SetObservation(r, y);
    SGLge.SetCell(columns + 1, r, FloatToText8(y));
  }
  // Header, r references and the lambda row: 4 references make 6 rows.
  SGLge.SetRowCount(r + 2);
  SGLge.SetCell(0, r + 1, "Lagrange:");
  if (r == 0) {
    AplMsg().AddMessage(mlWarning, 280, "No any valid references");
    return 0;
  }
  if (columns == 0) {
    AplMsg().AddMessage(mlWarning, 285, "No any references");
    return 0;
  }
  if (!least_squares_.Correlate(r, columns)) {
    AplMsg().AddMessage(mlWarning, 288, "Linear dependence ");
    return 0;
  }
  for (int k = 1; k <= columns; ++k) {
    lagrange_[static_cast<size_t>(k)] = least_squares_.Coefficient(k);
    SGLge.SetCell(k, r + 1, FloatToText8(lagrange_[static_cast<size_t>(k)]));
  }
  solved_ = true;
  return columns;
}

// Solves the equilibrium relation for ln a: x is the sum of n lambda minus G/(R T). With G =
// -100000 J/mol, 1000 K and a sum of -13.03, x = 12.03 - 13.03 = -1 and a is about 0.37.
double TLSolver::ActivityOf(const TLSolverCompound& c) const {
  if (!solved_ || !c.Valid) return 0;
  long double x = -c.G / (kSolverGasConstant * static_cast<long double>(T));
  bool has_elements = false;
  for (int k = 1; k <= element_column_count_; ++k) {
    const double count = c.ElementCount[static_cast<size_t>(k)];
    x += static_cast<long double>(count) * lagrange_[static_cast<size_t>(k)];
    if (count > 0) has_elements = true;
  }
  // With no counted element x would rest on G alone, with nothing tying it to the references.
  if (!has_elements) return 0;
  // Tested before exp is taken; callers have to check the sign before they use the result as an
  // activity.
  if (x > kLargestExponent) return -1;
  return static_cast<double>(std::exp(x));
}

double TLSolver::CompoundActivity(int index) {
  if (T <= 0) {
    AplMsg().AddMessage(mlError, 360, "T<=0");
    return 0;
  }
  if (index > 0) {
    if (index > compound_count_) return 0;
    return ActivityOf(compounds_[static_cast<size_t>(index)]);
  }
  for (auto c = compounds_.begin() + 1; c != compounds_.end(); ++c)
    c->ComputedActivity = ActivityOf(*c);
  return 0;
}

double TLSolver::FitCorrelation() {
  // Comes before the checks, so that a call without a solution also clears the pairs of an earlier
  // fit.
  least_squares_.RegressionReset();
  if (!solved_ || T <= 0) return 0;
  int pairs = 0;
  for (auto c = compounds_.begin() + 1; c != compounds_.end(); ++c) {
    // The flag as passed, not the mark; without a positive measurement or a usable
    // dataset there is no observed value.
    if (!c->IsReference || !(c->Activity > 0) || !c->Valid) continue;
    long double fitted = 0;
    for (int k = 1; k <= element_column_count_; ++k)
      fitted += static_cast<long double>(c->ElementCount[static_cast<size_t>(k)]) *
                lagrange_[static_cast<size_t>(k)];
    least_squares_.RegressionAdd(static_cast<double>(fitted), Observation(*c));
    ++pairs;
  }
  TRegressionFit fit;
  return least_squares_.RegressionResult(pairs, fit) == 1 ? fit.R : 0;
}

std::string TLSolver::LagrangeOf(std::string_view symbol) const {
  // The first column holds names and the last the observations, so only those between are
  // searched; fewer than 3 columns means no element.
  if (symbol.empty() || SGLge.ColCount() < 3) return {};
  for (int col = 1; col <= SGLge.ColCount() - 2; ++col)
    if (SGLge.Cell(col, 0) == symbol) return SGLge.Cell(col, SGLge.RowCount() - 1);
  return {};
}

void TLSolver::SelectAll() {
  Selection = GridRect{0, 0, SGLge.ColCount() - 1, SGLge.RowCount() - 1};
}

void TLSolver::CopySelection(GridClipboard& buffer) const {
  buffer.BufferClear();
  buffer.CopyRangeToBuffer(SGLge, Selection);
}

int TLSolver::PhaseCount(int phase) const {
  if (phase < 1 || phase > kSolverPhaseCount) return 0;
  return phase_counts_[static_cast<size_t>(phase)];
}

int TLSolver::ElementFlag(int element_index) const {
  if (element_index < 0 || element_index > kMaxSolverElement) return 0;
  return element_flags_[static_cast<size_t>(element_index)];
}

int TLSolver::ColumnElement(int k) const {
  // -1 rather than 0, because 0 is itself an element index.
  if (k < 1 || k > element_column_count_) return -1;
  return column_elements_[static_cast<size_t>(k)];
}

double TLSolver::Lagrange(int k) const {
  if (!solved_ || k < 1 || k > element_column_count_) return 0;
  return lagrange_[static_cast<size_t>(k)];
}

const TLSolverCompound& TLSolver::Compound(int index) const {
  // An index out of range yields the header entry, which no method fills, so the caller reads
  // default values.
  if (index < 1 || index > compound_count_) return compounds_[0];
  return compounds_[static_cast<size_t>(index)];
}

// Built on the first call and shared by all callers, so a reset by one clears the results another
// may still be reading.
TLSolver& LSolver() {
  static TLSolver solver;
  return solver;
}

}  // namespace kelmor
