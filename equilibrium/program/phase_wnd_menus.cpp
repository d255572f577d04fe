// The tool bar, the drop-down menus, the pop-up menu and the status bar of a phase
// window. Commands whose work belongs to other units go through the main window's
// entries and are enabled only while those are bound.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "common/data/element_table.h"
#include "equilibrium/kernel/compound_selection.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/eql_main_wnd.h"
#include "equilibrium/document/phase_slots.h"
#include "equilibrium/program/phase_wnd.h"
#include "common/ui/status_panel.h"
#include "common/ui/whole_tool_bar.h"

namespace kelmor {

namespace {

// Builds the controls of a phase window and ties them to its command handlers or to the entries of
// the main window. The tool bar comes with three groups of drop-down menus that its split buttons
// open, while the pop-up menu and the status bar are built separately. Work done elsewhere runs
// through std::function-like entries that are tested at the moment of the click, so an unbound
// entry does nothing. Menus whose items depend on open windows, bound entries or the undo list
// bring these up to date just before they are shown.
QToolButton* MakeToolButton(const QString& caption, const QString& hint, const char* name) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setText(caption);
  button->setToolTip(hint);
  return button;
}

// The unit captions of the menus: the unit names without "&".
QString UnitCaption(int unit) {
  // The unit is used as an index without a check, so it must lie within UnitNames(); the callers
  // here pass auMol to auNormalCubicMetre.
  return QString::fromStdString(UnitNames()[static_cast<size_t>(unit)]);
}

}  // namespace

