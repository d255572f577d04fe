// The chart window's menus, tool bar, pop-up menus, status bar and size panel.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "common/chart/grf_wnd.h"
#include "common/data/text_tools.h"
#include "common/ui/menu_items.h"
#include "common/ui/status_panel.h"
#include "common/ui/whole_tool_bar.h"

namespace kelmor {

namespace {

// Arrow keys in the size edits change the size by one pixel.
class SizeEditKeys : public QObject {
 public:
  // The window is passed to QObject as parent as well as owner, so the filter is deleted with the
  // window and owner_ cannot outlive it.
  SizeEditKeys(TGrfWnd* owner) : QObject(owner), owner_(owner) {}

 protected:
  // Each arrow key belongs to one edit: Up and Down to the height, Left and Right to the width. A
  // key pressed in the other edit is passed on, so Left and Right still move the cursor in the
  // height edit. In the width edit they change the size instead, because returning true keeps the
  // key from the edit.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    QLineEdit* edit = key == Qt::Key_Up || key == Qt::Key_Down      ? owner_->EditSizeHeight
                      : key == Qt::Key_Left || key == Qt::Key_Right ? owner_->EditSizeWidth
                                                                    : nullptr;
    if (!edit || watched != edit) return false;
    // Down and Right enlarge, as if the chart's lower or right edge were pulled; Up therefore
    // makes the chart lower, like the "^" button.
    const int step = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : -1;
    // The step is added before the limits are applied: 600 with Right gives 601, while 200 with Up
    // stays at 200 and 1000 with Down stays at 1000.
    const int value = std::clamp(TextToInt(edit->text().toStdString()) + step, 200, 1000);
    edit->setText(QString::number(value));
    // SizeSetClick reads the sizes back from the edits, so the new text must be set before this
    // call. It also applies whatever stands in the other edit.
    owner_->SizeSetClick();
    return true;
  }

 private:
  TGrfWnd* owner_;
};

}  // namespace

// The order matters: BuildPopups connects to MnuFollowTime, which BuildMenus creates, and the two
// Sync calls set the check items made there. The size panel is not built here but by
// BuildSizePanel.
void TGrfWnd::BuildCommands() {
  BuildToolBar();
  BuildMenus();
  BuildPopups();
  BuildStatusBar();
  UpdateTimeMode();
  SyncStyleChecks();
  SyncPenChecks();
}

void TGrfWnd::BuildToolBar() {
  ToolBar1 = KeepWhole(addToolBar(QStringLiteral("Graphic")));
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  struct Button {
    const char* text;
    const char* hint;
    std::function<void()> action;
  };
  // Commands for the Y axes carry no axis of their own. All handlers capture the window, and the
  // table itself can go at the end of this method because each action is handed on to AddItem.
  const Button buttons[] = {
      {"Update", "Update", [this] { MnuUpdateClick(true); }},
      {"Format", "Format Axis", [this] { FormatAxisClick(true); }},
      {"+", "Zoom in", [this] { YAxisCommandClick(YAxisCommand::ZoomIn); }},
      {"-", "Zoom out", [this] { YAxisCommandClick(YAxisCommand::ZoomOut); }},
      {"v", "Collapse", [this] { YAxisCommandClick(YAxisCommand::Collapse); }},
      {"^", "Expand", [this] { YAxisCommandClick(YAxisCommand::Expand); }},
      {"Up", "Move up", [this] { YAxisCommandClick(YAxisCommand::MoveUp); }},
      {"Down", "Move down", [this] { YAxisCommandClick(YAxisCommand::MoveDown); }},
      {"<", "Collapse X", [this] { XAxisCommandClick(XAxisCommand::Collapse); }},
      {">", "Expand X", [this] { XAxisCommandClick(XAxisCommand::Expand); }},
      {"<<", "Move left", [this] { XAxisCommandClick(XAxisCommand::MoveLeft); }},
      {">>", "Move right", [this] { XAxisCommandClick(XAxisCommand::MoveRight); }},
  };
  for (const Button& button : buttons) {
    QAction* action = AddItem(ToolBar1, QString::fromLatin1(button.text), this, button.action);
    action->setToolTip(QString::fromLatin1(button.hint));
    // The "Update" action is kept in a member; it is found by its caption, so a new caption in the
    // table must be changed here too.
    if (QString::fromLatin1(button.text) == "Update") BtnUpdate = action;
  }
  BtnGraFit = new QAction(QStringLiteral("Fit"), this);
  BtnGraFit->setObjectName(QStringLiteral("BtnGraFit"));
  BtnGraFit->setCheckable(true);
  BtnGraFit->setToolTip(QStringLiteral("Autosize Graphics Coordinates"));
  ToolBar1->addAction(BtnGraFit);
  // The signal triggered comes from a click, not from setChecked, so code can set the button's
  // state without running BtnGraFitClick.
  connect(BtnGraFit, &QAction::triggered, this, [this] { BtnGraFitClick(true); });

  CBVarID = new QComboBox(ToolBar1);
  CBVarID->setObjectName(QStringLiteral("CBVarID"));
  CBVarID->setMinimumContentsLength(10);
  // The selector's events pass through the window's own eventFilter first.
  CBVarID->installEventFilter(this);
  ToolBar1->addWidget(CBVarID);
  // Unlike triggered, this signal also comes when code changes the selection, and with index -1
  // when the list becomes empty, so AxisSelectorChange runs while items are being replaced.
  connect(CBVarID, &QComboBox::currentIndexChanged, this, &TGrfWnd::AxisSelectorChange);
}

