// Linear least squares over a fixed design of at most 2048 observations and 128
// coefficients, solved through the normal equations, and a simple linear regression
// of one variable on another. Both report through their results and a status text;
// neither writes to the message log, callers do.
//
// The normal equations square the condition of the design: prefer scaled basis
// functions when columns differ by many orders of magnitude.
#pragma once

#include <string>
#include <vector>

namespace kelmor {

constexpr int kMaxObservations = 2048;
constexpr int kMaxCoefficients = 128;

// A pivot whose size relative to its row and column in the equilibrated normal matrix
// is below this is rounding noise of a dependent design, not data.
constexpr double kPivotTolerance = 1e-13;
// A variance this small against the mean square of its values is rounding noise.
constexpr double kRelativeVarianceFloor = 1e-12;

struct TRegressionFit {
  double Slope = 0;
  double Intercept = 0;
  double R = 0;  // correlation coefficient
};

class TLeastSquaresSystem {
 public:
  TLeastSquaresSystem();

  // ---- least squares; all indices 1-based ----
  // Zeroes the solution, the normal equations, the design and the observations in full;
  // counts and status stay.
  void ClearDesign();
  // False, nothing stored, outside rows 1..2048 or columns 1..128.
  bool SetDesignValue(int row, int col, double value);
  bool SetObservation(int row, double value);
  // Builds and solves the normal equations of the first Rows rows (at most 2048, the
  // status tells when more were asked) and Coefficients columns. False with the status
  // unchanged when a count is not positive or Coefficients exceeds 128; False with
  // "Linear dependence" when the design is singular.
  bool Correlate(int rows, int coefficients);
  // 0 outside 1..128.
  double Coefficient(int i) const;
  void BuildNormalEquations();
  bool SolveNormalEquations();

  // 0 outside the limits.
  double DesignValue(int row, int col) const;
  double ObservationValue(int row) const;

  std::string StatusText;
  int StatusLevel = 0;  // 4 complete, 2 complete with truncated data, 0 failed
  int RowCount = 0;
  int CoefficientCount = 0;

  // ---- regression; independent of the design ----
  void RegressionReset();
  bool RegressionAdd(double x, double y);
  // N is the number of pairs added. 1 done; 0 N <= 0; -1 all X equal; -2 all Y equal
  // (Fit untouched for 0 to -2); -3 a negative variance (slope and intercept written).
  int RegressionResult(int n, TRegressionFit& fit);

  double SumX = 0, SumY = 0, SumXX = 0, SumYY = 0, SumXY = 0;
  double VarX = 0, VarY = 0;

 private:
  double& Design(int row, int col) {
    return design_[static_cast<size_t>(row - 1) * kMaxCoefficients + static_cast<size_t>(col - 1)];
  }
  double Design(int row, int col) const {
    return design_[static_cast<size_t>(row - 1) * kMaxCoefficients + static_cast<size_t>(col - 1)];
  }
  long double& Normal(int i, int j) {
    return normal_[static_cast<size_t>(i - 1) * kMaxCoefficients + static_cast<size_t>(j - 1)];
  }
  // The counts of the last Correlate within the array limits.
  int UsedRows() const;
  int UsedCoefficients() const;

  // Entry 0 of the 1-based vectors is unused. Sized once; nothing is allocated per run.
  // The normal equations stay in extended precision: they square the condition of the
  // design, and a heat-capacity basis (1/t³ beside t³) loses too many digits in double.
  std::vector<double> solution_;
  std::vector<long double> normal_rhs_;
  std::vector<double> design_;
  std::vector<double> observation_;
  std::vector<long double> normal_;
};

// The least-squares system of the running program.
TLeastSquaresSystem& LiGlSys();

}  // namespace kelmor
