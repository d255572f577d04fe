// The main window's menus, tool bar, input bar and status bar, and the layout commands
// of the Settings menu.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "common/ui/main_window_menus.h"
#include "common/ui/menu_items.h"
#include "common/ui/status_panel.h"
#include "equilibrium/program/eql_main_wnd.h"
#include "equilibrium/program/phase_wnd.h"
#include "common/ui/whole_tool_bar.h"

namespace kelmor {

// Builds the menus and bars of the main window and wires their items to the click methods. Work
// that lives elsewhere is reached through Entries: Commands gets a test for such an item, and the
// test looks at the entry when it runs, so an entry may be set after the menus are built.
// BuildWindowMenu has to run before BuildToolBar, which hangs PopupPhase on the "Comp." button.
// The layout commands at the end act on the main tool bar first and then, if called from the menu,
// on the open phase windows.
void TEqlMainWnd::BuildInformationMenu() {
  AddInformationMenu(this);
}

void TEqlMainWnd::BuildFileMenu() {
  to_excel_ = AddDocumentFileMenu(this, "To LibreOffice Calc", [this] {
    // The entry is tested again here, because calling an empty std::function throws.
    if (Entries.ExportToWorkbook) Entries.ExportToWorkbook();
  });
  Commands.EnableWhen(to_excel_, [this] { return static_cast<bool>(Entries.ExportToWorkbook); });
}

void TEqlMainWnd::BuildSystemMenu() {
  QMenu* system = menuBar()->addMenu(QStringLiteral("System"));
  AddItem(
      system, "Elements", this, [this] { BtnElementsClick(); }, "MnuElements");
  QMenu* new_phase = system->addMenu(QStringLiteral("New Phase"));
  new_phase->setObjectName(QStringLiteral("MnuNewPhase"));
  // The order fixes the indexes of MnuNewPhase: 0 gas, 1 liquid, 2 solid. UpdatePhaseMenus relies
  // on it when it disables a kind whose slots are full.
  const std::pair<const char*, PhaseKind> kinds[] = {
      {"Gas", PhaseKind::Gas}, {"Liquid", PhaseKind::Liquid}, {"Solid", PhaseKind::Solid}};
  for (size_t i = 0; i < 3; ++i) {
    // Each lambda captures its own copy of the kind; the table is local and gone by the time an
    // item is clicked.
    const PhaseKind kind = kinds[i].second;
    MnuNewPhase[i] =
        AddItem(new_phase, kinds[i].first, this, [this, kind] { MnuNewPhaseClick(kind); });
  }
  AddItem(
      system, "Compounds", this, [this] { BtnCompClick(); }, "MnuCompounds");
  QAction* afc = AddItem(
      system, "Activity Coeff.", this, [this] { BtnAfcClick(); }, "MnuAfc");
  // An empty entry converts to false, so the test is false until the entry is set.
  Commands.EnableWhen(afc, [this] { return static_cast<bool>(Entries.ActivityCoefficients); });
  system->addSeparator();
  QMenu* clear = system->addMenu(QStringLiteral("Clear"));
  AddItem(
      clear, "Input Values", this, [this] { MnuClearInputClick(); }, "MnuClearInput");
  AddItem(
      clear, "All Substances", this, [this] { MnuCloseClick(true); }, "MnuClearAll");
  system->addSeparator();
  MnuExtrapolation = AddCheckItem(system, "Extrapolation", true, "MnuExtrapolation");
  connect(MnuExtrapolation, &QAction::triggered, this, &TEqlMainWnd::MnuExtrapolationClick);
  AddItem(
      system, "Behaviour", this, [this] { MnuBehaviourClick(); }, "MnuBehaviour");
  QMenu* environment = system->addMenu(QStringLiteral("Environment"));
  MnuIsotherm = AddCheckItem(environment, "Isotherm", true, "MnuIsotherm");
  MnuAdiabatic = AddCheckItem(environment, "Adiabatic", false, "MnuAdiabatic");
  // The handlers hang on triggered, which setChecked does not emit. ResetCalculationSettings can
  // therefore set both check marks without running MnuEnvClick.
  connect(MnuIsotherm, &QAction::triggered, this, [this] { MnuEnvClick(0); });
  connect(MnuAdiabatic, &QAction::triggered, this, [this] { MnuEnvClick(1); });
  AddItem(
      system, "Extended Options", this, [this] { MnuExtOptionsClick(); }, "MnuExtOptions");
  system->addSeparator();
  AddTemperatureMenu(system);
  system->addSeparator();
  QAction* calculation = AddItem(
      system, "Calculation", this, [this] { BtnCalculationClick(); }, "MnuCalculation");
  QAction* variation = AddItem(
      system, "Calculation by Variation", this, [this] { MnuCalcVarClick(); }, "MnuCalcVar");
  Commands.EnableWhen(calculation, [this] { return static_cast<bool>(Entries.Calculation); });
  Commands.EnableWhen(variation, [this] { return static_cast<bool>(Entries.CalculationByVariation); });
}

void TEqlMainWnd::BuildMonitoringMenu() {
  QMenu* monitoring = menuBar()->addMenu(QStringLiteral("Monitoring"));
  const MonitoringItems items =
      AddRecordAndChartItems(this, monitoring, [this] { BtnRecordVarClick(); });
  QAction* balance = AddItem(
      monitoring, "Elementar Balance", this, [this] { MnuElBalanceClick(); }, "MnuElBalance");
  Commands.EnableWhen(items.RecordVariables, [this] { return static_cast<bool>(Entries.RecordVariables); });
  Commands.EnableWhen(items.GraphicVariables, [this] { return static_cast<bool>(Entries.GraphicVariables); });
  Commands.EnableWhen(items.Graphic, [this] { return static_cast<bool>(Entries.ShowGraphic); });
  Commands.EnableWhen(balance, [this] { return static_cast<bool>(Entries.ElementBalance); });
}

void TEqlMainWnd::BuildWindowMenu() {
  QMenu* window = menuBar()->addMenu(QStringLiteral("Window"));
  AddItem(
      window, "Cascade", this, [this] { MnuCascadeClick(); }, "MnuCascade");
  AddItem(
      window, "Tile (H)", this, [this] { MnuTileHorClick(); }, "MnuTileHor");
  AddItem(
      window, "Tile (V)", this, [this] { MnuTileVerClick(); }, "MnuTileVer");
  window->addSeparator();
  Commands.EnableWhen(AddGraphicAndMemoItems(this, window),
                      [this] { return static_cast<bool>(Entries.ShowGraphic); });
  // The slot number is the index, so the text at 0 is only a filler and the table covers slots 1
  // to 8. A higher last slot needs more texts here. The order gives gases 1 and 2, liquids 3 to 5
  // and solids 6 to 8.
  const char* captions[] = {"",         "Gas 1",   "Gas 2",   "Liquid 1", "Liquid 2",
                            "Liquid 3", "Solid 1", "Solid 2", "Solid 3"};
  PopupPhase = new QMenu(this);
  PopupPhase->setObjectName(QStringLiteral("PopupPhase"));
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot) {
    // Both menus call the same method with the slot, so a phase picked in either one comes to the
    // front and becomes the current slot.
    MnuWindowSlots[static_cast<size_t>(slot)] =
        AddItem(window, captions[slot], this, [this, slot] { MnuWndClick(slot); });
    // The drop-down of "Comp." chooses the phase the button works on.
    PopupPhaseSlots[static_cast<size_t>(slot)] =
        AddItem(PopupPhase, captions[slot], this, [this, slot] { MnuWndClick(slot); });
    // The items exist from the start and stay hidden until UpdatePhaseMenus finds a window in the
    // slot and puts its caption in place of the text given here.
    MnuWindowSlots[static_cast<size_t>(slot)]->setVisible(false);
    PopupPhaseSlots[static_cast<size_t>(slot)]->setVisible(false);
  }
}

