/*
 * Builds and runs a calculator window: menus, input fields, table, status panels, clipboard and
 * document files. The inputs live in inputs_; ReadWidgets copies the widgets into it and
 * ShowInputs copies it back, so a handler that changes a unit or mode reads first, changes inputs_
 * and then shows. The constructor creates the actions, which the menus need, and the input panel
 * and status bar must be built before the window is bound, read or resized. Until BindProgram sets
 * program_ it is null, and the handlers that reach other windows test it.
 */
#include "substance/calculator_wnd.h"
#include "common/ui/whole_tool_bar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/chart/grf_wnd.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/document_check.h"
#include "common/data/grid_clipboard.h"
#include "common/data/grid_operations.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/sheet/workbook_writer.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/document_commands.h"
#include "common/ui/grid_columns.h"
#include "common/ui/grid_view.h"
#include "common/ui/info_dlg.h"
#include "common/ui/menu_items.h"
#include "common/ui/status_panel.h"
#include "common/ui/system_clipboard.h"
#include "common/ui/user_dialogs.h"
#include "common/ui/widget_settings.h"
#include "substance/core/table_export.h"
#include "substance/substance_program.h"

namespace kelmor {

namespace {

// Q and S convert between the UTF-8 strings of the data classes and the texts of the widgets.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

std::string S(const QString& text) {
  return text.toStdString();
}

// Start widths; resizeEvent replaces those of the first three panels once the window is wide
// enough.
constexpr int kStatusWidths[4] = {64, 128, 128, 128};  // [px] at creation

}  // namespace

TCalculatorWnd::TCalculatorWnd(CalculatorInputs& inputs, CalculatorDocumentKind kind,
                               QWidget* parent)
    : QMainWindow(parent), kind_(std::move(kind)), inputs_(inputs) {
  // Export, modal dialogs and the font choice go through these members, so a caller that exchanges
  // one changes the behaviour without touching the handlers.
  ExportWriter = &TableWorkbookWriter();
  ExecDialog = [](QDialog& dialog) { return dialog.exec(); };
  ChooseFont = [](QWidget* parent, const QFont& start) -> std::optional<QFont> {
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, start, parent);
    // No value stands for a cancelled dialog; MnuFontClick then leaves all fonts alone.
    if (!ok) return std::nullopt;
    return chosen;
  };
  MenuTable = menuBar()->addMenu(QStringLiteral("Table"));
  MenuEdit = menuBar()->addMenu(QStringLiteral("Edit"));
  MenuSystem = menuBar()->addMenu(QStringLiteral("System"));
  MenuSettings = menuBar()->addMenu(QStringLiteral("Settings"));
  MenuInformation = menuBar()->addMenu(QStringLiteral("Information"));
  BuildCommonActions();
}

TCalculatorWnd::~TCalculatorWnd() = default;

QAction* TCalculatorWnd::AddAction(QMenu* menu, QAction* action) {
  menu->addAction(action);
  return action;
}

