// The main window's tool bar with its drop-down menus, the choosers, the status bar and
// the keys.
#include "processcalc/calc_start_wnd.h"

#include "common/ui/whole_tool_bar.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "common/data/behaviour_of_system.h"
#include "common/ui/menu_items.h"
#include "processcalc/tavrix_program.h"

namespace kelmor {

namespace {

// Number of blank, hidden actions that BuildToolBar puts into the Reopen submenu up front.
constexpr int kHistoryItems = 8;
// Number of hidden placeholders in each of the two compound submenus; both are filled by one loop,
// so they start with equal length.
constexpr int kCompoundItems = 8;

// The button belongs to the bar. With a menu it is split: its face emits clicked and its arrow
// opens the menu, so the caller still has to connect the face. A null menu gives a plain button.
// The caption doubles as tool tip, which eventFilter later shows as a hint in the status bar.
QToolButton* ToolButton(QToolBar* bar, const char* name, const char* caption, QMenu* menu) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(QString::fromUtf8(caption));
  button->setToolTip(QString::fromUtf8(caption));
  if (menu) {
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  bar->addWidget(button);
  return button;
}

// The key shown in a menu; the window's key handler does the work.
QAction* WithKey(QAction* item, const char* key) {
  item->setShortcut(QKeySequence(QString::fromLatin1(key)));
  // The narrow context keeps the menu's own shortcut from acting beside FormKeyDown. With a
  // window-wide context the same key would have two owners. A key added here therefore also needs
  // a case in FormKeyDown.
  item->setShortcutContext(Qt::WidgetShortcut);
  return item;
}

}  // namespace

// The order matters: the three Build methods create the widgets and collect entry_actions_, the
// status panels follow, and only then are the event filters installed and the commands enabled or
// disabled.
TCalcStartWnd::TCalcStartWnd(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("CalcStartWnd"));
  setWindowTitle(QStringLiteral("Kelmor Process Calculator"));
  BuildToolBar();
  BuildChoosers();
  BuildTrayMenu();
  for (size_t i = 0; i < StatusPanels.size(); ++i) {
    StatusPanels[i] = new QLabel(this);
    StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
  }
  statusBar()->addWidget(StatusPanels[0]);
  // Stretch 1 gives panel 1 the width left over by the other two.
  statusBar()->addWidget(StatusPanels[1], 1);
  // A permanent widget sits at the right end and is not covered by temporary status bar messages.
  statusBar()->addPermanentWidget(StatusPanels[2]);
  // Only prepared here with a one-second interval; the constructor does not start it.
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  setMinimumHeight(175);
  // Wide enough for every command of the tool bar.
  resize(std::max(560, sizeHint().width()), 175);
  // The window's keys reach it from every control, the choosers included.
  installEventFilter(this);
  // The search covers nested children and menus, but only those that exist now. A widget created
  // later needs its own installEventFilter call, or the window's keys and hints will not work on
  // it.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  // No entry is bound yet and program_ is still null, so the commands that depend on them start
  // disabled.
  RefreshEntryPoints();
}

// Widgets, menus and the timer are children of the window, so Qt deletes them and the plain
// pointers need no clean-up.
TCalcStartWnd::~TCalcStartWnd() = default;