void TGrfWnd::BuildMenus() {
  QMenu* graphic = menuBar()->addMenu(QStringLiteral("Graphic"));
  AddItem(graphic, QStringLiteral("Save as .."), this, [this] { MnuSaveClick(); });
  AddItem(graphic, QStringLiteral("Copy"), this, [this] { MnuCopyClick(); });
  graphic->addSeparator();
  MnuUpdate = AddItem(graphic, QStringLiteral("Update"), this, [this] { MnuUpdateClick(true); });
  AddItem(graphic, QStringLiteral("Format"), this, [this] { FormatAxisClick(true); });
  // No handler is connected here; the program that uses the item has to connect it as well as show
  // it.
  MnuVarDef = new QAction(QStringLiteral("Variable Definition"), this);
  MnuVarDef->setObjectName(QStringLiteral("MnuVarDef"));
  MnuVarDef->setVisible(false);
  graphic->addAction(MnuVarDef);
  MnuGrfSrc = AddCheckItem(graphic, QStringLiteral("Source"), false);
  MnuGrfSrc->setObjectName(QStringLiteral("MnuGrfSrc"));
  MnuGrfSrc->setVisible(false);
  // Ctrl+S opens the size panel; neither "Save as .." nor "Save Now" is given a shortcut here.
  AddItem(graphic, QStringLiteral("Graphic Size"), this, [this] {
    ShowSizePanel();
  })->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
  // This separator is kept in a member, unlike the others, so that it can be shown or hidden
  // together with "Follow Time".
  FollowTimeSeparator = graphic->addSeparator();
  MnuFollowTime = AddCheckItem(graphic, QStringLiteral("Follow Time"), false);
  graphic->addSeparator();
  MnuSaveNow =
      AddItem(graphic, QStringLiteral("Save Now"), this, [this] { MnuSaveNowClick(true); });
  // A plain state: nothing is connected to it here, so a click changes just the check mark.
  MnuSaveByExit = AddCheckItem(graphic, QStringLiteral("Save by Exit"), false);
  graphic->addSeparator();
  AddItem(graphic, QStringLiteral("Close"), this, [this] { close(); });

  QMenu* settings = menuBar()->addMenu(QStringLiteral("Settings"));
  QMenu* colors = settings->addMenu(QStringLiteral("Colors"));
  AddItem(colors, QStringLiteral("Inside"), this, [this] { ColorClick(ChartColorItem::Inside); });
  AddItem(colors, QStringLiteral("Outside"), this, [this] { ColorClick(ChartColorItem::Outside); });
  AddItem(colors, QStringLiteral("Frame"), this, [this] { ColorClick(ChartColorItem::Frame); });
  AddItem(colors, QStringLiteral("Scale"), this, [this] { ColorClick(ChartColorItem::Scale); });
  AddItem(colors, QStringLiteral("Font"), this, [this] { ColorClick(ChartColorItem::Text); });
  QMenu* fonts = settings->addMenu(QStringLiteral("Fonts"));
  // The second number of each caption is the one handed to FontSizeClick: "6 x 10" passes 10.
  const std::pair<const char*, int> sizes[] = {
      {"4 x 8", 8}, {"6 x 10", 10}, {"7 x 11", 11}, {"9 x 16", 16}};
  // The lambda copies the point size, because the table and the loop variable are gone when the
  // item is clicked.
  for (const auto& [text, points] : sizes)
    AddItem(fonts, QString::fromLatin1(text), this, [this, points] { FontSizeClick(points); });
  AddItem(fonts, QStringLiteral("Select"), this, [this] { FontSelectClick(); });
  QMenu* style = settings->addMenu(QStringLiteral("Style"));
  MnuStyle = style->menuAction();
  style_items_[0] = AddCheckItem(style, QStringLiteral("Point"), false);
  style_items_[1] = AddCheckItem(style, QStringLiteral("Line"), true);
  // The index is the style itself, 0 points and 1 lines. The two items are not put into an action
  // group here; SyncStyleChecks sets both marks from DefaultStyle.
  for (int tag = 0; tag < 2; ++tag)
    connect(style_items_[tag], &QAction::triggered, this, [this, tag] { StyleClick(tag); });
  QMenu* pen = settings->addMenu(QStringLiteral("Pen"));
  pen_items_[0] = AddCheckItem(pen, QStringLiteral("Thin"), true);
  pen_items_[1] = AddCheckItem(pen, QStringLiteral("Bold"), false);
  // The tag is the pen width, 1 or 2, so the item's index is one less.
  for (int tag = 1; tag <= 2; ++tag)
    connect(pen_items_[tag - 1], &QAction::triggered, this, [this, tag] { PenClick(tag); });
  settings->addSeparator();
  // The index is the switch number of LayoutSwitchClick. The menu bar's own switch, number 3,
  // exists just in the pop-up, where it can still be reached after the menu bar is hidden;
  // menu_switches_[3] stays null.
  const char* switches[] = {"Tool Bar", "Variable Box", "Statusbar"};
  for (int i = 0; i < 3; ++i) {
    menu_switches_[i] = AddCheckItem(settings, QString::fromLatin1(switches[i]), true);
    connect(menu_switches_[i], &QAction::triggered, this,
            [this, i](bool on) { LayoutSwitchClick(i, on); });
  }

  QMenu* information = menuBar()->addMenu(QStringLiteral("Information"));
  // The hook is tested at the click, so it may be set after the menus are built; calling an empty
  // std::function would throw.
  AddItem(information, QStringLiteral("Messages"), this, [this] {
    if (ShowMessages) ShowMessages();
  });
  AddItem(information, QStringLiteral("About"), this, [this] {
    if (ShowAbout) ShowAbout();
  });
}