void TCalculatorWnd::BuildCommonActions() {
  // Connects to triggered, which a call of setChecked does not emit. ShowInputs can therefore set
  // the check marks without starting a handler and a new calculation.
  auto on = [this](QAction* action, auto handler) {
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  MnuUpdate =
      NewCommand(this, "MnuUpdate", QStringLiteral("Update"), [this] { ButtonUpdateClick(); });
  MnuSave = NewCommand(this, "MnuSave", QStringLiteral("Save"), [this] { MnuSaveClick(); });
  MnuToExcel = NewCommand(this, "MnuToExcel", QStringLiteral("To LibreOffice Calc"),
                          [this] { MnuToExcelClick(); });
  MnuOpen = NewCommand(this, "MnuOpen", QStringLiteral("Open"), [this] { MnuOpenClick(); });
  MnuSelectAll = NewCommand(this, "MnuSelectAll", QStringLiteral("Select all"),
                            [this] { MnuSelectAllClick(); });
  MnuCopy = NewCommand(this, "MnuCopy", QStringLiteral("Copy"), [this] { MnuCopyClick(true); });
  // The two copy modes are separate check items; MnuCopyModeClick sets both marks at each click,
  // so exactly one is ticked even when the ticked one is clicked again.
  MnuCopyModeText = on(NewCheck(this, "MnuCopyModeText", QStringLiteral("Text and Tab"), true),
                       [this] { MnuCopyModeClick(false); });
  MnuCopyModeHtml = on(NewCheck(this, "MnuCopyModeHtml", QStringLiteral("HTML"), false),
                       [this] { MnuCopyModeClick(true); });
  MnuBehaviour = NewCommand(this, "MnuBehaviour", QStringLiteral("Behaviour"),
                            [this] { MnuBehaviourClick(); });
  MnuSelect = NewCommand(this, "MnuSelect", QStringLiteral("Select from Database"),
                         [this] { MnuSelectClick(); });
  MnuGraphic =
      NewCommand(this, "MnuGraphic", QStringLiteral("Graphic"), [this] { MnuGraphicClick(); });
  MnuTempC = on(NewCheck(this, "MnuTempC", QStringLiteral("[ C ]"), true),
                [this] { TemperatureClick(true); });
  MnuTempK = on(NewCheck(this, "MnuTempK", QStringLiteral("[ K ]"), false),
                [this] { TemperatureClick(false); });
  // Stores the choice without recalculating; the table follows at the next update.
  InsertTref = on(NewCheck(this, "InsertTref", QStringLiteral("Insert 25C (298.15K)"), true),
                  [this] { inputs_.InsertTref = InsertTref->isChecked(); });
  MnuEJ = on(NewCheck(this, "MnuEJ", QStringLiteral("[ J ]"), true), [this] { MnuEJClick(1); });
  MnuEkJ =
      on(NewCheck(this, "MnuEkJ", QStringLiteral("[ kJ ]"), false), [this] { MnuEJClick(1000); });
  MnuMmol = on(NewCheck(this, "MnuMmol", QStringLiteral("[ mol ]"), true),
               [this] { MnuMassClick(cmMol); });
  MnuMg =
      on(NewCheck(this, "MnuMg", QStringLiteral("[ g ]"), false), [this] { MnuMassClick(cmGram); });
  MnuMkg = on(NewCheck(this, "MnuMkg", QStringLiteral("[ kg ]"), false),
              [this] { MnuMassClick(cmKilogram); });
  MnuFont = NewCommand(this, "MnuFont", QStringLiteral("Font"), [this] { MnuFontClick(true); });
  MnuColor =
      NewCommand(this, "MnuColor", QStringLiteral("Table Color"), [this] { MnuColorClick(); });
  MnuColMove = on(NewCheck(this, "MnuColMove", QStringLiteral("Col. Move Enable"), false),
                  [this] { MnuColMoveClick(); });
  MnuSaveNow =
      NewCommand(this, "MnuSaveNow", QStringLiteral("Save Now"), [this] { MnuSaveNowClick(); });
  // Both save items stay hidden in this window. View and FormCloseQuery read the "Save by Exit"
  // mark of the main frame, not the one created here.
  MnuSaveNow->setVisible(false);
  MnuSaveByExit = NewCheck(this, "MnuSaveByExit", QStringLiteral("Save by Exit"), false);
  MnuSaveByExit->setVisible(false);
  MenHelp = NewCommand(this, "MenHelp", QStringLiteral("Help"), [this] { MenHelpClick(); });
  MnuMessage =
      NewCommand(this, "MnuMessage", QStringLiteral("Messages"), [this] { MnuMessageClick(); });
  MnuAbout = NewCommand(this, "MnuAbout", QStringLiteral("About"), [this] { MnuAboutClick(); });
  PopCopy = NewCommand(this, "PopCopy", QStringLiteral("Copy"), [this] { MnuCopyClick(false); });
  PopSelectAll = NewCommand(this, "PopSelectAll", QStringLiteral("Select All"),
                            [this] { MnuSelectAllClick(); });

  // Both pop-ups start empty; BuildInputPanel adds the entries of PopupEdits.
  PopupSG = new QMenu(this);
  PopupSG->setObjectName(QStringLiteral("PopupSG"));
  PopupEdits = new QMenu(this);
  PopupEdits->setObjectName(QStringLiteral("PopupEdits"));
}

void TCalculatorWnd::BuildCommonMenus() {
  // Places actions that already exist, so it relies on BuildCommonActions having run in the
  // constructor.
  for (QAction* item : {MnuUpdate, MnuSave, MnuToExcel, MnuOpen}) MenuTable->addAction(item);
  MenuEdit->addAction(MnuSelectAll);
  MenuEdit->addAction(MnuCopy);
  QMenu* copy_mode = MenuEdit->addMenu(QStringLiteral("Copy Mode"));
  copy_mode->addAction(MnuCopyModeText);
  copy_mode->addAction(MnuCopyModeHtml);
  for (QAction* item : {MnuBehaviour, MnuSelect, MnuGraphic}) MenuSystem->addAction(item);
  QMenu* temperature = MenuSystem->addMenu(QStringLiteral("Temperature"));
  for (QAction* item : {MnuTempC, MnuTempK, InsertTref}) temperature->addAction(item);
  QMenu* energy = MenuSystem->addMenu(QStringLiteral("Energy"));
  energy->addAction(MnuEJ);
  energy->addAction(MnuEkJ);
  MenuMass = MenuSystem->addMenu(QStringLiteral("Mass"));
  for (QAction* item : {MnuMmol, MnuMg, MnuMkg}) MenuMass->addAction(item);
  for (QAction* item : {MnuFont, MnuColor, MnuColMove, MnuSaveNow, MnuSaveByExit})
    MenuSettings->addAction(item);
  for (QAction* item : {MenHelp, MnuMessage, MnuAbout}) MenuInformation->addAction(item);
}

void TCalculatorWnd::BuildToolBar() {
  ToolBar1 = KeepWhole(addToolBar(QStringLiteral("Tools")));
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  for (QMenu* menu : {MenuTable, MenuEdit, MenuSystem, MenuSettings, MenuInformation}) {
    auto* button = new QToolButton(ToolBar1);
    button->setText(menu->title());
    button->setObjectName(QStringLiteral("Btn") + menu->title());
    button->setMenu(menu);
    // A single click opens the menu, as the button has no action of its own.
    button->setPopupMode(QToolButton::InstantPopup);
    ToolBar1->addWidget(button);
  }
  // The buttons open the menus; a menu bar as well would show each twice.
  menuBar()->hide();
}

// The optional widget takes two grid columns between the main box and the check box; null closes
// the gap.
void TCalculatorWnd::BuildInputPanel(QWidget* extra_before_update) {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(2, 2, 2, 2);
  Panel1 = new QWidget(central);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* grid = new QGridLayout(Panel1);
  grid->setContentsMargins(0, 0, 0, 0);

  MainBox = new QComboBox(Panel1);
  MainBox->setEditable(true);
  // Typed text is not added to the list by Qt; the entries come from the history in inputs_
  // through ShowHistory.
  MainBox->setInsertPolicy(QComboBox::NoInsert);
  // Inline completion from the history would change the text that Update reads without the
  // user accepting it; the pop-up only offers.
  MainBox->completer()->setCompletionMode(QCompleter::PopupCompletion);
  MainBox->setMinimumWidth(160);
  CBex = new QCheckBox(QStringLiteral("Extrapolation"), Panel1);
  CBex->setObjectName(QStringLiteral("CBex"));
  CBex->setChecked(true);
  BtnUpdate = new QPushButton(QStringLiteral("Update"), Panel1);
  BtnUpdate->setObjectName(QStringLiteral("BtnUpdate"));
  BtnUpdate->setAutoDefault(false);
  int col = 0;
  // The main box spans columns 0 to 3. With the extra widget in 4 and 5 the check box stands in 6
  // and the button in 7, without it in 4 and 5.
  grid->addWidget(MainBox, 0, col, 1, 4);
  col += 4;
  if (extra_before_update) {
    grid->addWidget(extra_before_update, 0, col, 1, 2);
    col += 2;
  }
  grid->addWidget(CBex, 0, col++);
  grid->addWidget(BtnUpdate, 0, col++);

  CbxTP = new QComboBox(Panel1);
  CbxTP->setObjectName(QStringLiteral("CbxTP"));
  LabelTP = new QLabel(QStringLiteral("Const."), Panel1);
  ETP = new QLineEdit(Panel1);
  ETP->setObjectName(QStringLiteral("ETP"));
  Label1 = new QLabel(Panel1);
  Labeld = new QLabel(Panel1);
  Label2 = new QLabel(Panel1);
  EditV1 = new QLineEdit(Panel1);
  EditV1->setObjectName(QStringLiteral("EditV1"));
  EditdV = new QLineEdit(Panel1);
  EditdV->setObjectName(QStringLiteral("EditdV"));
  EditV2 = new QLineEdit(Panel1);
  EditV2->setObjectName(QStringLiteral("EditV2"));
  const std::pair<QLabel*, QWidget*> fields[] = {
      {LabelTP, ETP}, {Label1, EditV1}, {Labeld, EditdV}, {Label2, EditV2}};
  grid->addWidget(CbxTP, 1, 0);
  // The mode box holds column 0, the four pairs of label and edit fill columns 1 to 8.
  col = 1;
  for (const auto& [label, edit] : fields) {
    grid->addWidget(label, 1, col++);
    grid->addWidget(edit, 1, col++);
  }
  layout->addWidget(Panel1);

  SGTView = new GridView(inputs_.SGT, central);
  SGTView->setObjectName(QStringLiteral("SGT"));
  GridOptions options = SGTView->Options();
  options.FixedCols = 0;
  options.ColSizing = true;
  options.ColMoving = false;
  SGTView->SetOptions(options);
  // Lets eventFilter take the paste keys before the table handles them.
  SGTView->installEventFilter(this);
  SGTView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(SGTView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupSG->popup(SGTView->viewport()->mapToGlobal(at)); });
  layout->addWidget(SGTView, 1);
  setCentralWidget(central);

  for (QLineEdit* edit : {ETP, EditV1, EditdV, EditV2}) {
    edit->installEventFilter(this);
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint& at) {
      // One pop-up serves all four edits, so it carries the edit it was opened on as a property.
      // It is stored as a QObject pointer because that is the type edit_of_popup asks for.
      PopupEdits->setProperty("edit", QVariant::fromValue(static_cast<QObject*>(edit)));
      PopupEdits->popup(edit->mapToGlobal(at));
    });
  }
  // The combo box passes its keys to its line edit directly, past the edit's filters.
  MainBox->installEventFilter(this);
  MainBox->lineEdit()->installEventFilter(this);
  // While the completion list shows, it takes the keys and hands Enter to the line edit
  // past every filter: the edit's own signal is all that is left of it.
  connect(MainBox->lineEdit(), &QLineEdit::returnPressed, this, [this] { ButtonUpdateClick(); });
  // The edit the pop-up was opened on.
  auto edit_of_popup = [this] {
    // Gives null when no edit was stored; the three handlers below test for that.
    return qobject_cast<QLineEdit*>(PopupEdits->property("edit").value<QObject*>());
  };
  AddAction(PopupEdits, NewCommand(this, "PopConvert", QStringLiteral("Convert"),
                                   [this, edit_of_popup] { PopMnuConversClick(edit_of_popup()); }));
  AddAction(PopupEdits, NewCommand(this, "PopEditCopy", QStringLiteral("Copy"),
                                   [this, edit_of_popup] { PopMnuCopyClick(edit_of_popup()); }));
  AddAction(PopupEdits, NewCommand(this, "PopEditPaste", QStringLiteral("Paste"),
                                   [this, edit_of_popup] { PopMnuPasteClick(edit_of_popup()); }));

  connect(BtnUpdate, &QPushButton::clicked, this, [this] { ButtonUpdateClick(); });
  connect(CBex, &QCheckBox::toggled, this, [this](bool checked) {
    // Unlike triggered, toggled also comes when code sets the mark. Without this test ShowInputs
    // would write the option back into the shared behaviour settings.
    if (showing_) return;
    inputs_.CBex = checked;
    TDynOprt().Extrapolation = checked;
  });
  // The signal activated comes from the user's choice and not from setCurrentIndex, so refilling
  // the box in ShowModeItems does not lead back here. The widgets are read first, since ShowInputs
  // would otherwise overwrite typed values with older ones.
  connect(CbxTP, &QComboBox::activated, this, [this](int) {
    ReadWidgets();
    CbxTPChange(true);
    ShowInputs();
  });
}