void TEqlMainWnd::BuildSettingsMenu() {
  QMenu* settings = menuBar()->addMenu(QStringLiteral("Settings"));
  MnuShowCaption = AddCheckItem(settings, "Show Buttons Caption", false, "MnuShowCaption");
  // The value true says that the user clicked the item, so the open phase windows are changed
  // along with the main window. A call with false stops at the main window.
  connect(MnuShowCaption, &QAction::triggered, this, [this] { MnuShowCaptionClick(true); });
  settings->addSeparator();
  MnuToolBars = AddCheckItem(settings, "Tool Bars", true, "MnuToolBars");
  connect(MnuToolBars, &QAction::triggered, this, [this] { MnuToolBarsClick(true); });
  MnuFixCol = AddCheckItem(settings, "Fix Substance Column", false, "MnuFixCol");
  connect(MnuFixCol, &QAction::triggered, this, &TEqlMainWnd::MnuFixColClick);
  AddItem(
      settings, "Font", this, [this] { MnuFontClick(); }, "MnuFont");
  MnuEditEnable = AddCheckItem(settings, "Edit Manual", false, "MnuEditEnable");
  connect(MnuEditEnable, &QAction::triggered, this, &TEqlMainWnd::MnuEditEnableClick);
  settings->addSeparator();
  AddSaveSettingsItems(this, settings);
  // MnuSaveByExit is not created in this method, so this connection has to stay behind
  // AddSaveSettingsItems.
  connect(MnuSaveByExit, &QAction::triggered, this, &TEqlMainWnd::MnuSaveByExitClick);
}

