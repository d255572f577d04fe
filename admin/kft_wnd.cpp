/*
 * Builds the reaction window and carries values between its widgets and Reaction, which holds the
 * data and does the calculating. ReadInputs copies the widgets into Reaction; ShowData,
 * FillCompoundChooser and RefreshTables bring Reaction back to the screen. The click handlers sit
 * in between: they let Reaction work, show the outcome and refresh the correlation or chart window
 * where one is set. While the widgets are being filled from the data, showing_ is true, so that
 * this is not taken for typing. Handlers that alter the data set Reaction.Changed.
 */
#include "admin/kft_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/correl_wnd.h"
#include "common/chart/grf_wnd.h"
#include "common/data/grid_operations.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/sheet/workbook_writer.h"
#include "common/ui/grid_view.h"
#include "common/ui/show_in_front.h"
#include "common/ui/tabl_oprt_wnd.h"

namespace kelmor {

namespace {

constexpr int kPanelWidth = 200;    // [px]
constexpr int kResultCurve = 32;    // H, S, G of the compound: curves 32 to 34
constexpr int kCompoundWidth = 500;  // [px] at most

// The parent owns the button; placing and connecting it is left to the caller.
QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

TKftWnd::TKftWnd(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("KftWnd"));
  setWindowTitle(QStringLiteral("State Functions from Ridovero"));
  ExecDialog = [](QDialog& dialog) { return dialog.exec(); };
  AskText = [](QWidget* parent, const QString& title, const QString& label,
               const QString& value) -> std::optional<QString> {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, value, &ok);
    // On cancel, getText returns an empty string, the same as an emptied field, so only ok can
    // tell the two apart.
    if (!ok) return std::nullopt;
    return text;
  };

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* bar = new QWidget(central);
  bar->setObjectName(QStringLiteral("ReactionBar"));
  BuildReactionBar(bar);
  layout->addWidget(bar);
  BuildPages();
  layout->addWidget(PageControl1, 1);
  setCentralWidget(central);
  // Has to follow BuildPages, because BuildPopup also adds its shortcut actions to the table
  // views.
  BuildPopup();
  BuildStatusBar();
  ShowData();
  // Called by hand because the first page became current before the signal was connected. It
  // writes to panel 0 and therefore needs BuildStatusBar to have run.
  PageControl1Change(0);
}

TKftWnd::~TKftWnd() = default;

