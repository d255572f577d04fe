/*
 * Shows one shared EqlCalculation as phase grids, input fields and status panels, and carries the
 * user's input back into it. The constructor builds the widgets and then binds OnViewChanged to
 * ShowState, so a change made by a run and one made by a command reach the screen the same way.
 * Commands first store their input in Calc, then let it calculate, then call ShowState. That
 * updates the button, cursor and column widths at once and leaves the rest to ShowSystem at the
 * screen's pace. Menu items that depend on other windows stay disabled until their hooks are bound
 * and RefreshCommands is called.
 */
#include "processcalc/eql_calc_wnd.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/user_settings_file.h"
#include "common/ui/grid_columns.h"
#include "common/ui/grid_view.h"
#include "common/ui/menu_items.h"
#include "common/ui/screen_pace.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "processcalc/workbook/process_run_loop.h"

namespace kelmor {

namespace {

// Indexed by phase slot, with 0 unused; BuildPages takes the object name of each grid from here,
// so the order has to follow the slots.
constexpr const char* kGridNames[] = {"",        "Gas1",   "Gas2",   "Liquid1", "Liquid2",
                                      "Liquid3", "Solid1", "Solid2", "Solid3"};

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// Calc refers to the calculation inside the loop's run, so the loop has to outlive this window.
// The Build methods come before RefreshCommands and ShowState, which use the widgets without
// testing for null.
TEqlCalcWnd::TEqlCalcWnd(ProcessRunLoop& loop, TEqlKernel& kernel, QWidget* parent)
    : QMainWindow(parent), Calc(loop.Run.Calc), loop_(loop), kernel_(kernel) {
  setObjectName(QStringLiteral("EqlCalcWnd"));
  setWindowTitle(QStringLiteral("Thermodynamic System"));
  resize(720, 420);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(2, 2, 2, 2);
  setCentralWidget(central);
  BuildMenus();
  BuildInputBar();
  BuildPages();
  BuildPopup();
  // The reference to the pointer stores each new label in the array itself; a plain copy would
  // leave the array null.
  for (QLabel*& panel : StatusPanels) {
    panel = new QLabel(this);
    statusBar()->addWidget(panel, 1);
  }
  StatusPanels[4]->setObjectName(QStringLiteral("ModelPanel"));
  Calc.OnViewChanged = [this] { ShowState(); };
  RefreshCommands();
  ShowState();
}

TEqlCalcWnd::~TEqlCalcWnd() {
  // The calculation lives on after the window, and its callback holds this window's address; left
  // bound, the next change would call into a destroyed object.
  Calc.OnViewChanged = nullptr;
}

// The positions in hooked_ have to match the list in RefreshCommands, which enables the items by
// index alone.
void TEqlCalcWnd::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
  hooked_[0] = AddItem(
      file, "Save as Equilibrium File", this, [this] { MnuSaveAsEqlClick(); }, "MnuSaveAsEql");
  hooked_[1] = AddItem(
      file, "Export to New Spreadsheet File", this, [this] { MnuExportToExcelClick(); },
      "MnuExportToExcel");
  file->addSeparator();
  AddItem(
      file, "Exit", this, [this] { MnuExitClick(); }, "MnuExit");

  QMenu* system = menuBar()->addMenu(QStringLiteral("System"));
  hooked_[2] = AddItem(
      system, "Elements", this,
      [this] {
        // Calling an empty std::function throws, so each hook is tested at the click as well, in
        // case it was unbound after the last RefreshCommands.
        if (Elements) Elements();
      },
      "MnuElements1");
  hooked_[3] = AddItem(
      system, "Extended Options", this,
      [this] {
        if (ShowKernelOptions) ShowKernelOptions();
      },
      "MnuExtOptions");
  MnuTemperature = system->addMenu(QStringLiteral("Temperature"));
  // An action group is exclusive by default, so checking one unit clears the other.
  auto* units = new QActionGroup(this);
  MnuTempC = AddCheckItem(MnuTemperature, "[°C ]", true, "MnuTempC");
  MnuTempK = AddCheckItem(MnuTemperature, "[ K ]", false, "MnuTempK");
  units->addAction(MnuTempC);
  units->addAction(MnuTempK);
  // Bound to triggered, not toggled: ShowSystem sets the check marks from code, which does not
  // emit triggered and so cannot lead back into MnuTempCClick.
  connect(MnuTempC, &QAction::triggered, this, [this] { MnuTempCClick(true); });
  connect(MnuTempK, &QAction::triggered, this, [this] { MnuTempCClick(false); });
  // The Part leaves these without a command.
  MnuMass = system->addMenu(QStringLiteral("Mass"));
  for (const char* unit : {"[ mol ]", "[ g ]", "[ kg ]"})
    MnuMass->addAction(unit)->setEnabled(false);
  AddItem(
      system, "Calculation", this, [this] { MnuCalculationClick(); }, "MnuCalculation");
  hooked_[4] = AddItem(
      system, "Elementar Balance", this,
      [this] {
        if (ElementBalance) ElementBalance();
      },
      "MnuEBalance");