void TCalculatorWnd::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StBar"));
  for (int i = 0; i < 4; ++i) {
    // The last panel (the equation, the substance) takes the rest of the bar; where even
    // that is too short it is cut with "..." and shows whole in its tooltip.
    QLabel* panel = i == 3 ? new StatusPanel(StatusPanel::Overflow::Elide, bar) : new QLabel(bar);
    panel->setObjectName(QStringLiteral("StBarPanel%1").arg(i));
    if (i < 3) panel->setFixedWidth(kStatusWidths[i]);
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(panel, &QWidget::customContextMenuRequested, this, [this, i, panel](const QPoint& at) {
      // A fixed panel, when one is set, takes precedence over the panel that was clicked.
      status_copy_panel_ = status_copy_fixed_ >= 0 ? status_copy_fixed_ : i;
      QMenu menu(this);
      QAction* copy = menu.addAction(status_copy_caption_);
      // exec waits until the menu closes and returns null when nothing was chosen, so leaving the
      // menu copies nothing.
      if (menu.exec(panel->mapToGlobal(at)) == copy) CopySBClick(status_copy_panel_);
    });
    // Stretch 1 for the last panel alone gives it the space the fixed ones leave over.
    bar->addWidget(panel, i == 3 ? 1 : 0);
    StatusPanels[static_cast<size_t>(i)] = panel;
  }
}

