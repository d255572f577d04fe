// Commands that fill whole columns of a phase grid, without their widgets: one value into
// every row of a column with a one-step undo, the reacting fraction, and the last column
// filled with a property of each substance or a text of its dataset.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/data/string_grid.h"

namespace kelmor {

// ---- "Set" and its undo ----

// Asked before a column is set: 'Set all "Rel." =0.5'.
std::string SetColumnQuestion(const StringGrid& grid, int col, std::string_view value);
// Every data row of Col := Value, unchecked. Undo receives the column, then the former
// texts of rows 1.. .
void SetColumn(StringGrid& grid, int col, std::string_view value, std::vector<std::string>& undo);
// An undo list belongs to the grid while it counts as many entries as the grid has rows.
bool UndoValid(const StringGrid& grid, const std::vector<std::string>& undo);
// The column's cells and the undo list change places, so a second undo sets the values
// again. False, with nothing changed, for an undo list that is not valid.
bool SwapUndoColumn(StringGrid& grid, std::vector<std::string>& undo);

// ---- the reacting fraction (Ctrl+R) ----

enum class FractionCheck { Valid, NotANumber, OutOfRange };
// A number from 0 to 1.
FractionCheck CheckReactingFraction(std::string_view text);
// Column "Rel." of every data row := Text; false (nothing changed) unless it is valid.
bool SetReactingFraction(StringGrid& grid, std::string_view text);

// ---- the property column ----

// Kinds of the property column: 1 molar mass [g/mol], 2 Cp [J/(mol K)], 3 H [kJ/mol],
// 4 S [J/(mol K)], 5 G [kJ/mol]; from 14 on a database column (TDatasetField: "Mol. def."
// 17, "Descr." 18, "Reference" 19, "Comment in database" 21).
constexpr int kLastPropertyKind = 5;
constexpr int kFirstDatabaseColumnKind = 14;

// One phase grid with what its rows mean.
struct PropertyTarget {
  StringGrid* Grid = nullptr;
  int Slot = 1;         // its tag applies to names without one
  std::string Caption;  // the window's caption, named in messages
};

// Column 9 of every named row := the property of kind 1 to 5 at P [bar] and the row's
// temperature: column 8 when it holds one (°C with Celsius), else T [K]. Column 7 tells
// "(ext.)" for a dataset used outside its range. Each row's problem is reported and the
// row keeps no value; the other rows go on.
void FillPropertyColumn(const PropertyTarget& target, int kind, double p, double t, bool celsius);
// Column 9 of every named row := the database column Kind (14 on) of its first dataset;
// the header names the column.
void FillDatasetColumn(const PropertyTarget& target, int kind);

}  // namespace kelmor
