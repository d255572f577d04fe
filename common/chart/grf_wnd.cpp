/*
 * Draws the chart into two images, Picture for the surroundings and Plot for the curves, and
 * copies both to the paint box. Most changes only set Dirty and request a repaint; PaintChart then
 * calls RenderNow, which measures the layout, runs the hooks and the chart's data through PlotPass
 * and draws the picture around it. New points can also go straight onto the existing Plot, with a
 * full redraw only if they need an axis that has no scale yet. The panel beside the chart holds a
 * box per Y axis with the curves' check boxes, whose state is mirrored in Curves[].Visible. Shown
 * must be set by the show or activation event before PaintChart draws more than a background.
 */
#include "common/chart/grf_wnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/chart/core/chart_assignment.h"
#include "common/chart/core/record_chart_link.h"
#include "common/chart/chart_renderer.h"
#include "common/chart/core/chart_time.h"
#include "common/chart/grf_para_dlg.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/ui/status_panel.h"

namespace kelmor {

// The chart's paint box: copies the picture and the plot, and reports the mouse over
// the plot.
class GrfPaintBox : public QWidget {
 public:
  explicit GrfPaintBox(TGrfWnd* owner) : QWidget(owner), owner_(owner) {
    setObjectName(QStringLiteral("FBox"));
    // Without tracking, Qt reports moves only while a button is held, and the position panels
    // would stand still.
    setMouseTracking(true);
    // PaintChart covers the whole box, so Qt need not erase it first, which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(16, 16);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    owner_->PaintChart(painter);
  }
  void resizeEvent(QResizeEvent*) override { owner_->FormResize(); }
  void mouseMoveEvent(QMouseEvent* event) override {
    const ChartLayout& g = owner_->Geometry;
    // Turned into plot coordinates. Outside the plot nothing is reported, so the panels keep the
    // last position.
    const QPoint at = event->position().toPoint() - QPoint(g.Left, g.Top);
    if (at.x() >= 0 && at.y() >= 0 && at.x() < g.PlotWidth && at.y() < g.PlotHeight)
      owner_->ShowMousePosition(at.x(), at.y());
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    owner_->PopupGraphic()->popup(event->globalPos());
  }