void TPhaseWnd::BuildToolBar() {
  ToolBar1 = KeepWhole(Frame->addToolBar(QStringLiteral("Phase")));
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  // The menus must exist before the buttons below, because setMenu takes the pointers these three
  // calls fill in.
  BuildUnitMenus();
  BuildCopyToMenu();
  BuildDataMenu();

  ToolBtnCompounds = MakeToolButton(
      QStringLiteral("Comp."), QStringLiteral("Select Compunds of the Phase"), "ToolBtnCompounds");
  ToolBtnCompounds->setMenu(PMnuCopyTo);
  // MenuButtonPopup splits the button: the arrow opens the menu, while a click on the face emits
  // clicked. For the three unit buttons this means that the face steps to the next unit and the
  // arrow lets the user pick one directly.
  ToolBtnCompounds->setPopupMode(QToolButton::MenuButtonPopup);
  connect(ToolBtnCompounds, &QToolButton::clicked, this, [this] {
    // BtnCompClick takes no slot, so the current slot has to name this phase before the call.
    main_.Slots.CurrentSlot = Slot();
    main_.BtnCompClick();
  });

  ToolBtnInDim = MakeToolButton(QStringLiteral("In [dim]"), QStringLiteral("Unit of the input"),
                                "ToolBtnInDim");
  ToolBtnInDim->setMenu(PopupMenuDimIn);
  ToolBtnInDim->setPopupMode(QToolButton::MenuButtonPopup);
  connect(ToolBtnInDim, &QToolButton::clicked, this, &TPhaseWnd::ToolBtnInDimClick);

  ToolBtnOutDim = MakeToolButton(QStringLiteral("Out[dim]"), QStringLiteral("Unit of the output"),
                                 "ToolBtnOutDim");
  ToolBtnOutDim->setMenu(PopupMenuDimOut);
  ToolBtnOutDim->setPopupMode(QToolButton::MenuButtonPopup);
  connect(ToolBtnOutDim, &QToolButton::clicked, this, &TPhaseWnd::ToolBtnOutDimClick);

  ToolBtnCDim = MakeToolButton(QStringLiteral("Conc.[dim]"),
                               QStringLiteral("Unit of the concentration"), "ToolBtnCDim");
  ToolBtnCDim->setMenu(PopupConc);
  ToolBtnCDim->setPopupMode(QToolButton::MenuButtonPopup);
  connect(ToolBtnCDim, &QToolButton::clicked, this, &TPhaseWnd::ToolBtnCDimClick);

  for (QToolButton* button : {ToolBtnCompounds, ToolBtnInDim, ToolBtnOutDim, ToolBtnCDim}) {
    ToolBar1->addWidget(button);
    buttons_.push_back(button);
  }

  // The tool bar makes its own button for an action, so the button is looked up afterwards to join
  // buttons_ with those made by hand. The caller gets the action, which carries the checked and
  // enabled state.
  auto add_button = [this](const QString& caption, const QString& hint, const char* name,
                           auto handler) {
    QAction* action = ToolBar1->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    connect(action, &QAction::triggered, this, handler);
    if (auto* button = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(action)))
      buttons_.push_back(button);
    return action;
  };
  ToolBtnIO = add_button(QStringLiteral("In <- Out"), QStringLiteral("In <- Out"), "ToolBtnIO",
                         [this] { ToolBtnIOClick(); });
  ToolBtnEmpty = add_button(QStringLiteral("Empty In"), QStringLiteral("Empty the input column"),
                            "ToolBtnEmpty", [this] { ToolBtnEmptyClick(); });

  ToolBar1->addSeparator();
  LabelPh = new QLabel(QStringLiteral("(") + QChar::fromLatin1(PhaseLetter) + QStringLiteral(")"));
  LabelPh->setObjectName(QStringLiteral("LabelPh"));
  ToolBar1->addWidget(LabelPh);
  PanelRel = new QLabel(QStringLiteral("Rel.:"));
  PanelRel->setObjectName(QStringLiteral("PanelRel"));
  ToolBar1->addWidget(PanelRel);
  EditRel = new QLineEdit(QStringLiteral("1"));
  EditRel->setObjectName(QStringLiteral("EditRel"));
  EditRel->setFixedWidth(56);
  ToolBar1->addWidget(EditRel);
  // Ctrl+R: the reacting fraction into every row (EditRelKeyDown).
  EditRel->installEventFilter(this);
  ToolButtonRel =
      MakeToolButton(QStringLiteral("Set"),
                     QStringLiteral("Set all values in the column of \"Rel.\""), "ToolButtonRel");
  ToolButtonRel->setMenu(PopupMenuDefData1);
  ToolButtonRel->setPopupMode(QToolButton::MenuButtonPopup);
  ToolButtonRel->setEnabled(false);  // bound with the column setting
  // The text is handed over unparsed together with SetColumnTag, the column last chosen in the
  // drop-down menu. The entry is tested again here although the button starts disabled.
  connect(ToolButtonRel, &QToolButton::clicked, this, [this] {
    if (main_.Entries.SetColumn)
      main_.Entries.SetColumn(Slot(), SetColumnTag, EditRel->text().toStdString());
  });
  ToolBar1->addWidget(ToolButtonRel);
  buttons_.push_back(ToolButtonRel);

  ToolBar1->addSeparator();
  // The handler reads the member when it runs, not when it is created, so it may refer to the
  // action that this very statement assigns. Qt switches a checkable action before it emits
  // triggered, hence isChecked() is already the new state.
  ToolBtnSgeEdit =
      add_button(QStringLiteral("Edit"), QStringLiteral("Edit Table Manually"), "ToolBtnSgeEdit",
                 [this] { ToolBtnSgeEditClick(ToolBtnSgeEdit->isChecked()); });
  ToolBtnSgeEdit->setCheckable(true);
  ToolBtnAddRow = add_button(QStringLiteral("Add Row"), QStringLiteral("Add Row for new Substance"),
                             "ToolBtnAddRow", [this] { AddRow(); });
  ToolBtnDelRow = add_button(QStringLiteral("Delete"), QStringLiteral("Delete Substance"),
                             "ToolBtnDelRow", [this] { Remove1Click(); });
  // The window starts with editing off, and AddRow returns at once as long as EditMode is false.
  // The call stands last so that the edit and row actions exist by then.
  ToolBtnSgeEditClick(false);
}