// Creates each drop-down menu before its button. Commands that depend on a binding are also put
// into entry_actions_, together with a test that RefreshEntryPoints evaluates.
void TCalcStartWnd::BuildToolBar() {
  QToolBar* bar = KeepWhole(addToolBar(QStringLiteral("Tools")));
  bar->setObjectName(QStringLiteral("ToolBar"));
  bar->setMovable(false);

  // The window is the parent because a tool button does not take ownership of the menu it is
  // given.
  auto* popup_xls = new QMenu(this);
  WithKey(AddItem(
              popup_xls, "Open a Spreadsheet File", this, [this] { MnuXlsOpenClick(); }, "MnuXlsOpen"),
          "Ctrl+O");
  MnuReopen = popup_xls->addMenu(QStringLiteral("Reopen"));
  MnuReopen->setObjectName(QStringLiteral("MnuReopen"));
  // The actions are made once and kept invisible, so an unused slot shows no empty line in the
  // menu.
  for (int i = 0; i < kHistoryItems; ++i) MnuReopen->addAction(QString())->setVisible(false);
  WithKey(AddItem(
              popup_xls, "Creat New Process in LibreOffice Calc", this, [this] { BtnNewXlsClick(true); },
              "MnuNewProcess"),
          "Ctrl+N");
  QToolButton* new_xls = ToolButton(bar, "BtnNewXls", "Open or Create Spreadsheet Files", popup_xls);
  // The face of the button creates the process at once, while the menu item and Ctrl+N pass true
  // and ask first.
  connect(new_xls, &QToolButton::clicked, this, [this] { BtnNewXlsClick(); });

  auto* popup_env = new QMenu(this);
  QAction* elements = WithKey(AddItem(
                                  popup_env, "Elements", this,
                                  [this] {
                                    // Tested again at the click, since calling an empty
                                    // std::function would throw.
                                    if (Entries.Elements) Entries.Elements();
                                  },
                                  "MnuElements"),
                              "Ctrl+E");
  // The test is stored, not its present result, so an entry bound later counts at the next
  // RefreshEntryPoints.
  entry_actions_.push_back({elements, [this] { return static_cast<bool>(Entries.Elements); }});
  MnuCompounds = popup_env->addMenu(QStringLiteral("Compounds"));
  MnuExportCompounds = popup_env->addMenu(QStringLiteral("Export compunds into"));
  for (int i = 0; i < kCompoundItems; ++i) {
    MnuCompounds->addAction(QString())->setVisible(false);
    MnuExportCompounds->addAction(QString())->setVisible(false);
  }
  // Disabling a submenu's menuAction greys out the whole submenu, so its items need no tests of
  // their own.
  for (QMenu* menu : {MnuCompounds, MnuExportCompounds})
    entry_actions_.push_back(
        {menu->menuAction(), [this] { return static_cast<bool>(Entries.CompoundMenus); }});
  MnuExtrapolation =
      WithKey(AddCheckItem(popup_env, "Extrapolation", true, "MnuExtrapolation"), "Ctrl+Z");
  // The triggered signal comes from a click or from trigger(), not from setChecked(). Code that
  // only sets the check mark therefore does not run the handler or write its message.
  connect(MnuExtrapolation, &QAction::triggered, this, [this] { MnuExtrapolationClick(); });
  WithKey(AddItem(
              popup_env, "Behaviour", this, [this] { MnuBehaviourClick(); }, "MnuBehaviour"),
          "Ctrl+H");
  WithKey(
      AddItem(
          popup_env, "Extended Options", this, [this] { MnuExtOptionsClick(); }, "MnuExtOptions"),
      "Ctrl+X");
  // Tag 1 exports into a new workbook; the next item passes 0 for the equilibrium file. Both share
  // MnuExportTherSys.
  AddItem(
      popup_env, "Export to New Spreadsheet File", this, [this] { MnuExportTherSys(1); },
      "MnuExportToExcel");
  QAction* save_as = AddItem(
      popup_env, "Save as Equilibrium File", this, [this] { MnuExportTherSys(0); }, "MnuSaveAsEql");
  // Depends on a function held by the calculation window instead of one in Entries. The program_
  // test comes first because the constructor already evaluates this.
  entry_actions_.push_back({save_as, [this] {
                              return program_ &&
                                     static_cast<bool>(program_->EqlCalcWnd->WriteSystemFile);
                            }});
  QToolButton* details = ToolButton(bar, "BtnShowEqlSys", "Calculation Details", popup_env);
  // The face opens the extended options, the same command as Ctrl+X in its menu.
  connect(details, &QToolButton::clicked, this, [this] { MnuExtOptionsClick(); });

  auto* popup_state = new QMenu(this);
  QAction* state = WithKey(AddItem(
                               popup_state, "State Functions and ..", this,
                               [this] { BtnStateFuncClick(); }, "MnuStateFunctions"),
                           "Ctrl+S");
  QAction* balance = WithKey(AddItem(
                                 popup_state, "Element Balance", this,
                                 [this] { BtnElBalaceClick(); }, "MnuElementBalance"),
                             "Ctrl+B");
  WithKey(AddItem(
              popup_state, "Lagrange Coeff", this, [this] { BtnLagrangeClick(); }, "MnuLagrange"),
          "Ctrl+L");
  QToolButton* state_button = ToolButton(bar, "BtnStateFunc", "State Functions", popup_state);
  connect(state_button, &QToolButton::clicked, this, [this] { BtnStateFuncClick(); });
  // Kept because RefreshEntryPoints changes how this button opens its menu, instead of disabling
  // it.
  state_button_ = state_button;
  entry_actions_.push_back({state, [this] { return static_cast<bool>(Entries.StateFunctions); }});
  entry_actions_.push_back({balance, [this] { return static_cast<bool>(Entries.ElementBalance); }});

  QToolButton* visual = ToolButton(bar, "BtnVisual", "Visualisation", nullptr);
  connect(visual, &QToolButton::clicked, this, [this] { MnuVisualisationClick(false); });
  // Kept for RefreshEntryPoints: the button has no action in entry_actions_, so it is enabled
  // separately.
  visual_button_ = visual;
  QToolButton* excel = ToolButton(bar, "BtnXlsInt", "LibreOffice Calc Data", nullptr);
  connect(excel, &QToolButton::clicked, this, [this] { ShowExcelClick(); });

  auto* popup_info = new QMenu(this);
  WithKey(AddItem(
              popup_info, "Messages", this, [this] { BtnMessageClick(); }, "MnuMessages"),
          "Ctrl+M");
  WithKey(AddItem(
              popup_info, "Help", this, [this] { BtnHelpClick(); }, "MnuHelp"),
          "F1");
  WithKey(AddItem(
              popup_info, "About", this, [this] { MnuAboutClick(); }, "MnuAbout"),
          "Ctrl+I");
  QMenu* settings = popup_info->addMenu(QStringLiteral("Settings"));
  AddItem(
      settings, "Save Now", this, [this] { MnuSaveSettingsClick(); }, "MnuSaveNow");
  // Has no handler here; the check mark itself holds the setting.
  MnuSaveByExit = AddCheckItem(settings, "Save by Exit", true, "MnuSaveByExit");
  QToolButton* messages = ToolButton(bar, "BtnMsg", "Messages", popup_info);
  connect(messages, &QToolButton::clicked, this, [this] { BtnMessageClick(); });

  auto* popup_db = new QMenu(this);
  // The caption and the program's name differ in this menu. The string passed to StartProgram
  // selects the program, so changing a caption does not affect what starts.
  AddItem(
      popup_db, "Pure Substance", this, [this] { StartProgram("Vindral"); },
      "PopExecPureSubstance");
  AddItem(
      popup_db, "Ridovero", this, [this] { StartProgram("Ridovero"); }, "PopExecRidovero");
  AddItem(
      popup_db, "Equilibrium", this, [this] { StartProgram("Brantel"); }, "PopExecEquilibrium");
  AddItem(
      popup_db, "Database", this, [this] { StartProgram("Morvane"); }, "PopExecDatabase");
  WithKey(AddItem(
              popup_db, "Projects", this, [this] { Projects1Click(); }, "Projects1"),
          "Ctrl+W");
  QToolButton* tools = ToolButton(bar, "BtnTools", "Tools", popup_db);
  // This button has no command of its own, so a click anywhere on it opens the menu.
  tools->setPopupMode(QToolButton::InstantPopup);

  QToolButton* empty = ToolButton(bar, "BtnEmpty", "Empty Process", nullptr);
  connect(empty, &QToolButton::clicked, this, [this] { BtnEmptyClick(); });
  QToolButton* stop = ToolButton(bar, "BtnBreak", "Break", nullptr);
  // Break stays enabled during a run, and its handler does not ask Busy, so it can act while a
  // calculation is going on.
  connect(stop, &QToolButton::clicked, this, [this] { MnuBreak1Click(); });
  QToolButton* close_button = ToolButton(bar, "BtnClose", "Close", nullptr);
  connect(close_button, &QToolButton::clicked, this, [this] { BtnExitClick(); });
}

