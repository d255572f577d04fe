// The chart window "Graphic": up to eighty visible curves against one X axis and up to
// eight Y axes. Curves come from the points the programs store (AddValue) and from the
// plot hooks, through which a program draws its own curves pixel column by pixel column.
// The chart is drawn into two images (the picture with scales and labels, the plot with
// grid and curves) that the screen only copies while nothing changed.
//
// The chart model (axes, curves, colours, time mode, point store) is the base
// TGrfChart, so GrfWnd->Axes, GrfWnd->AddValue and the others read as in the programs.
#pragma once

#include <QFont>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/chart/chart_renderer.h"
#include "common/chart/core/chart_axes.h"
#include "common/chart/core/chart_model.h"
#include "common/chart/core/graphic_section.h"
#include "common/data/string_grid.h"
#include "common/ui/app_file_dialogs.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSplitter;
class QToolBar;

namespace kelmor {

class GrfPaintBox;
class TGrfParaDlg;
class TGrfVarDlg;

// The save dialog of pictures, which must also tell the filter chosen (0 JPEG, 1 bitmap).
struct PictureChoice {
  QString FileName;  // empty: cancelled
  int FilterIndex = 0;
};
using PictureDialogFunction =
    std::function<PictureChoice(QWidget* parent, const FileDialogRequest& request)>;

class TGrfWnd : public QMainWindow, public TGrfChart {
  Q_OBJECT

 public:
  explicit TGrfWnd(QWidget* parent = nullptr);
  ~TGrfWnd() override;

  // Set by ChartWindows: the format and the variables dialog.
  QPointer<TGrfParaDlg> GrfParaDlg;
  QPointer<TGrfVarDlg> GrfVarDlg;

  // The two images and where the plot lies in the picture.
  QImage Picture;
  QImage Plot;
  ChartLayout Geometry;
  // The texts of the last drawing, in the picture's pixels (the plot's hint moved there).
  std::vector<PlacedText> PlacedTexts;
  QFont PictureFont;  // its colour is GrafFntCol

  bool Shown = false;     // activated and not closed; nothing is drawn while false
  bool Dirty = true;      // the images must be redrawn
  bool Updating = false;  // clicks on curve check boxes are ignored

  // Hooks of the programs that draw curves themselves. OnPlotColumn gets the plot image
  // and X in axis units (the logarithm on a logarithmic X axis) for every pixel column.
  std::function<void()> OnBeforePlot;
  std::function<void(QImage* bitmap, double x)> OnPlotColumn;
  std::function<void()> OnAfterPlot;
  // Automatic scaling of the program: called by the auto-size button and by Accept of the
  // format dialog.
  std::function<void(bool auto_size)> OnAutoSizeChanged;

  // Pen width and marker size [px] of the next DrawSegment and DrawPoint (the plot's pen),
  // the dash of the next segment, and the curve whose dash pattern it continues (0: none).
  int PlotPenWidth = 1;
  int PlotMarkSize = 3;
  int PlotDash = cdSolid;
  int PlotCurve = 0;
  // The plot's pen := the pen width, marker size and dash of Curve (1..80).
  void UseCurvePen(int curve);

  // --- data, drawing and layout
  // Draws the newest point of every visible curve on the plot and on the screen.
  void DrawLastPoint();
  // The points from a record table through the assignment tables: Row > 0 adds the
  // newest record and draws it, otherwise every record anew and the chart redrawn.
  void UpdateFromRecords(const StringGrid& records, int row);
  // A line between two points in axis units (not logarithms) on Bitmap (the plot when
  // null); used by the plot hooks.
  void DrawSegment(int axis, int32_t color, double x_prev, double y_prev, double x, double y,
                   QImage* bitmap = nullptr);
  void DrawPoint(int axis, int32_t color, double x, double y);
  void DrawPointLive(int axis, int32_t color, double x, double y);
  void DrawSegmentLive(int axis, int32_t color, double x_prev, double y_prev, double x, double y);
  // With a sender, or when Shown: Dirty and repaint.
  void MnuUpdateClick(bool with_sender = true);
  // Layout, picture and plot drawn now (what painting does when Dirty).
  void RenderNow();
  void FormResize();
  void UpdateTimeMode();

