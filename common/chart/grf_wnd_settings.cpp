// The chart window's set-up, its settings section, the format dialog's data, colours,
// fonts, curve styles and pens, and the picture as file and on the clipboard.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "common/chart/chart_renderer.h"
#include "common/chart/core/chart_picture.h"
#include "common/chart/grf_para_dlg.h"
#include "common/chart/grf_wnd.h"
#include "common/data/text_tools.h"
#include "common/ui/user_dialogs.h"
#include "common/ui/widget_settings.h"

namespace kelmor {

namespace {

// Copies row by row because QImage pads each scan line to a multiple of four bytes, while Pixels
// is filled without gaps. A picture 5 pixels wide has 15 bytes of colour in a 16-byte line, so one
// block copy would shift every row after the first.
RgbImage RgbOf(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  RgbImage out(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y)
    std::copy_n(rgb.constScanLine(y), static_cast<size_t>(rgb.width()) * 3,
                out.Pixels.data() + static_cast<size_t>(y) * rgb.width() * 3);
  return out;
}

void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

void SetBold(QWidget* widget, bool bold) {
  QFont font = widget->font();
  font.setBold(bold);
  widget->setFont(font);
}

}  // namespace

// ---------------------------------------------------------------- set-up and settings

void TGrfWnd::InitGraphic() {
  // Must come before the mask is built: it calls CreateAxisTab for the included axes, and the mask
  // reads the tabs. Passing false fills the dialog without opening it.
  FormatAxisClick(false);
  // Axis a sets bit a - 1, so visible tabs for axes 1 and 3 give 1 + 4 = 5. Without a dialog the
  // mask stays 0.
  int mask = 0;
  if (GrfParaDlg)
    for (int a = 1; a < kAxisCount; ++a)
      if (GrfParaDlg->TabVisible(a)) mask |= 1 << (a - 1);
  ArrangeAxisBoxes(mask, true);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() > 1) {
    const QString first = arguments[1];
    // The mark may stand anywhere in the first argument, and everything after its four characters
    // goes into the title: "-SID=7" gives "Process Graphic [7]".
    const qsizetype at = first.indexOf(QStringLiteral("SID="));
    if (at >= 0) {
      setWindowTitle(QStringLiteral("Process Graphic [") + first.mid(at + 4) + "]");
      Shown = true;
      MnuUpdateClick(true);
    }
  }
}

GraphicViewSettings TGrfWnd::ViewSettings() const {
  GraphicViewSettings view;
  view.ToolBars = popup_switches_[0]->isChecked();
  view.VariableBox = popup_switches_[1]->isChecked();
  view.StatusBar = popup_switches_[2]->isChecked();
  view.Font = FontSettingsOf(PictureFont, ChartColor(GrafFntCol));
  // A stored width of 16 or less counts as not set, and the panel's present width is used instead.
  view.GbxWidth = GbxWidth > 16 ? GbxWidth : var_panel_->width();
  view.FollowTime = MnuFollowTime->isChecked();
  return view;
}

GraphicSectionScope TGrfWnd::SectionScope() const {
  GraphicSectionScope scope;
  for (int n = 1; n <= kCurveCount; ++n) {
    scope.HasCheckBox[n] = check_boxes_[n] != nullptr;
    // isHidden() asks about the box's own state, so a ticked box still counts while the window
    // around it is not on screen.
    scope.BoxChecked[n] =
        check_boxes_[n] && !check_boxes_[n]->isHidden() && check_boxes_[n]->isChecked();
  }
  for (int a = 1; a < kAxisCount; ++a) {
    scope.TabVisible[a] = GrfParaDlg && GrfParaDlg->TabVisible(a);
    scope.ScaleVisible[a] = GrfParaDlg && GrfParaDlg->ScaleVisible(a);
  }
  scope.FollowTimeVisible = TimeMode();
  return scope;
}