void TEqlMainWnd::BuildToolBar() {
  ToolBar = KeepWhole(addToolBar(QStringLiteral("Tools")));
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setMovable(false);
  // SP_CustomBase is where Qt's range for custom pixmaps starts, not one of its standard icons, so
  // it can mark the rows that name no icon.
  const QStyle::StandardPixmap text_only = QStyle::SP_CustomBase;
  // A row holds the caption, the hint, the icon, the click and last the test that enables the
  // button. An empty test sets no condition. The rows without a caption stand between the groups
  // of buttons. The tests ask for the same entries as the matching menu items, so both should be
  // changed together.
  const std::vector<ToolCommand> buttons = {
      {"Open", nullptr, "File Open", QStyle::SP_DialogOpenButton, [this] { BtnOpenClick(); },
       [this] { return static_cast<bool>(Entries.OpenSystemFile); }},
      {"Save", nullptr, "File Save", QStyle::SP_DialogSaveButton, [this] { BtnSaveClick(); },
       [this] { return static_cast<bool>(Entries.SaveSystemFile); }},
      {"Save As", nullptr, "File Save as", text_only, [this] { BtnSaveAsClick(); },
       [this] { return static_cast<bool>(Entries.SaveSystemFile); }},
      {nullptr, nullptr, nullptr, text_only, {}, {}},
      {"Elements",
       nullptr,
       "Selection of the Elements",
       text_only,
       [this] { BtnElementsClick(); },
       {}},
      {"Comp.", nullptr, "Selection of the Compounds", text_only, [this] { BtnCompClick(); }, {}},
      {"Act. Coeff.", nullptr, "Activity Coefficients", text_only, [this] { BtnAfcClick(); },
       [this] { return static_cast<bool>(Entries.ActivityCoefficients); }},
      {nullptr, nullptr, nullptr, text_only, {}, {}},
      {"Record Def.", nullptr, "Record Variables", text_only, [this] { BtnRecordVarClick(); },
       [this] { return static_cast<bool>(Entries.RecordVariables); }},
      {"Records", nullptr, "Record Table", text_only, [this] { BtnRecordsClick(); }, {}},
      {"Gaph. Var", nullptr, "Graphic Variables", text_only, [this] { BtnGrfVarClick(); },
       [this] { return static_cast<bool>(Entries.GraphicVariables); }},
      {"Graphic", nullptr, "Graphic", text_only, [this] { BtnGraphicClick(); },
       [this] { return static_cast<bool>(Entries.ShowGraphic); }},
      {nullptr, nullptr, nullptr, text_only, {}, {}},
      {"Search", nullptr, "Search in Record Table", text_only, [this] { BtnSearchClick(); }, {}},
      {"Memo", nullptr, "Memo for Notices", text_only, [this] { MnuMemoClick(); }, {}},
      {"Messages",
       nullptr,
       "Messages",
       QStyle::SP_MessageBoxInformation,
       [this] { BtnMsgClick(); },
       {}},
      {"Help", nullptr, "Help", QStyle::SP_DialogHelpButton, [this] { MenHelpClick(); }, {}},
  };
  // The text "Comp." has to stay equal to the caption in the table, as it names the button that
  // gets the phase menu. The result is used at once in the next line, so it must not be null.
  BtnComp = AddToolCommands(ToolBar, this, buttons, Commands, "Comp.", PopupPhase);
  BtnComp->setObjectName(QStringLiteral("BtnComp"));
}

