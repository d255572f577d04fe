// Small grids written as rows of cells and files as bytes, for the grid tests.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/data/string_grid.h"
#include "common/data/testing/grid_rows.h"
#include "common/data/testing/temporary_folder.h"

namespace kelmor::testing {

// A fresh folder below the system's temporary folder, removed with the object.
inline void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kelmor::testing