// Lays the inputs out on a grid of five columns, with the buttons in a row of their own across all
// five. The handlers are bound to clicked, activated and textEdited, which Qt emits for user
// actions and not for setChecked, setCurrentIndex or setText. ShowData can thus fill the widgets
// without triggering them.
void TKftWnd::BuildReactionBar(QWidget* bar) {
  auto* grid = new QGridLayout(bar);
  EditReact = new QLineEdit(bar);
  EditReact->setObjectName(QStringLiteral("EditReact"));
  ButtonCheck = Button(bar, "ButtonCheck", "Check");
  CbxComp = new QComboBox(bar);
  CbxComp->setObjectName(QStringLiteral("CbxComp"));
  CbxComp->setMaximumWidth(kCompoundWidth);
  LabelESayi = new QLabel(bar);
  LabelESayi->setObjectName(QStringLiteral("LabelESayi"));
  ChkPeqK = new QCheckBox(QStringLiteral("P=K"), bar);
  ChkPeqK->setObjectName(QStringLiteral("ChkPeqK"));
  auto* label_p = new QLabel(QStringLiteral("P [bar]"), bar);
  EditP = new QLineEdit(bar);
  EditP->setObjectName(QStringLiteral("EditP"));
  EditP->setMaximumWidth(80);
  ChkCritical = new QCheckBox(QStringLiteral("Critical Const. in Correlation Dataset"), bar);
  ChkCritical->setObjectName(QStringLiteral("ChkCritical"));
  ChkCritical->setChecked(true);
  grid->addWidget(EditReact, 0, 0, 1, 4);
  grid->addWidget(ButtonCheck, 0, 4);
  grid->addWidget(CbxComp, 1, 0);
  grid->addWidget(LabelESayi, 1, 1);
  grid->addWidget(ChkPeqK, 1, 2);
  grid->addWidget(label_p, 1, 3);
  grid->addWidget(EditP, 1, 4);
  grid->addWidget(ChkCritical, 2, 0, 1, 2);

  ComboBoxT = new QComboBox(bar);
  ComboBoxT->setObjectName(QStringLiteral("ComboBoxT"));
  // The order is fixed by its users: ShowData selects index 1 for Celsius, and ComboBoxTChange
  // sets Celsius when the index is 1.
  ComboBoxT->addItems({QString::fromLatin1(ReactionData::TUnitText(false)),
                       QString::fromLatin1(ReactionData::TUnitText(true))});
  ComboBoxK = new QComboBox(bar);
  ComboBoxK->setObjectName(QStringLiteral("ComboBoxK"));
  for (const char* text : ReactionData::KUnitTexts()) ComboBoxK->addItem(QString::fromLatin1(text));
  CbxKfT = new QComboBox(bar);
  CbxKfT->setObjectName(QStringLiteral("CbxKfT"));
  // The position is what ReadInputs stores as KfTForm: 0 for the form with three coefficients, 1
  // for the straight line in 1/T.
  CbxKfT->addItems({QStringLiteral("ln K = a (1/T)\u00B2 + b (1/T) + c"),
                    QStringLiteral("ln K = a  (1/T) + b")});
  grid->addWidget(ComboBoxT, 2, 2);
  grid->addWidget(ComboBoxK, 2, 3);
  grid->addWidget(CbxKfT, 3, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  BitBtnCalc = Button(bar, "BitBtnCalc", "Calculate");
  BitBtnAdd = Button(bar, "BitBtnAdd", "Add to Corr.");
  BitBtnReplace = Button(bar, "BitBtnReplace", "Replace Corr.");
  BtnShowCorr = Button(bar, "BtnShowCorr", "Show Corr.");
  BitBtnToXls = Button(bar, "BitBtnToXls", "To LibreOffice Calc");
  BitBtnToXls->setToolTip(QStringLiteral("All Data into  a new LibreOffice Calc Workbook"));
  BitBtnClose = Button(bar, "BitBtnClose", "Close");
  for (QPushButton* button :
       {BitBtnCalc, BitBtnAdd, BitBtnReplace, BtnShowCorr, BitBtnToXls, BitBtnClose})
    buttons->addWidget(button);
  grid->addLayout(buttons, 4, 0, 1, 5);

  connect(ButtonCheck, &QPushButton::clicked, this, &TKftWnd::ButtonCheckClick);
  connect(BitBtnCalc, &QPushButton::clicked, this, &TKftWnd::Calculation1Click);
  connect(BitBtnAdd, &QPushButton::clicked, this, &TKftWnd::BtnAddClick);
  connect(BitBtnReplace, &QPushButton::clicked, this, &TKftWnd::BtnReplaceClick);
  connect(BitBtnToXls, &QPushButton::clicked, this, &TKftWnd::BitBtnToXlsClick);
  connect(BitBtnClose, &QPushButton::clicked, this, &TKftWnd::BtnCloseClick);
  connect(BtnShowCorr, &QPushButton::clicked, this, [this] {
    if (ShowCorrelation)
      ShowCorrelation();
    else
      ShowInFront(CorrelWnd);
  });
  connect(ChkPeqK, &QCheckBox::clicked, this, &TKftWnd::ChkPeqKClick);
  connect(ComboBoxT, &QComboBox::activated, this, &TKftWnd::ComboBoxTChange);
  connect(ComboBoxK, &QComboBox::activated, this, &TKftWnd::ComboBoxKChange);
  // Stores the name and shows it in the status bar; nothing is recalculated here.
  connect(CbxComp, &QComboBox::activated, this, [this] {
    Reaction.ChosenCompound = CbxComp->currentText().toStdString();
    SetPanel(1, CbxComp->currentText());
  });
  // What the user types belongs to the reaction data.
  auto edited = [this] {
    // ReadInputs takes all inputs at once, so running it halfway through ShowData would overwrite
    // data that has not reached its widget yet.
    if (showing_) return;
    ReadInputs();
    Reaction.Changed = true;
  };
  connect(EditReact, &QLineEdit::textEdited, this, edited);
  connect(EditP, &QLineEdit::textEdited, this, edited);
  connect(CbxKfT, &QComboBox::activated, this, edited);
  connect(ChkCritical, &QCheckBox::clicked, this, [this] { ReadInputs(); });
}

void TKftWnd::BuildPages() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  for (int page = 0; page < ReactionData::kPageCount; ++page) {
    // The view works on the table inside Reaction, so after a change to the data a refresh is
    // enough and no cells have to be copied.
    GridView* view = new GridView(Reaction.Tables[static_cast<size_t>(page)], PageControl1);
    view->setObjectName(QStringLiteral("SG%1").arg(page + 1));
    GridOptions options;
    options.Editing = true;
    options.FixedCols = 1;
    view->SetOptions(options);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The slot reads PopupSGs when the menu is requested, which is why the menu may be created
    // after the pages. The cursor position is already in screen coordinates, as popup expects.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this] { PopupSGs->popup(QCursor::pos()); });
    connect(view, &GridView::CellEdited, this, [this] { Reaction.Changed = true; });
    views_[static_cast<size_t>(page)] = view;
    PageControl1->addTab(view, QString::fromLatin1(ReactionData::PageCaption(page)));
  }
  // Connected after the loop on purpose: adding the first tab makes it current and emits the
  // signal, and the slot would then write to a status panel that does not exist yet.
  connect(PageControl1, &QTabWidget::currentChanged, this, &TKftWnd::PageControl1Change);
}