void TEqlMainWnd::BuildInputBar() {
  // This comes first: LabelT, EditTsys and InputBarTools are used below but not created in this
  // method.
  StartInputBar(QStringLiteral("T[ C ]"));
  CbxPV = new QComboBox;
  CbxPV->setObjectName(QStringLiteral("CbxPV"));
  LabelPV = new QLabel(QStringLiteral("P [bar]"));
  LabelPV->setObjectName(QStringLiteral("LabelPV"));
  EditPVsys = new QLineEdit(QStringLiteral("1"));
  EditPVsys->setObjectName(QStringLiteral("EditPVsys"));
  EditPVsys->setFixedWidth(80);
  BtnCalc = new QPushButton(QStringLiteral("Calculation"));
  BtnCalc->setObjectName(QStringLiteral("BtnCalc"));
  LabelTNote = new QLabel;
  LabelTNote->setObjectName(QStringLiteral("LabelTNote"));
  LabelPVNote = new QLabel;
  LabelPVNote->setObjectName(QStringLiteral("LabelPVNote"));
  // Both notes start empty and get their text from ShowInputNotes. The margins keep a shown note
  // apart from its neighbours, 4 pixels on the left and 8 on the right.
  for (QLabel* note : {LabelTNote, LabelPVNote}) {
    note->setContentsMargins(4, 0, 8, 0);
    QFont font = note->font();
    font.setItalic(true);
    note->setFont(font);
  }
  // The order of this list is the order on the bar from left to right, with each note directly
  // behind the edit it belongs to.
  for (QWidget* widget : std::initializer_list<QWidget*>{LabelT, EditTsys, LabelTNote, CbxPV,
                                                         LabelPV, EditPVsys, LabelPVNote, BtnCalc})
    InputBarTools->addWidget(widget);

  connect(EditTsys, &QLineEdit::textChanged, this, [this] { EditTsysChange(); });
  // textChanged comes for typed text and for setText alike, so InputBar.PVText follows the box
  // however it is filled. The "1" set above came before this connection and does not reach
  // InputBar through it.
  connect(EditPVsys, &QLineEdit::textChanged, this,
          [this](const QString& text) { InputBar.PVText = text.toStdString(); });
  // textEdited comes only when the user types. Filling the box from InputBar, as ShowInputEdits
  // does, therefore does not mark the document as modified.
  connect(EditPVsys, &QLineEdit::textEdited, this, [this] { State.MarkModified(); });
  connect(CbxPV, &QComboBox::activated, this, [this](int item) {
    // activated also comes when the user picks the item already chosen. Without this test, that
    // would mark an unchanged document as modified.
    if (item == InputBar.PVItem()) return;
    ChangePVItem(item);
    State.MarkModified();
  });
  connect(BtnCalc, &QPushButton::clicked, this, &TEqlMainWnd::BtnCalculationClick);

  // One menu serves both edits. The edit that was right-clicked is stored in the menu's property
  // "edit" before the menu opens, and the items read it back when they are clicked.
  PopupEdits = new QMenu(this);
  PopupEdits->setObjectName(QStringLiteral("PopupEdits"));
  for (QLineEdit* edit : {EditTsys, EditPVsys}) {
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint& at) {
      PopupEdits->setProperty("edit", QVariant::fromValue(static_cast<QObject*>(edit)));
      // The click position is relative to the edit, while a pop-up menu is placed in screen
      // coordinates.
      PopupEdits->popup(edit->mapToGlobal(at));
    });
  }
  // The property is read at the click, not when the menu is built. If it holds no line edit the
  // cast gives null, and the Copy, Paste and Conversion methods return on null.
  auto edit_of_popup = [this] {
    return qobject_cast<QLineEdit*>(PopupEdits->property("edit").value<QObject*>());
  };
  AddItem(PopupEdits, "Copy", this, [this, edit_of_popup] { PopCopyClick(edit_of_popup()); });
  AddItem(PopupEdits, "Paste", this, [this, edit_of_popup] { PopPasteClick(edit_of_popup()); });
  AddItem(PopupEdits, "Conversion", this,
          [this, edit_of_popup] { PopConversionClick(edit_of_popup()); });
  QMenu* temperature = PopupEdits->addMenu(QStringLiteral("Temperature"));
  PopMnuTempC = AddCheckItem(temperature, "T [ C ]", true, "PopMnuTempC");
  PopMnuTempK = AddCheckItem(temperature, "T [ K ]", false, "PopMnuTempK");
  // ShowTemperatureUnit sets these check marks with setChecked, which does not emit triggered, so
  // showing the unit does not call MnuTempClick again.
  connect(PopMnuTempC, &QAction::triggered, this, [this] { MnuTempClick(true); });
  connect(PopMnuTempK, &QAction::triggered, this, [this] { MnuTempClick(false); });
}