void TGrfWnd::LoadGraphicSettings() {
  const std::string file =
      SettingsFileName.empty() ? ExpandAppPath("", "Graphic.ini") : SettingsFileName;
  const std::string section = SettingsSection.empty() ? "Graphic" : SettingsSection;
  SettingsFile& settings = AplStgs();
  // If the file can't be loaded, the window keeps its state and nothing is redrawn. A loaded file
  // without the section skips only the block below; ranges, time mode and picture are still
  // refreshed.
  if (settings.LoadSettingsFile(file) <= 0) return;
  if (settings.ReadSection(section) > 0) {
    if (!IsMdiChild()) ReadFormPlacement(settings, *this, section);
    // Starts from the window's present state, so whatever the reader leaves untouched is applied
    // again unchanged.
    GraphicViewSettings view = ViewSettings();
    const GraphicSectionScope scope = SectionScope();
    ReadGraphicSection(settings, section, *this, view, scope);
    for (int i = 0; i < 3; ++i) {
      popup_switches_[i]->setChecked(i == 0   ? view.ToolBars
                                     : i == 1 ? view.VariableBox
                                              : view.StatusBar);
      menu_switches_[i]->setChecked(popup_switches_[i]->isChecked());
    }
    ApplyLayoutSwitches();
    // The text colour is GrafFntCol; the font's own colour gives way to it.
    QColor font_color = ChartColor(GrafFntCol);
    ApplyFontSettings(view.Font, PictureFont, font_color);
    // The button is set first because BtnGraFitClick copies its state back into AutoSize. Passing
    // false keeps OnAutoSizeChanged from being called during loading.
    BtnGraFit->setChecked(AutoSize);
    BtnGraFitClick(false);
    SyncStyleChecks();
    SyncPenChecks();
    ApplyBoxColor();
    MnuFollowTime->setChecked(view.FollowTime && TimeMode());
    PopFollowTime->setChecked(MnuFollowTime->isChecked());
    if (view.GbxWidth > 16) {
      GbxWidth = view.GbxWidth;
      QList<int> sizes = main_splitter_->sizes();
      if (sizes.size() == 2) {
        // Computed before sizes[0] is overwritten, since it needs the old total. Panes of 200 and
        // 600 with a saved width of 250 become 250 and 550; the right pane is given at least 16.
        sizes[1] = std::max(16, sizes[0] + sizes[1] - view.GbxWidth);
        sizes[0] = view.GbxWidth;
        main_splitter_->setSizes(sizes);
      }
    }
    // Marks that the boxes are being set by code, as SelectAllClick does, until all curves are
    // done.
    Updating = true;
    for (int n = 1; n <= kCurveCount; ++n) {
      QCheckBox* box = check_boxes_[n];
      if (!box) continue;
      box->show();
      // The saved mark restores the check box, which then decides the curve.
      box->setChecked(Curves[n].Visible);
      ShowCurveColor(n);
      // A bold label stands for pen width 2; PenClick and CurvePenClick follow the same rule.
      SetBold(box, Curves[n].PenWidth == 2);
      SyncCurveCheck(n);
    }
  }
  Updating = false;
  RecomputeRanges();
  UpdateTimeMode();
  ApplyFontColor();
  MnuUpdateClick(false);
}

// With a sender, the file is loaded, this window's section is replaced and the file is written
// unless NoBackup is set. Without one, the section goes only into the shared settings object and
// no file is written here.
void TGrfWnd::MnuSaveNowClick(bool with_sender) {
  const std::string file = SettingsFileName.empty() ? AplStgs().UserFile : SettingsFileName;
  const std::string section = SettingsSection.empty() ? "Graphic" : SettingsSection;
  SettingsFile& settings = AplStgs();
  if (with_sender && settings.LoadSettingsFile(file) <= 0) {
    // A missing file leaves the text of the file loaded before in the cache; that text
    // must not be saved under this name.
    settings.ResetSettings();
  }
  if (!IsMdiChild()) WriteFormPlacement(settings, *this, section);
  WriteGraphicSection(settings, section, *this, ViewSettings(), SectionScope());
  if (with_sender && !settings.NoBackup) settings.SaveSettingsFile(file);
  // Remembered so that later loads and saves use the same file, also when the name came from
  // UserFile.
  SettingsFileName = file;
}