  // --- curves and axis boxes
  // Creates the curve's check box when needed, shows it and captions it Name ("y" + the
  // number when empty). Curves 81..90 get no box.
  void DefineCurve(int curve, const std::string& name);
  // 1..90 hides one curve, 0 all, -1 frees all check boxes.
  void HideCurve(int curve);
  void SyncCurveCheck(int curve);
  // Shows and stacks the axis boxes of the mask (bit k-1 for Yk); with SyncTabs the
  // format dialog's tabs follow.
  void ArrangeAxisBoxes(int mask, bool sync_tabs);
  QCheckBox* CheckBox(int curve) const;
  QGroupBox* AxisBox(int axis) const;  // GbxY1..GbxY8
  // Visible := the state of the check box, false without one.
  void ReadCurveChecks();

  // --- axis selector and tool buttons
  // The axis of the selector's item: 0 for "[all]".
  int SelectedAxis() const;
  // Items of the selector; item i stands for axis i.
  void SetSelectorItems(const QStringList& items);
  // Items of the selector with the axis each stands for (0: "[all]").
  void SetSelectorItems(const std::vector<std::pair<QString, int>>& items);
  void YAxisCommandClick(YAxisCommand command);
  void XAxisCommandClick(XAxisCommand command);
  // The mouse over the plot at (X, Y) [px from the plot's top left]: status panels 1 and 3.
  void ShowMousePosition(int x, int y);

  // --- commands, settings, pictures
  void InitGraphic();
  void LoadGraphicSettings();
  void MnuSaveNowClick(bool with_sender);
  void BtnGraFitClick(bool with_sender);
  void FormatAxisClick(bool with_sender);
  // "Accept" of the format dialog.
  void GrfParaDlgData();
  void MnuSaveClick();
  void MnuCopyClick();
  void ApplyBoxColor();
  void ApplyFontColor();
  // Every axis' scale choice back to "x 1" and hidden.
  void ResetAxisScales();
  // The client area as saved and copied, the chart drawn fresh.
  QImage WindowImage();
  // The settings of the section besides the chart model, and what the section covers now.
  GraphicViewSettings ViewSettings() const;
  GraphicSectionScope SectionScope() const;

  enum class ChartColorItem { Inside, Outside, Frame, Scale, Text };
  void ColorClick(ChartColorItem item);
  void StyleClick(int style);  // 0 points, 1 lines
  void PenClick(int width);    // 1 thin, 2 bold
  void FontSizeClick(int points);
  void FontSelectClick();
  // The layout switches: 0 tool bar, 1 variable box, 2 status bar, 3 menu.
  void LayoutSwitchClick(int which, bool on);
  void AxisSelectorChange(int index);
  // The curve pop-up on the check box of Curve, or on axis box Axis (Curve 0).
  void SelectAllClick(int axis, bool select);
  void CurveColorClick(int curve);
  // The curve's check box written in the curve's colour beside a sample of its line: the
  // chart's legend.
  void ShowCurveColor(int curve);
  void CurveStyleClick(int curve, int style);
  void CurvePenClick(int curve, int axis, int width);
  bool IsMdiChild() const;

  // The size panel "Grafik Size": the chart in a fixed size (200..1000 [px] each way), or
  // filling the window again.
  void ShowSizePanel();
  void SizeSetClick();
  void SizeWidthStep(int direction);   // +1 adds, -1 removes 100 px
  void SizeHeightStep(int direction);  // +1 adds, -1 removes 100 px
  void SizeAutoClick();

  // [px] the variable panel's width as read or as the user dragged it (0: never set); the
  // panel may show wider for long curve names, or not be shown at all.
  int GbxWidth = 0;

  std::string SettingsFileName;  // reader: "Graphic.ini" when empty
  std::string SettingsSection = "Graphic";