void TEqlMainWnd::BuildStatusBar() {
  for (size_t i = 0; i < StatusPanels.size(); ++i) {
    auto* panel = new StatusPanel;
    panel->setObjectName(QStringLiteral("StBar%1").arg(i));
    statusBar()->addWidget(panel);
    StatusPanels[i] = panel;
  }
  // The panels get their first widths here, because a resize that came before they existed was
  // ignored.
  FormResize();
}

void TEqlMainWnd::FormResize() {
  // A resize can arrive before BuildStatusBar has filled the panels. The first one stands for all,
  // since the loop there fills them before it calls this method.
  if (!StatusPanels[0]) return;
  const int w = width() < 500 ? 500 : width() - 40;
  // A panel gets an eighth of the usable width, up to 128 pixels. A window 840 wide leaves 800 and
  // gives 100; from 1072 on the width stays 128; a window 400 wide is counted as 500 and gives 62.
  const int panel = w >= 1032 ? 128 : w / 8;
  for (QLabel* label : StatusPanels) SetPanelWidth(label, panel);
}

// From the menu the item has toggled itself; the phase windows follow it then too.
void TEqlMainWnd::MnuShowCaptionClick(bool with_sender) {
  const bool captions = MnuShowCaption->isChecked();
  ToolBar->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  const QSize size = captions ? QSize(65, 38) : QSize(25, 24);
  // A separator has a widget on the tool bar too. It is left out, or it would be stretched to the
  // size of a button.
  for (QAction* action : ToolBar->actions())
    if (QWidget* button = ToolBar->widgetForAction(action); button && !action->isSeparator())
      button->setMinimumSize(size);
  if (!with_sender) return;
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
    if (TPhaseWnd* window = PhaseWindow(slot))
      window->ApplyPhaseToolbarLayout(MnuToolBars->isChecked(), captions);
}

void TEqlMainWnd::MnuToolBarsClick(bool with_sender) {
  const bool shown = MnuToolBars->isChecked();
  ToolBar->setVisible(shown);
  if (Entries.ShowGraphicToolBar) Entries.ShowGraphicToolBar(shown);
  if (!with_sender) return;
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
    if (TPhaseWnd* window = PhaseWindow(slot))
      window->ApplyPhaseToolbarLayout(shown, MnuShowCaption->isChecked());
}

// The item toggles itself; nothing else changes.
void TEqlMainWnd::MnuSaveByExitClick() {}

}  // namespace kelmor