// Lays out three rows: workbook, condition sheet and the calculation button. The group box owns
// the controls and becomes the central widget.
void TCalcStartWnd::BuildChoosers() {
  auto* group = new QGroupBox(QStringLiteral("Thermodynamic System"), this);
  group->setObjectName(QStringLiteral("GbxTherSys"));
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(QStringLiteral("Spreadsheet File"), group), 0, 0);
  CbxXls = new QComboBox(group);
  CbxXls->setObjectName(QStringLiteral("CbxXls"));
  CbxXls->setToolTip(QStringLiteral("Spreadsheet File"));
  grid->addWidget(CbxXls, 0, 1);
  ButtonXls = new QPushButton(QStringLiteral("Update Files"), group);
  ButtonXls->setObjectName(QStringLiteral("ButtonXls"));
  grid->addWidget(ButtonXls, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Condition Sheet"), group), 1, 0);
  CbxCond = new QComboBox(group);
  CbxCond->setObjectName(QStringLiteral("CbxCond"));
  CbxCond->setToolTip(QStringLiteral("Condition Sheet"));
  grid->addWidget(CbxCond, 1, 1);
  ButtonUpdate = new QPushButton(QStringLiteral("Update Sheets"), group);
  ButtonUpdate->setObjectName(QStringLiteral("ButtonUpdate"));
  grid->addWidget(ButtonUpdate, 1, 2);
  ButtonCalculate = new QPushButton(QStringLiteral("Calculation"), group);
  ButtonCalculate->setObjectName(QStringLiteral("ButtonCalculate"));
  grid->addWidget(ButtonCalculate, 2, 2);
  // Only the chooser column grows with the window; labels and buttons keep their width.
  grid->setColumnStretch(1, 1);
  setCentralWidget(group);
  // Only the user's choices run the handlers; the programme fills the lists silently.
  connect(CbxXls, &QComboBox::activated, this, [this] { CbxXlsChange(); });
  connect(CbxCond, &QComboBox::activated, this, [this] { CbxCondChange(); });
  connect(ButtonXls, &QPushButton::clicked, this, [this] { ButtonXlsClick(); });
  connect(ButtonUpdate, &QPushButton::clicked, this, [this] { ButtonUpdateClick(); });
  connect(ButtonCalculate, &QPushButton::clicked, this, [this] { BtnCalculateClick(); });
}