 private:
  TGrfWnd* owner_;
};

namespace {

constexpr int kLeastBoxHeight = 32;  // [px] of an axis box

// The image of the size asked for; the one there is kept when it has it, since every
// drawing fills it whole and a new one costs its pages again.
void KeepOrMake(QImage& image, int width, int height) {
  // A default QImage has no valid format, so the first call makes a new one whatever size is asked
  // for.
  if (image.width() != width || image.height() != height ||
      image.format() != QImage::Format_RGB32)
    image = QImage(width, height, QImage::Format_RGB32);
}

// The program's save dialog, which a run without a user answers itself.
PictureChoice AppPictureDialog(QWidget* parent, const FileDialogRequest& request) {
  PictureChoice choice;
  FileDialogRequest asked = request;
  // The dialog writes the filter straight into the result; the request is copied because the
  // caller's is const.
  asked.ChosenFilter = &choice.FilterIndex;
  choice.FileName = AppSaveDialog()(parent, asked);
  return choice;
}

}  // namespace

TGrfWnd::TGrfWnd(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("GrfWnd"));
  setWindowTitle(QStringLiteral("Graphic"));
  PictureFont = font();
  PictureSaveDialog = AppPictureDialog;
  // The dialogs are held as functions, so a caller can put its own in their place. A cancelled
  // font choice returns no value, which differs from choosing the start font again.
  ChooseFont = [](QWidget* parent, const QFont& start) -> std::optional<QFont> {
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, start, parent);
    if (!ok) return std::nullopt;
    return chosen;
  };
  ShowMessages = [] {
    if (AplMsg().OnRaise) AplMsg().OnRaise();
  };

  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  main_splitter_ = new QSplitter(Qt::Horizontal, central);
  // The axis boxes keep room for their check boxes; where the window is too short for all
  // of them, the panel scrolls.
  var_panel_ = new QScrollArea(main_splitter_);
  var_panel_->setObjectName(QStringLiteral("PnlVarbox"));
  var_panel_->setFrameShape(QFrame::NoFrame);
  var_panel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  var_panel_->setWidgetResizable(true);
  // Made without a parent; the scroll area takes it over in setWidget below.
  box_splitter_ = new QSplitter(Qt::Vertical);
  box_splitter_->setChildrenCollapsible(false);
  box_splitter_->installEventFilter(this);
  // Axis 0 is X and has no box, so entry 0 of axis_boxes_ stays unset.
  for (int a = 1; a < kAxisCount; ++a) {
    auto* box = new QGroupBox(QStringLiteral("Y%1").arg(a), box_splitter_);
    box->setObjectName(QStringLiteral("GbxY%1").arg(a));
    box->setMinimumHeight(kLeastBoxHeight);
    box->installEventFilter(this);
    box_splitter_->addWidget(box);
    axis_boxes_[a] = box;
  }
  chart_area_ = new QWidget(main_splitter_);
  auto* chart_layout = new QVBoxLayout(chart_area_);
  chart_layout->setContentsMargins(0, 0, 0, 0);
  chart_layout->setSpacing(0);
  BuildSizePanel();
  chart_layout->addWidget(size_panel_);
  fbox_ = new GrfPaintBox(this);
  // The constructor takes the window as owner and first parent; the layout needs the box inside
  // the chart area.
  fbox_->setParent(chart_area_);
  chart_layout->addWidget(fbox_, 1);
  var_panel_->setWidget(box_splitter_);
  main_splitter_->addWidget(var_panel_);
  main_splitter_->addWidget(chart_area_);
  // Only the chart area grows with the window; the panel keeps its width.
  main_splitter_->setStretchFactor(1, 1);
  main_splitter_->setSizes({120, 600});
  // Emitted when the user drags the handle, not by setSizes.
  connect(main_splitter_, &QSplitter::splitterMoved, this, [this] {
    GbxWidth = var_panel_->width();
    ResizeCheckBoxes();
    FormResize();
  });
  layout->addWidget(main_splitter_);
  setCentralWidget(central);

  BuildCommands();
  // Fills the axis selector and its status panel, so both must have been built by now.
  ArrangeAxisBoxes(1, false);
  ApplyBoxColor();
  resize(760, 560);
}

TGrfWnd::~TGrfWnd() = default;

QWidget* TGrfWnd::FBox() const {
  return fbox_;
}
QWidget* TGrfWnd::PnlVarbox() const {
  return var_panel_;
}

bool TGrfWnd::IsMdiChild() const {
  return qobject_cast<QMdiSubWindow*>(parentWidget()) != nullptr;
}

// ---------------------------------------------------------------- drawing

void TGrfWnd::FormResize() {
  // Sizes set before the first showing need no work: showEvent calls this again once Shown is set.
  if (!Shown) return;
  Dirty = true;
  // The four panels get 2, 3, 2 and 3 tenths of the window: at a width of 760, r is 76 and they
  // become 152, 228, 152 and 228. Below 490 they keep their last widths.
  const int r = width() / 10;
  if (r > 48) {
    const int widths[4] = {2 * r, 3 * r, 2 * r, 3 * r};
    for (int i = 0; i < 4; ++i) SetPanelWidth(panels_[i], widths[i]);
  }
  fbox_->update();
}