void TGrfWnd::BtnGraFitClick(bool with_sender) {
  AutoSize = BtnGraFit->isChecked();
  if (GrfParaDlg) {
    for (int a = 1; a < kAxisCount; ++a) {
      if (!GrfParaDlg->TabVisible(a)) continue;
      const auto& c = GrfParaDlg->Controls(a);
      c.CBas->setVisible(AutoSize);
      // A Y axis gets its mark only if its CBsw is checked as well; the X axis below follows
      // AutoSize alone.
      c.CBas->setChecked(AutoSize && c.CBsw->isChecked());
    }
    const auto& x = GrfParaDlg->Controls(0);
    x.CBas->setVisible(AutoSize);
    x.CBas->setChecked(AutoSize);
  }
  if (with_sender && OnAutoSizeChanged) OnAutoSizeChanged(AutoSize);
}

void TGrfWnd::FormatAxisClick(bool with_sender) {
  if (!GrfParaDlg) return;
  const auto& x = GrfParaDlg->Controls(0);
  if (TimeMode()) {
    // Units of 60 and 3600 select items 1 and 2; any other unit selects item 0.
    GrfParaDlg->CBxTime->setCurrentIndex(TimeUnit == 60 ? 1 : TimeUnit == 3600 ? 2 : 0);
    x.CBlg->setChecked(false);
    // A time axis is linear. The flag is cleared before axis 0 is pushed to the dialog below, so
    // both agree.
    Axes[0].Log = false;
  }
  x.CBlg->setVisible(!TimeMode() && x.CBlg->isEnabled());
  for (int a = 1; a < kAxisCount; ++a) {
    // The tab has to be requested before the values are pushed into it.
    if (Axes[a].Include) GrfParaDlg->CreateAxisTab(a);
    GrfParaDlg->PushAxisToDialog(a, Axes[a]);
  }
  GrfParaDlg->PushAxisToDialog(0, Axes[0]);
  if (with_sender) {
    GrfParaDlg->show();
    GrfParaDlg->raise();
  }
}

void TGrfWnd::GrfParaDlgData() {
  if (!GrfParaDlg) return;
  TGrfParaDlg& dialog = *GrfParaDlg;
  // Set before the first read and tested after the last one, so a single failed axis can hold back
  // the refresh.
  dialog.Valid = true;
  DefinitionChanged = true;
  if (dialog.ReadAxisFromDialog(0, Axes[0])) {
    const int factor = dialog.TimeFactor();
    // The X limits are entered in the chosen time unit: with a factor of 60, entries 2 and 10 are
    // stored as 120 and 600. TimeUnit changes only while the dialog offers the time choice.
    Axes[0].From *= factor;
    Axes[0].To *= factor;
    if (dialog.TimeChoiceVisible()) TimeUnit = factor;
  }
  UpdateTimeMode();
  for (int a = 1; a < kAxisCount; ++a)
    if (dialog.TabVisible(a)) dialog.ReadAxisFromDialog(a, Axes[a]);
  if (dialog.Valid) {
    RecomputeRanges();
    MnuUpdateClick(true);
    RefreshSelectorStatus();
  }
  // Called whether or not the entries were valid.
  if (OnAutoSizeChanged) OnAutoSizeChanged(AutoSize);
}

void TGrfWnd::ResetAxisScales() {
  for (int a = 1; a < kAxisCount; ++a) {
    if (GrfParaDlg) {
      GrfParaDlg->Controls(a).Cxf->setCurrentIndex(kUnitScaleItem);
      GrfParaDlg->SetScaleVisible(a, false);
    }
    // Exponent 0 shows stored values as they are, where 3 would show 0.005 as 5. The axes are
    // reset even without a dialog, and Dirty leaves the drawing to a later pass.
    SetAxisExponent(a, 0);
  }
  Dirty = true;
}

// ---------------------------------------------------------------- colours, fonts, curves

