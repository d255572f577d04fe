// The temperatures or pressures of a table's rows: from the first value by the step, and
// in a temperature table with "Insert 25C" one row at exactly 298.15 K where a step would
// pass over it, after which the rows go on from where the step would have led.
#pragma once

namespace kelmor {

inline constexpr double kTrefKelvin = 298.15;

// Round to the nearest integer, halves to the even neighbour, whatever the FPU mode.
double RoundHalfEven(double x);

// Whether First to Last [K] passes over 298.15 K, so that a row is inserted there.
bool PassesOverTref(double first, double last);

class RowSteps {
 public:
  // InsertTref: one row at 298.15 K may be inserted (temperature rows only).
  explicit RowSteps(bool insert_tref) : insert_(insert_tref) {}
  // The value of the next row after X.
  double Next(double x, double step);
  bool Inserted() const { return inserted_; }

 private:
  bool insert_;
  bool inserted_ = false;
  bool resume_ = false;
  double resume_x_ = 0;
};

}  // namespace kelmor