void TCalculatorWnd::BindProgram(SubstanceProgram& program, bool replace_mode) {
  // Keeps the address, not a copy: the program must stay alive as long as this window uses it.
  program_ = &program;
  TMdiMainWnd& frame = *program.MdiMainWnd;
  // The frame's hooks hold this window and replace those set before, so the frame's commands go to
  // the window bound last.
  frame.OnBehaviour = [this] { MnuBehaviourClick(); };
  frame.OnShowTable = [this] { ShowTableWnd(); };
  frame.OnSaveNow = [this] { MnuSaveNowClick(); };
  frame.OnCloseQuery = [this] { FormCloseQuery(); };
  frame.UpdateCommandItems();
  // Needs the main box, so the input panel must already be built.
  program.SubstSelDlg->SetTargetBox(MainBox, replace_mode);
}

void TCalculatorWnd::FinishSetup(const QStringList& arguments, int margin) {
  if (!arguments.isEmpty()) {
    const QString first = arguments.at(0);
    // The tests run from left to right and stop at the first that fails: the file is read only
    // when it has the extension of this calculator, exists and is not refused as a document. The
    // extension of the argument is compared in lower case, so kind_.Extension must be lower case
    // too. Further arguments are ignored.
    if (!ReportNoFileArgument(first.toStdString()) &&
        LowerExtension(first.toStdString()) == kind_.Extension && QFileInfo::exists(first) &&
        !RefuseNoDocument(first.toStdString(), kind_.MissingId))
      ReadDocument(first.toStdString());
  }
  // Summed after the document is read, so the widths are those of the table now shown. A margin of
  // 40 and five columns of 100 make 540, which is raised to 640.
  int width = margin;
  for (int col = 0; col < inputs_.SGT.ColCount(); ++col) width += inputs_.SGT.ColWidth(col);
  resize(std::max(width, 640), height());
}

