/*
 * Lays out a window around one ElementBalance, whose grids the views show directly, and turns
 * clicks into calls on it. SetPhase stores a phase and shows or hides its page; PrepareElementList
 * fills the element list and reads that page state, so it has to come after. ButtonUpdateClick
 * copies the chosen element and the check box into the balance, runs it and displays caption,
 * status and notes. A click in a grid sets LastCol and the highlighted column pair, which the cell
 * colours, the pop-up captions and the value sort rely on.
 */
#include "equilibrium/kernel_window/el_balance_dlg.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/data/grid_clipboard.h"
#include "common/sheet/sheet_name.h"
#include "common/sheet/workbook_writer.h"
#include "common/ui/grid_view.h"
#include "common/ui/string_grid_model.h"
#include "common/ui/system_clipboard.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/kernel/compound_selection.h"

namespace kelmor {

namespace {

constexpr int kStatusPanelMinWidth = 516;  // [px] of the window from which the panels share it
const QColor kHighlight(192, 255, 192);

// Page captions by slot (index 0 unused).
const char* const kPageCaptions[kPhaseSlotCount + 1] = {
    "", "Gas", "Gas (2)", "Liquid", "Liquid (2)", "Liquid (3)", "Solid", "Solid (2)", "Solid (3)"};

// Tab index of a slot within its own page control: slots 1 and 2 give 0 and 1, slots 3 to 5 give 0
// to 2, and from 6 on the count restarts at 0. Slot 4 is thus tab 1 of PCL. The split must agree
// with PageControl and with the order in which BuildGrids adds the tabs.
int PageIndex(int slot) {
  return slot <= 2 ? slot - 1 : (slot <= 5 ? slot - 3 : slot - 6);
}

}  // namespace

TElBalanceDlg::TElBalanceDlg(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("ElBalanceDlg"));
  setWindowTitle(QStringLiteral("Elementar Balance"));

  CBE = new QComboBox(this);
  CBE->setObjectName(QStringLiteral("CBE"));
  CBE->setMinimumContentsLength(4);
  ButtonUpdate = new QPushButton(QStringLiteral("Update"), this);
  ButtonUpdate->setObjectName(QStringLiteral("ButtonUpdate"));
  CBAll = new QCheckBox(QStringLiteral("Show all compounds"), this);
  CBAll->setObjectName(QStringLiteral("CBAll"));
  ButtonExit = new QPushButton(QStringLiteral("Exit"), this);
  ButtonExit->setObjectName(QStringLiteral("ButtonExit"));
  connect(ButtonUpdate, &QPushButton::clicked, this, &TElBalanceDlg::ButtonUpdateClick);
  connect(ButtonExit, &QPushButton::clicked, this, &TElBalanceDlg::ButtonExitClick);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Element:"), this));
  top->addWidget(CBE);
  top->addWidget(ButtonUpdate);
  top->addWidget(CBAll);
  top->addStretch(1);
  top->addWidget(ButtonExit);

  // Creates PCG, PCL and PCS, so it has to run before the splitter takes them in.
  BuildGrids();
  auto* pages = new QSplitter(Qt::Vertical, this);
  pages->setObjectName(QStringLiteral("Pages"));
  for (QTabWidget* control : {PCG, PCL, PCS}) pages->addWidget(control);

  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(false);
  for (size_t i = 0; i < StatusPanels.size(); ++i) {
    StatusPanels[i] = new QLabel(status);
    StatusPanels[i]->setObjectName(QStringLiteral("StatusBar%1").arg(i));
    status->addWidget(StatusPanels[i]);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(pages, 1);
  layout->addWidget(status);

  BuildPopup();
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Limits the key to the focus being in this window or one of its children, so Escape in another
  // window of the program does not close this one.
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  auto* font = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
  font->setContext(Qt::WidgetWithChildrenShortcut);
  // ChooseFont is looked up when the key is pressed, so it may be assigned below and replaced
  // later. A cancelled choice comes back empty and leaves the font alone.
  connect(font, &QShortcut::activated, this, [this] {
    if (std::optional<QFont> chosen = ChooseFont(this, this->font())) ApplyFont(*chosen);
  });
  ChooseFont = [](QWidget* parent, const QFont& start) -> std::optional<QFont> {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, start, parent);
    return chosen ? std::optional<QFont>(font) : std::nullopt;
  };
  // Runs when the balance needs an answer in the middle of its work. Notes gathered up to then are
  // handed on before the question appears; ButtonUpdateClick takes the rest afterwards.
  Balance.AskContinue = [this](const std::string& text) {
    AplMsg().AddNotes(Balance.TakeNotes());
    return Dialogs().AskOkCancel(this, QStringLiteral("Kelmor Database"),
                                 QString::fromStdString(text));
  };
  resize(760, 560);
}