void TGrfWnd::BuildPopups() {
  graphic_popup_ = new QMenu(this);
  graphic_popup_->setObjectName(QStringLiteral("PopupGraphic"));
  AddItem(graphic_popup_, QStringLiteral("Update"), this, [this] { MnuUpdateClick(true); });
  AddItem(graphic_popup_, QStringLiteral("Format"), this, [this] { FormatAxisClick(true); });
  PopVarDef = new QAction(QStringLiteral("Variable"), this);
  PopVarDef->setObjectName(QStringLiteral("PopVarDef"));
  PopVarDef->setVisible(false);
  graphic_popup_->addAction(PopVarDef);
  AddItem(graphic_popup_, QStringLiteral("Save as .."), this, [this] { MnuSaveClick(); });
  AddItem(graphic_popup_, QStringLiteral("Copy"), this, [this] { MnuCopyClick(); });
  AddItem(graphic_popup_, QStringLiteral("Graphic Size"), this, [this] { ShowSizePanel(); });
  PopFollowTime = AddCheckItem(graphic_popup_, QStringLiteral("Follow Time"), false);
  // The two "Follow Time" items mirror each other. This cannot loop, since setChecked does not
  // emit triggered. For the same reason a setChecked from code reaches one item and not its twin,
  // so code must set both.
  connect(MnuFollowTime, &QAction::triggered, PopFollowTime, &QAction::setChecked);
  connect(PopFollowTime, &QAction::triggered, MnuFollowTime, &QAction::setChecked);
  graphic_popup_->addSeparator();
  const std::pair<const char*, ChartColorItem> colors[] = {{"Inside", ChartColorItem::Inside},
                                                           {"Outside", ChartColorItem::Outside},
                                                           {"Frame", ChartColorItem::Frame},
                                                           {"Scale", ChartColorItem::Scale},
                                                           {"Text Color", ChartColorItem::Text}};
  for (const auto& [text, item] : colors)
    AddItem(graphic_popup_, QString::fromLatin1(text), this, [this, item] { ColorClick(item); });
  graphic_popup_->addSeparator();
  const char* switches[] = {"ToolBar", "Variable Box", "Status Bar", "Show Menu"};
  // These four items hold the complete layout state, which ApplyLayoutSwitches reads; the main
  // menu has the first three.
  for (int i = 0; i < 4; ++i) {
    popup_switches_[i] = AddCheckItem(graphic_popup_, QString::fromLatin1(switches[i]), true);
    connect(popup_switches_[i], &QAction::triggered, this,
            [this, i](bool on) { LayoutSwitchClick(i, on); });
  }

  curve_popup_ = new QMenu(this);
  curve_popup_->setObjectName(QStringLiteral("PopupCurve"));
  // A disabled item that serves as the pop-up's heading; PopupCurveMenu fills in the curve's
  // caption each time.
  curve_variable_ = curve_popup_->addAction(QString());
  curve_variable_->setEnabled(false);
  // The pop-up is built once, so its handlers read popup_curve_ and popup_axis_ at the click, as
  // PopupCurveMenu last set them.
  AddItem(curve_popup_, QStringLiteral("Select All"), this,
          [this] { SelectAllClick(popup_axis_, true); });
  AddItem(curve_popup_, QStringLiteral("Deselect All"), this,
          [this] { SelectAllClick(popup_axis_, false); });
  curve_color_ = AddItem(curve_popup_, QStringLiteral("Color"), this,
                         [this] { CurveColorClick(popup_curve_); });
  QMenu* style = curve_popup_->addMenu(QStringLiteral("Style"));
  PopStyle = style->menuAction();
  for (int tag = 0; tag < 2; ++tag)
    pop_style_items_[tag] =
        AddItem(style, tag == 0 ? QStringLiteral("Point") : QStringLiteral("Line"), this,
                [this, tag] { CurveStyleClick(popup_curve_, tag); });
  QMenu* pen = curve_popup_->addMenu(QStringLiteral("Pen"));
  // Pen passes the axis as well, since on an axis box the curve is 0. Colour and style pass the
  // curve alone and are therefore hidden there.
  AddItem(pen, QStringLiteral("Thin"), this,
          [this] { CurvePenClick(popup_curve_, popup_axis_, 1); });
  AddItem(pen, QStringLiteral("Bold"), this,
          [this] { CurvePenClick(popup_curve_, popup_axis_, 2); });
}