void TKftWnd::BuildStatusBar() {
  for (size_t i = 0; i < panels_.size(); ++i) {
    panels_[i] = new QLabel(statusBar());
    panels_[i]->setObjectName(QStringLiteral("StBarPanel%1").arg(i));
    // With a fixed width the panels keep their places whatever text they show.
    panels_[i]->setFixedWidth(kPanelWidth);
    statusBar()->addWidget(panels_[i]);
  }
}

// Panel 0 shows the kind of page, panel 1 the chosen compound and panel 2 the checked equation.
// The index is not checked and must be 0 to 2.
void TKftWnd::SetPanel(int index, const QString& text) {
  panels_[static_cast<size_t>(index)]->setText(text);
}

// Qt returns -1 for a tab widget without pages, and callers use the result as an array index, so
// it is valid only after BuildPages.
int TKftWnd::ActivePage() const {
  return PageControl1->currentIndex();
}

StringGrid& TKftWnd::ActiveTable() const {
  return views_[static_cast<size_t>(ActivePage())]->Grid();
}

GridRect TKftWnd::ActiveSelection() const {
  return views_[static_cast<size_t>(ActivePage())]->Selection();
}

// Copies the inputs without setting Changed, which is up to the caller. The units of T and K are
// not read here, since their own handlers store them.
void TKftWnd::ReadInputs() {
  Reaction.Equation = EditReact->text().toStdString();
  Reaction.PressureText = EditP->text().toStdString();
  Reaction.PEqualsK = ChkPeqK->isChecked();
  Reaction.CriticalFromDataset = ChkCritical->isChecked();
  Reaction.KfTForm = CbxKfT->currentIndex();
  Reaction.ActivePage = ActivePage();
  // An empty chooser has an empty current text; without the check it would wipe the stored
  // compound name.
  if (CbxComp->count() > 0) Reaction.ChosenCompound = CbxComp->currentText().toStdString();
}

