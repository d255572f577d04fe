// The inverse solver: works an equilibrium back from measured activities. At
// equilibrium every compound c obeys
//   ln a(c) + G(c)/(R T) = sum over elements e of n(c, e) * lambda(e),
// with n(c, e) the count of e in the compound's mol definition and lambda(e) the
// dimensionless element potential. The lambdas are fitted by least squares to the
// references (compounds with a measured activity, fugacity [bar] for gases); every
// compound's activity follows from them.
//
// Calling order: ResetSystem, SetConditions, SelectElement (optional), AddCompound and
// MarkReference per compound, SolveLagrange, CompoundActivity(0), FitCorrelation. The
// results stay until the next ResetSystem. This is the state behind the "System
// Matrix" window, which shows SGLge.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/element_table.h"
#include "common/data/grid_clipboard.h"
#include "common/data/least_squares_system.h"
#include "common/data/string_grid.h"

namespace kelmor {

constexpr int kMaxSolverCompounds = 2048;
// Element indices 0 to 110 take part; the electron (index 0) is never a column.
constexpr int kMaxSolverElement = 110;
constexpr int kSolverPhaseCount = 8;  // phase numbers 1 gas, 2 liquid, 3 solid, up to 8
// The solver keeps this value whatever the database's reference file says [J/(mol K)].
constexpr double kSolverGasConstant = 8.3143;

struct TLSolverCompound {
  std::string Name;  // the formula as passed
  std::string MolDef;
  double G = 0;  // [J/mol] at T and P
  double H = 0;  // [J/mol]
  double S = 0;  // (H - G) / T [J/(mol K)]
  bool IsReference = false;
  double Activity = 0;  // measured; 0 when there is no usable measurement
  bool Valid = false;   // cleared by the solver when an element of it has no column
  bool ReferenceMark = false;
  std::array<double, kMaxSolverElement + 1> ElementCount{};  // by column 1..110
  double ComputedActivity = 0;                               // -1 marks an overflow
};

class TLSolver {
 public:
  explicit TLSolver(const ElementTable& elements = Periodica(),
                    TLeastSquaresSystem& least_squares = LiGlSys());

  void ResetSystem();
  // T [K], P [bar]. P is kept for the callers; no formula uses it.
  void SetConditions(double t, double p);
  // Flags an element index 0..110 of the element table for the next solve; others are
  // ignored.
  void SelectElement(int element_index);
  // Compound index 1..2048, or 0 when refused (phase outside 1..8, table full, a bare
  // State "g" in phase 3 or above). G, H [J/mol].
  int AddCompound(int phase, std::string_view name, std::string_view state,
                  std::string_view mol_def, double g, double h, bool is_reference, double activity,
                  bool valid);
  // Makes compound Index a row of the next matrix; indices of no compound are ignored.
  void MarkReference(int index);
  // 1 solved, 0 not.
  int SolveLagrange();
  // Index > 0: that compound's activity (0 when there is no such compound). Index <= 0:
  // ComputedActivity of every compound is set; result 0. Without a solution every
  // activity is 0.
  double CompoundActivity(int index);
  // Correlation coefficient between the observed and the fitted left-hand sides of the
  // references; 0 when it is not defined (no solution, fewer than two references, all
  // values equal).
  double FitCorrelation();
  // Text of the element's lambda in the last row of SGLge; empty when Symbol is no column.
  std::string LagrangeOf(std::string_view symbol) const;

  // Window commands on SGLge.
  void SelectAll();
  // Clears the buffer and copies the selection into it; the window puts it on the
  // clipboard.
  void CopySelection(GridClipboard& buffer = TableBuffer()) const;

  // ---- state ----
  // Row 0 the element symbols and "ln(a)+ G/(R.T)"; a row per reference with its
  // counts and observation; the last row "Lagrange:" and the fitted lambdas.
  StringGrid SGLge{2, 2};
  GridRect Selection;
  std::string Caption = "System Matrix";
  double T = 298.15;  // [K]
  double P = 1;       // [bar]
  bool ElementsChanged = false;

  int CompoundCount() const { return compound_count_; }
  int ReferenceCount() const { return reference_count_; }
  int ElementColumnCount() const { return element_column_count_; }
  // Compounds added with this phase number; 0 outside 1..8.
  int PhaseCount(int phase) const;
  // 1 when the element index takes part in the next solve; 0 outside 0..110.
  int ElementFlag(int element_index) const;
  // Element index of column k (1..ElementColumnCount), -1 outside.
  int ColumnElement(int k) const;
  // Fitted lambda of column k; 0 outside or without a solution.
  double Lagrange(int k) const;
  bool Solved() const { return solved_; }
  // Compound 1..CompoundCount.
  const TLSolverCompound& Compound(int index) const;

 private:
  // Number of coefficients fitted from compounds First..Last, 0 when none.
  int BuildMatrix(int first, int last);
  // A marked reference with a positive activity and a usable dataset.
  bool IsMatrixRow(const TLSolverCompound& c) const;
  double Observation(const TLSolverCompound& c) const;
  double ActivityOf(const TLSolverCompound& c) const;
  void ClearGrid();

  const ElementTable& elements_;
  TLeastSquaresSystem& least_squares_;
  // Entry 0 is the header entry, so that entry i is compound i.
  std::vector<TLSolverCompound> compounds_;
  int compound_count_ = 0;
  int reference_count_ = 0;
  std::array<int, kSolverPhaseCount + 1> phase_counts_{};
  std::array<unsigned char, kMaxSolverElement + 1> element_flags_{};
  int element_column_count_ = 0;
  std::array<int, kMaxSolverElement + 1> column_elements_{};
  std::array<double, kMaxSolverElement + 1> lagrange_{};
  bool solved_ = false;
};

// The inverse solver of the running program.
TLSolver& LSolver();

}  // namespace kelmor
