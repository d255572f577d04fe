// A started Vindral core on the example database, in K, J and mol, with the fluid model
// and the extrapolation switch put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/real_gas_models.h"
#include "common/data/testing/program_folder.h"
#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"
#include "substance/core/pure_substance_table.h"
#include "substance/core/tests/example_data.h"

namespace kelmor {

using Strings = std::vector<std::string>;

class PureSubstanceTableTest : public ExampleDataTest {
 protected:
  void SetUp() override {
    ExampleDataTest::SetUp();
    if (HasFatalFailure()) return;
    table_.MnuTempC = false;
    table_.InsertTref = false;
    Units();
  }

  // As the unit commands do after changing a menu check.
  void Units() {
    table_.CbxTPChange(false);
    table_.WriteHeaders();
  }
  void Build(const std::string& substance, const std::string& constant, const std::string& first,
             const std::string& step, const std::string& last, int mode = psTemperatureTable) {
    if (table_.CbxTP != mode) {
      table_.CbxTP = mode;
      Units();
    }
    table_.CbxSubst = substance;
    table_.ETP = constant;
    table_.EditV1 = first;
    table_.EditdV = step;
    table_.EditV2 = last;
    table_.ButtonUpdateClick();
  }

  const std::string& Cell(int quantity, int row) const {
    return table_.SGT.Cell(table_.ColumnMap[quantity], row);
  }
  double Value(int quantity, int row) const { return TextToFloat(Cell(quantity, row)); }
  int Rows() const { return table_.SGT.RowCount() - 1; }
  Strings Column(int quantity) const {
    Strings cells;
    for (int row = 1; row <= Rows(); ++row) cells.push_back(Cell(quantity, row));
    return cells;
  }
  // Phase and T or P of every row: "(l) 300".
  Strings PhaseRows() const {
    Strings rows;
    for (int row = 1; row <= Rows(); ++row)
      rows.push_back(Cell(pqPhase, row) == "change" ? "change"
                                                    : Cell(pqPhase, row) + " " + Cell(pqTP, row));
    return rows;
  }
  static Strings Logged(const std::string& id) { return ProgramFolder::Logged(id); }

  PureSubstanceTable table_;
};

}  // namespace kelmor