// Finds what was clicked by comparing pointers. Source must not be null: the entries of curves
// without a check box are null and would match it.
void TGrfWnd::PopupCurveMenu(QWidget* source, const QPoint& global) {
  popup_curve_ = 0;
  popup_axis_ = 0;
  for (int n = 1; n <= kCurveCount; ++n)
    if (check_boxes_[n] == source) popup_curve_ = n;
  for (int a = 1; a < kAxisCount; ++a)
    if (axis_boxes_[a] == source) popup_axis_ = a;
  // A check box also sets its curve's axis, so "Select All" works on that axis from either place.
  if (popup_curve_ > 0) popup_axis_ = CurveAxis(popup_curve_);
  // No menu opens for a widget that is neither kind of box, nor for a curve whose CurveAxis is 0.
  if (popup_axis_ == 0) return;
  const bool on_box = popup_curve_ > 0;
  curve_variable_->setVisible(on_box);
  if (on_box) curve_variable_->setText(check_boxes_[popup_curve_]->text());
  curve_color_->setVisible(on_box);
  // Hiding the main "Style" submenu takes it out of this pop-up too, though the colour item stays.
  PopStyle->setVisible(on_box && MnuStyle->isVisible());
  // popup returns at once, before an item is chosen, which is why the curve and axis are kept in
  // members rather than in locals.
  curve_popup_->popup(global);
}

