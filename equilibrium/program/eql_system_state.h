// The state of Brantel's open system that the calculation, the document, the records
// and the windows share: written by the driver and the document code, read by the
// windows. One object, so no copy can fall behind another.
#pragma once

#include <string>
#include <vector>

#include "common/data/document_state.h"
#include "equilibrium/kernel/eql_kernel.h"

namespace kelmor {

struct EqlSystemState {
  // The document's file and whether the system changed since it was opened or saved.
  DocumentState Document;
  void MarkModified() { Document.MarkModified(); }

  // The last calculation succeeded and its results stand in the phase grids; cleared
  // when phase rows are removed, imported or swapped.
  bool CalcSuccess = false;
  // A calculation or a variation runs: only Cancel may act.
  bool Calculating = false;

  // Conditions of the last check.
  double SystemT = 0;  // [K]
  double SystemP = 0;  // [bar]; 1 in the volume modes
  double SystemV = 0;  // [m³]
  int PVMode = cmConstantPressure;

  // The record addresses (row 0 included) before the record definition was edited or
  // after a document was read: the chart's bindings are renumbered against them.
  std::vector<std::string> RecordAddressSnapshot;

  // The document's free notes, one entry per line.
  std::vector<std::string> Memo;
};

}  // namespace kelmor
