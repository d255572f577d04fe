// A program folder with a small database and its reference file, the behaviour of the
// system started as the administration program starts it (database not loaded), and
// the check that the in-memory database mirrors a table.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/database/database_table.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/testing/program_folder.h"
#include "common/data/text_tools.h"

namespace kelmor::testing {

inline const char kHeaderLine[] =
    "n\tSubstance\tPhase\tT[K]>\tT[K]<\tTo [K]\tHo [J/mol]\tSo [J/mol K]\ta\tb\tc\td\te\tf\t"
    "Tc [K]\tPc [bar]\tw\tMol-Definition\tDescr.\tRef.\tTime\tComment";

// One dataset line without its line end: number, formula, phase, range, a Cp constant
// and the texts; the Comment stays empty, so the line ends with a TAB as the files do.
inline std::string DatasetLine(int n, const std::string& formula, const std::string& phase,
                               const std::string& t_min, const std::string& t_max,
                               const std::string& description, const std::string& ref = "[0]") {
  return std::to_string(n) + "\t" + formula + "\t" + phase + "\t" + t_min + "\t" + t_max + "\t" +
         t_min + "\t0\t130\t29\t0\t0\t0\t0\t0\t\t\t\t" + formula + "1\t" + description + "\t" +
         ref + "\t2024.03.07  09:05:00\t";
}

// Lines in this order: H2O(g) 298.15-1000, H2O(g) 1000-3000, Ar(g), H2O(l), CO2(g).
inline std::vector<std::string> SmallDatabaseLines() {
  return {kHeaderLine,
          DatasetLine(1, "H2O", "(g)", "298.15", "1000", "Water low", "[NASA]"),
          DatasetLine(2, "H2O", "(g)", "1000", "3000", "Water high", "[NASA]"),
          DatasetLine(3, "Ar", "(g)", "298.15", "6000", "Argon"),
          DatasetLine(4, "H2O", "(l)", "273.15", "373.15", "Water liquid"),
          DatasetLine(5, "CO2", "(g)", "298.15", "1000", "Carbon dioxide", "[NASA][9]")};
}

class DatabaseTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    folder_.Write("data/Kelmor.tdb", CrLfText(SmallDatabaseLines()));
    folder_.Write("data/Kelmor.ref", CrLfText({"[Reference]", "  NASA: Glenn coefficients"}));
    TDynOprt().LoadOnStartup = false;
    TDynOprt().Startup();
    TDynOprt().LoadReferences();
  }

  std::string Path(const std::string& relative) const { return folder_.Path(relative); }
  std::string DatabaseFile() const { return Path("data/Kelmor.tdb"); }

  ProgramFolder folder_;
};

// Dataset i is table row i, field for field, trimmed, with the numbers of fields 3 to 16.
inline void ExpectMirror(const StringGrid& table, const KelmorDatabase& database = Database()) {
  ASSERT_EQ(database.DatasetCount(), table.RowCount());
  ASSERT_EQ(database.DatabaseState.Status, 1);
  for (const auto& column : database.DatabaseColumns)
    ASSERT_EQ(column.size(), static_cast<size_t>(table.RowCount()));
  for (int r = 0; r < table.RowCount(); ++r) {
    for (int c = 0; c < table.ColCount(); ++c) {
      const auto& entry = database.DatabaseColumns[static_cast<size_t>(c)][static_cast<size_t>(r)];
      ASSERT_EQ(entry, Trim(table.Cell(c, r))) << "row " << r << " column " << c;
      if (c >= dfTMin && c <= dfOmega) {
        ASSERT_EQ(database.DatabaseNumbers[static_cast<size_t>(c)][static_cast<size_t>(r)],
                  FieldToFloat(entry))
            << "row " << r << " column " << c;
      }
    }
  }
}

// The table rows' "formula phase description" texts from row 1 on.
inline std::vector<std::string> RowNames(const StringGrid& table) {
  std::vector<std::string> names;
  for (int r = 1; r < table.RowCount(); ++r)
    names.push_back(table.Cell(dfSubstance, r) + table.Cell(dfPhase, r) + " " +
                    table.Cell(dfDescr, r));
  return names;
}

}  // namespace kelmor::testing