void TGrfWnd::ApplyBoxColor() {
  for (int a = 1; a < kAxisCount; ++a) {
    QGroupBox* box = axis_boxes_[a];
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, ChartColor(GrafFG));
    palette.setColor(QPalette::WindowText, ChartColor(GrafFntCol));
    box->setPalette(palette);
    // Child widgets don't fill their own background by default, so without this the Window colour
    // set above would not show.
    box->setAutoFillBackground(true);
  }
}

void TGrfWnd::ApplyFontColor() {
  for (int a = 1; a < kAxisCount; ++a) SetTextColor(axis_boxes_[a], ChartColor(GrafFntCol));
  Dirty = true;
}

void TGrfWnd::ColorClick(ChartColorItem item) {
  // Points at the member to change, so one dialog call serves all colours; any item not named here
  // means the text colour. The new value is stored before the Apply methods run, because they read
  // the members.
  int32_t* target = item == ChartColorItem::Inside    ? &GrafFG
                    : item == ChartColorItem::Outside ? &GrafBG
                    : item == ChartColorItem::Frame   ? &GrafFrame
                    : item == ChartColorItem::Scale   ? &GrafScale
                                                      : &GrafFntCol;
  const std::optional<QColor> chosen = Dialogs().ChooseColor(this, ChartColor(*target));
  if (!chosen) return;
  *target = BgrFromColor(*chosen);
  if (item == ChartColorItem::Inside) ApplyBoxColor();
  if (item == ChartColorItem::Outside || item == ChartColorItem::Text) ApplyFontColor();
  MnuUpdateClick(true);
}

void TGrfWnd::StyleClick(int style) {
  DefaultStyle = style;
  SyncStyleChecks();
  for (int n = 1; n <= kCurveCount; ++n) {
    Curves[n].Style = style;
    ShowCurveColor(n);
  }
  MnuUpdateClick(true);
}

void TGrfWnd::PenClick(int width) {
  DefaultPenWidth = width;
  SyncPenChecks();
  for (int n = 1; n <= kCurveCount; ++n) {
    // Curves without a check box keep their width, though DefaultPenWidth has changed.
    if (!check_boxes_[n]) continue;
    Curves[n].PenWidth = width;
    SetBold(check_boxes_[n], width == 2);
    ShowCurveColor(n);
  }
  MnuUpdateClick(true);
}

void TGrfWnd::FontSizeClick(int points) {
  PictureFont.setPointSize(points);
  MnuUpdateClick(true);
}

void TGrfWnd::FontSelectClick() {
  if (!ChooseFont) return;
  if (std::optional<QFont> chosen = ChooseFont(this, PictureFont)) {
    PictureFont = *chosen;
    MnuUpdateClick(true);
  }
}

void TGrfWnd::SelectAllClick(int axis, bool select) {
  // Refuses axis 0, the X axis, which owns no curves; its loop would start below curve 1.
  if (axis < 1 || axis >= kAxisCount) return;
  Updating = true;
  // Curves are numbered in blocks per axis: with ten to an axis, axis 3 owns 21 to 30.
  for (int n = kCurvesPerAxis * (axis - 1) + 1; n <= kCurvesPerAxis * axis; ++n) {
    Curves[n].Visible = select;
    if (check_boxes_[n]) check_boxes_[n]->setChecked(select);
    SyncCurveCheck(n);
  }
  Updating = false;
  if (SelectSetsAxis) {
    Axes[axis].Include = select;
    if (select) {
      // Looks up the list position that belongs to this axis. If there is none, or when
      // deselecting, the combo box keeps its choice.
      const auto found = std::find(GrfItemAxis.begin(), GrfItemAxis.end(), axis);
      if (found != GrfItemAxis.end())
        CBVarID->setCurrentIndex(static_cast<int>(found - GrfItemAxis.begin()));
    }
  }
  MnuUpdateClick(true);
}