  QMenu* information = menuBar()->addMenu(QStringLiteral("Information"));
  hooked_[5] = AddItem(
      information, "Messages", this,
      [this] {
        if (ShowMessages) ShowMessages();
      },
      "MnuMessage");
  AddItem(
      information, "About", this,
      [this] {
        if (ShowAbout) ShowAbout();
      },
      "MnuAbout");
  // Both unit menus start hidden; Setup shows them when the debug menus are asked for.
  MnuTemperature->menuAction()->setVisible(false);
  MnuMass->menuAction()->setVisible(false);
}

void TEqlCalcWnd::BuildInputBar() {
  auto* bar = new QWidget(centralWidget());
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  LabelT = new QLabel(QStringLiteral("T[°C]"), bar);
  EditTsys = new QLineEdit(bar);
  EditTsys->setObjectName(QStringLiteral("EditTsys"));
  CbxPV = new QComboBox(bar);
  // The position in the list is Calc.PVMode, 0 to 2, so the entries cannot be reordered freely.
  CbxPV->addItems(
      {QStringLiteral("P Const "), QStringLiteral("V Const "), QStringLiteral("V Const")});
  // A3 of the condition sheet decides it.
  CbxPV->setEnabled(false);
  LabelPV = new QLabel(QStringLiteral("P [bar]"), bar);
  EditPVsys = new QLineEdit(bar);
  EditPVsys->setObjectName(QStringLiteral("EditPVsys"));
  LabelPVNote = new QLabel(bar);
  LabelPVNote->setObjectName(QStringLiteral("LabelPVNote"));
  QFont italic = LabelPVNote->font();
  italic.setItalic(true);
  LabelPVNote->setFont(italic);
  BtnCalc = new QPushButton(QStringLiteral("Calculation"), bar);
  BtnCalc->setObjectName(QStringLiteral("BtnCalc"));
  for (QWidget* w : std::initializer_list<QWidget*>{LabelT, EditTsys, CbxPV, LabelPV, EditPVsys,
                                                    LabelPVNote, BtnCalc})
    row->addWidget(w);
  row->addStretch(1);
  centralWidget()->layout()->addWidget(bar);
  // textEdited reports typing only, not the setText calls of ShowSystem, so a refresh does not
  // write back into the calculation.
  connect(EditTsys, &QLineEdit::textEdited, this, [this] { TakeInputBar(); });
  connect(EditPVsys, &QLineEdit::textEdited, this, [this] { TakeInputBar(); });
  connect(BtnCalc, &QPushButton::clicked, this, [this] { BtnCalcClick(); });
}

// Adds the pages in slot order, which makes slot s the tab s - 1; ShowSystem relies on this. It
// runs after BuildInputBar so that the pages stand below the bar in the layout.
void TEqlCalcWnd::BuildPages() {
  Pages = new QTabWidget(centralWidget());
  Pages->setObjectName(QStringLiteral("PageControl"));
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    auto* grid = new GridView(Calc.Slots[static_cast<size_t>(s)].Grid, Pages);
    grid->setObjectName(QString::fromLatin1(kGridNames[s]));
    GridOptions options;
    options.FixedRows = 1;
    options.FixedCols = 1;
    options.Editing = true;
    grid->SetOptions(options);
    // Column 0 is fixed, so the current cell starts in the first column that can be edited.
    grid->CurCol = 1;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The slot is captured by value, so each grid keeps its own number. PMPhasePopup prepares the
    // shared menu for that slot before it opens, and the position is mapped from the viewport
    // because a menu needs screen coordinates.
    connect(grid, &QWidget::customContextMenuRequested, this, [this, s, grid](const QPoint& at) {
      PMPhasePopup(s);
      PMPhase->popup(grid->viewport()->mapToGlobal(at));
    });
    connect(grid, &GridView::CellSelected, this,
            [this, s](int col, int row) { SGsSelectCell(s, col, row); });
    connect(grid, &GridView::CellPressed, this,
            [this, s](int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
              SGsMouseDown(s, col, row, button, modifiers);
            });
    Grids[static_cast<size_t>(s)] = grid;
    Pages->addTab(grid, Q(Calc.Slots[static_cast<size_t>(s)].Caption));
  }
  centralWidget()->layout()->addWidget(Pages);
}