// ---------------------------------------------------------------- inputs

void TCalculatorWnd::ShowModeItems() {
  // Keeps the earlier state instead of ending with false, because ShowInputs calls this method in
  // the middle of its own guarded work.
  const bool was = showing_;
  showing_ = true;
  // Taken from inputs_, since clearing the box loses its index.
  const int index = inputs_.CbxTP;
  CbxTP->clear();
  CbxTP->addItem(Q(inputs_.ModeItem(cmTemperatureTable)));
  CbxTP->addItem(Q(inputs_.ModeItem(cmPressureTable)));
  CbxTP->setCurrentIndex(index);
  showing_ = was;
}

void TCalculatorWnd::ReadWidgets() {
  // A box without a choice reports -1, which is stored as 0, the first mode. The units for
  // temperature, energy and mass are not read here; their handlers write them to inputs_ directly.
  inputs_.CbxTP = std::max(0, CbxTP->currentIndex());
  inputs_.ETP = S(ETP->text());
  inputs_.EditV1 = S(EditV1->text());
  inputs_.EditdV = S(EditdV->text());
  inputs_.EditV2 = S(EditV2->text());
  inputs_.CBex = CBex->isChecked();
  inputs_.InsertTref = InsertTref->isChecked();
}

void TCalculatorWnd::ShowInputs() {
  // The guard covers the window's own inputs in ShowOwnInputs as well and is lowered at the end in
  // any case, so this method should not be called from inside another guarded stretch.
  showing_ = true;
  ShowModeItems();
  ETP->setText(Q(inputs_.ETP));
  EditV1->setText(Q(inputs_.EditV1));
  EditdV->setText(Q(inputs_.EditdV));
  EditV2->setText(Q(inputs_.EditV2));
  Label1->setText(Q(inputs_.Label1));
  Labeld->setText(Q(inputs_.Labeld));
  Label2->setText(Q(inputs_.Label2));
  CBex->setChecked(inputs_.CBex);
  MnuTempC->setChecked(inputs_.MnuTempC);
  // Each pair or group of unit marks is derived from one stored value, so the marks cannot
  // contradict each other.
  MnuTempK->setChecked(!inputs_.MnuTempC);
  InsertTref->setChecked(inputs_.InsertTref);
  MnuEJ->setChecked(!inputs_.MnuEkJ);
  MnuEkJ->setChecked(inputs_.MnuEkJ);
  MnuMmol->setChecked(inputs_.MassUnit == cmMol);
  MnuMg->setChecked(inputs_.MassUnit == cmGram);
  MnuMkg->setChecked(inputs_.MassUnit == cmKilogram);
  ShowOwnInputs();
  showing_ = false;
}

void TCalculatorWnd::ShowHistory() {
  // Clearing the box also clears its edit, so the typed text is saved and put back after the list
  // is refilled.
  const QString text = MainBox->currentText();
  MainBox->clear();
  for (const std::string& item : inputs_.History) MainBox->addItem(Q(item));
  MainBox->setEditText(text);
}

// ---------------------------------------------------------------- units

void TCalculatorWnd::TemperatureClick(std::optional<bool> celsius) {
  // Typed values go to inputs_ first, as ShowInputs at the end writes all the fields again.
  // Without a value for celsius the unit stays, and only the labels and fields are refreshed, with
  // no update of the table.
  ReadWidgets();
  if (celsius) {
    // The old unit is passed on after the new one is stored, so TemperatureChanged knows both and
    // can see whether anything changed.
    const bool before = inputs_.MnuTempC;
    inputs_.MnuTempC = *celsius;
    TemperatureChanged(before);
  }
  ShowModeItems();
  CbxTPChange(false);
  ShowInputs();
  // After an error there is no valid table to renew, so the update is left to the user.
  if (celsius && inputs_.ErrorCode == 0) ButtonUpdateClick();
  if (program_) program_->SubstSelDlg->SetCelsius(inputs_.MnuTempC);
}

void TCalculatorWnd::ShiftChartTemperatureAxis(bool celsius_before) {
  // Nothing to shift when the unit is the same or when the table runs over pressure, as the
  // horizontal axis then carries no temperature.
  if (!program_ || celsius_before == inputs_.MnuTempC || inputs_.PressureTable()) return;
  TGrfWnd& chart = *program_->Charts->GrfWnd;
  // On a logarithmic axis a shift could push a bound to zero or below: 100 K would become -173.
  if (chart.MnuGrfSrc->isChecked() || chart.Axes[0].Log) return;
  // By 273, not 273.15: round bounds stay round.
  const double shift = inputs_.MnuTempC ? -273 : 273;
  TGrfAxis& x = chart.Axes[0];
  x.From += shift;
  x.To += shift;
  // Equal or reversed bounds stay so after the shift; the upper one is then set 100 above the
  // lower, so the axis has a range.
  if (x.From >= x.To) x.To = x.From + 100;
  chart.RecomputeRanges();
  chart.FormatAxisClick(false);
  chart.MnuUpdateClick(false);
}

