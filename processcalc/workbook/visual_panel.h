// The state behind the "Visualisation" window: a background picture and up to 96
// numbered fields placed on it, each showing a label and a cell value of the visual
// sheet of the process workbook. The sheet's column A decides each row: "W" the window's
// place, "F" the font, "H" a project document, "I" the background picture, a number 1 to
// 96 a field (B label, C value, D hint, E..H place and size, I "x" for input), "EOT" the
// end of the rows read, "ro" the end of the rows "Save Positions" writes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/sheet/spreadsheet_session.h"

namespace kelmor {

constexpr int kVisualFieldCount = 96;

struct VisualRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct VisualField {
  bool Exists = false;
  bool Shown = false;
  std::string Text;
  std::string Hint;
  bool Highlighted = false;  // the hint begins with "[Ctrl]": a set point
  VisualRect Place;
  int UseCount = 0;  // rows of the last update that named it
};

class VisualPanel {
 public:
  // Field 1 exists ("1" at 8,8, 57 x 21); fields 2 to 18 are created hidden.
  VisualPanel();

  // Fields N to N + 16 (at most 96) created where missing; false above 96. The limit of
  // the fields checked by an update only grows.
  bool EnsureFields(int n);
  // The visual sheet of the current workbook by name; its index, 0 for none.
  int SetVisualSheet(SpreadsheetSession& xls, const std::string& name);
  void ClearView();
  // Reads the visual sheet and rebuilds the fields; ScreenWidth and ScreenHeight bound
  // the window's place from a "W" row.
  void UpdateView(SpreadsheetSession& xls, int screen_width, int screen_height);
  // Ctrl+Enter in a field: the text after its first "=" into column C of the field's
  // row, when column I of that row reads "x". The status text says what happened.
  bool EnterValue(SpreadsheetSession& xls, int field, const std::string& text);
  // E..H of the window's row and of every field's row, "-1" in E for a hidden field.
  bool SavePositions(SpreadsheetSession& xls);

  // Information 453 on a background file that cannot be read; its text.
  static std::string ReportUnreadablePicture(const std::string& path);

  // Keys on a field: Ctrl moves (never below 0), Alt sizes (never below 4).
  void MoveField(int field, int dx, int dy);
  void ResizeField(int field, int dw, int dh);
  // "Show All", "Delete All": fields 1 to 16.
  void ShowFirstFields(bool shown);

  std::array<VisualField, kVisualFieldCount + 1> Fields;  // 1 to 96
  int FieldLimit = 0;
  int SheetIndex = 0;
  std::string SheetName;
  std::string Caption = "Visualisation";
  std::string ImagePath;        // the background of the last update, "" none
  int PictureChanges = 0;       // counts the backgrounds set by updates and clears
  std::string ProjectDocument;  // "" none
  std::string FontName;
  int FontSize = 0;
  bool GetPosition = true;
  bool PlaceWindow = true;  // the next update may place the window from a "W" row
  VisualRect Window{759, 78, 714, 437};
  std::vector<std::string> ColumnA;  // of the last update
  std::string Status;                // status panel 3
};

}  // namespace kelmor