// Shows the whole state of Reaction, needed whenever the data was replaced from outside. An empty
// file name leaves the caption as it is, as in the constructor.
void TKftWnd::ShowData(const QString& file_name) {
  showing_ = true;
  EditReact->setText(QString::fromStdString(Reaction.Equation));
  EditP->setText(QString::fromStdString(Reaction.PressureText));
  EditP->setEnabled(!Reaction.PEqualsK);
  ChkPeqK->setChecked(Reaction.PEqualsK);
  ChkCritical->setChecked(Reaction.CriticalFromDataset);
  CbxKfT->setCurrentIndex(Reaction.KfTForm);
  ComboBoxT->setCurrentIndex(Reaction.Celsius ? 1 : 0);
  ComboBoxK->setCurrentIndex(Reaction.KUnitIndex);
  FillCompoundChooser();
  RefreshTables();
  showing_ = false;
  if (!file_name.isEmpty()) ShowCaption(file_name);
}

void TKftWnd::ShowCaption(const QString& file_name) {
  setWindowTitle(QStringLiteral("Ridovero Data [") + file_name + QStringLiteral("]"));
}

void TKftWnd::FillCompoundChooser() {
  CbxComp->clear();
  for (const std::string& compound : Reaction.Compounds)
    CbxComp->addItem(QString::fromStdString(compound));
  CbxComp->setEnabled(!Reaction.Compounds.empty());
  // The list may have changed since the compound was chosen. If the name is no longer in it,
  // findText gives -1 and the box stays on its first entry, while Reaction.ChosenCompound keeps
  // the old name until the next ReadInputs.
  const int chosen = CbxComp->findText(QString::fromStdString(Reaction.ChosenCompound));
  if (chosen >= 0) CbxComp->setCurrentIndex(chosen);
  LabelESayi->setText(QString::fromStdString(Reaction.CompositionText));
}

void TKftWnd::RefreshTables() {
  for (GridView* view : views_) {
    view->ApplyLayout();
    // A scroll area paints its content on the viewport, so the update has to go there and not to
    // the view.
    view->viewport()->update();
  }
}

void TKftWnd::ButtonCheckClick() {
  ReadInputs();
  Reaction.Check();
  FillCompoundChooser();
  // The chooser is refilled after each check, but the panels change only when the check succeeded;
  // otherwise they keep their last texts. Panel 1 takes the text of the box, which can differ from
  // the stored name.
  if (Reaction.RidoveroChecked == 1) {
    SetPanel(2, QString::fromStdString(Reaction.EquationText));
    SetPanel(1, CbxComp->currentText());
  }
}

void TKftWnd::Calculation1Click() {
  ReadInputs();
  const bool done = Reaction.Calculate();
  FillCompoundChooser();
  if (!done) {
    // Must follow FillCompoundChooser, which enables the box whenever there are compounds. After a
    // failed calculation the panels, the table views and the chart are not refreshed.
    CbxComp->setEnabled(false);
    return;
  }
  SetPanel(1, QString::fromStdString(Reaction.ChosenCompound));
  SetPanel(2, QString::fromStdString(Reaction.EquationText));
  RefreshTables();
  // Comes last so that the chart is updated from finished results. The pointer is a QPointer and
  // turns null when the chart window is destroyed.
  if (GrfWnd) GrfWnd->MnuUpdateClick(false);
}

void TKftWnd::BtnAddClick() {
  Reaction.AddToCorrelation();
  // The results are already in the correlation data at this point; without a window only the
  // display is skipped. The data is shown first and the chart drawn after it.
  if (CorrelWnd) {
    CorrelWnd->ShowData();
    CorrelWnd->RedrawChart();
  }
}

void TKftWnd::BtnReplaceClick() {
  // Brings the inputs in Reaction up to date before they take part in the replacement.
  ReadInputs();
  Reaction.ReplaceCorrelation();
  if (CorrelWnd) {
    CorrelWnd->ShowData();
    CorrelWnd->RedrawChart();
  }
}