void TPhaseWnd::BuildUnitMenus() {
  PopupMenuDimIn = new QMenu(this);
  PopupMenuDimIn->setObjectName(QStringLiteral("PopupMenuDimIn"));
  PopupMenuDimOut = new QMenu(this);
  PopupMenuDimOut->setObjectName(QStringLiteral("PopupMenuDimOut"));
  // Both menus are filled in one pass, and the handlers capture the unit by value, since the loop
  // variable is gone when an item is clicked.
  for (int unit = auMol; unit <= auNormalCubicMetre; ++unit) {
    const QString caption = UnitCaption(unit);
    QAction* in = PopupMenuDimIn->addAction(unit == auMol ? "Default " + caption : caption);
    QAction* out = PopupMenuDimOut->addAction(unit == auMol ? "Default: " + caption : caption);
    connect(in, &QAction::triggered, this, [this, unit] { PopDimInClick(unit); });
    connect(out, &QAction::triggered, this, [this, unit] { PopDimOutClick(unit); });
    // Volumes only for gases.
    in->setVisible(Core.UnitOffered(unit));
    out->setVisible(Core.UnitOffered(unit));
    DimInItems[static_cast<size_t>(unit)] = in;
    DimOutItems[static_cast<size_t>(unit)] = out;
  }
  PopupConc = new QMenu(this);
  PopupConc->setObjectName(QStringLiteral("PopupConc"));
  // The captions are indexed by the unit's number, so their order must follow the enumeration from
  // cuMoleFraction to cuMassPercent. A further unit needs a caption here and a larger divisor in
  // ToolBtnCDimClick, which steps through exactly three.
  const char* conc_captions[] = {"x [mol/mol]", "w [kg/kg]", "w% [kg/kg]"};
  for (int unit = cuMoleFraction; unit <= cuMassPercent; ++unit) {
    QAction* item = PopupConc->addAction(QString::fromLatin1(conc_captions[unit]));
    connect(item, &QAction::triggered, this, [this, unit] { PopupConcClick(unit); });
  }
}

void TPhaseWnd::BuildCopyToMenu() {
  PMnuCopyTo = new QMenu(this);
  PMnuCopyTo->setObjectName(QStringLiteral("PMnuCopyTo"));
  QAction* select = PMnuCopyTo->addAction(QStringLiteral("Select compounds from Database"));
  select->setObjectName(QStringLiteral("SelectcompoundsfromDatabase1"));
  connect(select, &QAction::triggered, this, [this] {
    main_.Slots.CurrentSlot = Slot();
    main_.BtnCompClick();
  });
  PMnuCopyTo->addSeparator();
  // There is an item for every slot, even for this window's own and for slots without a window,
  // because phases can be opened and closed later. PMnuCopyToPopup decides which of them show.
  for (int target = kFirstPhaseSlot; target <= kLastPhaseSlot; ++target) {
    const char* word =
        IsGasSlot(target) ? "gas" : (PhaseKindOfSlot(target) == PhaseKind::Liquid ? "liq" : "sol");
    QAction* item = PMnuCopyTo->addAction(QStringLiteral("Copy to ") + QString::fromLatin1(word));
    // The slot number also marks the item as a copy target: the database item and the separator
    // carry no data and are skipped by PMnuCopyToPopup.
    item->setData(target);
    connect(item, &QAction::triggered, this, [this, target] {
      if (main_.Entries.CopyToPhase) main_.Entries.CopyToPhase(Slot(), target);
    });
  }
  connect(PMnuCopyTo, &QMenu::aboutToShow, this, &TPhaseWnd::PMnuCopyToPopup);
}

