/*
 * Runs the modeless dialog that shows and changes the ranges of a chart's axes, with a tab for
 * each Y axis and a group box for X, which uses slot 0 of the same control array. Values go from
 * an axis into the text fields and come back through a checked read; a logarithmic axis stores
 * natural logarithms but shows plain numbers. Return in a field applies that one axis, while
 * Accept leaves the reading to the chart window. A second path fits the axes to the extremes of a
 * data grid. Valid is shared by the reads: problems only clear it, so it must be set before a read
 * begins.
 */
#include "common/chart/grf_para_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "common/chart/core/chart_time.h"
#include "common/chart/grf_wnd.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

QString Text(const std::string& s) {
  return QString::fromStdString(s);
}
std::string Std(const QString& s) {
  return s.toStdString();
}

}  // namespace

TGrfParaDlg::TGrfParaDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GrfParaDlg"));
  setWindowTitle(QStringLiteral("Graphics Format"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  layout->addWidget(PageControl);
  // All pages are created up front and later only shown or hidden, so each axis has its controls
  // even while its tab is hidden.
  for (int a = 1; a < kAxisCount; ++a) BuildAxisTab(a);
  // Tabs of axes without curves stay hidden until curves are assigned to them.
  for (int a = 2; a < kAxisCount; ++a) SetTabVisible(a, false);
  BuildGroupX();
  layout->addWidget(GroupX);

  auto* buttons = new QHBoxLayout();
  BtnAccept = new QPushButton(QStringLiteral("Accept"), this);
  BtnClose = new QPushButton(QStringLiteral("Close"), this);
  BtnDefinition = new QPushButton(QStringLiteral("Definition"), this);
  BtnDefinition->hide();
  // Push buttons in a QDialog are auto-default, so a Return that a child widget leaves unused
  // could otherwise click one of them.
  BtnAccept->setAutoDefault(false);
  BtnClose->setAutoDefault(false);
  buttons->addWidget(BtnDefinition);
  buttons->addStretch(1);
  buttons->addWidget(BtnAccept);
  buttons->addWidget(BtnClose);
  layout->addLayout(buttons);
  StatusText = new QLabel(this);
  StatusText->setObjectName(QStringLiteral("StatusBar"));
  layout->addWidget(StatusText);
  connect(BtnAccept, &QPushButton::clicked, this, &TGrfParaDlg::BtnAcceptClick);
  connect(BtnClose, &QPushButton::clicked, this, &TGrfParaDlg::BtnCloseClick);
}

TGrfParaDlg::~TGrfParaDlg() = default;

void TGrfParaDlg::BuildAxisTab(int axis) {
  AxisControls& c = axes_[axis];
  c.Page = new QWidget(PageControl);
  c.Page->setObjectName(QStringLiteral("TabY%1").arg(axis));
  auto* grid = new QGridLayout(c.Page);
  c.LabelFrom = new QLabel(QStringLiteral("From"), c.Page);
  c.LabelTo = new QLabel(QStringLiteral("To"), c.Page);
  c.LabelTile = new QLabel(QStringLiteral("Tile"), c.Page);
  c.EF = new QLineEdit(QStringLiteral("0"), c.Page);
  c.ET = new QLineEdit(QStringLiteral("100"), c.Page);
  c.Ed = new QLineEdit(QStringLiteral("10"), c.Page);
  c.EF->setObjectName(QStringLiteral("EF%1").arg(axis));
  c.ET->setObjectName(QStringLiteral("ET%1").arg(axis));
  c.Ed->setObjectName(QStringLiteral("Ed%1").arg(axis));
  c.CBsw = new QCheckBox(QStringLiteral("Include"), c.Page);
  c.CBsw->setChecked(true);
  c.CBlg = new QCheckBox(QStringLiteral("Log"), c.Page);
  c.CBas = new QCheckBox(QStringLiteral("Auto Size"), c.Page);
  c.Cxf = new QComboBox(c.Page);
  for (int i = 0; i < kScaleItemCount; ++i) c.Cxf->addItem(QString::fromLatin1(ScaleChoiceText(i)));
  c.Cxf->setCurrentIndex(kUnitScaleItem);
  grid->addWidget(c.LabelFrom, 0, 0);
  grid->addWidget(c.EF, 0, 1);
  grid->addWidget(c.CBsw, 0, 2);
  grid->addWidget(c.LabelTo, 1, 0);
  grid->addWidget(c.ET, 1, 1);
  grid->addWidget(c.CBlg, 1, 2);
  grid->addWidget(c.LabelTile, 2, 0);
  grid->addWidget(c.Ed, 2, 1);
  grid->addWidget(c.CBas, 2, 2);
  grid->addWidget(c.Cxf, 3, 1, 1, 2);
  // While this box is hidden AutoRangeAxis leaves the axis alone, whatever its check state.
  c.CBas->hide();
  for (QLineEdit* edit : {c.EF, c.ET, c.Ed}) {
    // The event filter reads this property to learn which axis a field belongs to; without it,
    // Return in the field would not apply the axis.
    edit->setProperty("axis", axis);
    edit->installEventFilter(this);
  }
  PageControl->addTab(c.Page, QStringLiteral("Y%1").arg(axis));
}

// Fills slot 0 for X. It creates no Include box and no scale list there, so code that uses CBsw or
// Cxf must first make sure that the axis is above 0.
void TGrfParaDlg::BuildGroupX() {
  AxisControls& c = axes_[0];
  GroupX = new QGroupBox(QStringLiteral("X"), this);
  GroupX->setObjectName(QStringLiteral("GroupX"));
  GroupX->installEventFilter(this);
  // Without tracking, mouse moves arrive only while a button is held, and the rename hint would
  // not appear on hovering.
  GroupX->setMouseTracking(true);
  c.Page = GroupX;
  auto* grid = new QGridLayout(GroupX);
  c.LabelFrom = new QLabel(QStringLiteral("From"), GroupX);
  c.LabelTo = new QLabel(QStringLiteral("To"), GroupX);
  c.LabelTile = new QLabel(QStringLiteral("Tile"), GroupX);
  c.EF = new QLineEdit(GroupX);
  c.ET = new QLineEdit(GroupX);
  c.Ed = new QLineEdit(GroupX);
  c.EF->setObjectName(QStringLiteral("EFX"));
  c.ET->setObjectName(QStringLiteral("ETX"));
  c.Ed->setObjectName(QStringLiteral("EdX"));
  c.Ed->setToolTip(QStringLiteral("[Ctrl] [S] : Default Size"));
  c.CBlg = new QCheckBox(QStringLiteral("Log"), GroupX);
  c.CBas = new QCheckBox(QStringLiteral("Auto Size"), GroupX);
  c.CBas->hide();
  CBxTime = new QComboBox(GroupX);
  CBxTime->addItems({QStringLiteral("Sec"), QStringLiteral("Min"), QStringLiteral("Hour")});
  CBxTime->setCurrentIndex(0);
  CBxTime->hide();
  grid->addWidget(c.LabelFrom, 0, 0);
  grid->addWidget(c.EF, 0, 1);
  grid->addWidget(c.CBlg, 0, 2);
  grid->addWidget(c.LabelTo, 1, 0);
  grid->addWidget(c.ET, 1, 1);
  grid->addWidget(CBxTime, 1, 2);
  grid->addWidget(c.LabelTile, 2, 0);
  grid->addWidget(c.Ed, 2, 1);
  grid->addWidget(c.CBas, 2, 2);
  for (QLineEdit* edit : {c.EF, c.ET, c.Ed}) {
    edit->setProperty("axis", 0);
    edit->installEventFilter(this);
  }
  // The rename editor is in no layout, because RenameXStart places it over the group's title by
  // hand.
  EditRN = new QLineEdit(GroupX);
  EditRN->setObjectName(QStringLiteral("EditRN"));
  EditRN->hide();
  EditRN->installEventFilter(this);
}

// The pages already exist, so this only checks the number: 1..8 comes back unchanged and anything
// else gives -1.
int TGrfParaDlg::CreateAxisTab(int axis) {
  return axis >= 1 && axis < kAxisCount ? axis : -1;
}

bool TGrfParaDlg::TabVisible(int axis) const {
  if (axis < 1 || axis >= kAxisCount) return false;
  // Pages are looked up by widget, which keeps this independent of tab positions.
  return PageControl->isTabVisible(PageControl->indexOf(axes_[axis].Page));
}

void TGrfParaDlg::SetTabVisible(int axis, bool visible) {
  if (axis < 1 || axis >= kAxisCount) return;
  PageControl->setTabVisible(PageControl->indexOf(axes_[axis].Page), visible);
}

bool TGrfParaDlg::ScaleVisible(int axis) const {
  // isHidden asks whether the list itself was hidden. isVisible would also be false while the
  // dialog is closed or another tab is in front, and the scale would then be taken as absent.
  return axis >= 1 && axis < kAxisCount && !axes_[axis].Cxf->isHidden();
}

void TGrfParaDlg::SetScaleVisible(int axis, bool visible) {
  if (axis >= 1 && axis < kAxisCount) axes_[axis].Cxf->setVisible(visible);
}

bool TGrfParaDlg::TimeChoiceVisible() const {
  return !CBxTime->isHidden();
}

void TGrfParaDlg::SetTimeChoiceVisible(bool visible) {
  CBxTime->setVisible(visible);
}

// Gives the seconds in one displayed unit of X. With "Hour" chosen (index 2) it is 3600, so a
// bound of 7200 is shown as 2. A hidden or empty choice gives 1, which leaves values in seconds or
// in any other quantity unchanged.
int TGrfParaDlg::TimeFactor() const {
  if (!TimeChoiceVisible()) return 1;
  static const int factors[] = {1, 60, 3600};
  const int index = CBxTime->currentIndex();
  return index >= 0 && index < 3 ? factors[index] : 1;
}

QString TGrfParaDlg::AxisCaption(int axis) const {
  if (axis == 0) return GroupX->title();
  return PageControl->tabText(PageControl->indexOf(axes_[axis].Page));
}

void TGrfParaDlg::PushAxisToDialog(int axis, const TGrfAxis& values) {
  if (axis < 0 || axis >= kAxisCount) return;
  AxisControls& c = axes_[axis];
  // Undoes the logarithm for display: a stored 4.605 appears as about 100.
  auto bound = [&values](double v) { return values.Log ? std::exp(v) : v; };
  if (axis == 0) {
    GroupX->setTitle(Text(values.Title));
    c.CBlg->setChecked(values.Log);
    // Dividing by the time unit makes sense for linear values only, so a logarithmic X is shown
    // undivided.
    const double factor = values.Log ? 1 : TimeFactor();
    c.EF->setText(Text(FloatToTextF(bound(values.From) / factor, 8, 2)));
    c.ET->setText(Text(FloatToTextF(bound(values.To) / factor, 8, 2)));
  } else {
    PageControl->setTabText(PageControl->indexOf(c.Page), Text(values.Title));
    c.CBsw->setChecked(values.Include);
    c.CBlg->setChecked(values.Log);
    c.EF->setText(Text(FloatToTextF(bound(values.From), 8, 2)));
    c.ET->setText(Text(FloatToTextF(bound(values.To), 8, 2)));
    // The scale exponent is kept by the chart window and not in the axis values, hence the need
    // for GrfWnd here.
    if (ScaleVisible(axis) && GrfWnd)
      c.Cxf->setCurrentIndex(ScaleItemOfExponent(GrfWnd->GrfAxisExponent[axis]));
  }
  c.Ed->setText(QString::number(values.Tiles));
}

// Logs the problem together with the field's text and marks the read as failed. The status line is
// overwritten each time, so after several problems it shows the last one, while the log receives
// them all.
void TGrfParaDlg::Report(int axis, QLineEdit* field, QLabel* label, const std::string& problem) {
  const std::string text = Std(AxisCaption(axis)) + ":  " + Std(label->text()) + "=" +
                           Std(field->text()) + "  " + problem;
  AplMsg().AddMessage(mlWarning, 233, text);
  StatusText->setText(Text(text));
  Valid = false;
}

// Expects Valid to be true on entry, since an earlier failure would make it return false even for
// good input. The axis values are written only after every check has passed, so a rejected entry
// leaves the axis as it was.
bool TGrfParaDlg::ReadAxisFromDialog(int axis, TGrfAxis& values) {
  if (axis < 0 || axis >= kAxisCount) return false;
  AxisControls& c = axes_[axis];
  double from = 0, to = 0;
  int tiles = 0;
  // An overflowing entry ("1E400") parses as infinite and can be no bound.
  if (!TryTextToFloat(Std(c.EF->text()), from) || !std::isfinite(from))
    Report(axis, c.EF, c.LabelFrom, "irregular !");
  if (!TryTextToFloat(Std(c.ET->text()), to) || !std::isfinite(to))
    Report(axis, c.ET, c.LabelTo, "irregular !");
  if (!TryTextToInt(Std(c.Ed->text()), tiles)) Report(axis, c.Ed, c.LabelTile, "irregular !");
  // The three fields are parsed without stopping, so each bad one is reported. From here on the
  // checks compare the parsed numbers and therefore run only if all of them are usable.
  if (Valid && tiles < 1) Report(axis, c.Ed, c.LabelTile, "<1  irregular !");
  // Equal bounds are refused too, because they would leave the axis no length.
  if (Valid && !(from < to)) Report(axis, c.EF, c.LabelFrom, ">= " + Std(c.ET->text()));
  const bool log = c.CBlg->isChecked();
  if (Valid && log) {
    // Zero is refused like a negative number, as it has no finite logarithm.
    if (!(from > 0))
      Report(axis, c.EF, c.LabelFrom, "<0  (log) irregular !");
    else if (!(to > 0))
      Report(axis, c.ET, c.LabelTo, "<0  (log) irregular !");
    if (Valid) {
      // Converted only after the comparison of the plain values, so messages quote what was typed;
      // the logarithm keeps the order of the bounds.
      from = std::log(from);
      to = std::log(to);
    }
  }
  if (!Valid) return false;
  if (axis > 0) values.Include = c.CBsw->isChecked();
  values.Log = log;
  values.Tiles = tiles;
  values.From = from;
  values.To = to;
  // With the scale list hidden the exponent goes back to 0, so a choice made earlier in that list
  // has no lasting effect.
  if (axis > 0 && GrfWnd)
    GrfWnd->SetAxisExponent(axis,
                            ScaleVisible(axis) ? ScaleExponentOfItem(c.Cxf->currentIndex()) : 0);
  return true;
}

void TGrfParaDlg::BtnAcceptClick() {
  if (GrfWnd) GrfWnd->GrfParaDlgData();
}

void TGrfParaDlg::BtnCloseClick() {
  Valid = false;
  close();
}

// Applies one axis straight to the chart window's own values. Valid is set first because an
// earlier problem or Close may have cleared it. The ranges are recomputed before the update, and a
// failed read triggers neither.
void TGrfParaDlg::ReadSingleAxis(int axis) {
  if (!GrfWnd) return;
  Valid = true;
  if (!ReadAxisFromDialog(axis, GrfWnd->Axes[axis])) return;
  GrfWnd->RecomputeRanges();
  GrfWnd->MnuUpdateClick(true);
}

bool TGrfParaDlg::NiceRange(bool log, double a, double b) {
  // The namespace is needed: inside the class the plain name means this method, which hides the
  // free function.
  return kelmor::NiceRange(log, a, b, Result);
}

// Uses GrfWnd unchecked, so callers must have tested it, as AutoRangeAxis and FitXToData do.
void TGrfParaDlg::ShowBounds(int axis) {
  const TGrfAxis& values = GrfWnd->Axes[axis];
  auto bound = [&values](double v) { return values.Log ? std::exp(v) : v; };
  axes_[axis].EF->setText(Text(FloatToText8(bound(values.From))));
  axes_[axis].ET->setText(Text(FloatToText8(bound(values.To))));
  axes_[axis].Ed->setText(QString::number(values.Tiles));
}

void TGrfParaDlg::AutoRangeAxis(int axis, double max, double min) {
  // A single value spans no range, so max == min leaves the axis alone.
  if (!GrfWnd || axis < 0 || axis >= kAxisCount || max == min) return;
  const AxisControls& c = axes_[axis];
  if (axis > 0) {
    // A Y axis is fitted only if its tab is shown, its Auto Size box is both shown and checked,
    // and the axis is included.
    if (!TabVisible(axis) || c.CBas->isHidden() || !c.CBas->isChecked() || !c.CBsw->isChecked())
      return;
  } else if (c.CBas->isHidden() || !c.CBas->isChecked()) {
    return;
  }
  if (axis == 0 && XFitsData) {
    FitXToData(max, min);
    return;
  }
  TGrfAxis& values = GrfWnd->Axes[axis];
  // Starts from the present tile count, so the count survives if NiceRange does not set another.
  Result.Tiles = values.Tiles;
  // Data a logarithmic axis cannot show, or no range at all, leave the axis as it was.
  if (!NiceRange(values.Log, max, min)) return;
  values.From = Result.Low;
  values.To = Result.High;
  GrfWnd->RecomputeRanges();
  if (Result.Tiles > 0) values.Tiles = Result.Tiles;
  ShowBounds(axis);
}

// Does nothing unless flag is 0 and the Auto Size box of X is shown and checked. In time mode max
// and min are points in time, and the axis holds the seconds since the start time; otherwise the
// range is fitted directly.
void TGrfParaDlg::SetXRange(int flag, double max, double min) {
  const AxisControls& c = axes_[0];
  if (!GrfWnd || flag != 0 || c.CBas->isHidden() || !c.CBas->isChecked()) return;
  TGrfAxis& x = GrfWnd->Axes[0];
  if (GrfWnd->TimeMode()) {
    // The stored points are counted from the start time; they move with it.
    GrfWnd->SetStartTime(DateAndHour(min));
    x.From = 0;
    // The start time has to be set before this line, because the upper bound is measured from it.
    x.To = (max - GrfWnd->StartTime) / TGrfChart::OneSecond;
    GrfWnd->RecomputeRanges();
    // Only the shown text is divided by the unit: with "Min" chosen, an upper bound of 7200
    // seconds stays 7200 in the axis and reads 120.
    const int factor = TimeFactor();
    c.EF->setText(Text(FloatToText8(x.From / factor)));
    c.ET->setText(Text(FloatToText8(x.To / factor)));
  } else {
    FitXToData(max, min);
  }
}

// Takes the extremes themselves as bounds, where AutoRangeAxis would use those from NiceRange.
// Infinite, missing or equal extremes change nothing.
void TGrfParaDlg::FitXToData(double max, double min) {
  if (!GrfWnd || !std::isfinite(min) || !std::isfinite(max) || !(max > min)) return;
  TGrfAxis& x = GrfWnd->Axes[0];
  if (x.Log) {
    // A smallest value of zero or below cannot be placed on a logarithmic axis, so the old range
    // stays.
    if (!(min > 0)) return;
    x.From = std::log(min);
    x.To = std::log(max);
  } else {
    x.From = min;
    x.To = max;
    // The bounds stay exact, and only the number of tiles is adapted to them.
    x.Tiles = RoundTileCount(min, max, x.Tiles);
  }
  GrfWnd->RecomputeRanges();
  ShowBounds(0);
}

void TGrfParaDlg::AutoScaleFromGrid(const StringGrid& grid) {
  if (!GrfWnd || grid.RowCount() < 3) return;
  TGrfAssignTables& tables = GrfAssign();
  // Caps the count in the shared tables themselves, not in a copy, so that the highest entry index
  // stays within the arrays, whose entries are used from 1.
  tables.GrfAssignCount = std::min(tables.GrfAssignCount, TGrfAssignTables::kEntries - 1);
  Extremes = GatherAxisExtremes(grid, tables, GrfWnd->Axes);
  const bool time = Extremes[0].Found && axes_[0].CBas->isChecked() && TimeChoiceVisible();
  // Rounds outwards to whole numbers so that no point falls outside: extremes of 10.3 and 20.2
  // become 10 and 21.
  if (time) SetXRange(0, std::ceil(Extremes[0].Max), std::floor(Extremes[0].Min));
  // Skipping comes after the time range on purpose of order: X in time mode is still moved, but no
  // other axis is fitted and the update below is left out.
  if (SkipAutoRange) return;
  for (int a = 0; a < kAxisCount; ++a) {
    if (!Extremes[a].Found) continue;
    if (a == 0) {
      // In time mode X was already handled above; fitting it here would replace seconds since the
      // start with raw times.
      if (!GrfWnd->TimeMode() && axes_[0].CBas->isChecked())
        AutoRangeAxis(0, Extremes[0].Max, Extremes[0].Min);
    } else if (TabVisible(a) && axes_[a].CBas->isChecked()) {
      AutoRangeAxis(a, Extremes[a].Max, Extremes[a].Min);
    }
  }
  GrfWnd->MnuUpdateClick(true);
}

void TGrfParaDlg::RenameXStart() {
  const QFontMetrics metrics(GroupX->font());
  EditRN->setText(GroupX->title());
  EditRN->setGeometry(8, 0, metrics.horizontalAdvance(GroupX->title()) + 16, 17);
  EditRN->show();
  EditRN->raise();
  // The editor needs the focus, since losing it is one of the ways a rename ends.
  EditRN->setFocus();
}

void TGrfParaDlg::RenameXEnd(bool accept) {
  // Hiding the focused editor can send a FocusOut that calls this method again. The check ends
  // that nested call, which would otherwise accept the text after Escape.
  if (EditRN->isHidden()) return;
  EditRN->hide();
  if (!accept || !GrfWnd) return;
  GroupX->setTitle(EditRN->text());
  GrfWnd->Axes[0].Title = Std(EditRN->text());
  GrfWnd->MnuUpdateClick(true);
}

// Serves three kinds of widgets: the X group for renaming by its title, the rename editor, and the
// number fields marked with an axis. Returning true consumes the event, which keeps Return and
// Escape from also reaching the dialog's own key handling.
bool TGrfParaDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GroupX) {
    // The top 17 pixels count as the title strip, the same height RenameXStart gives the editor.
    if (event->type() == QEvent::MouseMove &&
        static_cast<QMouseEvent*>(event)->position().y() < 17) {
      StatusText->setText(QStringLiteral("Rename with: Mouse Left Double Click"));
    } else if (event->type() == QEvent::MouseButtonDblClick &&
               static_cast<QMouseEvent*>(event)->position().y() < 17) {
      RenameXStart();
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }
  if (watched == EditRN) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        RenameXEnd(true);
        return true;
      }
      if (key == Qt::Key_Escape) {
        RenameXEnd(false);
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // Clicking elsewhere keeps the typed title. The event is still passed on, so the editor can
      // finish its own focus handling.
      RenameXEnd(true);
    }
    return QDialog::eventFilter(watched, event);
  }
  if (event->type() == QEvent::KeyPress) {
    const QVariant axis = watched->property("axis");
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Widgets without the property give an invalid value and keep their normal keys.
    if (axis.isValid() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      ReadSingleAxis(axis.toInt());
      return true;
    }
    if (axis.isValid() && key == Qt::Key_Escape) {
      close();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kelmor
