// Zentrov's record variables and variation rows: the record definition with its parsed
// addresses, a record row after every successful calculation, the re-addressing of a
// compound's variables after the compounds of a phase were chosen anew, and the rows of
// the variation. Binds the main window's record entries.
#pragma once

#include "common/data/string_grid.h"
#include "equilibrium/document/eql_variation.h"
#include "equilibrium/document/record_definition.h"

namespace kelmor {

class ZentrovProgram;

class ZentrovRecords {
 public:
  explicit ZentrovRecords(ZentrovProgram& program);

  // After the definition changed: the addresses parsed; the phase totals of H, S and G
  // are calculated only while an address of row 00 asks for them.
  void ParseAddresses();
  // The record row of the last calculation; the chart learns of it.
  void AppendRecord();
  // The system was closed: no definition, no records.
  void ResetRecords();

  RecordDefinition Definition;
  StringGrid Variation = NewVariationGrid();

 private:
  ZentrovProgram& program_;
};

}  // namespace kelmor