void TPhaseWnd::PMnuCopyToPopup() {
  main_.Slots.CurrentSlot = Slot();
  for (QAction* item : PMnuCopyTo->actions()) {
    if (!item->data().isValid()) continue;
    const int target = item->data().toInt();
    TPhaseWnd* window = main_.PhaseWindow(target);
    // A target needs an open window other than this one. If only slots 1 and 3 are open, the menu
    // of slot 1 offers just slot 3.
    item->setVisible(window && target != Slot());
    item->setEnabled(static_cast<bool>(main_.Entries.CopyToPhase));
    // The caption is read each time the menu opens, so a renamed phase appears under its present
    // name; it replaces the plain gas, liq or sol wording given at creation.
    if (window)
      item->setText(QStringLiteral("Add phase compounds also into [") + window->Caption() +
                    QStringLiteral("]"));
  }
}

void TPhaseWnd::BuildDataMenu() {
  PopupMenuDefData1 = new QMenu(this);
  PopupMenuDefData1->setObjectName(QStringLiteral("PopupMenuDefData1"));
  const std::pair<const char*, int> columns[] = {
      {"Input", pcIn},  {"Rel.", pcRel},       {"a.c. /f.c.", pcCoefficient},
      {"Inf.", pcInfo}, {"Temp. (in)", pcTin}, {"Comment", pcComment}};
  for (const auto& [caption, col] : columns) {
    QAction* item = PopupMenuDefData1->addAction(QString::fromLatin1(caption));
    // The column table is local to this method, but the captured caption is a pointer to a string
    // literal and stays valid for as long as the item lives.
    connect(item, &QAction::triggered, this, [this, col, caption] {
      // Choosing a column only sets the target of the Set button and names it on the label and in
      // the hint. No cell changes until that button is clicked.
      SetColumnTag = col;
      PanelRel->setText(QString::fromLatin1(caption));
      ToolButtonRel->setToolTip(QStringLiteral("Set all values in the column of \"") +
                                QString::fromStdString(Core.Grid.Cell(col, 0)) +
                                QStringLiteral("\""));
    });
  }
  PopupMenuDefData1->addSeparator();
  QAction* undo = PopupMenuDefData1->addAction(QStringLiteral("Undo"));
  undo->setObjectName(QStringLiteral("UndoSet1"));
  connect(undo, &QAction::triggered, this, [this] {
    if (main_.Entries.UndoSetColumn) main_.Entries.UndoSetColumn(Slot());
  });
  connect(PopupMenuDefData1, &QMenu::aboutToShow, this, [this, undo] {
    const bool bound = static_cast<bool>(main_.Entries.SetColumn);
    // This loop reaches the undo item as well, so the narrower condition for undo has to be
    // applied after it.
    for (QAction* item : PopupMenuDefData1->actions()) item->setEnabled(bound);
    // The list must have one entry for each grid row, header included. With 5 entries and a grid
    // that has grown to 6 rows, undo stays disabled, as it does with an empty list.
    undo->setEnabled(main_.Entries.UndoSetColumn &&
                     static_cast<int>(UndoList.size()) == Core.Grid.RowCount());
  });
}