void TEqlCalcWnd::RefreshCommands() {
  // Same order as the indices given in BuildMenus. Whoever binds or clears a hook has to call this
  // method again, as nothing watches the hooks.
  const std::array<bool, 6> bound = {
      static_cast<bool>(WriteSystemFile), static_cast<bool>(ExportToWorkbook),
      static_cast<bool>(Elements),        static_cast<bool>(ShowKernelOptions),
      static_cast<bool>(ElementBalance),  static_cast<bool>(ShowMessages)};
  for (size_t i = 0; i < hooked_.size(); ++i) hooked_[i]->setEnabled(bound[i]);
}

// Overlays the calculation's present input with the user's settings. If the file or its keys
// cannot be read, the present values stay; the document path and the menus are set in either case.
void TEqlCalcWnd::Setup(bool debug_menus) {
  SettingsFile& settings = AplStgs();
  if (settings.LoadSettingsFile(settings.UserFile) == 1) {
    MainWndKeys values;
    values.T = Calc.EditTsys;
    values.P = Calc.EditPVsys;
    values.Temp = Calc.MnuTempC ? "T[ C ]" : "T[ K ]";
    if (ReadMainWndKeys(settings, values, "350", "1")) {
      Calc.EditTsys = values.T;
      Calc.EditPVsys = values.P;
      Calc.MnuTempC = values.Celsius();
      Calc.LabelT = Calc.MnuTempC ? "T[ C ]" : "T[ K ]";
      if (values.MsgFilter) AplMsg().Filter = *values.MsgFilter;
    }
  }
  DocumentPath = ProjectFolder + "new.eql";
  MnuTemperature->menuAction()->setVisible(debug_menus);
  MnuMass->menuAction()->setVisible(debug_menus);
  ShowState();
}

// Button and cursor change at once, so the user sees even during a run whether the next click
// starts or breaks something.
void TEqlCalcWnd::ShowState() {
  BtnCalc->setText(Q(Calc.BtnCalcCaption));
  BtnCalc->setToolTip(Q(Calc.BtnCalcHint));
  wait_cursor_.Set(Calc.Hourglass);
  // Results show whole: a column narrower than its numbers is widened, for every state
  // shown, also within a run whose windows follow at the screen's pace.
  for (int s = 1; s <= kPhaseSlotCount; ++s)
    WidenColumnsToContents(*Grids[static_cast<size_t>(s)], 1,
                           Calc.Slots[static_cast<size_t>(s)].Grid.ColCount() - 1);
  // The deferred call holds no copy of the state but reads Calc when it runs, so it shows the
  // newest values, not those at the time of the request.
  Pace().Defer(this, [this] { ShowSystem(); });
}

