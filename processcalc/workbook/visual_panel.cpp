/*
 * Keeps a panel of numbered fields in step with one sheet of a workbook, in both directions.
 * SetVisualSheet stores the sheet index that the other calls work on, and UpdateView reads the
 * columns, rebuilds the fields and leaves a copy of column A in ColumnA. SavePositions goes by
 * that copy, so it writes to the rows as they stood at the last update, while EnterValue reads
 * column A afresh. MoveField and ResizeField change the places in memory; the sheet learns of them
 * when SavePositions runs.
 */
#include "processcalc/workbook/visual_panel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/data/message_log.h"
#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"
#include "equilibrium/workbook/condition_cells.h"

namespace kelmor {

namespace {

constexpr int kColumnB = 2, kColumnC = 3, kColumnE = 5, kColumnI = 9;
constexpr int kMinFieldSize = 4;
// Written by "Save Positions" for a hidden field; such a row stays hidden.
constexpr int kHiddenLeft = -1;

// A row past the end of a column reads as 0. UpdateView takes a size of 0 as "keep the present
// size", so a short column does no harm to widths and heights.
int CellInt(const std::vector<std::vector<std::string>>& columns, int col, size_t row) {
  const auto& list = columns[static_cast<size_t>(col)];
  return row < list.size() ? TextToInt(list[row]) : 0;
}

std::string Cell(const std::vector<std::vector<std::string>>& columns, int col, size_t row) {
  const auto& list = columns[static_cast<size_t>(col)];
  return row < list.size() ? list[row] : std::string();
}

// Value + Step, not below Lowest; a place read from the sheet may stand at the largest int.
int StepWithin(int value, int step, int lowest) {
  // The sum is formed in 64 bits: 2147483647 + 1 is clamped back to 2147483647, where an int
  // addition would overflow. Downwards, 5 with a step of -8 gives -3 and so the lowest value.
  const int64_t stepped = static_cast<int64_t>(value) + step;
  return static_cast<int>(std::clamp<int64_t>(stepped, lowest, std::numeric_limits<int>::max()));
}

}  // namespace

VisualPanel::VisualPanel() {
  VisualField& first = Fields[1];
  first.Exists = true;
  first.Shown = true;
  first.Text = "1";
  first.Place = {8, 8, 57, 21};
  // Creates fields 2 to min(2 + 16, 96) = 18 and sets FieldLimit to 18.
  EnsureFields(2);
}

// Works in blocks: N = 90 creates 90 to 96, not 106. A field that exists keeps its text and place,
// so repeated calls are harmless.
bool VisualPanel::EnsureFields(int n) {
  if (n > kVisualFieldCount) return false;
  const int last = std::min(n + 16, kVisualFieldCount);
  for (int i = std::max(n, 1); i <= last; ++i) {
    VisualField& field = Fields[static_cast<size_t>(i)];
    if (field.Exists) continue;
    field = VisualField();
    field.Exists = true;
    // A start place until a row or the user gives another: field 20 lands at 20, 500, and each
    // field stands one pixel right of and below the one before, so none hides another completely.
    field.Place = {i, 480 + i, 57, 21};
  }
  // A lower limit would leave the fields above it unchecked and never hidden.
  FieldLimit = std::max(FieldLimit, last);
  return true;
}

int VisualPanel::SetVisualSheet(SpreadsheetSession& xls, const std::string& name) {
  // An empty name drops the sheet without a message and keeps SheetName; a name that is not found
  // logs warning 428 and clears SheetName.
  if (name.empty()) {
    SheetIndex = 0;
    return 0;
  }
  SheetIndex = xls.FindWorksheet(name);
  if (SheetIndex > 0) {
    SheetName = name;
  } else {
    AplMsg().AddMessage(mlWarning, 428,
                        "Access to sheet[" + name + "] is not posible visualisation");
    SheetName.clear();
  }
  return SheetIndex;
}

std::string VisualPanel::ReportUnreadablePicture(const std::string& path) {
  std::string text = path + ":the visual image file can not be opened/found ";
  AplMsg().AddInfo(mlWarning, 453, text);
  return text;
}

void VisualPanel::ClearView() {
  Caption = "Visualisation ";
  Fields[1].Text = "visual";
  Fields[1].Place.Left = 1;
  Fields[1].Place.Top = 1;
  ImagePath.clear();
  // Counted even when no picture was set before, so a change of the count does not prove a change
  // of the path.
  ++PictureChanges;
  // Runs to the last possible field, not to FieldLimit. Field 1 is left out, as it carries the
  // text "visual".
  for (int i = 2; i <= kVisualFieldCount; ++i) Fields[static_cast<size_t>(i)].Shown = false;
}

void VisualPanel::UpdateView(SpreadsheetSession& xls, int screen_width, int screen_height) {
  if (SheetIndex <= 0) {
    ClearView();
    return;
  }
  Caption = "Visualisation [" + xls.BookName + "]";
  ProjectDocument.clear();
  const int last = xls.LastRow(SheetIndex);
  // From here a return leaves the fields and ColumnA as the previous update left them; the caption
  // and the project document are already reset.
  if (last < 1) return;
  // Columns A to H, each aligned with A, which ends at "EOT".
  std::vector<std::vector<std::string>> columns(9);
  xls.EotEnabled = true;
  if (xls.ReadColumnTexts(SheetIndex, 1, 1, last, columns[1]) < 0) return;
  const int count = static_cast<int>(columns[1].size());
  // The end mark counts in column A alone. With it still on, an "EOT" among the labels or values
  // could cut that column short against A.
  xls.EotEnabled = false;
  // Without GetPosition columns E to H are not needed: the rows "w", "f", "h" and "i" are then
  // skipped and the places stay as they are.
  for (int col = kColumnB; col <= (GetPosition ? 8 : 4) && count > 0; ++col)
    xls.ReadColumnTexts(SheetIndex, col, 1, count, columns[static_cast<size_t>(col)]);
  xls.EotEnabled = true;
  ColumnA = columns[1];

  // Counted anew in each update; the loop after the rows uses the counts to find numbers used
  // twice and fields no longer named.
  for (VisualField& field : Fields) field.UseCount = 0;
  MessageLog& log = AplMsg();
  for (size_t k = 0; k < ColumnA.size(); ++k) {
    const std::string a = Trim(ColumnA[k]);
    if (IsEndMark(a)) break;
    const std::string key = LowerAscii(a);
    const bool keyword = key == "w" || key == "f" || key == "h" || key == "i";
    if (keyword && GetPosition) {
      if (key == "w" && PlaceWindow) {
        Window.Left = CellInt(columns, 5, k);
        Window.Top = CellInt(columns, 6, k);
        if (CellInt(columns, 7, k) > 0) Window.Width = CellInt(columns, 7, k);
        if (CellInt(columns, 8, k) > 0) Window.Height = CellInt(columns, 8, k);
        // Keeps at least 64 pixels in reach: on a screen 1920 wide a left edge of 1856 is kept and
        // 1857 becomes 0.
        if (Window.Left > screen_width - 64 || Window.Left < 0) Window.Left = 0;
        if (Window.Top > screen_height - 32 || Window.Top < 0) Window.Top = 0;
      } else if (key == "f") {
        if (!Cell(columns, 2, k).empty()) FontName = Cell(columns, 2, k);
        if (CellInt(columns, 3, k) > 0) FontSize = CellInt(columns, 3, k);
      } else if (key == "h" || key == "i") {
        const std::string path = xls.ResolveBookPath(Cell(columns, 2, k));
        // A project document that does not exist is passed over in silence, whereas a missing
        // picture is reported and the previous picture stays.
        if (key == "h" && IsRegularFile(path)) {
          ProjectDocument = path;
        } else if (key == "i") {
          if (IsRegularFile(path)) {
            ImagePath = path;
            ++PictureChanges;
            Status = path;
          } else {
            ReportUnreadablePicture(path);
          }
        }
      }
    }
    // Also reached by keyword rows that were not acted on, so they are not tried as field numbers.
    if (keyword) continue;
    const int n = TextToInt(a);
    if (n < 1 || n > kVisualFieldCount) continue;
    EnsureFields(n);
    VisualField& field = Fields[static_cast<size_t>(n)];
    ++field.UseCount;
    // Label "T" and value "300" show as "T 300". When two rows name the same field the later one
    // wins, and error 221 follows below.
    field.Text = Cell(columns, 2, k) + " " + Cell(columns, 3, k);
    field.Hint = Cell(columns, 4, k);
    field.Highlighted = field.Hint.starts_with("[Ctrl]");
    field.Shown = true;
    if (GetPosition) {
      field.Place.Left = CellInt(columns, 5, k);
      field.Place.Top = CellInt(columns, 6, k);
      if (CellInt(columns, 7, k) > 0) field.Place.Width = CellInt(columns, 7, k);
      if (CellInt(columns, 8, k) > 0) field.Place.Height = CellInt(columns, 8, k);
      // Saved as hidden: it stays so rather than showing at x = -1.
      if (field.Place.Left == kHiddenLeft) field.Shown = false;
    }
  }
  for (int n = 1; n <= FieldLimit; ++n) {
    VisualField& field = Fields[static_cast<size_t>(n)];
    if (field.UseCount > 1)
      log.AddMessage(
          mlError, 221,
          "Field:" + std::to_string(n) + " used " + std::to_string(field.UseCount) + " time");
    if (field.UseCount == 0 && field.Exists) field.Shown = false;
  }
  // The window is placed by one update; later ones leave it where it stands until PlaceWindow is
  // set again.
  PlaceWindow = false;
}

bool VisualPanel::EnterValue(SpreadsheetSession& xls, int field, const std::string& text) {
  if (field < 1 || field > kVisualFieldCount || !Fields[static_cast<size_t>(field)].Exists)
    return false;
  const int last = xls.LastRow(SheetIndex);
  if (last < 1) return false;
  std::vector<std::string> column;
  xls.EotEnabled = true;
  if (xls.ReadColumnTexts(SheetIndex, 1, 1, last, column) < 0) return false;
  int row = 0;
  // The first row with the number wins; the test of row ends the search.
  for (size_t i = 0; i < column.size() && row == 0; ++i)
    if (TextToInt(column[i]) == field) row = static_cast<int>(i) + 1;
  if (row == 0) return false;
  // The mark must be exactly a small "x"; a refused entry leaves the cell alone and names the cell
  // to fill in.
  if (xls.ReadCell(SheetIndex, row, kColumnI) != "x") {
    Status = " Data input is not permitted! Enter [I][" + std::to_string(row) +
             "]=\"x\" to enable Data Input";
    return false;
  }
  const size_t equals = text.find('=');
  if (equals == std::string::npos) {
    Status = "Use \" = {value}\" to enable Data Input of {value}";
    return false;
  }
  // Only the first "=" separates: "p=a=b" enters "a=b", and "p=" enters an empty text.
  const std::string value = text.substr(equals + 1);
  if (!xls.WriteCell(SheetIndex, row, kColumnC, value)) return false;
  Status = value + " entered";
  return true;
}

bool VisualPanel::SavePositions(SpreadsheetSession& xls) {
  auto write = [&](int row, const VisualRect& place) {
    const int values[] = {place.Left, place.Top, place.Width, place.Height};
    for (int i = 0; i < 4; ++i)
      if (!xls.WriteCell(SheetIndex, row, kColumnE + i, std::to_string(values[i]))) return false;
    return true;
  };
  // Starts at index 1, which is sheet row 2; row 1 is not written. A failed write ends the work,
  // and the rows before it stay written.
  for (size_t k = 1; k < ColumnA.size(); ++k) {
    const std::string a = Trim(ColumnA[k]);
    if (LowerAscii(a) == kReadOnlyMark) break;
    const int row = static_cast<int>(k) + 1;
    if (LowerAscii(a) == "w") {
      if (!write(row, Window)) return false;
      continue;
    }
    const int n = TextToInt(a);
    if (n < 1 || n > kVisualFieldCount) continue;
    const VisualField& field = Fields[static_cast<size_t>(n)];
    if (!field.Exists) continue;
    if (field.Shown) {
      if (!write(row, field.Place)) return false;
    } else if (!xls.WriteCell(SheetIndex, row, kColumnE, std::to_string(kHiddenLeft))) {
      return false;
    }
  }
  return true;
}

void VisualPanel::MoveField(int field, int dx, int dy) {
  if (field < 1 || field > kVisualFieldCount) return;
  VisualRect& place = Fields[static_cast<size_t>(field)].Place;
  place.Left = StepWithin(place.Left, dx, 0);
  place.Top = StepWithin(place.Top, dy, 0);
}

void VisualPanel::ResizeField(int field, int dw, int dh) {
  if (field < 1 || field > kVisualFieldCount) return;
  VisualRect& place = Fields[static_cast<size_t>(field)].Place;
  place.Width = StepWithin(place.Width, dw, kMinFieldSize);
  place.Height = StepWithin(place.Height, dh, kMinFieldSize);
}

void VisualPanel::ShowFirstFields(bool shown) {
  // Must come before the loop: creating a field resets it, which would undo a Shown set earlier. N
  // = 1 covers fields 1 to 17, enough for the sixteen used here.
  EnsureFields(1);
  for (int i = 1; i <= 16; ++i) Fields[static_cast<size_t>(i)].Shown = shown;
}

}  // namespace kelmor