TElBalanceDlg::~TElBalanceDlg() {
  // The views let go of the balance's grids before they go.
  for (GridView*& view : SG) {
    // Balance is a member and is destroyed before the QWidget base deletes the child widgets. Left
    // to the base, the views would for a while refer to grids that no longer exist.
    delete view;
    view = nullptr;
  }
}

void TElBalanceDlg::BuildGrids() {
  PCG = new QTabWidget(this);
  PCG->setObjectName(QStringLiteral("PCG"));
  PCL = new QTabWidget(this);
  PCL->setObjectName(QStringLiteral("PCL"));
  PCS = new QTabWidget(this);
  PCS->setObjectName(QStringLiteral("PCS"));
  const char* grid_names[kPhaseSlotCount + 1] = {"",     "SGG1", "SGG2", "SGL1", "SGL2",
                                                 "SGL3", "SGS1", "SGS2", "SGS3"};
  for (int slot = 1; slot <= kPhaseSlotCount; ++slot) {
    StringGrid& grid = Balance.Grids[static_cast<size_t>(slot)];
    grid.DefaultColWidth = 96;
    auto* view = new GridView(grid);
    view->setObjectName(QString::fromLatin1(grid_names[slot]));
    GridOptions options;
    options.FixedCols = 1;
    view->SetOptions(options);
    // Colours the data cells only. Row 0, column 0 and the last row, which holds the sums, return
    // no colour of their own: with 6 rows, rows 1 to 4 are painted. The highlight members are read
    // at paint time, so a repaint is enough to move the highlight.
    view->GridModel()->CellBackground = [this, slot](int col, int row) -> std::optional<QColor> {
      const StringGrid& g = Balance.Grids[static_cast<size_t>(slot)];
      if (row < 1 || col < 1 || row >= g.RowCount() - 1) return std::nullopt;
      return col == HighlightLeft || col == HighlightRight ? kHighlight : QColor(Qt::white);
    };
    connect(view, &GridView::CellSelected, this,
            [this, slot](int col, int row) { SGSelectCell(slot, col, row); });
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, hence the mapping through the viewport. The
    // captions and popup_slot_ are set first because popup() returns at once and the chosen action
    // runs later.
    connect(view, &QWidget::customContextMenuRequested, this, [this, slot, view](const QPoint& at) {
      PopupSGsPopup(slot);
      PopupSGs->popup(view->viewport()->mapToGlobal(at));
    });
    // Tabs are appended in slot order, which is what makes PageIndex valid.
    PageControl(slot)->addTab(view, QString::fromLatin1(kPageCaptions[slot]));
    SG[static_cast<size_t>(slot)] = view;
  }
}

void TElBalanceDlg::BuildPopup() {
  PopupSGs = new QMenu(this);
  PopupSGs->setObjectName(QStringLiteral("PopupSGs"));
  SortbyName1 = PopupSGs->addAction(QStringLiteral("Sort by Name"));
  SortbyDataUpwards1 = PopupSGs->addAction(QStringLiteral("Sort upwards :"));
  SortbyDataDownwards1 = PopupSGs->addAction(QStringLiteral("Sort downwards :"));
  PopupSGs->addSeparator();
  Copy1 = PopupSGs->addAction(QStringLiteral("Copy"));
  ToMsExcel1 = PopupSGs->addAction(QStringLiteral("To LibreOffice Calc"));
  // One menu serves all grids, so the actions read popup_slot_ when triggered instead of binding a
  // slot here.
  connect(SortbyName1, &QAction::triggered, this, [this] { SortbyName1Click(popup_slot_); });
  connect(SortbyDataUpwards1, &QAction::triggered, this, [this] { SortbyData1Click(false); });
  connect(SortbyDataDownwards1, &QAction::triggered, this, [this] { SortbyData1Click(true); });
  connect(Copy1, &QAction::triggered, this, [this] { Copy1Click(popup_slot_); });
  connect(ToMsExcel1, &QAction::triggered, this, &TElBalanceDlg::ToMsExcel1Click);
}

QTabWidget* TElBalanceDlg::PageControl(int slot) const {
  return slot <= 2 ? PCG : (slot <= 5 ? PCL : PCS);
}