void TCalculatorWnd::MnuEJClick(int tag) {
  ReadWidgets();
  // The tag is the divisor of the unit: 1000 selects kJ, any other value J.
  inputs_.MnuEkJ = tag == 1000;
  ShowInputs();
  // Written here and not left to the update, which is skipped after an error; the headings show
  // the chosen unit even then.
  WriteHeaders();
  if (inputs_.ErrorCode == 0) ButtonUpdateClick();
}

void TCalculatorWnd::MnuMassClick(int tag) {
  ReadWidgets();
  // The tag is stored as it comes, so it must be one of the mass unit constants; with another
  // value none of the three marks would be set.
  inputs_.MassUnit = tag;
  ShowInputs();
  WriteHeaders();
  if (inputs_.ErrorCode == 0) ButtonUpdateClick();
}

// ---------------------------------------------------------------- clipboard

void TCalculatorWnd::MnuCopyClick(bool with_headings) {
  ReadWidgets();
  GridClipboard& buffer = TableBuffer();
  // The buffer is shared with the paste and the edit copies, so what they left must go first.
  buffer.BufferClear();
  if (with_headings) {
    for (int line = 0; line < 2; ++line) {
      std::string text;
      const std::vector<std::string> cells = HeadingLine(line);
      for (size_t i = 0; i < cells.size(); ++i) text += (i > 0 ? "\t" : "") + cells[i];
      buffer.BufferAddLine(text);
    }
  }
  buffer.CopyRangeToBuffer(inputs_.SGT, SGTView->Selection());
  BufferToClipboard(buffer);
}

void TCalculatorWnd::MnuCopyModeClick(bool html) {
  MnuCopyModeText->setChecked(!html);
  MnuCopyModeHtml->setChecked(html);
  // The mode belongs to the shared buffer, so it also applies to the copies from the edits.
  TableBuffer().HtmlMode = html;
}

void TCalculatorWnd::MnuSelectAllClick() {
  SGTView->SelectAllCells();
}

void TCalculatorWnd::CopySBClick(int panel) {
  // A panel number outside 0 to 3 falls back to the first panel.
  if (panel < 0 || panel > 3) panel = 0;
  QApplication::clipboard()->setText(StatusPanels[static_cast<size_t>(panel)]->text());
}

void TCalculatorWnd::PopMnuConversClick(QLineEdit* edit) {
  if (!edit || !program_) return;
  // The first letter of this text tells the dialog what quantity to convert. The constant's edit
  // goes by the chosen mode, the other three share the label of the start value.
  const QString kind_text = edit == ETP ? CbxTP->currentText() : Label1->text();
  // Must precede the access to the first character, which an empty text does not have.
  if (kind_text.isEmpty()) return;
  TUnitCnvDlg& dialog = *program_->UnitCnvDlg;
  dialog.Conversion().CelsiusTarget = inputs_.MnuTempC;
  dialog.Prepare(kind_text.at(0).toLatin1(), edit->text());
  ExecDialog(dialog);
  // A dialog closed without a conversion leaves the edit as it was.
  if (dialog.Conversion().UnitConversionDone)
    edit->setText(Q(FloatToText8(dialog.Conversion().Value)));
}

void TCalculatorWnd::PopMnuCopyClick(QLineEdit* edit) {
  if (!edit) return;
  const std::string text = Trim(S(edit->text()));
  // A blank edit leaves buffer and clipboard alone rather than emptying them.
  if (text.empty()) return;
  GridClipboard& buffer = TableBuffer();
  buffer.BufferClear();
  buffer.BufferAddLine(text);
  BufferToClipboard(buffer);
}

void TCalculatorWnd::PopMnuPasteClick(QLineEdit* edit) {
  if (!edit || !ClipboardToBuffer(this)) return;
  // An edit holds one line, so only the first line of the clipboard is used; a blank one does not
  // erase the edit.
  const std::string line = Trim(TableBuffer().BufferLine(0));
  if (!line.empty()) edit->setText(Q(line));
}

bool TCalculatorWnd::PasteAtSelection() {
  if (!ClipboardToBuffer(this)) return false;
  const GridRect selection = SGTView->Selection();
  // Row 0 holds the headings, so a selection that starts there is pasted from row 1 on.
  TableBuffer().PasteBufferToGrid(selection.Left, std::max(selection.Top, 1), inputs_.SGT);
  return true;
}

void TCalculatorWnd::PopClearTableClick() {
  // Lives until the end of the method and so spans the whole clearing. The cells go from column 0,
  // row 1 on; the heading row stays.
  GridUpdate update(inputs_.SGT);
  ClearCellsFrom(0, 1, inputs_.SGT);
}

// ---------------------------------------------------------------- windows