void TGrfWnd::ShowCurveColor(int curve) {
  QCheckBox* box = CheckBox(curve);
  if (!box) return;
  const TGrfCurveAttr& look = Curves[curve];
  SetTextColor(box, ChartColor(look.Color));
  // The line as the plot draws it, or its marker.
  QPixmap sample(32, 12);
  // A new pixmap has undefined content, so it is cleared before drawing.
  sample.fill(Qt::transparent);
  QPainter painter(&sample);
  // Style 0 is the marker, drawn as a filled circle in the middle of the 32 by 12 sample; other
  // styles draw a line.
  if (look.Style == 0) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ChartColor(look.Color));
    painter.drawEllipse(QPoint(16, 6), 3, 3);
  } else {
    painter.setPen(CurvePen(look.Color, look.PenWidth, look.Dash));
    painter.drawLine(0, 6, 32, 6);
  }
  // Painting must be finished before the pixmap is handed to the icon.
  painter.end();
  // The style's default icon size could shrink the sample, so the box is given its exact size.
  box->setIconSize(sample.size());
  box->setIcon(QIcon(sample));
}

void TGrfWnd::CurveColorClick(int curve) {
  QCheckBox* box = CheckBox(curve);
  if (!box) return;
  const std::optional<QColor> chosen = Dialogs().ChooseColor(this, ChartColor(Curves[curve].Color));
  if (!chosen) return;
  Curves[curve].Color = BgrFromColor(*chosen);
  ShowCurveColor(curve);
  MnuUpdateClick(true);
}

void TGrfWnd::CurveStyleClick(int curve, int style) {
  if (curve < 1 || curve > kCurveCount) return;
  Curves[curve].Style = style;
  ShowCurveColor(curve);
  MnuUpdateClick(true);
}

void TGrfWnd::CurvePenClick(int curve, int axis, int width) {
  auto set = [this, width](int n) {
    Curves[n].PenWidth = width;
    if (check_boxes_[n]) SetBold(check_boxes_[n], width == 2);
    ShowCurveColor(n);
  };
  // A valid curve number wins and the axis is ignored. Otherwise the width goes to those curves of
  // the axis that have a check box.
  if (curve >= 1 && curve <= kCurveCount) {
    set(curve);
  } else if (axis >= 1 && axis < kAxisCount) {
    for (int n = kCurvesPerAxis * (axis - 1) + 1; n <= kCurvesPerAxis * axis; ++n)
      if (check_boxes_[n]) set(n);
  }
  MnuUpdateClick(true);
}

// ---------------------------------------------------------------- pictures

QImage TGrfWnd::WindowImage() {
  const bool shown = Shown;
  Shown = true;  // the chart is taken fresh also from a window not yet activated
  Dirty = true;
  RenderNow();
  // Grabs the whole widget with its children, not the chart alone. Shown is then put back, so
  // taking a picture doesn't leave the window marked as activated.
  QImage image = grab().toImage();
  Shown = shown;
  return image;
}

void TGrfWnd::MnuSaveClick() {
  FileDialogRequest request;
  request.Title = QStringLiteral("Save Graphic");
  request.Filter = QString::fromLatin1(kPictureFilter);
  // Without a dialog function the choice is empty and ends the save just like a cancelled dialog.
  const PictureChoice choice =
      PictureSaveDialog ? PictureSaveDialog(this, request) : PictureChoice{};
  if (choice.FileName.isEmpty()) return;
  // The target is settled before the check for an existing file, so the question, the writing and
  // the error message all use the final name.
  const PictureTarget target =
      ChoosePictureTarget(choice.FileName.toStdString(), choice.FilterIndex);
  const QString file = QString::fromStdString(target.FileName);
  if (QFileInfo::exists(file) && !Dialogs().Ask(this, QStringLiteral("Graphic Save as"),
                                                file + "  File exists, replace ?", true))
    return;
  std::string reason;
  // The window is drawn and grabbed only once the user has agreed to replace an existing file.
  if (!WritePictureFile(target, RgbOf(WindowImage()), &reason))
    Dialogs().Inform(this, QStringLiteral("Graphic Save as"),
                     file + ": File can not be saved ! " + QString::fromStdString(reason),
                     BoxKind::Error);
}

void TGrfWnd::MnuCopyClick() {
  QGuiApplication::clipboard()->setImage(WindowImage());
}

}  // namespace kelmor