void TGrfWnd::RenderNow() {
  // At least one pixel, so the images can be made even for a collapsed box.
  const int w = std::max(1, fbox_->width());
  const int h = std::max(1, fbox_->height());
  // Scales are drawn for the axes that curves were drawn on; a pass that draws on others
  // lays the chart out once more.
  for (int pass = 0; pass < 2; ++pass) {
    Geometry = MeasureChart(*this, drawn_axes_, w, h, PictureFont);
    KeepOrMake(Plot, Geometry.PlotWidth, Geometry.PlotHeight);
    const AxisSet drawn = PlotPass() & IncludedYAxes();
    // With scales laid out for axis 1 and curves drawn on 1 and 3, the first pass differs and the
    // second is measured for both. The limit of two passes ends the loop even if a hook draws on
    // other axes every time.
    if (drawn == drawn_axes_) break;
    drawn_axes_ = drawn;
  }
  // Drawn after the passes, when the geometry is settled.
  KeepOrMake(Picture, w, h);
  PlacedTexts = DrawChartPicture(Picture, *this, Geometry, PictureFont);
  if (Geometry.Empty()) {
    PlacedText hint = DrawEmptyChart(Plot, *this, PictureFont);
    if (!hint.Text.isEmpty())
      PlacedTexts.push_back({hint.Text, hint.Box.translated(Geometry.Left, Geometry.Top)});
  }
  Dirty = false;
  panels_[0]->setText(QString::fromStdString(XTitle()));
}

void TGrfWnd::RedrawForNewAxes(const AxisSet& used) {
  if (canvas_) return;  // the pass that runs lays the chart out after it
  // Counts axes that were drawn on, are included and have no scale. With 1 and 2 used and only 1
  // drawn before, 2 remains and the whole chart is redrawn; a repeat on axis 1 costs nothing more.
  if ((used & IncludedYAxes() & ~drawn_axes_).any()) MnuUpdateClick(true);
}

// Draws in layers: background and grid, OnBeforePlot, one OnPlotColumn call per pixel column,
// OnAfterPlot, then the chart's own data. Returns the axes that were drawn on, for which RenderNow
// needs scales.
AxisSet TGrfWnd::PlotPass() {
  PlotCanvas canvas(Plot, *this);
  canvas.DrawBackground(PlotGridAxis(*this, Geometry.DrawnAxes));
  // Lets DrawSegment and DrawPoint, when called from the hooks, draw on this canvas and add to its
  // UsedAxes.
  canvas_ = &canvas;
  // Clears canvas_ on every way out, early returns and exceptions included; otherwise it would
  // point to a canvas that no longer exists.
  struct Reset {
    PlotCanvas*& canvas;
    ~Reset() { canvas = nullptr; }
  } reset{canvas_};

  if (OnBeforePlot) OnBeforePlot();
  if (OnPlotColumn) {
    const int width = Geometry.PlotWidth;
    if (width < 1) return canvas.UsedAxes;
    const double from = Axes[0].From;
    const double range = Axes[0].To - Axes[0].From;
    for (int i = 0; i < width; ++i) {
      // The left edge of column i: with a width of 400 and an axis from 0 to 10, column 200 gives
      // 5 and the last one 9.975, so To itself is not reached.
      const double x = static_cast<double>(i) / width * range + from;
      // An axis without finite bounds ends the pass here, before OnAfterPlot and the data.
      if (!std::isfinite(x)) return canvas.UsedAxes;
      try {
        OnPlotColumn(&Plot, x);
      } catch (...) {
        // A failing hook ends this pass; the next redraw tries again.
        return canvas.UsedAxes;
      }
    }
  }
  if (OnAfterPlot) OnAfterPlot();
  canvas.PlotData();
  return canvas.UsedAxes;
}

void TGrfWnd::PaintChart(QPainter& painter) {
  // Nothing is drawn while minimized; Dirty makes the first paint after restoring draw the chart
  // anew. A fixed size is drawn even then.
  if (isMinimized() && !fixed_size_) {
    Dirty = true;
    return;
  }
  if (!Shown) {
    painter.fillRect(fbox_->rect(), ChartColor(GrafBG));
    return;
  }
  // The size test also catches a box that was resized without Dirty being set.
  if (Dirty || Picture.size() != fbox_->size()) RenderNow();
  painter.drawImage(0, 0, Picture);
  painter.drawImage(Geometry.Left, Geometry.Top, Plot);
}