void TPhaseWnd::BuildPopup() {
  PMPhase = new QMenu(this);
  PMPhase->setObjectName(QStringLiteral("PMPhase"));
  QMenu* sort = PMPhase->addMenu(QStringLiteral("Sort by"));
  // The position of a caption is its column number, which is passed to SortbyClick. The texts from
  // pcIn to pcActivity are only a start: PMPhasePopup replaces them with the grid's headers.
  const char* sort_captions[kPhaseColumnCount] = {"Substance", "In",   "Out",  "X",     "Activity",
                                                  "a.c/f.c",   "Rel.", "Info", "T(in)", "Comment"};
  for (int col = 0; col < kPhaseColumnCount; ++col) {
    QAction* item = sort->addAction(QString::fromLatin1(sort_captions[col]));
    connect(item, &QAction::triggered, this, [this, col] { SortbyClick(col); });
    SortItems[static_cast<size_t>(col)] = item;
  }
  QMenu* columns = PMPhase->addMenu(QStringLiteral("Columns and Row"));
  PopupFixCol = columns->addAction(QStringLiteral("Fix. Col."));
  PopupFixCol->setObjectName(QStringLiteral("PopupFixCol"));
  PopupFixCol->setCheckable(true);
  PopupFixCol->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  // The shortcut works only while the focus is in this window or its children, so several phase
  // windows can each have Ctrl+F without ambiguity.
  PopupFixCol->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // Qt judges the shortcut's context by the widgets an action belongs to. Without this the action
  // would belong to the menu alone, and the key would not respond in the grid.
  addAction(PopupFixCol);
  // The item toggles itself; the handler applies its state.
  connect(PopupFixCol, &QAction::triggered, this, [this] { PopupFixColClick(false); });
  PopupRowMoving = columns->addAction(QStringLiteral("Enable Row Moving"));
  PopupRowMoving->setObjectName(QStringLiteral("PopupRowMoving"));
  PopupRowMoving->setCheckable(true);
  PopupRowMoving->setEnabled(false);
  connect(PopupRowMoving, &QAction::triggered, this, &TPhaseWnd::PopupRowMovingClick);

  PMPhase->addSeparator();
  auto add = [this](const char* caption, auto handler) {
    QAction* item = PMPhase->addAction(QString::fromLatin1(caption));
    connect(item, &QAction::triggered, this, handler);
    return item;
  };
  add("Select all", [this] { PopupSelectAll1Click(); });
  add("Copy", [this] { PopupCopy1Click(); });
  add("Paste", [this] { PopupPaste1Click(); });
  // Remove asks first and then takes whole rows out of the grid, while Cut and Clear only empty
  // the selected cells and do not ask.
  add("Remove", [this] { Remove1Click(); });
  add("Cut", [this] { PopupCut1Click(); });
  add("Clear", [this] { PopupDelete1Click(); });
  PMPhase->addSeparator();
  add("Color", [this] { ToolBtnColorClick(); });
  add("Font", [this] { ToolBtnFontClick(); });
  QAction* to_excel = add("To LibreOffice Calc", [this] { ToExcel1Click(); });
  to_excel->setObjectName(QStringLiteral("ToExcel1"));

  PMPhase->addSeparator();
  QMenu* import = PMPhase->addMenu(QStringLiteral(" Import compounds data from file "));
  import->setObjectName(QStringLiteral("MnuImportfromFile"));
  const char* import_captions[] = {"Replace phase", "Add to only existing substances",
                                   "Import all and add to existing substances"};
  // The position of the caption is the mode passed to ImportFromFile, so reordering the captions
  // would change what each item does.
  for (int mode = 0; mode < 3; ++mode) {
    QAction* item = import->addAction(QString::fromLatin1(import_captions[mode]));
    connect(item, &QAction::triggered, this, [this, mode] {
      if (main_.Entries.ImportFromFile) main_.Entries.ImportFromFile(Slot(), mode);
    });
  }
  QAction* clipboard = add("Clipboard", [this] {
    if (main_.Entries.InsertFromClipboard) main_.Entries.InsertFromClipboard(Slot());
  });
  clipboard->setObjectName(QStringLiteral("MnuInsertClipboard"));
  QAction* to_record = add("to Record", [this] {
    if (main_.Entries.RecordCell) main_.Entries.RecordCell(Slot(), SelCol, SelRow);
  });
  to_record->setObjectName(QStringLiteral("MnuToRecord"));
  QMenu* comment = PMPhase->addMenu(QStringLiteral("Set in last column ->"));
  comment->setObjectName(QStringLiteral("CommentReplaceby1"));
  // The kind numbers have gaps, so they are paired with their captions instead of being taken from
  // the position in the menu.
  const std::pair<const char*, int> kinds[] = {
      {"MW [g/mol]", 1},  {"Cp [J/mol K]", 2}, {"H [kJ/mol] ", 3},
      {"S [J/mol K]", 4}, {"G [kJ/mol]", 5},   {"Mol. def.", 17},
      {"Descr.", 18},     {"Reference", 19},   {"Comment in database", 21}};
  // The item is created before the loop because the handlers below capture it, yet it is added to
  // the menu after them to stand at the end. Its parent is the menu, which therefore deletes it.
  QAction* all_phases = new QAction(QStringLiteral("All Phases"), comment);
  all_phases->setObjectName(QStringLiteral("PopupCommAllChg"));
  all_phases->setCheckable(true);
  PopupCommAllChg = all_phases;
  // One choice for every phase window.
  for (int other = kFirstPhaseSlot; other <= kLastPhaseSlot; ++other)
    if (TPhaseWnd* window = main_.PhaseWindow(other); window && window != this)
      all_phases->setChecked(window->PopupCommAllChg->isChecked());
  // A click passes the new state to all open phase windows. setChecked emits toggled but not
  // triggered, so the other windows do not answer with a round of their own.
  connect(all_phases, &QAction::triggered, this, [this](bool on) {
    for (int other = kFirstPhaseSlot; other <= kLastPhaseSlot; ++other)
      if (TPhaseWnd* window = main_.PhaseWindow(other)) window->PopupCommAllChg->setChecked(on);
  });
  for (const auto& [caption, kind] : kinds) {
    QAction* item = comment->addAction(QString::fromLatin1(caption));
    // The check mark is read at the click, and slot 0 takes the place of this window's slot when
    // all phases are meant.
    connect(item, &QAction::triggered, this, [this, kind, all_phases] {
      if (main_.Entries.SetCommentColumn)
        main_.Entries.SetCommentColumn(all_phases->isChecked() ? 0 : Slot(), kind);
    });
  }
  comment->addSeparator();
  comment->addAction(all_phases);

  // Entries may be bound after the menu has been built, so their state is read each time it opens.
  connect(PMPhase, &QMenu::aboutToShow, this,
          [this, import, clipboard, to_record, comment, to_excel] {
            import->setEnabled(static_cast<bool>(main_.Entries.ImportFromFile));
            clipboard->setEnabled(static_cast<bool>(main_.Entries.InsertFromClipboard));
            to_record->setEnabled(static_cast<bool>(main_.Entries.RecordCell));
            comment->setEnabled(static_cast<bool>(main_.Entries.SetCommentColumn));
            // The pointers are tested from left to right before the export function is looked at,
            // so a window without a program simply shows the item disabled.
            to_excel->setEnabled(main_.Program() && main_.Program()->TablOprtWnd &&
                                 main_.Program()->TablOprtWnd->ExportToWorkbook);
          });
}

void TPhaseWnd::BuildStatusBar() {
  // Each panel takes its width by index without a check, so StatusPanels must not have more
  // entries than this list.
  const int widths[] = {48, 48, 48, 96, 96, 120};
  // Panels 0 to 3 widen to fit their text. Panels 4 and 5 shorten it instead, so that a long
  // description or comment does not stretch the status bar.
  for (size_t i = 0; i < StatusPanels.size(); ++i) {
    // The dataset's description and comment are free text.
    auto* panel = new StatusPanel(i >= 4 ? StatusPanel::Overflow::Elide
                                         : StatusPanel::Overflow::Widen);
    panel->setObjectName(QStringLiteral("StBar%1").arg(i));
    SetPanelWidth(panel, widths[i]);
    // The status bar becomes the parent of the panel and deletes it; StatusPanels only keeps the
    // pointer for later use.
    Frame->statusBar()->addWidget(panel);
    StatusPanels[i] = panel;
  }
}

}  // namespace kelmor
