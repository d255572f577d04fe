#include "common/sheet/sheet_snapshots.h"

namespace kelmor {

namespace {

// Beyond this a sheet is read where it is asked for, as without snapshots.
constexpr long kMostCells = 20000;

}  // namespace

std::optional<std::string> SheetSnapshots::Sheet::At(int row, int col) const {
  if (row < 1 || col < 1 || row > Last.Row || col > Last.Col) return std::string();
  return Values[static_cast<size_t>(row - 1) * static_cast<size_t>(Last.Col) +
                static_cast<size_t>(col - 1)];
}

const SheetSnapshots::Sheet* SheetSnapshots::Of(SpreadsheetApp& app, BookId book, int sheet) {
  for (const Sheet& s : sheets_)
    if (s.Book == book && s.Index == sheet) return &s;
  Sheet read;
  read.Book = book;
  read.Index = sheet;
  try {
    read.Last = app.LastUsedCell(book, sheet);
    if (static_cast<long>(read.Last.Row) * read.Last.Col > kMostCells) return nullptr;
    read.Values = app.CellValues(book, sheet, 1, 1, read.Last.Row, read.Last.Col);
  } catch (const SheetError&) {
    return nullptr;  // read again where asked, which reports the failure as it does
  }
  sheets_.push_back(std::move(read));
  return &sheets_.back();
}

const std::vector<WorkbookInfo>& SheetSnapshots::Books(SpreadsheetApp& app) {
  if (!books_) books_ = app.Workbooks();
  return *books_;
}

}  // namespace kelmor