// Only marks the chart and schedules a paint, so several calls in a row cost one drawing. Calls by
// the program pass false and are dropped while the window is not shown; showing it marks the chart
// anyway.
void TGrfWnd::MnuUpdateClick(bool with_sender) {
  if (!with_sender && !Shown) return;
  Dirty = true;
  fbox_->update();
}

void TGrfWnd::DrawSegment(int axis, int32_t color, double x_prev, double y_prev, double x, double y,
                          QImage* bitmap) {
  // Null stands for the chart's own plot.
  if (!bitmap) bitmap = &Plot;
  if (bitmap->isNull()) return;
  // Inside a pass the running canvas is used, so the axis counts for the layout. For another
  // bitmap, or outside a pass, a canvas is made for this one segment.
  if (canvas_ && bitmap == &canvas_->Image()) {
    canvas_->PenWidth = PlotPenWidth;
    canvas_->Dash = PlotDash;
    canvas_->Curve = PlotCurve;
    canvas_->Segment(axis, color, x_prev, y_prev, x, y);
    return;
  }
  PlotCanvas canvas(*bitmap, *this);
  canvas.PenWidth = PlotPenWidth;
  canvas.Dash = PlotDash;
  canvas.Segment(axis, color, x_prev, y_prev, x, y);
  // Segments on a foreign bitmap do not concern the scales of this chart.
  if (bitmap == &Plot) RedrawForNewAxes(canvas.UsedAxes);
}

// Sets the pen for the DrawSegment and DrawPoint calls that follow, so call it before them. A
// number out of range leaves the previous pen in use.
void TGrfWnd::UseCurvePen(int curve) {
  if (curve < 1 || curve > kDrawnCurveCount) return;
  const TGrfCurveAttr& attributes = Curves[static_cast<size_t>(curve)];
  PlotPenWidth = attributes.PenWidth;
  PlotMarkSize = attributes.MarkSize;
  PlotDash = attributes.Dash;
  PlotCurve = curve;
}

void TGrfWnd::DrawPoint(int axis, int32_t color, double x, double y) {
  if (Plot.isNull()) return;
  if (canvas_) {
    canvas_->PenWidth = PlotPenWidth;
    canvas_->MarkSize = PlotMarkSize;
    canvas_->Marker(axis, color, x, y);
    return;
  }
  PlotCanvas canvas(Plot, *this);
  canvas.PenWidth = PlotPenWidth;
  canvas.MarkSize = PlotMarkSize;
  canvas.Marker(axis, color, x, y);
  RedrawForNewAxes(canvas.UsedAxes);
}

void TGrfWnd::DrawPointLive(int axis, int32_t color, double x, double y) {
  DrawPoint(axis, color, x, y);
  // DrawPoint changes only the image; this brings it to the screen, limited to the plot. If the
  // point needed a new scale, Dirty is already set and the same paint redraws everything.
  fbox_->update(Geometry.Left, Geometry.Top, Geometry.PlotWidth, Geometry.PlotHeight);
}

void TGrfWnd::DrawSegmentLive(int axis, int32_t color, double x_prev, double y_prev, double x,
                              double y) {
  DrawSegment(axis, color, x_prev, y_prev, x, y);
  fbox_->update(Geometry.Left, Geometry.Top, Geometry.PlotWidth, Geometry.PlotHeight);
}

// A row above 0 draws just the last point onto the plot; any other value redraws the whole chart.
void TGrfWnd::UpdateFromRecords(const StringGrid& records, int row) {
  FeedChartFromRecords(*this, GrfAssign(), records, row);
  if (row > 0)
    DrawLastPoint();
  else
    MnuUpdateClick(false);
}

