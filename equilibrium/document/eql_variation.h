// The calculation by variation without its windows: the variation grid (one row per
// varied input, at most eight of them in a run), the rows read into variables, the step
// count and the values of every step as pure functions, the varied inputs added to the
// record definition, and the run loop that the program drives with its calculation.
//
// A variable's allocation is a record address: "0x 00 00 00 00" the temperature and
// "0x 00 00 00 01" the pressure or volume of the input bar; "0x 01 PP CC RR" cell (CC,
// RR) of the phase grid of slot PP.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/settings_file.h"
#include "common/data/string_grid.h"
#include "equilibrium/document/record_definition.h"

namespace kelmor {

enum VariationColumn : int {
  vcId = 0,
  vcVariable,
  vcBegin,
  vcStep,
  vcLimit,
  vcDependence,  // empty or 0, an earlier row's number, or "dlogx"
  vcFactor,
  vcAllocation,
};
inline constexpr int kVariationColumns = 8;
inline constexpr int kMaxVariationVars = 8;

// The headers and one empty row.
StringGrid NewVariationGrid();

struct TVariationVar {
  int PP = 0;  // phase slot; 0 the input bar
  int RR = 0;  // substance row; for PP 0: 0 temperature, 1 pressure or volume
  int CC = 0;  // column of the phase grid
  bool Decoded = false;  // the allocation had fourteen characters
  int Dependence = 0;    // 0 independent, else the earlier row it follows
  long double Factor = 0;
  long double Begin = 0;
  long double Step = 0;  // increment, or ratio of successive values with Log
  long double Limit = 0;
  bool Log = false;  // "dlogx"
};

struct VariationRead {
  // Rows with a number in column 0; 0 for a single row whose ID is empty.
  int VariableCount = 0;
  // Rows 1..8 of the grid; later rows are neither read nor applied.
  std::vector<TVariationVar> Vars;
  // Empty when the rows can run; else which row is wrong and why.
  std::string Error;
};

// Reads rows 1..8 of the grid. A linear row that runs by itself needs a Step other than 0
// unless its Limit is its Begin. A logarithmic row must have Begin, Step and Limit above 0
// and a Step other than 1 that leads from Begin towards Limit; otherwise Error names the
// row (no run is possible: its step count would be undefined, 0 or negative).
VariationRead ReadVariables(const StringGrid& grid);

// Half-way cases go to the even neighbour (2.5 gives 2).
long double RoundHalfEven(long double x);
// The number of steps: the largest over the independent rows with a Step other than 0,
// at least 1.
int VariationStepCount(const std::vector<TVariationVar>& vars);
// The value of every variable in step S (1..): Begin + (S - 1) Step, or Begin Step^(S -
// 1); a dependent row takes Factor times the value of the row it follows in this step;
// a rising independent row is held at a Limit above 0.
std::vector<long double> VariationStepValues(const std::vector<TVariationVar>& vars, int step);

// The allocation of every variation row that the record definition does not record yet
// is added to it as a record variable (the pressure or volume never, the temperature not
// when the definition records the pressure or volume), and the record table's headers
// follow the definition. True when a variable was added.
bool AddToRecordDefinition(const StringGrid& variation, RecordDefinition& definition,
                           StringGrid& records);

// A row added by "Add": the row after the last one, or the single row while its
// description is empty. Its row.
int AddVariationRow(StringGrid& grid, std::string_view description, std::string_view allocation);
// The row that holds the allocation already; 0 when none.
int FindAllocationRow(const StringGrid& grid, std::string_view allocation);
// A single row is emptied; otherwise the row goes and the IDs follow.
void DeleteVariationRow(StringGrid& grid, int row);
void ClearVariationGrid(StringGrid& grid);

// The variation from the older section VariableCalculation of the loaded settings text;
// nothing when it is missing.
std::optional<StringGrid> ReadVariableCalculationSection(SettingsFile& settings);

// One run: for every step the values go into their inputs, then the calculation runs.
struct VariationRun {
  // Puts the text of a value into the input the variable names.
  std::function<void(const TVariationVar& var, const std::string& text)> SetInput;
  // One calculation; false when it failed or was cancelled.
  std::function<bool(int step)> Calculate;
  // Asked before every step; true stops the run.
  std::function<bool()> Cancelled;
  std::function<void(int step)> StepDone;
};
// The steps that succeeded; the run ends at the first failure.
int RunVariationSteps(const std::vector<TVariationVar>& vars, const VariationRun& run);

}  // namespace kelmor