// True when the slot's tab is not hidden, whether or not it is the one in front. The range test
// comes first because PageControl would map an invalid slot to a real page control.
bool TElBalanceDlg::PageShown(int slot) const {
  return slot >= 1 && slot <= kPhaseSlotCount && PageControl(slot)->isTabVisible(PageIndex(slot));
}

void TElBalanceDlg::SetBalanceConditions(double input_p_or_v, double gas1, double gas2, double t) {
  Balance.SetBalanceConditions(input_p_or_v, gas1, gas2, t);
}

// A slot out of range is ignored. Without a grid the page is hidden but keeps its old caption
// until PrepareElementList replaces it; sorting by value and the export skip hidden pages.
void TElBalanceDlg::SetPhase(int slot, const StringGrid* grid, TAmountUnit input_unit,
                             TAmountUnit output_unit, const QString& caption) {
  if (slot < 1 || slot > kPhaseSlotCount) return;
  Balance.Sources[static_cast<size_t>(slot)] = {grid, input_unit, output_unit};
  QTabWidget* control = PageControl(slot);
  control->setTabVisible(PageIndex(slot), grid != nullptr);
  if (grid) control->setTabText(PageIndex(slot), caption);
}

void TElBalanceDlg::PrepareElementList(
    const std::array<unsigned char, kMaxElementCount>& selected_flags) {
  // Hidden pages get the first three characters of their slot's tag as caption, so a tag must have
  // at least that many. Shown pages keep the caption SetPhase gave them.
  const std::vector<std::string> symbols = Balance.PrepareElementList(selected_flags);
  for (int slot = 1; slot <= kPhaseSlotCount; ++slot)
    if (!PageShown(slot))
      PageControl(slot)->setTabText(PageIndex(slot),
                                    QString::fromLatin1(SlotPhaseTag(slot).data(), 3));
  CBE->clear();
  for (const std::string& symbol : symbols) CBE->addItem(QString::fromStdString(symbol));
  // With no symbols nothing is current, and an update then runs with an empty element name.
  CBE->setCurrentIndex(symbols.empty() ? -1 : 0);
}

void TElBalanceDlg::ButtonUpdateClick() {
  // Comes before anything is read, so that phases handed over by the callback enter this very
  // update.
  if (BeforeUpdate) BeforeUpdate();
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  Balance.ShowAllCompounds = CBAll->isChecked();
  Balance.Update(CBE->currentText().toStdString());
  AplMsg().AddNotes(Balance.TakeNotes());
  setWindowTitle(QString::fromStdString(Balance.Caption()));
  for (int slot = 1; slot <= kPhaseSlotCount; ++slot) {
    // The row count may have changed in the update, so the sum row is looked up again for each
    // grid. It is selected from column 1 to the last one, leaving out the compound names.
    const int sum_row = Balance.Grids[static_cast<size_t>(slot)].RowCount() - 1;
    SG[static_cast<size_t>(slot)]->SetSelection({1, sum_row, kBalanceColumnCount - 1, sum_row});
  }
  ShowStatus();
  QGuiApplication::restoreOverrideCursor();
}

void TElBalanceDlg::ShowStatus() {
  const std::array<std::string, 5> texts = Balance.StatusTexts();
  for (size_t i = 0; i < texts.size(); ++i)
    StatusPanels[i]->setText(QString::fromStdString(texts[i]));
}

void TElBalanceDlg::ButtonExitClick() {
  close();
}

// Makes the clicked column and its counterpart the highlighted pair. Input and output columns of
// the same quantity lie four apart, so input column c marks c and c + 4, and a click on c + 4
// marks the same two. The compound column has no counterpart and falls back on the totals.
void TElBalanceDlg::SGSelectCell(int slot, int col, int row) {
  if (slot < 1 || slot > kPhaseSlotCount || col < 0 || col >= kBalanceColumnCount) return;
  if (col == bcCompound) {
    HighlightLeft = bcTotalIn;
    HighlightRight = bcTotalOut;
  } else if (col <= bcShareIn) {
    HighlightLeft = col;
    HighlightRight = col + 4;
  } else {
    HighlightLeft = col - 4;
    HighlightRight = col;
  }
  LastRow[static_cast<size_t>(slot)] = row;
  // The clicked column's width is passed on to the other grids, so a width changed in one grid
  // spreads to all of them at the next click in that column.
  const int width = Balance.Grids[static_cast<size_t>(slot)].ColWidth(col);
  for (int other = 1; other <= kPhaseSlotCount; ++other) {
    if (other == slot) continue;
    Balance.Grids[static_cast<size_t>(other)].SetColWidth(col, width);
    SG[static_cast<size_t>(other)]->ApplyLayout();
  }
  // LastCol still holds the previous column here. If that lies in the new pair, as when the click
  // went from a column to its counterpart, the colours stay the same and no repaint is needed.
  // This is why LastCol is updated last.
  if (LastCol != HighlightLeft && LastCol != HighlightRight)
    for (int s = 1; s <= kPhaseSlotCount; ++s) SG[static_cast<size_t>(s)]->viewport()->update();
  LastCol = col;
}