void TGrfWnd::DrawLastPoint() {
  // With a full redraw pending, or no plot to draw on, the point is left to that redraw, which
  // draws all data.
  if (Count() == 0 || Plot.isNull() || Dirty) {
    MnuUpdateClick(false);
    return;
  }
  const int i = Count() - 1;
  // The first point has no predecessor and is joined to itself, a segment of no length.
  const int prev = i > 0 ? i - 1 : i;
  PlotCanvas canvas(Plot, *this);
  for (int j = 1; j <= kDrawnCurveCount; ++j) {
    const TGrfCurveAttr& curve = Curves[j];
    if (!curve.Visible) continue;
    const int axis = CurveAxis(j);
    canvas.PenWidth = curve.PenWidth;
    canvas.MarkSize = curve.MarkSize;
    // The values are scaled here because the canvas expects them in the axis' units.
    const double m = GrfAxisMultiplier[axis];
    if (curve.Style != 0)
      canvas.Segment(axis, curve.Color, PlotX(prev), Value(prev, j) * m, PlotX(i), Value(i, j) * m);
    else
      canvas.Marker(axis, curve.Color, PlotX(i), Value(i, j) * m);
  }
  fbox_->update(Geometry.Left, Geometry.Top, Geometry.PlotWidth, Geometry.PlotHeight);
  // Asked once after all curves, so several new axes lead to one redraw.
  RedrawForNewAxes(canvas.UsedAxes);
}

void TGrfWnd::UpdateTimeMode() {
  const bool on = TimeMode();
  // The items are unchecked as they are hidden, so following cannot stay on where the user has no
  // way to turn it off.
  for (QAction* item : {MnuFollowTime, PopFollowTime, FollowTimeSeparator}) {
    item->setVisible(on);
    if (!on) item->setChecked(false);
  }
  if (on) Axes[0].Title = TimeTitle(TimeUnit);
  // Requests no paint; the caller does that.
  Dirty = true;
}

// ---------------------------------------------------------------- curves and boxes

QCheckBox* TGrfWnd::CheckBox(int curve) const {
  return curve >= 1 && curve <= kCurveCount ? check_boxes_[curve] : nullptr;
}

QGroupBox* TGrfWnd::AxisBox(int axis) const {
  return axis >= 1 && axis < kAxisCount ? axis_boxes_[axis] : nullptr;
}

// Makes the curve's check box on the first call and reuses it afterwards with a new text and
// color. A curve that belongs to no axis is ignored.
void TGrfWnd::DefineCurve(int curve, const std::string& name) {
  const int b = CurveAxis(curve);
  if (b == 0) return;
  // A reference to the array entry, so the new box is stored by the assignment below.
  QCheckBox*& box = check_boxes_[curve];
  if (!box) {
    QGroupBox* parent = axis_boxes_[b];
    box = new QCheckBox(parent);
    box->setObjectName(QStringLiteral("CheckCurve%1").arg(curve));
    // The curve's place within its box, from 1: the first check box is at y = 18, the second at
    // 34, the third at 50.
    const int k = curve - kCurvesPerAxis * (b - 1);
    box->setGeometry(4, 16 * (k - 1) + 18, std::max(16, parent->width() - 18), 16);
    box->setChecked(Curves[curve].Visible);
    box->installEventFilter(this);
    // clicked comes from the user only; setChecked does not emit it, so the program can set the
    // box without a redraw.
    connect(box, &QCheckBox::clicked, this, [this, curve](bool checked) {
      if (Updating) return;
      Curves[curve].Visible = checked;
      MnuUpdateClick(true);
    });
  }
  box->setText(name.empty() ? QStringLiteral("y%1").arg(curve) : QString::fromStdString(name));
  ShowCurveColor(curve);
  box->show();
  // The box decides, not the curve. One hidden by HideCurve was unchecked there and comes back
  // unchecked, so its curve stays invisible until the user checks it.
  Curves[curve].Visible = box->isChecked();
  FitAxisBox(b);
}

// Sets the least height at which all check boxes in use fit. With three of them the lowest ends at
// pixel 65, which gives 69; an empty box keeps kLeastBoxHeight.
void TGrfWnd::FitAxisBox(int axis) {
  int lowest = kLeastBoxHeight;
  for (int k = 1; k <= kCurvesPerAxis; ++k) {
    const QCheckBox* box = check_boxes_[kCurvesPerAxis * (axis - 1) + k];
    // isHidden() is true only for boxes hidden themselves. isVisible() would also be false for all
    // of them until the window is shown.
    if (box && !box->isHidden()) lowest = std::max(lowest, box->geometry().bottom() + 4);
  }
  axis_boxes_[axis]->setMinimumHeight(lowest);
}