  QLabel* StatusPanel(int index) const { return panels_[index]; }  // 0..3
  QComboBox* CBVarID = nullptr;
  std::vector<int> GrfItemAxis;  // axis of each selector item
  QToolBar* ToolBar1 = nullptr;
  QAction* BtnGraFit = nullptr;  // checkable, "Autosize Graphics Coordinates"
  QAction* MnuVarDef = nullptr;  // "Variable Definition", hidden until a program binds it
  QAction* PopVarDef = nullptr;  // pop-up "Variable", likewise
  QAction* MnuGrfSrc = nullptr;  // "Source", hidden
  QAction* MnuFollowTime = nullptr;
  QAction* PopFollowTime = nullptr;
  QAction* FollowTimeSeparator = nullptr;
  QAction* MnuSaveNow = nullptr;
  QAction* MnuSaveByExit = nullptr;
  QAction* MnuStyle = nullptr;  // the main "Style" submenu
  QAction* PopStyle = nullptr;  // the curve pop-up's "Style"
  QAction* MnuUpdate = nullptr;
  QAction* BtnUpdate = nullptr;
  QMenu* PopupCurve() const { return curve_popup_; }
  QMenu* PopupGraphic() const { return graphic_popup_; }
  QWidget* SizePanel() const { return size_panel_; }
  QLineEdit* EditSizeWidth = nullptr;
  QLineEdit* EditSizeHeight = nullptr;
  QWidget* PnlVarbox() const;
  QWidget* FBox() const;

  // Dialogs that tests replace: the picture's save dialog, the font chooser, and what
  // "Messages" and "About" show.
  PictureDialogFunction PictureSaveDialog;
  std::function<std::optional<QFont>(QWidget* parent, const QFont& start)> ChooseFont;
  std::function<void()> ShowMessages;
  std::function<void()> ShowAbout;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class GrfPaintBox;

  // Menus, tool bar, pop-ups, status bar and size panel (grf_wnd_menus.cpp).
  void BuildCommands();
  void BuildToolBar();
  void BuildMenus();
  void BuildPopups();
  void BuildStatusBar();
  void BuildSizePanel();
  void PopupCurveMenu(QWidget* source, const QPoint& global);
  void ApplyLayoutSwitches();
  void SyncStyleChecks();
  void SyncPenChecks();
  void ResizeCheckBoxes();
  // The curve list keeps room for its axes' titles and curves' names, up to half the
  // window.
  void KeepRoomForNames();
  // The least height of an axis box: room for its shown check boxes.
  void FitAxisBox(int axis);
  void ApplyChartSize(int width, int height);

  // Painting of the paint box: the images, drawn first when Dirty.
  void PaintChart(QPainter& painter);
  // The plot drawn: grid, hooks, stored points; returns the axes drawn on.
  AxisSet PlotPass();
  // A curve drawn live on an axis without a scale: the chart is laid out anew.
  void RedrawForNewAxes(const AxisSet& used);
  void RefreshSelectorStatus();

  QSplitter* main_splitter_ = nullptr;
  QScrollArea* var_panel_ = nullptr;  // holds box_splitter_
  QSplitter* box_splitter_ = nullptr;
  std::array<QGroupBox*, kAxisCount> axis_boxes_{};
  std::array<QCheckBox*, kCurveCount + 1> check_boxes_{};
  GrfPaintBox* fbox_ = nullptr;
  QWidget* chart_area_ = nullptr;
  QWidget* size_panel_ = nullptr;
  QLabel* panels_[4] = {};
  QMenu* curve_popup_ = nullptr;
  QMenu* graphic_popup_ = nullptr;
  QAction* curve_variable_ = nullptr;
  QAction* curve_color_ = nullptr;
  QAction* style_items_[2] = {};             // main "Point", "Line"
  QAction* pop_style_items_[2] = {};         // pop-up "Point", "Line"
  QAction* pen_items_[2] = {};               // main "Thin", "Bold"
  std::array<QAction*, 4> menu_switches_{};  // "Tool Bar", "Variable Box", "Statusbar", -
  std::array<QAction*, 4>
      popup_switches_{};  // "ToolBar", "Variable Box", "Status Bar", "Show Menu"
  int popup_curve_ = 0;   // the check box or axis box the curve pop-up was opened on
  int popup_axis_ = 0;
  bool fixed_size_ = false;
  PlotCanvas* canvas_ = nullptr;  // the plot's painter while a plot pass runs
  AxisSet drawn_axes_;            // the Y axes with a scale: curves were drawn on them
};

}  // namespace kelmor
