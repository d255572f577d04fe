/*
 * Keeps the list of record variables and fills the record table from it. The grid is the master
 * copy; ParseAddresses decodes its address column into a cache that AppendRecordRow reads through
 * ParsedAddress, so it has to run after the grid's addresses change and before rows are appended.
 * Definition row n belongs to column n of the record table, and that link must hold whenever
 * either side is resized. CheckSubstanceAddresses repairs addresses whose substance has moved to
 * another row of its phase grid.
 */
#include "equilibrium/document/record_definition.h"

#include <cstdlib>

#include "common/data/grid_operations.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "equilibrium/document/phase_slots.h"

namespace kelmor {

namespace {

// Ends the substance name at the start of a variable's description; the address repair depends on
// it.
constexpr std::string_view kNameEnd = " | ";
constexpr int kVariableWidth = 192;  // [px]
constexpr int kAddressWidth = 128;

void RenumberIds(StringGrid& grid) {
  for (int r = 1; r < grid.RowCount(); ++r) grid.SetCell(rdIdColumn, r, std::to_string(r));
}

}  // namespace

StringGrid NewRecordDefinitionGrid() {
  StringGrid grid(kRecordDefinitionColumns, 2);
  grid.SetCell(rdIdColumn, 0, "ID");
  grid.SetCell(rdVariableColumn, 0, "Variable");
  grid.SetCell(rdAddressColumn, 0, "Adr.");
  grid.SetColWidth(rdVariableColumn, kVariableWidth);
  grid.SetColWidth(rdAddressColumn, kAddressWidth);
  return grid;
}

RecordDefinition::RecordDefinition() : Grid(NewRecordDefinitionGrid()) {}

int RecordDefinition::RecordVariableCount() const {
  // The grid never shrinks below one blank row here, so a single row counts only when its ID is
  // filled.
  if (Grid.RowCount() == 2 && TrimView(Grid.Cell(rdIdColumn, 1)).empty()) return 0;
  return Grid.RowCount() - 1;
}

int RecordDefinition::AddVariable(std::string_view description, std::string_view address) {
  // For an empty definition this is 1, so the blank row is filled instead of a second one being
  // added.
  const int row = RecordVariableCount() + 1;
  GridUpdate update(Grid);
  if (Grid.RowCount() < row + 1) Grid.SetRowCount(row + 1);
  Grid.SetCell(rdIdColumn, row, std::to_string(row));
  Grid.SetCell(rdVariableColumn, row, description);
  Grid.SetCell(rdAddressColumn, row, address);
  return row;
}

void RecordDefinition::DeleteVariable(int row) {
  GridUpdate update(Grid);
  // The last remaining row is emptied whatever row was asked for, because the grid keeps one row
  // under its headers.
  if (Grid.RowCount() <= 2) {
    ClearCellsFrom(0, 1, Grid);
    return;
  }
  if (row < 1 || row >= Grid.RowCount()) return;
  // The cached addresses still follow the old rows after this, until ParseAddresses runs.
  DeleteRow(row, Grid);
  RenumberIds(Grid);
}

void RecordDefinition::Clear() {
  GridUpdate update(Grid);
  ClearCellsFrom(0, 1, Grid);
  Grid.SetRowCount(2);
  addresses_ = {};
  address_count_ = 0;
}

void RecordDefinition::ParseAddresses() {
  address_count_ = 0;
  element_values_ = false;
  addresses_ = {};
  // Rows beyond the cache's size are not decoded; ParsedAddress returns nothing for them and their
  // record columns show "!".
  for (int r = 1; r < Grid.RowCount() && r <= kMaxParsedAddresses; ++r) {
    addresses_[static_cast<size_t>(r)] = ParseRecordAddress(Grid.Cell(rdAddressColumn, r));
    // The entry stays empty rather than being closed up, so that the cache index remains the grid
    // row.
    if (!addresses_[static_cast<size_t>(r)]) continue;
    ++address_count_;
    if (addresses_[static_cast<size_t>(r)]->Kind == rkElement) element_values_ = true;
  }
}

std::optional<TRecordAddress> RecordDefinition::ParsedAddress(int row) const {
  if (row < 1 || row > kMaxParsedAddresses) return std::nullopt;
  return addresses_[static_cast<size_t>(row)];
}

int RecordDefinition::FindAddressRow(std::string_view text) const {
  const std::string_view address = TrimView(text);
  // Without this an empty text would match the blank row of an empty definition.
  if (address.empty()) return -1;
  for (int r = 1; r < Grid.RowCount(); ++r)
    if (Grid.Cell(rdAddressColumn, r) == address) return r;
  return -1;
}

std::vector<std::string> RecordDefinition::AddressColumn() const {
  std::vector<std::string> column;
  // Starts at the header row so that the index in the result equals the grid row.
  for (int r = 0; r < Grid.RowCount(); ++r) column.push_back(Grid.Cell(rdAddressColumn, r));
  return column;
}

void RecordDefinition::RebuildRecordTable(StringGrid& records) const {
  // A copy is needed because the table is cleared before its values are put back under the new
  // column order.
  const StringGrid old = records;
  GridUpdate update(records);
  ClearCellsFrom(0, 0, records);
  records.SetColCount(Grid.RowCount());
  const std::string corner = Trim(old.Cell(0, 0));
  records.SetCell(0, 0, corner.empty() ? "C" : old.Cell(0, 0));
  for (int n = 1; n < Grid.RowCount(); ++n) records.SetCell(n, 0, Grid.Cell(rdVariableColumn, n));
  for (int r = 1; r < old.RowCount() && r < records.RowCount(); ++r)
    records.SetCell(0, r, old.Cell(0, r));
  for (int from = 1; from < old.ColCount(); ++from) {
    const std::string header = Trim(old.Cell(from, 0));
    for (int to = 1; to < records.ColCount(); ++to) {
      // Values follow their column's header text, not its position: when the variable of column 1
      // is deleted, the old column 2 lands in column 1. Where two old columns share a header, the
      // later one wins.
      if (Trim(records.Cell(to, 0)) != header) continue;
      for (int r = 1; r < old.RowCount() && r < records.RowCount(); ++r)
        records.SetCell(to, r, old.Cell(from, r));
    }
  }
}

bool RecordDefinition::CheckSubstanceAddresses(
    const std::function<RecordPhase(int slot)>& phase_of) {
  bool changed = false;
  for (int d = 1; d < Grid.RowCount(); ++d) {
    const std::optional<TRecordAddress> a = ParseRecordAddress(Grid.Cell(rdAddressColumn, d));
    // Only substance values can go stale this way; phase quantities have Row 0, and state and
    // element addresses name no substance row.
    if (!a || a->Kind != rkPhase || !IsPhaseSlot(a->Phase) || a->Column <= 0 || a->Row <= 0)
      continue;
    const RecordPhase phase = phase_of(a->Phase);
    // A row beyond the grid is left: its substance is gone, its values read "!".
    if (!phase.Grid || a->Row >= phase.Grid->RowCount()) continue;
    // The separator belongs to the prefix, so that "H2" is not taken for the start of "H2O | ...".
    const std::string prefix = phase.Grid->Cell(0, a->Row) + std::string(kNameEnd);
    if (Grid.Cell(rdVariableColumn, d).starts_with(prefix)) continue;
    if (RelocateSubstanceAddress(d, a->Phase, a->Column, phase) > 0) changed = true;
  }
  // The repair rewrote addresses in the grid, so the cache is decoded again, once for all rows.
  if (changed) ParseAddresses();
  return changed;
}

int RecordDefinition::RelocateSubstanceAddress(int row, int slot, int column,
                                               const RecordPhase& phase) {
  const std::string description = Grid.Cell(rdVariableColumn, row);
  const size_t end = description.find(kNameEnd);
  if (end == std::string::npos) {
    AplMsg().AddMessage(mlWarning, row, "Possible Error in Record variable:" + description);
    return 0;
  }
  const std::string name = description.substr(0, end);
  if (phase.Grid) {
    for (int k = 1; k < phase.Grid->RowCount(); ++k) {
      if (phase.Grid->Cell(0, k) != name) continue;
      // Only the row field changes: a substance moved from row 2 to row 5 turns "0x 01 03 04 02"
      // into "0x 01 03 04 05". The first row with the same name is taken.
      Grid.SetCell(rdAddressColumn, row, RecordAddressText({rkPhase, slot, column, k}));
      AplMsg().AddMessage(mlInformation, 224, description + " Variable Address changed");
      return k;
    }
  }
  // The old address stays in the grid; 0 tells the caller that nothing changed.
  AplMsg().AddMessage(mlWarning, 229,
                      description + ": variable does not exist in " + phase.Caption + " {" +
                          std::to_string(row) + " RcrdDef}");
  return 0;
}

int AppendRecordRow(StringGrid& records, const RecordDefinition& definition,
                    const std::function<std::string(const TRecordAddress&)>& value) {
  // A new table has one blank row, which takes the first record.
  const bool empty = records.RowCount() == 2 && TrimView(records.Cell(0, 1)).empty();
  const int row = empty ? 1 : records.RowCount();
  GridUpdate update(records);
  if (records.RowCount() < row + 1) records.SetRowCount(row + 1);
  records.SetCell(0, row, std::to_string(row));
  for (int c = 1; c < records.ColCount(); ++c) {
    const std::optional<TRecordAddress> address = definition.ParsedAddress(c);
    // An address that did not decode still gets a mark, so every column of the row is filled.
    records.SetCell(c, row, address ? value(*address) : std::string("!"));
  }
  return row;
}

std::optional<StringGrid> ReadRecordVariablesSection(SettingsFile& settings) {
  if (settings.ReadSection("RecordVariables") <= 0) return std::nullopt;
  const int count = std::max(0, TextToInt(settings.ReadValue("RC")));
  StringGrid grid = NewRecordDefinitionGrid();
  grid.SetRowCount(count + 1);
  for (int n = 1; n <= count; ++n) {
    // Row numbers have at least two digits in the key: "R09", then "R10".
    const std::string key = (n <= 9 ? "R0" : "R") + std::to_string(n);
    const std::string value = settings.ReadValue(key);
    // Without a ";" find returns npos, and substr would throw on that; the minimum turns it into
    // an empty option text.
    const std::string options = value.substr(std::min(value.size(), value.find(';')));
    const int s = KeyInt("S:", options);
    const int r = KeyInt("R:", options);
    const int c = KeyInt("C:", options);
    TRecordAddress address{s > 0 ? rkPhase : rkState, s > 0 ? s : 0, c, r};
    // An element is kept as a negative column; its index is |C + 1|.
    if (c < 0) address = {rkElement, s, std::abs(c + 1), std::abs(r)};
    grid.SetCell(rdIdColumn, n, std::to_string(n));
    grid.SetCell(rdVariableColumn, n, value.substr(0, value.find(';')));
    grid.SetCell(rdAddressColumn, n, RecordAddressText(address));
  }
  return grid;
}

}  // namespace kelmor