void TGrfWnd::HideCurve(int curve) {
  Updating = true;
  auto hide = [this](int n) {
    Curves[n].Visible = false;
    if (QCheckBox* box = check_boxes_[n]) {
      box->setChecked(false);
      box->hide();
    }
  };
  // -1 deletes the check boxes, so DefineCurve makes new ones; 0 hides them all but keeps them;
  // any other number hides that one curve and is ignored when out of range.
  if (curve == -1) {
    for (int n = 1; n <= kCurveCount; ++n) {
      delete check_boxes_[n];
      check_boxes_[n] = nullptr;
      Curves[n].Visible = false;
    }
  } else if (curve == 0) {
    for (int n = 1; n <= kCurveCount; ++n) hide(n);
  } else if (curve >= 1 && curve <= kCurveCount) {
    hide(curve);
  }
  for (int a = 1; a < kAxisCount; ++a) FitAxisBox(a);
  Updating = false;
}

void TGrfWnd::SyncCurveCheck(int curve) {
  if (curve < 1 || curve > kCurveCount) return;
  QCheckBox* box = check_boxes_[curve];
  // A curve without a check box, or with a hidden one, counts as invisible, and the box is then
  // unchecked to match.
  Curves[curve].Visible = box && !box->isHidden() && box->isChecked();
  if (box) box->setChecked(Curves[curve].Visible);
}

void TGrfWnd::ReadCurveChecks() {
  // Takes the check marks as they are, without asking whether a box is hidden as SyncCurveCheck
  // does; HideCurve unchecks what it hides.
  for (int n = 1; n <= kCurveCount; ++n)
    Curves[n].Visible = check_boxes_[n] && check_boxes_[n]->isChecked();
}

// Bit a - 1 of the mask stands for axis a, so 5 shows axes 1 and 3. Rebuilds the selector together
// with GrfItemAxis and shares the panel's height among the boxes shown.
void TGrfWnd::ArrangeAxisBoxes(int mask, bool sync_tabs) {
  // Blocked while the list is empty or new, so no change is reported before GrfItemAxis matches
  // it. The entries added later leave the current one at "[all]".
  CBVarID->blockSignals(true);
  CBVarID->clear();
  CBVarID->addItem(QStringLiteral("[all]"));
  CBVarID->blockSignals(false);
  // Runs parallel to the selector's entries; 0 belongs to "[all]".
  GrfItemAxis = {0};
  const int panel_height = std::max(var_panel_->viewport()->height(), 64);
  QList<int> sizes;
  // An empty mask is treated like 1: the first box alone with the full height. The format dialog's
  // tabs are left as they are on this path.
  if (mask <= 1) {
    for (int a = 1; a < kAxisCount; ++a) {
      axis_boxes_[a]->setVisible(a == 1);
      sizes << (a == 1 ? panel_height : 0);
    }
    CBVarID->addItem(axis_boxes_[1]->title());
    GrfItemAxis.push_back(1);
    box_splitter_->setSizes(sizes);
    RefreshSelectorStatus();
    return;
  }
  std::vector<int> shown;
  for (int a = 1; a < kAxisCount; ++a) {
    const bool on = (mask >> (a - 1)) & 1;
    axis_boxes_[a]->setVisible(on);
    if (sync_tabs && GrfParaDlg) GrfParaDlg->SetTabVisible(a, on);
    if (!on) continue;
    shown.push_back(a);
    CBVarID->addItem(axis_boxes_[a]->title());
    GrfItemAxis.push_back(a);
  }
  ApplyBoxColor();
  const int last = static_cast<int>(shown.size());
  // Leaves 5 pixels per box for the handles: 400 pixels and three boxes give 385 / 3 = 128 each.
  const int height = last > 0 ? std::max(32, (panel_height - 5 * last) / last) : 32;
  int used = 0;
  for (int a = 1; a < kAxisCount; ++a) {
    const bool on = std::find(shown.begin(), shown.end(), a) != shown.end();
    if (!on) {
      // The splitter takes its sizes by position, so hidden boxes need an entry too.
      sizes << 0;
    } else if (a != shown.back()) {
      sizes << height;
      used += height;
    } else {
      // The last box takes what is left, in the example above 400 - 256 = 144.
      sizes << std::max(32, panel_height - used);
    }
  }
  box_splitter_->setSizes(sizes);
  RefreshSelectorStatus();
}