// Offers the window's commands through the same handlers as the tool bar, so a change to a handler
// affects both menus.
void TCalcStartWnd::BuildTrayMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  AddItem(
      PopupMenu1, "Close", this, [this] { BtnExitClick(); }, "TrayClose");
  AddItem(
      PopupMenu1, "Break", this, [this] { MnuBreak1Click(); }, "TrayBreak");
  AddItem(
      PopupMenu1, "About Process Calculator ", this, [this] { MnuAboutClick(); },
      "AboutProcessCalculator1");
  AddItem(
      PopupMenu1, "Help", this, [this] { BtnHelpClick(); }, "TrayHelp");
  AddItem(
      PopupMenu1, "LibreOffice Calc Interface", this, [this] { ShowExcelClick(); }, "TrayExcel");
  AddItem(
      PopupMenu1, "Messages", this, [this] { BtnMessageClick(); }, "TrayMessages");
  QAction* setup = AddItem(
      PopupMenu1, "Setup View", this, [this] { MnuVisualisationClick(true); }, "SetupView1");
  // Tied to the same entry as the tool bar's visual button, although this item passes true for the
  // setup view.
  entry_actions_.push_back({setup, [this] { return static_cast<bool>(Entries.Visualisation); }});
  AddItem(
      PopupMenu1, "Main Window", this, [this] { MainWindowClick(); }, "TrayMainWindow");
  AddItem(
      PopupMenu1, "Leave Menu", this, [this] { PopupMenu1->close(); }, "LeaveMenu");
}

// Has to run again whenever an entry is bound or removed, because nothing watches Entries for
// changes.
void TCalcStartWnd::RefreshEntryPoints() {
  for (const auto& [action, bound] : entry_actions_) action->setEnabled(bound());
  // Null only if this runs before BuildToolBar has made the button.
  if (visual_button_) visual_button_->setEnabled(static_cast<bool>(Entries.Visualisation));
  // Without its window the button only opens its menu, whose Lagrange item always works.
  if (state_button_)
    state_button_->setPopupMode(Entries.StateFunctions ? QToolButton::MenuButtonPopup
                                                       : QToolButton::InstantPopup);
}

