// The fields of one dataset as the database editor shows them: the table headers, the
// hints and notes of the dataset grid, and the dataset record that a grid column holds.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/data/database.h"
#include "common/data/string_grid.h"

namespace kelmor {

// Columns of the database table: the number and fields 1 to 21 (TDatasetField).
inline constexpr int kDatasetFieldCount = 22;

// Row 0 of the table and column 0 of the dataset grid.
const std::array<std::string, kDatasetFieldCount>& DatasetHeaders();

// An empirical dataset gives H and G directly ("<hgt>" in its Ref. field).
bool IsEmpiricalRef(std::string_view ref);

// The hint of field Row (1 to 21) of a dataset grid; empty for other rows. Row 19 gets
// the reference texts of the field appended.
std::string DatasetFieldHint(int row, bool empirical_mode, std::string_view reference_texts = {});
// For the temperatures (rows 3 to 5, and row 14 when Tc > 0) the value in degrees
// Celsius with " [C]"; otherwise empty.
std::string DatasetFieldNote(int row, std::string_view value);

// The record of rows 1 to 19 of column Col (numbers by TextToFloat); OmegaGiven tells
// whether field 16 holds an acentric factor.
struct DatasetRecord {
  TDS Dataset;
  bool OmegaGiven = false;
};
DatasetRecord DatasetRecordOfGrid(const StringGrid& grid, int col = 1);

}  // namespace kelmor