void TGrfWnd::ResizeCheckBoxes() {
  for (int n = 1; n <= kCurveCount; ++n) {
    QCheckBox* box = check_boxes_[n];
    if (!box) continue;
    const int width = axis_boxes_[CurveAxis(n)]->width();
    // Boxes this narrow are not laid out yet or squeezed; the check boxes then keep their width.
    if (width > 32) box->resize(width - 8, box->height());
  }
}

// ---------------------------------------------------------------- selector, zoom, mouse

int TGrfWnd::SelectedAxis() const {
  const int index = CBVarID->currentIndex();
  if (index < 0) return 0;
  if (index < static_cast<int>(GrfItemAxis.size())) return GrfItemAxis[index];
  // An entry that GrfItemAxis does not cover is taken as the axis number itself. 0 means all axes
  // or none chosen.
  return index < kAxisCount ? index : 0;
}

void TGrfWnd::SetSelectorItems(const QStringList& items) {
  std::vector<std::pair<QString, int>> numbered;
  // The position serves as the axis number; entries past the last axis get 0.
  for (int i = 0; i < items.size(); ++i) numbered.emplace_back(items[i], i < kAxisCount ? i : 0);
  SetSelectorItems(numbered);
}

void TGrfWnd::SetSelectorItems(const std::vector<std::pair<QString, int>>& items) {
  CBVarID->blockSignals(true);
  CBVarID->clear();
  GrfItemAxis.clear();
  for (const auto& [text, axis] : items) {
    CBVarID->addItem(text);
    // An axis out of range becomes 0, so SelectedAxis can be used as an index without a further
    // check.
    GrfItemAxis.push_back(axis >= 0 && axis < kAxisCount ? axis : 0);
  }
  CBVarID->setCurrentIndex(items.empty() ? -1 : 0);
  CBVarID->blockSignals(false);
}

void TGrfWnd::YAxisCommandClick(YAxisCommand command) {
  const int selected = SelectedAxis();
  for (int a = 1; a < kAxisCount; ++a)
    if (selected == 0 ? Axes[a].Include : a == selected) ApplyYAxisCommand(Axes[a], command);
  RecomputeRanges();
  MnuUpdateClick(true);
}

void TGrfWnd::XAxisCommandClick(XAxisCommand command) {
  ApplyXAxisCommand(Axes[0], command);
  // Before the redraw, since the commands change the axis bounds that the ranges are derived from.
  RecomputeRanges();
  MnuUpdateClick(true);
}

void TGrfWnd::ShowMousePosition(int x, int y) {
  if (!statusBar()->isVisibleTo(this) || Geometry.PlotWidth < 1 || Geometry.PlotHeight < 1) return;
  // With a plot 400 wide and an axis from 0 with a range of 10, x = 100 gives 2.5.
  double xv = static_cast<double>(x) / Geometry.PlotWidth * Ranges[0] + Axes[0].From;
  // Bounds of a logarithmic axis are logarithms, so the value is turned back for display; from 746
  // on it is shown as it is.
  if (Axes[0].Log && xv < 746) xv = std::exp(xv);
  std::string text;
  // x counts seconds from StartTime here. With a TimeUnit of 3600, 7200 is shown as 2, followed by
  // the date and time it stands for.
  if (TimeMode()) {
    text = FloatToText8(xv / TimeUnit) + " | " +
           DateTimeText(DateTimeOfSerial(xv * OneSecond + StartTime));
  } else {
    text = FloatToText8(xv);
  }
  panels_[1]->setText(QString::fromStdString(text));
  const int a = SelectedAxis();
  // Without a single axis selected there is no scale to read y from.
  if (a < 1 || a >= kAxisCount) {
    panels_[3]->setText(QStringLiteral("0"));
    return;
  }
  double yv =
      Axes[a].From + static_cast<double>(Geometry.PlotHeight - y) / Geometry.PlotHeight * Ranges[a];
  if (Axes[a].Log && yv < 746) yv = std::exp(yv);
  panels_[3]->setText(QString::fromStdString(FloatToText8(yv)));
}