// The base class lays out the bars first. FormResize then needs StatusPanels[0], which the
// constructor creates before its first resize.
void TCalcStartWnd::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TCalcStartWnd::ShowFluidModel() {
  StatusPanels[2]->setText(QString::fromUtf8(FluidModelText(FluidModel)));
  // The tool tip repeats the text so that eventFilter can show it in the wider panel 1 when the
  // mouse enters this one.
  StatusPanels[2]->setToolTip(StatusPanels[2]->text());
}

void TCalcStartWnd::FormResize() {
  // Integer half of the window's width: 560 gives 280, and 561 gives 280 too.
  StatusPanels[0]->setFixedWidth(width() / 2);
}

// A key arrives twice: first as ShortcutOverride, which is accepted here so that no shortcut takes
// it, then as KeyPress, which goes to FormKeyDown. Returning true keeps the key from the control
// that has the focus.
bool TCalcStartWnd::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Tests for Ctrl among the modifiers, so Ctrl with Alt or Shift counts too. Plain letters
    // still reach the choosers.
    const bool ours = (key->modifiers() & Qt::ControlModifier) || key->key() == Qt::Key_F1;
    // Pressing Ctrl or Alt by itself is passed on, since no command belongs to it yet.
    if (ours && key->key() != Qt::Key_Control && key->key() != Qt::Key_Alt) {
      // Claimed before any shortcut, then handled as the key press.
      if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
      }
      FormKeyDown(key);
      return true;
    }
  }
  if (event->type() == QEvent::Enter) {
    // A widget without a tool tip leaves the previous hint in place.
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && !widget->toolTip().isEmpty())
      StatusPanels[1]->setText(widget->toolTip());
  }
  return QMainWindow::eventFilter(watched, event);
}

// Works in three steps: F1, then Ctrl+Alt, then Ctrl alone. It returns true on every path, so an
// unassigned combination is used up without effect.
bool TCalcStartWnd::FormKeyDown(QKeyEvent* event) {
  // The keypad flag is dropped because the modifiers are compared for equality below; with it,
  // Ctrl and a keypad key would not equal Ctrl.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  // Tested before the modifiers, so F1 opens the help with or without Ctrl.
  if (event->key() == Qt::Key_F1) {
    BtnHelpClick();
    return true;
  }
  if (modifiers == (Qt::ControlModifier | Qt::AltModifier)) {
    switch (event->key()) {
      case Qt::Key_D:
        StartProgram("Morvane");
        break;
      case Qt::Key_P:
        StartProgram("Vindral");
        break;
      case Qt::Key_R:
        StartProgram("Ridovero");
        break;
      default:
        break;
    }
    return true;
  }
  // Needs exactly Ctrl. Ctrl+Shift+S, for example, ends here and does nothing.
  if (modifiers != Qt::ControlModifier) return true;
  switch (event->key()) {
    case Qt::Key_B:
      BtnElBalaceClick();
      break;
    case Qt::Key_C:
      // In this window Ctrl+C starts the calculation, also when a chooser has the focus, so it
      // does not copy text.
      BtnCalculateClick();
      break;
    case Qt::Key_E:
      // Disabling the menu item does not stop this path, so the binding is tested here as well.
      if (Entries.Elements) Entries.Elements();
      break;
    case Qt::Key_H:
      MnuBehaviourClick();
      break;
    case Qt::Key_I:
      MnuAboutClick();
      break;
    case Qt::Key_L:
      BtnLagrangeClick();
      break;
    case Qt::Key_M:
      BtnMessageClick();
      break;
    case Qt::Key_N:
      BtnNewXlsClick(true);
      break;
    case Qt::Key_O:
      MnuXlsOpenClick();
      break;
    case Qt::Key_Q:
      // Brings up the calculation window; it does not quit the program.
      MnuCalculationSystemClick();
      break;
    case Qt::Key_S:
      BtnStateFuncClick();
      break;
    case Qt::Key_V:
      MnuVisualisationClick(false);
      break;
    case Qt::Key_W:
      Projects1Click();
      break;
    case Qt::Key_X:
    // Y is a second key for the extended options; the menu shows only Ctrl+X.
    case Qt::Key_Y:
      MnuExtOptionsClick();
      break;
    case Qt::Key_Z:
      // trigger() flips the check mark and then emits the signal. Calling MnuExtrapolationClick
      // directly would apply the old state again.
      MnuExtrapolation->trigger();
      break;
    default:
      break;
  }
  return true;
}

}  // namespace kelmor
