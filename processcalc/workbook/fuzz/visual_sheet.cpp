// The visual sheet as the Visualisation window reads it: the input's lines are the rows
// from row 2 on (below the sheet's title), TAB between the columns. An update, the keys
// that move and size fields, input into a field, and the positions saved and read by a
// new window give the same places.
#include <memory>

#include "common/data/text_tools.h"
#include "common/sheet/spreadsheet_session.h"
#include "common/sheet/testing/fake_spreadsheet_app.h"
#include "equilibrium/workbook/condition_cells.h"
#include "fuzz/fuzz_support.h"
#include "processcalc/workbook/visual_panel.h"

using namespace kelmor;

namespace {

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

// The office computes formulas; the sheet's reader only sees their values.
void PutRows(FakeOffice& office, std::string_view text) {
  office.Put("Proc.xls", 1, 1, 1, "visual");
  int row = 2;
  while (!text.empty()) {
    auto [line, rest] = fuzz::SplitAt(text, '\n');
    int col = 1;
    while (!line.empty()) {
      auto [cell, more] = fuzz::SplitAt(line, '\t');
      while (cell.starts_with('=')) cell.remove_prefix(1);
      if (!cell.empty()) office.Put("Proc.xls", 1, row, col, std::string(cell));
      line = more;
      ++col;
    }
    text = rest;
    ++row;
  }
}

bool SamePlace(const VisualRect& a, const VisualRect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetGlobals();
  auto office = std::make_shared<FakeOffice>();
  office->Running = true;
  office->AddBook("Proc.xls", "/w/Proc.xls", {"Visual"});
  PutRows(*office, fuzz::Text(data, size));
  SpreadsheetSession xls{FakeSpreadsheetFactory(office)};
  if (!xls.Attach(false) || xls.SelectWorkbook(1) != 1) return 0;

  VisualPanel panel;
  fuzz::Require(panel.SetVisualSheet(xls, "Visual") == 1, "the visual sheet is found");
  panel.UpdateView(xls, kScreenWidth, kScreenHeight);
  for (int n = 0; n <= kVisualFieldCount + 1; ++n) {
    panel.MoveField(n, 1, -1);
    panel.ResizeField(n, 1, -1);
  }
  panel.EnterValue(xls, 1, "=1");
  // Rows below the mark keep their places unsaved.
  for (const std::string& a : panel.ColumnA)
    if (LowerAscii(Trim(a)) == kReadOnlyMark) return 0;
  if (!panel.SavePositions(xls)) return 0;

  VisualPanel again;
  again.SetVisualSheet(xls, "Visual");
  again.UpdateView(xls, kScreenWidth, kScreenHeight);
  fuzz::Require(SamePlace(again.Window, panel.Window), "the window's place reads back as saved");
  for (int n = 1; n <= kVisualFieldCount; ++n) {
    const VisualField& field = panel.Fields[static_cast<size_t>(n)];
    if (field.UseCount == 0) continue;
    const VisualField& read = again.Fields[static_cast<size_t>(n)];
    fuzz::Require(read.Shown == field.Shown, "a field shows or hides as saved");
    if (field.Shown)
      fuzz::Require(SamePlace(read.Place, field.Place), "a field's place reads back as saved");
  }
  return 0;
}