void TEqlCalcWnd::ShowSystem() {
  // setText moves the cursor to the end and drops the undo history, so a field that already holds
  // the right text is left alone while the user types.
  if (EditTsys->text() != Q(Calc.EditTsys)) EditTsys->setText(Q(Calc.EditTsys));
  if (EditPVsys->text() != Q(Calc.EditPVsys)) EditPVsys->setText(Q(Calc.EditPVsys));
  LabelT->setText(Q(Calc.LabelT));
  LabelPV->setText(Q(Calc.LabelPV));
  // A mode outside the three entries, such as 3, falls back to the first.
  CbxPV->setCurrentIndex(Calc.PVMode >= 0 && Calc.PVMode <= 2 ? Calc.PVMode : 0);
  MnuTempC->setChecked(Calc.MnuTempC);
  MnuTempK->setChecked(!Calc.MnuTempC);
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    const CalcPhaseSlot& slot = Calc.Slots[static_cast<size_t>(s)];
    Pages->setTabText(s - 1, Q(slot.Caption));
    // A hidden tab keeps its place in the widget, so the numbering by slot holds whichever phases
    // are shown.
    Pages->setTabVisible(s - 1, slot.Shown);
    Grids[static_cast<size_t>(s)]->ApplyLayout();
  }
  StatusPanels[3]->setText(Q(Calc.StatusPanel3));
  StatusPanels[4]->setText(Q(Calc.ModelPanel));
  LabelPVNote->setText(Q(Calc.PVNote));
}

bool TEqlCalcWnd::IsRunning(bool report) const {
  return loop_.IsBusy(report);
}

// Copies the texts as typed, without checking or converting them. The calculating commands call it
// again so that Calc surely has what the fields show.
void TEqlCalcWnd::TakeInputBar() {
  Calc.EditTsys = EditTsys->text().toStdString();
  Calc.EditPVsys = EditPVsys->text().toStdString();
}

void TEqlCalcWnd::MnuExitClick() {
  close();
}

// Switches the unit and its label but does not convert the entered number: a 350 in the field
// stays 350.
void TEqlCalcWnd::MnuTempCClick(bool celsius) {
  Calc.MnuTempC = celsius;
  Calc.LabelT = celsius ? "T[°C ]" : "T[ K ]";
  ShowState();
}

// Input goes into the calculation first, since it reads its own copies and not the fields. The
// same order holds for BtnCalcClick.
void TEqlCalcWnd::MnuCalculationClick() {
  TakeInputBar();
  Calc.BtnCalcClick(true);
  ShowState();
}

void TEqlCalcWnd::BtnCalcClick() {
  TakeInputBar();
  Calc.BtnCalcCheck();
  ShowState();
}

// Row 0 holds the column headers and column 0 the row names: for column 3, row 2 the panels show
// "3: 2", the text of cell (3, 0) and that of cell (0, 2).
void TEqlCalcWnd::SGsSelectCell(int slot, int col, int row) {
  const StringGrid& grid = Calc.Slots[static_cast<size_t>(slot)].Grid;
  StatusPanels[0]->setText(QString::number(col) + ": " + QString::number(row));
  StatusPanels[1]->setText(Q(grid.Cell(col, 0)));
  StatusPanels[2]->setText(Q(grid.Cell(0, row)));
}

void TEqlCalcWnd::SGsMouseDown(int slot, int col, int row, Qt::MouseButton button,
                               Qt::KeyboardModifiers modifiers) {
  // Set for every mouse button, before the test below, so that the slot of the pop-up follows a
  // right click too.
  PopupSlot = slot;
  if (button != Qt::LeftButton || !(modifiers & Qt::ControlModifier)) return;
  GridView* grid = Grids[static_cast<size_t>(slot)];
  // Ctrl+click widens the selection to the cell; the corner cell takes the header row.
  if (row == 0 && col == 0) {
    // The rectangle runs from left and top to right and bottom: with six columns it covers 0 to 5
    // in row 0.
    grid->SetSelection(GridRect{0, 0, grid->Grid().ColCount() - 1, 0});
    return;
  }
  // The new selection is the smallest rectangle around the old one and the cell. Columns 2 to 3 in
  // rows 1 to 2, with a click on column 5, row 4, become columns 2 to 5 in rows 1 to 4; a click
  // inside changes nothing.
  const GridRect now = grid->Selection();
  grid->SetSelection(GridRect{std::min(now.Left, col), std::min(now.Top, row),
                              std::max(now.Right, col), std::max(now.Bottom, row)});
}

}  // namespace kelmor
