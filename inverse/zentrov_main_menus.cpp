// The main window's menus, tool bar, input bar and status bar.
#include <QAction>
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
#include "inverse/core/ref_phases.h"
#include "inverse/zentrov_main_wnd.h"
#include "common/ui/whole_tool_bar.h"

namespace kelmor {

namespace {

constexpr int kStatusPanelWidth = 128;  // [px]

}  // namespace

void TZentrovMainWnd::BuildInformationMenu() {
  AddInformationMenu(this);
}

void TZentrovMainWnd::BuildFileMenu() {
  AddDocumentFileMenu(this, "To LibreOffice Calc", [this] { MnuToExcelClick(); });
}

// Builds the System menu and also creates PopupPhase, which BuildToolBar hands to the "Comp."
// button. This must therefore run before BuildToolBar.
void TZentrovMainWnd::BuildSystemMenu() {
  QMenu* system = menuBar()->addMenu(QStringLiteral("System"));
  AddItem(
      system, "Elements", this, [this] { BtnElementsClick(); }, "MnuElements");
  QMenu* compounds = system->addMenu(QStringLiteral("Compounds"));
  compounds->setObjectName(QStringLiteral("MnuCompounds"));
  // The drop-down of "Comp." offers the same three phases.
  PopupPhase = new QMenu(this);
  PopupPhase->setObjectName(QStringLiteral("PopupPhase"));
  // The gas phase view stands for all three phases here. The condition captures the window and not
  // the view, so it gives the state at the time it is asked, even if the views are made after the
  // menus.
  const auto phase_bound = [this] { return PhaseView(kGasPhase) != nullptr; };
  for (int phase = kGasPhase; phase <= kSolidPhase; ++phase) {
    // The phase name comes as data and length, with no promise of a closing zero. The QByteArray
    // copy adds one, which constData needs when it is used as a C string below.
    const QByteArray name = QByteArray(RefPhase(phase).Name.data(),
                                       static_cast<qsizetype>(RefPhase(phase).Name.size()));
    // The phase number is captured by value, so each item keeps its own number after the loop has
    // moved on.
    Commands.EnableWhen(
        AddItem(
            compounds, name.constData(), this, [this, phase] { MnuCompoundsClick(phase); },
            ("MnuComp" + name).constData()),
        phase_bound);
    // The same command as in the menu, but the object name starts with "PopComp" instead of
    // "MnuComp", so the two items of a phase can be told apart by name.
    Commands.EnableWhen(
        AddItem(
            PopupPhase, name.constData(), this, [this, phase] { MnuCompoundsClick(phase); },
            ("PopComp" + name).constData()),
        phase_bound);
  }
  system->addSeparator();
  MnuExtrapolation = AddCheckItem(system, "Extrapolation", true, "MnuExtrapolation");
  // The signal triggered fires on a user's click but not on setChecked, so code can set the mark
  // without running the command.
  connect(MnuExtrapolation, &QAction::triggered, this, &TZentrovMainWnd::MnuExtrapolationClick);
  AddItem(
      system, "Behaviour", this, [this] { MnuBehaviourClick(); }, "MnuBehaviour");
  system->addSeparator();
  AddTemperatureMenu(system);
  system->addSeparator();
  // The item runs the same calculation as the button.
  AddItem(
      system, "Calculation", this, [this] { BtnCalcClick(); }, "MnuCalculation");
  // The condition looks at the entry whenever it is asked, so the item can be enabled after
  // another unit has bound the calculation.
  Commands.EnableWhen(
      AddItem(
          system, "Calculation by Variation", this, [this] { MnuCalcVarClick(); }, "MnuCalcVar"),
      [this] { return static_cast<bool>(Entries.CalculationByVariation); });
}

void TZentrovMainWnd::BuildMonitoringMenu() {
  QMenu* monitoring = menuBar()->addMenu(QStringLiteral("Monitoring"));
  // The helper returns the items it made, and only the record variables item gets a condition
  // here, since it depends on an entry that another unit binds.
  Commands.EnableWhen(
      AddRecordAndChartItems(this, monitoring, [this] { MnuRecordVarClick(); }).RecordVariables,
      [this] { return static_cast<bool>(Entries.RecordVariables); });
  AddItem(
      monitoring, "System Matrix", this, [this] { MnuSystemMatrixClick(); }, "MnuSystemMatrix");
}

void TZentrovMainWnd::BuildWindowMenu() {
  QMenu* window = menuBar()->addMenu(QStringLiteral("Window"));
  AddItem(
      window, "Cascade", this, [this] { MnuCascadeClick(); }, "MnuCascade");
  AddItem(
      window, "Tile", this, [this] { MnuTileClick(); }, "MnuTile");
  window->addSeparator();
  // MnuTableClick passes the phases window on without testing it, so the item must stay disabled
  // while there is none.
  Commands.EnableWhen(AddItem(
                          window, "Table", this, [this] { MnuTableClick(); }, "MnuTable"),
                      [this] { return phases_window_ != nullptr; });
  AddGraphicAndMemoItems(this, window);
}

void TZentrovMainWnd::BuildSettingsMenu() {
  QMenu* settings = menuBar()->addMenu(QStringLiteral("Settings"));
  MnuFixCol = AddCheckItem(settings, "Fix Substance Column", true, "MnuFixCol");
  // The handler reads the check mark from the item itself, so MnuFixCol has to be set before the
  // signal can arrive.
  connect(MnuFixCol, &QAction::triggered, this, &TZentrovMainWnd::MnuFixColClick);
  settings->addSeparator();
  AddSaveSettingsItems(this, settings);
}

// Builds the tool bar from one table. A row gives the caption, the object name, the picture, the
// action and the condition for enabling; an empty condition sets none, and rows without caption
// and action divide the groups. PopupPhase must already exist.
void TZentrovMainWnd::BuildToolBar() {
  ToolBar = KeepWhole(addToolBar(QStringLiteral("Tools")));
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setMovable(false);
  ToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // SP_CustomBase is only the start of the range for custom pictures and no standard picture
  // itself, so it can mark the buttons that show text alone.
  const QStyle::StandardPixmap text_only = QStyle::SP_CustomBase;
  // These conditions test the entries when asked and not now, so the buttons can follow a binding
  // made after the tool bar is built.
  const auto documents_read = [this] { return static_cast<bool>(Entries.OpenSystemFile); };
  const auto documents_written = [this] { return static_cast<bool>(Entries.SaveSystemFile); };
  // "Comp." passes 0, which is no phase number, so MnuCompoundsClick opens the phase used last;
  // the drop-down passes the number of a phase. "Record Def." has the same condition as its menu
  // item, so both are enabled and disabled alike.
  const std::vector<ToolCommand> buttons = {
      {"Open", "BtnOpen", nullptr, QStyle::SP_DialogOpenButton, [this] { BtnOpenClick(); },
       documents_read},
      {"Save", "BtnSave", nullptr, QStyle::SP_DialogSaveButton, [this] { BtnSaveClick(); },
       documents_written},
      {"Save As", "BtnSaveAs", nullptr, text_only, [this] { BtnSaveAsClick(); }, documents_written},
      {nullptr, nullptr, nullptr, text_only, {}, {}},
      {"Elements", "BtnElements", nullptr, text_only, [this] { BtnElementsClick(); }, {}},
      {"Comp.", "BtnComp", nullptr, text_only, [this] { MnuCompoundsClick(0); },
       [this] { return PhaseView(kGasPhase) != nullptr; }},
      {nullptr, nullptr, nullptr, text_only, {}, {}},
      {"Record Def.", "BtnRecordVar", nullptr, text_only, [this] { MnuRecordVarClick(); },
       [this] { return static_cast<bool>(Entries.RecordVariables); }},
      {"Records", "BtnRecords", nullptr, text_only, [this] { BtnRecordsClick(); }, {}},
      {"Search", "BtnSearch", nullptr, text_only, [this] { BtnSearchClick(); }, {}},
      {"Gaph. Var", "BtnGrfVar", nullptr, text_only, [this] { BtnGrfVarClick(); }, {}},
      {"Graphic", "BtnGraphic", nullptr, text_only, [this] { BtnGraphicClick(); }, {}},
      {nullptr, nullptr, nullptr, text_only, {}, {}},
      {"Memo", "BtnMemo", nullptr, text_only, [this] { MnuMemoClick(); }, {}},
      {"Messages",
       "BtnMsg",
       nullptr,
       QStyle::SP_MessageBoxInformation,
       [this] { BtnMsgClick(); },
       {}},
      {"Help", "BtnHelp", nullptr, QStyle::SP_DialogHelpButton, [this] { MenHelpClick(); }, {}},
  };
  // The caption given here must be the same as in the table above, since it picks out the button
  // that gets the drop-down and is returned. Changing one without the other would leave BtnComp
  // without its button for the next lines.
  BtnComp = AddToolCommands(ToolBar, this, buttons, Commands, "Comp.", PopupPhase);
  // The table already uses the name "BtnComp" for the command, so the button widget gets a name of
  // its own.
  BtnComp->setObjectName(QStringLiteral("BtnCompButton"));
  BtnComp->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void TZentrovMainWnd::BuildInputBar() {
  // Comes first because LabelT, EditTsys and InputBarTools, used further down, are not created in
  // this method.
  StartInputBar(QStringLiteral("T [ C ]"));
  LabelPV = new QLabel(QString::fromStdString(InputBar.LabelPV()));
  LabelPV->setObjectName(QStringLiteral("LabelPV"));
  EditPsys = new QLineEdit(QString::fromStdString(InputBar.PVText));
  EditPsys->setObjectName(QStringLiteral("EditPsys"));
  EditPsys->setFixedWidth(80);
  BtnCalc = new QPushButton(QStringLiteral("Calculation"));
  BtnCalc->setObjectName(QStringLiteral("BtnCalc"));
  // The widgets are added in this order, so each label stands before its field and the button
  // comes last.
  for (QWidget* widget :
       std::initializer_list<QWidget*>{LabelT, EditTsys, LabelPV, EditPsys, BtnCalc})
    InputBarTools->addWidget(widget);

  // The signal textChanged fires for typed text and for setText alike, so PVText also follows a
  // pressure that is read from a document. Marking the document as modified hangs on textEdited
  // instead, which only the user's typing fires.
  connect(EditPsys, &QLineEdit::textChanged, this,
          [this](const QString& text) { InputBar.PVText = text.toStdString(); });
  // P belongs to the document as T does: a typed value must not be dropped without the
  // question.
  connect(EditPsys, &QLineEdit::textEdited, this, [this] { State.MarkModified(); });
  connect(BtnCalc, &QPushButton::clicked, this, &TZentrovMainWnd::BtnCalcClick);
}

// Fills every place in StatusPanels. Other methods write to the panels without testing them: the
// element count goes to panel 0, the correlation to panel 2 and the fluid model to panel 3. This
// must therefore run before a document is opened or closed or a calculation is started.
void TZentrovMainWnd::BuildStatusBar() {
  for (size_t i = 0; i < StatusPanels.size(); ++i) {
    // Created without a parent; adding it to the status bar below makes the bar its owner, so
    // StatusPanels only refers to it.
    auto* panel = new StatusPanel;
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    SetPanelWidth(panel, kStatusPanelWidth);
    statusBar()->addWidget(panel);
    StatusPanels[i] = panel;
  }
}

}  // namespace kelmor