void TCalculatorWnd::MnuBehaviourClick() {
  if (!program_) return;
  TTDynOprtWnd& behaviour = *program_->Shared->TDynOprtWnd;
  // Opens the behaviour window at the fluid model, whatever entry it showed last.
  behaviour.SetItemIndex(FluidModel);
  behaviour.show();
  behaviour.raise();
}

void TCalculatorWnd::MnuSelectClick() {
  if (program_) program_->MdiMainWnd->MnuSelectClick();
}

void TCalculatorWnd::MnuGraphicClick() {
  if (program_) program_->MdiMainWnd->MnuGraphicClick();
}

void TCalculatorWnd::MenHelpClick() {
  TInfoDlg::ShowHelp(this);
}

void TCalculatorWnd::MnuMessageClick() {
  if (AplMsg().OnRaise) AplMsg().OnRaise();
}

void TCalculatorWnd::MnuAboutClick() {
  if (program_) program_->MdiMainWnd->About1Click();
}

void TCalculatorWnd::ShowTableWnd() {
  // Inside a container the parent is the window that can be minimised and raised; without a parent
  // this window takes that part itself.
  QWidget* window = parentWidget() ? parentWidget() : this;
  if (window->isMinimized()) window->showNormal();
  show();
  window->show();
  window->raise();
  status_copy_panel_ = 0;
}

void TCalculatorWnd::MnuFontClick(bool with_sender) {
  // False skips the dialog and only hands the table's present font on, which is how ApplyView uses
  // it after reading the settings.
  if (with_sender) {
    const std::optional<QFont> chosen = ChooseFont(this, SGTView->font());
    if (!chosen) return;
    SGTView->setFont(*chosen);
  }
  // The box and the dialog's list take the font but keep their own text colour.
  MainBox->setFont(SGTView->font());
  if (program_) program_->SubstSelDlg->LVSubst->setFont(SGTView->font());
}

QColor TCalculatorWnd::GridColor() const {
  // The base colour of the palette is the cell background; SetGridColor writes the same role, so
  // the colour chosen is the one saved.
  return SGTView->palette().color(QPalette::Base);
}

void TCalculatorWnd::SetGridColor(const QColor& color) {
  // An invalid colour, as it may come from settings, keeps the present background.
  if (!color.isValid()) return;
  QPalette palette = SGTView->palette();
  palette.setColor(QPalette::Base, color);
  SGTView->setPalette(palette);
}

void TCalculatorWnd::MnuColorClick() {
  if (const std::optional<QColor> color = Dialogs().ChooseColor(this, GridColor()))
    SetGridColor(*color);
}

void TCalculatorWnd::MnuColMoveClick() {
  // The options are changed as a copy and set back, so the other options of the table stay.
  GridOptions options = SGTView->Options();
  options.ColMoving = MnuColMove->isChecked();
  SGTView->SetOptions(options);
}

// ---------------------------------------------------------------- files

CalculatorView TCalculatorWnd::View() const {
  CalculatorView view;
  // Without a program the frame's values keep the defaults of CalculatorView; the table's own look
  // is filled in regardless.
  if (program_) {
    view.Frame = PlacementOf(*program_->MdiMainWnd);
    view.SaveByExit = program_->MdiMainWnd->MnuSaveByExit->isChecked();
    view.Source = program_->Charts->GrfWnd->MnuGrfSrc->isChecked();
  }
  view.HtmlCopy = MnuCopyModeHtml->isChecked();
  view.MsgFilter = AplMsg().Filter;
  view.Look.Font = FontSettingsOf(SGTView->font(), SGTView->palette().color(QPalette::Text));
  view.Look.Color = BgrFromColor(GridColor());
  return view;
}

void TCalculatorWnd::ApplyView(const CalculatorView& view) {
  if (program_) {
    program_->MdiMainWnd->MnuSaveByExit->setChecked(view.SaveByExit);
    ReadFormPlacement(AplStgs(), *program_->MdiMainWnd, kTableWndSection);
  }
  MnuCopyModeClick(view.HtmlCopy);
  // An absent filter leaves the one in force, whereas a stored one replaces it and the message
  // window is told.
  if (view.MsgFilter) {
    AplMsg().Filter = *view.MsgFilter;
    if (program_) program_->Shared->AplMsgWnd->PopupsClick(nullptr);
  }
  // Font and text colour start from the present ones, so whatever ApplyFontSettings does not
  // change stays.
  QFont font = SGTView->font();
  QColor text_color = SGTView->palette().color(QPalette::Text);
  ApplyFontSettings(view.Look.Font, font, text_color);
  SGTView->setFont(font);
  // Text colour first, background second: SetGridColor starts from the table's current palette and
  // so keeps the text colour set here.
  QPalette palette = SGTView->palette();
  if (text_color.isValid()) palette.setColor(QPalette::Text, text_color);
  SGTView->setPalette(palette);
  SetGridColor(ColorFromBgr(view.Look.Color));
  SGTView->ApplyLayout();
  // Comes last, when the table has its final font, because the main box and the substance list
  // copy it from there.
  MnuFontClick(false);
}

