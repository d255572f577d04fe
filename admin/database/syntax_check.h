// The syntax check of datasets: a fixed list of rules over the fields of one dataset,
// run on the dataset grid before a replace (findings go to the message log) or over
// every row of the database table (findings collected in a list). The character check
// guards the TAB-separated database file against control characters.
//
// The values one rule reads for a later rule of the same dataset (T1, T2, Tc) are
// forgotten between datasets: a dataset whose range cannot be read is not compared
// with the range of the dataset checked before it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/database/dataset_fields.h"
#include "common/data/string_grid.h"

namespace kelmor {

// One finding of a whole-table check.
struct SyntaxFinding {
  int Dataset = 0;        // the table row when it was checked
  std::string Number;     // column 0 of that row then, to find the dataset after a sort
  std::string Substance;  // field 1 of that row
  int Field = 0;          // 1 to 21
  std::string FieldName;  // the table header of the field
  std::string Data;
  std::string Message;
  bool IsError = true;  // else a warning
};

class SyntaxCheck {
 public:
  SyntaxCheck();

  // Table row under check; 0 selects single-dataset mode (findings to the message log).
  int DatasetNumber = 0;
  // Number of the last finding (the message number in single-dataset mode).
  int Code = 0;
  // 0 clean, 1 unusual characters seen, -1 forbidden characters seen: the worst result
  // since the caller set it to 0.
  int CharStatus = 0;
  // Single-dataset mode: at least one finding was reported.
  bool Reported = false;
  std::string Substance;  // of the dataset under check, for the element-symbol test
  double T1 = 0, T2 = 0, TRef = 0, Tc = 0, So = 0;  // [K], [K], [K], [K], [J/(mol K)]
  std::vector<std::string> FoundSymbols;
  // The list of the whole-table check; kept until the next check or Clear.
  std::vector<SyntaxFinding> Findings;

  // The character check of one value, reported to the message log (errors 191, 201 and
  // 196). Characters that the Latin-1 file cannot hold count as unusual.
  void CheckChars(std::string_view field_name, std::string_view value);
  // CharStatus := 0, then rows 1 to 21 of the dataset grid (all of them); CharStatus.
  int CheckDatasetChars(const StringGrid& dataset_grid);
  // Single-dataset mode over column 1 of the dataset grid; true when anything was
  // reported.
  bool CheckDatasetGrid(const StringGrid& dataset_grid);

  // Characters and rules of one table row into Findings (the character check lists its
  // findings too, without a message).
  void CheckTableRow(const StringGrid& table, int row);
  // Rows 1 to the last in order; after each row Pump runs and a true result ends the
  // check there. True when every row was checked.
  bool CheckTable(const StringGrid& table, const std::function<bool(int row)>& pump);

  // The rules, each on the text of its field.
  void CheckSubstance(std::string_view text);
  void CheckPhase(std::string_view text);
  void CheckT1(std::string_view text);
  void CheckT2(std::string_view text);
  void CheckTRef(std::string_view text);
  void CheckHRef(std::string_view text);
  void CheckSRef(std::string_view text);
  void CheckA(std::string_view text);
  // Fields 9 to 16 (b to f, Tc, Pc, w).
  void CheckNumber(int field, std::string_view text);
  void CheckTcAgainstT2(std::string_view phase);
  void CheckMolDef(std::string_view text);

  // Forgets what the rules read from the dataset before.
  void BeginDataset();

 private:
  // The rules of fields 1 to 17 in order, Value giving the text of a field.
  void CheckFields(const std::function<std::string(int field)>& value);
  void Report(bool is_error, std::string_view message, int field, std::string_view data);
  // Status of a value: 0, 1 or -1, and the message number of a finding (0 for none).
  struct CharResult {
    int Status = 0;
    int Number = 0;
  };
  static CharResult CharCheck(std::string_view value);
  void NoteCharStatus(int status);

  std::array<std::string, kDatasetFieldCount> field_names_;
  const StringGrid* table_ = nullptr;  // the table of a whole-table check
  bool t1_read_ = false;               // T1 of this dataset is a number
  bool t2_read_ = false;
};

}  // namespace kelmor
