// Zentrov's record variables and variation: the "Record Definitions" and "Calculation by
// Variation" dialogs with Zentrov's rules, the record definition with its parsed
// addresses, a record row after every successful calculation, the re-addressing of a
// compound's variables after the compounds of a phase were chosen anew, and the run of a
// variation (zentrov_variation.cpp). Binds the main window's record and variation entries.
#pragma once

#include <memory>

#include "common/data/string_grid.h"
#include "common/ui/command_lock.h"
#include "equilibrium/document/record_definition.h"
#include "equilibrium/record_window/calc_var_dlg.h"
#include "equilibrium/record_window/rcrd_def_dlg.h"
#include "inverse/zentrov_record_rules.h"

namespace kelmor {

class ZentrovProgram;

class ZentrovRecords {
 public:
  explicit ZentrovRecords(ZentrovProgram& program);
  ~ZentrovRecords();

  // After the definition changed: the addresses parsed; the phase totals of H, S and G
  // are calculated only while an address of row 00 asks for them.
  void ParseAddresses();
  // The record row of the last calculation; the chart learns of it.
  void AppendRecord();
  // The system was closed: no definition, no records.
  void ResetRecords();
  // The dialog shown; true after "Accept".
  bool RecordVariables();

  // ---- zentrov_variation.cpp ----
  // The dialog, then the run of its rows, the records sorted by the chart's X column.
  void MnuCalcVarClick();
  // One calculation and one record per step with every command but Cancel locked; the
  // steps that succeeded.
  int RunVariation();
  bool Running() const { return lock_.Locked(); }

 private:
  RecordPhase PhaseOf(int phase) const;
  void SetVariationInput(int phase, int row, int column, const std::string& text);
  void SortByChartX();

  ZentrovProgram& program_;
  ZentrovRecordRules rules_;

 public:
  std::unique_ptr<TRcrdDefDlg> RcrdDefDlg;
  std::unique_ptr<TCalcVarDlg> CalcVarDlg;
  RecordDefinition& Definition;
  StringGrid& Variation;

 private:
  CommandLock lock_;
  bool cancelled_ = false;
};

}  // namespace kelmor