void TKftWnd::BitBtnToXlsClick() {
  // Leaves before the start is noted, so a start is always followed by its end below.
  if (!TablOprtWnd || !TablOprtWnd->ExportToWorkbook) return;
  NoteTransferStart(mlInformation);
  TTablOprtWnd& table = *TablOprtWnd;
  const StringGrid all = Reaction.AllTablesSideBySide();
  // The grid of the table window serves as the carrier, and its former size and cells are
  // replaced. It must have its new size before the cells are set.
  table.SGT.SetSize(all.ColCount(), all.RowCount());
  for (int r = 0; r < all.RowCount(); ++r)
    for (int c = 0; c < all.ColCount(); ++c) table.SGT.SetCell(c, r, all.Cell(c, r));
  NoteTransferEnd(table.ExportToWorkbook(table.SGT));
}

void TKftWnd::ChkPeqKClick() {
  // Reaction may change the pressure text here, so the field is filled again from the data. It
  // stays disabled as long as P=K is ticked.
  Reaction.SetPEqualsK(ChkPeqK->isChecked());
  showing_ = true;
  EditP->setText(QString::fromStdString(Reaction.PressureText));
  EditP->setEnabled(!Reaction.PEqualsK);
  showing_ = false;
  Reaction.Changed = true;
}

void TKftWnd::ComboBoxTChange(int index) {
  // Set before SetupHeaders, which takes no argument and can learn the unit only from Reaction.
  // ComboBoxKChange keeps the same order.
  Reaction.Celsius = index == 1;
  Reaction.SetupHeaders();
  Reaction.Changed = true;
  RefreshTables();
}

void TKftWnd::ComboBoxKChange(int index) {
  Reaction.KUnitIndex = index;
  Reaction.SetupHeaders();
  Reaction.Changed = true;
  RefreshTables();
}

void TKftWnd::PageControl1Change(int page) {
  Reaction.ActivePage = page;
  // Relies on the page order: pages up to kKfTInt belong to the regression, later ones to the
  // difference calculation. The form of the fit can be chosen on the former only.
  const bool fit_page = page <= ReactionData::kKfTInt;
  CbxKfT->setEnabled(fit_page);
  SetPanel(0, fit_page ? QStringLiteral("K f(T) Regression")
                       : QStringLiteral("Difference Calculation"));
}

void TKftWnd::BtnCloseClick() {
  close();
}

void TKftWnd::ClearTables() {
  // Starting at 1, 1 spares the header row and the first column. Changed is then cleared, as
  // emptied tables count as a fresh state and not as an edit.
  for (StringGrid& table : Reaction.Tables) ClearCellsFrom(1, 1, table);
  Reaction.Changed = false;
  RefreshTables();
}

void TKftWnd::PlotResultPoints(TGrfWnd& chart) {
  const StringGrid& results = Reaction.Tables[ReactionData::kSFfT];
  for (int row = 1; row < results.RowCount(); ++row) {
    double t = 0;
    // Column 1 holds the temperature. A row where it is empty or not a number gives no points at
    // all, while a bad value further right drops just that one point.
    if (!TryTextToFloat(Trim(results.Cell(1, row)), t)) continue;
    for (int k = 0; k < 3; ++k) {
      // Curve and column advance together: k = 1 reads column 3 and belongs to curve 33. Visible
      // is tested first, so the cells of a hidden curve are not even parsed.
      const int curve = kResultCurve + k;
      double value = 0;
      if (!chart.Curves[curve].Visible || !TryTextToFloat(Trim(results.Cell(2 + k, row)), value))
        continue;
      chart.UseCurvePen(curve);
      chart.DrawPoint(2 + k, chart.Curves[curve].Color, t, value);
    }
  }
}

}  // namespace kelmor
