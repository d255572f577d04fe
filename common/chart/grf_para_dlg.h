// The "Graphics Format" dialog: a tab per Y axis with From, To, Tile, "Include", "Log",
// a scale factor and "Auto Size", and the group "X" with From, To, Tile, "Log", the time
// unit and "Auto Size". It checks the entries and writes them into the chart's axes, and
// holds the automatic scaling of axes from table data.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>

#include "common/chart/core/chart_assignment.h"
#include "common/chart/core/chart_axes.h"
#include "common/chart/core/nice_range.h"
#include "common/data/string_grid.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kelmor {

class TGrfWnd;

class TGrfParaDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TGrfParaDlg(QWidget* parent = nullptr);
  ~TGrfParaDlg() override;

  QPointer<TGrfWnd> GrfWnd;

  // The controls of one axis; entry 0 is the group "X" (without Include and scale).
  struct AxisControls {
    QWidget* Page = nullptr;  // the tab, or the group "X"
    QLineEdit* EF = nullptr;  // From
    QLineEdit* ET = nullptr;  // To
    QLineEdit* Ed = nullptr;  // Tile
    QLabel* LabelFrom = nullptr;
    QLabel* LabelTo = nullptr;
    QLabel* LabelTile = nullptr;
    QCheckBox* CBsw = nullptr;  // "Include"
    QCheckBox* CBlg = nullptr;  // "Log"
    QCheckBox* CBas = nullptr;  // "Auto Size"
    QComboBox* Cxf = nullptr;   // scale choice
  };
  const AxisControls& Controls(int axis) const { return axes_[axis]; }

  QTabWidget* PageControl = nullptr;
  QGroupBox* GroupX = nullptr;
  QComboBox* CBxTime = nullptr;  // "Sec", "Min", "Hour"
  QPushButton* BtnAccept = nullptr;
  QPushButton* BtnClose = nullptr;
  QPushButton* BtnDefinition = nullptr;  // hidden
  QLabel* StatusText = nullptr;
  QLineEdit* EditRN = nullptr;  // renames the group "X"

  bool Valid = false;          // cleared by any invalid entry
  bool SkipAutoRange = false;  // AutoScaleFromGrid only gathers the extremes
  // The automatic X range is the data's own (a table from T1 to T2 in chosen steps)
  // instead of a rounded one.
  bool XFitsData = false;
  bool AutoSizeLocked = false;
  NiceRangeResult Result;                           // of the last NiceRange
  std::array<AxisExtremes, kAxisCount> Extremes{};  // of the last AutoScaleFromGrid

  // The tab of axis 1..8 (all are built with the dialog); the axis, -1 outside 1..8.
  int CreateAxisTab(int axis);
  bool TabVisible(int axis) const;
  void SetTabVisible(int axis, bool visible);
  bool ScaleVisible(int axis) const;
  void SetScaleVisible(int axis, bool visible);
  bool TimeChoiceVisible() const;
  void SetTimeChoiceVisible(bool visible);
  // 1, 60 or 3600 for "Sec", "Min", "Hour"; 1 while the choice is hidden.
  int TimeFactor() const;

  void PushAxisToDialog(int axis, const TGrfAxis& values);
  // Checks the entries of one axis (messages 233) and stores them; false when invalid.
  bool ReadAxisFromDialog(int axis, TGrfAxis& values);
  void BtnAcceptClick();
  void BtnCloseClick();
  // Enter in an edit of the axis: that axis alone.
  void ReadSingleAxis(int axis);

  // The rounded range of A..B into Result; false when there is nothing to apply.
  bool NiceRange(bool log, double a, double b);
  void AutoRangeAxis(int axis, double max, double min);
  void SetXRange(int flag, double max, double min);
  // X := Min..Max as they are (their logarithms on a logarithmic axis), in tiles of a
  // round step where the range allows; the dialog shows the bounds.
  void FitXToData(double max, double min);
  void AutoScaleFromGrid(const StringGrid& grid);

  // Renaming the group "X".
  void RenameXStart();
  void RenameXEnd(bool accept);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildAxisTab(int axis);
  void BuildGroupX();
  // Message 233: the axis' caption, the field's label and text, and the problem.
  void Report(int axis, QLineEdit* field, QLabel* label, const std::string& problem);
  QString AxisCaption(int axis) const;
  void ShowBounds(int axis);

  std::array<AxisControls, kAxisCount> axes_{};
};

}  // namespace kelmor