void TCalculatorWnd::WidenTableColumns() {
  WidenColumnsToContents(*SGTView, 0, SGTView->model()->columnCount() - 1);
  if (program_) program_->ArrangeWindows();
}

QSize TCalculatorWnd::WantedSize() const {
  // The inputs above the table as wide as they like to be.
  return SGTView->WindowSizeForWholeGrid(*this).expandedTo(QSize(sizeHint().width(), 0));
}

OpenedText* TCalculatorWnd::OpenedFor(const std::string& file_name) {
  // The user file holds the saved settings, not a document the user opened, so it gets no place in
  // opened_ and cannot replace what is kept of the last document.
  return file_name == AplStgs().UserFile ? nullptr : &opened_;
}

void TCalculatorWnd::TookDocument(const std::string& file_name,
                                  std::vector<std::string> file_lines) {
  opened_.File = std::move(file_lines);
  // Made from the state of the window, so the values of the file must be in place before this
  // method is called. File and AsRead then describe the same document, once as it was written and
  // once as it was understood.
  opened_.AsRead = CalculatorDocumentLines(CurrentDocument(), AplStgs().ProgramName);
  ReportUnreadableValues(file_name, opened_, kCalculatorSettledKeys);
}

bool TCalculatorWnd::MnuSaveNowClick() {
  // Takes in text still standing in the edits, which may not have been through an update.
  ReadWidgets();
  return WriteDocument(AplStgs().UserFile);
}

void TCalculatorWnd::FormCloseQuery() {
  // Without the mark, or before a program is bound, closing writes nothing.
  if (program_ && program_->MdiMainWnd->MnuSaveByExit->isChecked()) MnuSaveNowClick();
}

void TCalculatorWnd::MnuSaveClick() {
  ReadWidgets();
  // No document is held: every save asks for the name, proposed from the input.
  const QString name = Q(DefaultDocumentName(DocumentNameText(), kind_.Extension, kind_.Fallback));
  const QString path = ChooseDocumentToSave(
      this, {QStringLiteral("Save"), kind_.SaveFilter, name, Q(ProjectFolder)},
      Q(kind_.Extension).mid(1), kind_.Caption, QStringLiteral(" exists replace ?"));
  // An empty path means that the user cancelled.
  if (!path.isEmpty()) WriteDocument(S(path));
}

void TCalculatorWnd::MnuOpenClick() {
  const QString path = ChooseDocumentToOpen(
      this, {kind_.OpenTitle, kind_.OpenFilter, QString(), Q(ProjectFolder)}, kind_.MissingCaption,
      kind_.MissingId);
  // Refused before anything is read: the table shown stays as it is.
  if (!path.isEmpty() && !RefuseNoDocument(S(path), kind_.MissingId)) ReadDocument(S(path));
}

void TCalculatorWnd::MnuToExcelClick() {
  ReadWidgets();
  if (!ExportWriter) return;
  // The export has heading lines of its own, 2 and 3, where the clipboard copy takes 0 and 1.
  const StringGrid grid = ExportGrid(inputs_.SGT, HeadingLine(2), HeadingLine(3));
  ExportToWorkbook(*ExportWriter, grid, ExportSheet());
}

void TCalculatorWnd::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Each of the first three panels gets two tenths of the width: at 640 pixels that is 128 each,
  // with 256 left for the last. Below 490 pixels the tenth is 48 or less and the widths stay.
  const int tenth = width() / 10;
  if (tenth > 48)
    for (int i = 0; i < 3; ++i) StatusPanels[static_cast<size_t>(i)]->setFixedWidth(2 * tenth);
}

// ---------------------------------------------------------------- keys

bool TCalculatorWnd::EnterRunsUpdate(QKeyEvent* event) {
  // Qt has one code for the main Enter key and another for the one on the number pad; both start
  // the update.
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
  ButtonUpdateClick();
  return true;
}

bool TCalculatorWnd::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == SGTView) {
      // The modifiers must match exactly, so Ctrl+Shift+V is not taken as a paste.
      const bool shift_insert =
          key->key() == Qt::Key_Insert && key->modifiers() == Qt::ShiftModifier;
      const bool ctrl_v = key->key() == Qt::Key_V && key->modifiers() == Qt::ControlModifier;
      if (shift_insert || ctrl_v) {
        // Only a paste by Shift+Insert that succeeded has the further step. Either key is used up
        // even when the paste fails, so the table does not handle it a second time.
        if (PasteAtSelection() && shift_insert) PastedByShiftInsert();
        return true;
      }
    } else if (watched == ETP || watched == EditV1 || watched == EditdV || watched == EditV2 ||
               (MainBox && (watched == MainBox || watched == MainBox->lineEdit()))) {
      // Swallowing the key matters for the main box: passed on, Enter would make its edit emit
      // returnPressed, which is connected to the same update and would run it twice.
      if (EnterRunsUpdate(key)) return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace kelmor