void TElBalanceDlg::PopupSGsPopup(int slot) {
  // Clamped because the value is kept and later used as an index. The header text comes from this
  // grid, while LastCol may stem from a click in another one.
  popup_slot_ = std::clamp(slot, 1, kPhaseSlotCount);
  const QString header =
      QString::fromStdString(Balance.Grids[static_cast<size_t>(popup_slot_)].Cell(LastCol, 0));
  SortbyDataUpwards1->setText(QStringLiteral("Sort upwards :") + header);
  SortbyDataDownwards1->setText(QStringLiteral("Sort downwards :") + header);
}

void TElBalanceDlg::SortbyName1Click(int slot) {
  Balance.SortByName(slot);
}

// Sorts all shown pages by the same column, unlike the sort by name, which touches only the grid
// under the pop-up.
void TElBalanceDlg::SortbyData1Click(bool descending) {
  for (int slot = 1; slot <= kPhaseSlotCount; ++slot)
    if (PageShown(slot)) Balance.SortByValue(slot, LastCol, descending);
}

void TElBalanceDlg::Copy1Click(int slot) {
  if (slot < 1 || slot > kPhaseSlotCount) return;
  // Always TAB text, whatever mode the program's table buffer is in.
  GridClipboard buffer;
  // Copies the selected rectangle; right after an update that is the sum row.
  CopyRangeToClipboard(Balance.Grids[static_cast<size_t>(slot)],
                       SG[static_cast<size_t>(slot)]->Selection(), buffer);
}

// Collects the shown slots first, because the workbook is opened with its number of sheets. Sheets
// count from 1 in slot order: with slots 1, 3 and 6 shown, slot 6 goes to sheet 3. A failed
// opening or the first failed sheet ends the export.
void TElBalanceDlg::ToMsExcel1Click() {
  std::vector<int> shown;
  std::vector<std::string> captions;
  for (int slot = 1; slot <= kPhaseSlotCount; ++slot) {
    if (!PageShown(slot)) continue;
    shown.push_back(slot);
    captions.push_back(PageControl(slot)->tabText(PageIndex(slot)).toStdString());
  }
  if (shown.empty()) return;
  WorkbookWriter& writer = Writer ? *Writer : TableWorkbookWriter();
  if (writer.ExcelOpenWorkbook(static_cast<int>(shown.size())) <= 0) return;
  // Captions come from the caller and may repeat, so they are not used as sheet names directly.
  const std::vector<std::string> names = DistinctSheetNames(captions, "Phase ");
  for (size_t i = 0; i < shown.size(); ++i)
    if (writer.ExcelWriteGrid(Balance.Grids[static_cast<size_t>(shown[i])], static_cast<int>(i) + 1,
                              names[i]) < 0)
      return;
}

void TElBalanceDlg::ApplyFont(const QFont& font) {
  setFont(font);
  for (int slot = 1; slot <= kPhaseSlotCount; ++slot) {
    StringGrid& grid = Balance.Grids[static_cast<size_t>(slot)];
    // Row height follows the font with 6 pixels to spare: a font 16 pixels high gives rows of 22.
    // It is set before ApplyLayout so that the view picks it up.
    grid.DefaultRowHeight = QFontMetrics(font).height() + 6;
    SG[static_cast<size_t>(slot)]->setFont(font);
    SG[static_cast<size_t>(slot)]->ApplyLayout();
  }
}

// The Exit button, Escape and the window frame all end up here, so Open is cleared whichever way
// the window is closed.
void TElBalanceDlg::closeEvent(QCloseEvent* event) {
  Open = false;
  QWidget::closeEvent(event);
}

void TElBalanceDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int width = event->size().width();
  for (QLabel* panel : StatusPanels) {
    // From the minimum width on, the five panels share the window equally: 760 pixels give 152
    // each. In a narrower window they keep the width they had last.
    if (width >= kStatusPanelMinWidth)
      panel->setFixedWidth(width / static_cast<int>(StatusPanels.size()));
  }
}

}  // namespace kelmor