void TGrfWnd::BuildStatusBar() {
  for (int i = 0; i < 4; ++i) {
    // The namespace is needed: inside the window, StatusPanel alone names its method, which hides
    // the class.
    panels_[i] = new kelmor::StatusPanel(kelmor::StatusPanel::Overflow::Widen, this);
    panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    statusBar()->addWidget(panels_[i]);
  }
}

void TGrfWnd::BuildSizePanel() {
  size_panel_ = new QWidget(this);
  size_panel_->setObjectName(QStringLiteral("PnlSize"));
  auto* layout = new QHBoxLayout(size_panel_);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(new QLabel(QStringLiteral("Grafik Size"), size_panel_));
  EditSizeWidth = new QLineEdit(QStringLiteral("600"), size_panel_);
  EditSizeHeight = new QLineEdit(QStringLiteral("400"), size_panel_);
  // One filter serves both edits; it tells them apart by the watched object.
  auto* keys = new SizeEditKeys(this);
  for (QLineEdit* edit : {EditSizeWidth, EditSizeHeight}) {
    edit->setMaximumWidth(56);
    edit->installEventFilter(keys);
  }
  // Each call appends its button to the row at once, so the order of the calls below is the order
  // on the panel.
  auto button = [this, layout](const QString& text, std::function<void()> action) {
    auto* b = new QToolButton(size_panel_);
    b->setText(text);
    connect(b, &QToolButton::clicked, this, action);
    layout->addWidget(b);
    return b;
  };
  layout->addWidget(EditSizeWidth);
  button(QStringLiteral("-"), [this] { SizeWidthStep(-1); });
  button(QStringLiteral("+"), [this] { SizeWidthStep(1); });
  layout->addWidget(EditSizeHeight);
  // The arrows show which way the lower edge moves: "^" takes 100 px off the height and "v" adds
  // 100.
  button(QStringLiteral("^"), [this] { SizeHeightStep(-1); });
  button(QStringLiteral("v"), [this] { SizeHeightStep(1); });
  button(QStringLiteral("Set"), [this] { SizeSetClick(); });
  button(QStringLiteral("Auto Size"), [this] { SizeAutoClick(); });
  layout->addStretch(1);
  // Hidden explicitly, since a child widget would otherwise appear together with the window.
  size_panel_->hide();
}

// The chart keeps its size for now; the edits take effect with "Set", a step button or an arrow
// key.
void TGrfWnd::ShowSizePanel() {
  size_panel_->show();
}

// Width and height must already be within 200..1000, as SizeSetClick makes sure; they are not
// checked here. Writing them back shows the user the limited values.
void TGrfWnd::ApplyChartSize(int width, int height) {
  fixed_size_ = true;
  EditSizeWidth->setText(QString::number(width));
  EditSizeHeight->setText(QString::number(height));
  FBox()->setFixedSize(width, height);
  // Without an alignment the layout would centre a box that is smaller than its cell.
  chart_area_->layout()->setAlignment(FBox(), Qt::AlignLeft | Qt::AlignTop);
  size_panel_->show();
  Dirty = true;
  // Drawn now rather than at the next paint, because the status text below reads Geometry, which
  // must belong to the new size.
  RenderNow();
  FBox()->update();
  // This reports the plot's size inside the picture, not the chart size entered in the edits.
  panels_[3]->setText(
      QStringLiteral("Grafik Size: %1 : %2").arg(Geometry.PlotWidth).arg(Geometry.PlotHeight));
}