void TGrfWnd::AxisSelectorChange(int) {
  RefreshSelectorStatus();
}

void TGrfWnd::RefreshSelectorStatus() {
  const int a = SelectedAxis();
  if (a < 1 || a >= kAxisCount) {
    panels_[2]->clear();
    return;
  }
  QString text = CBVarID->currentText();
  // An exponent of 0 means no scale factor, so the title stands alone.
  if (GrfAxisExponent[a] != 0)
    text += " " + QString::fromLatin1(ScaleChoiceText(ScaleItemOfExponent(GrfAxisExponent[a])));
  panels_[2]->setText(text);
}

// ---------------------------------------------------------------- events

void TGrfWnd::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Comes first, because it may change the panel's width and with it the room for the chart.
  KeepRoomForNames();
  FormResize();
}

void TGrfWnd::KeepRoomForNames() {
  int needed = box_splitter_->minimumSizeHint().width();
  for (const QCheckBox* box : check_boxes_)
    if (box && !box->isHidden()) needed = std::max(needed, box->x() + box->sizeHint().width() + 4);
  // Room for the scroll bar is always included, so the names are not cut off when it appears.
  needed += var_panel_->verticalScrollBar()->sizeHint().width();
  // Long names get at most half the window: 300 pixels needed in a window of 500 are cut to 250,
  // so the chart keeps the rest.
  var_panel_->setMinimumWidth(std::min(needed, width() / 2));
}

void TGrfWnd::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Covers a window that becomes active while Shown is still off, so that it gets drawn then.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !Shown) {
    Shown = true;
    MnuUpdateClick(true);
  }
}

void TGrfWnd::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!Shown) {
    // Set before FormResize, which does nothing without it.
    Shown = true;
    FormResize();
  }
}

void TGrfWnd::closeEvent(QCloseEvent* event) {
  // Until the window is shown or activated again, resizing and updates without a sender do no
  // work.
  Shown = false;
  QMainWindow::closeEvent(event);
}

// Watches the axis boxes, their splitter and the curves' check boxes: keeps widths right, opens
// the curve menu and changes mark sizes by key.
bool TGrfWnd::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // A scroll bar beside the axis boxes narrows them.
  if (event->type() == QEvent::Resize && qobject_cast<QGroupBox*>(watched)) ResizeCheckBoxes();
  // A box's title or a curve's name changed.
  if (event->type() == QEvent::LayoutRequest &&
      (watched == box_splitter_ || qobject_cast<QGroupBox*>(watched)))
    KeepRoomForNames();
  if (event->type() == QEvent::ContextMenu && widget) {
    PopupCurveMenu(widget, static_cast<QContextMenuEvent*>(event)->globalPos());
    // Consumed, so the event does not travel on to the parent box and open a second menu.
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    // Plus and minus on the keypad are left to the normal handling.
    if ((key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus) && !keypad) {
      for (int n = 1; n <= kCurveCount; ++n) {
        if (check_boxes_[n] != watched) continue;
        int size = Curves[n].MarkSize + (key->key() == Qt::Key_Plus ? 1 : -1);
        // The size ends between 1 and 8: plus at 8 gives 9 and returns to 8, minus at 1 gives 0
        // and becomes 2.
        if (size <= 0) size = 2;
        if (size > 8) size = 8;
        Curves[n].MarkSize = size;
        MnuUpdateClick(true);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace kelmor