// Both edits are read and limited together, so an entry of 1500 by 50 gives a chart of 1000 by
// 200.
void TGrfWnd::SizeSetClick() {
  const int width = std::clamp(TextToInt(EditSizeWidth->text().toStdString()), 200, 1000);
  const int height = std::clamp(TextToInt(EditSizeHeight->text().toStdString()), 200, 1000);
  ApplyChartSize(width, height);
}

namespace {

// Up stops at 1000 and down at 200: 950 becomes 1000, 350 becomes 250 and 299 becomes 200. A typed
// value outside the range can still leave here outside it, as 1500 down gives 1400 and 50 up gives
// 150; SizeSetClick then limits it.
int Step100(int value, int direction) {
  if (direction > 0) return std::min(1000, value + 100);
  return value < 300 ? 200 : value - 100;
}

}  // namespace

// The result goes through the edit because SizeSetClick takes its sizes from there; a height typed
// but not yet set is applied along with it.
void TGrfWnd::SizeWidthStep(int direction) {
  const int width = Step100(TextToInt(EditSizeWidth->text().toStdString()), direction);
  EditSizeWidth->setText(QString::number(width));
  SizeSetClick();
}

void TGrfWnd::SizeHeightStep(int direction) {
  const int height = Step100(TextToInt(EditSizeHeight->text().toStdString()), direction);
  EditSizeHeight->setText(QString::number(height));
  SizeSetClick();
}

// Undoes ApplyChartSize. The edits keep their numbers, so a later "Set" returns to the same fixed
// size.
void TGrfWnd::SizeAutoClick() {
  fixed_size_ = false;
  // setFixedSize had set both the least and the greatest size, so both must be lifted;
  // QWIDGETSIZE_MAX is Qt's value for no limit.
  FBox()->setMinimumSize(16, 16);
  FBox()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // An empty alignment lets the box fill its cell again instead of staying at the top left.
  chart_area_->layout()->setAlignment(FBox(), Qt::Alignment());
  size_panel_->hide();
  MnuUpdateClick(true);
}

// Called from either menu, it brings the twin item into line. Switch 3 has no item in the main
// menu, hence the test. setChecked does not emit triggered, so the method is not entered again.
void TGrfWnd::LayoutSwitchClick(int which, bool on) {
  if (which < 3) menu_switches_[which]->setChecked(on);
  popup_switches_[which]->setChecked(on);
  ApplyLayoutSwitches();
  // Showing or hiding a part changes the room left for the chart, so it is redrawn.
  MnuUpdateClick(true);
}

// The pop-up's items decide, as they cover all four parts. Code that changes the layout must set
// them and not just the main menu's items.
void TGrfWnd::ApplyLayoutSwitches() {
  ToolBar1->setVisible(popup_switches_[0]->isChecked());
  var_panel_->setVisible(popup_switches_[1]->isChecked());
  statusBar()->setVisible(popup_switches_[2]->isChecked());
  menuBar()->setVisible(popup_switches_[3]->isChecked());
}

// A DefaultStyle other than 0 or 1 leaves both items unchecked. StyleClick is not run by this, as
// it hangs on triggered.
void TGrfWnd::SyncStyleChecks() {
  for (int tag = 0; tag < 2; ++tag) style_items_[tag]->setChecked(DefaultStyle == tag);
}

// Widths other than 1 and 2 leave both items unchecked: with a width of 3 neither "Thin" nor
// "Bold" is marked.
void TGrfWnd::SyncPenChecks() {
  pen_items_[0]->setChecked(DefaultPenWidth == 1);
  pen_items_[1]->setChecked(DefaultPenWidth == 2);
}

}  // namespace kelmor
