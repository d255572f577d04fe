/*
 * A search dialog that stays open beside the grid it searches: criteria on the left, the fields of
 * the found row on the right. SetSearchGrid() fills the field box and starts the search afresh;
 * until it has been given a grid, finding returns 0. FindClick() copies the controls into Search,
 * runs it and shows the resulting row in both the list and the grid. The field box holds the
 * searched column, and a click in the list changes it.
 */
#include "common/ui/search_record_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/data/text_tools.h"
#include "common/ui/centred_row.h"

namespace kelmor {

namespace {

constexpr int kListColumnWidth = 128;    // [px]
constexpr int kFieldListShortfall = 96;  // [px] the field list is this much narrower than its group

}  // namespace

TSearchRecordDlg::TSearchRecordDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SearchDsDlg"));  // names its stored placement
  setWindowTitle(QStringLiteral("Search"));
  setModal(false);

  // The widgets are made without a parent; the layouts and the splitter adopt them, so they are
  // deleted with the dialog.
  group_ = new QGroupBox(QStringLiteral("Search for"));
  RBMin = new QRadioButton(QStringLiteral("Min"));
  RBMax = new QRadioButton(QStringLiteral("Max"));
  RBRange = new QRadioButton(QStringLiteral("Find next in Range"));
  // The three buttons end up with the group box as their common parent, which makes Qt keep just
  // one of them checked.
  RBMin->setChecked(true);
  EditMin = new QLineEdit(QStringLiteral("0"));
  EditMin->setObjectName(QStringLiteral("EditMin"));
  EditMax = new QLineEdit;
  EditMax->setObjectName(QStringLiteral("EditMax"));
  CBFields = new QComboBox;
  CBFields->setObjectName(QStringLiteral("CBFields"));
  CBAbsValues = new QCheckBox(QStringLiteral("Abs. Values"));
  auto* find = new QPushButton(QStringLiteral("Find"));
  find->setObjectName(QStringLiteral("BtnFind"));
  find->setDefault(true);  // Enter in any control finds

  auto* group_layout = new QGridLayout(group_);
  group_layout->addWidget(RBMin, 0, 0, 1, 2);
  group_layout->addWidget(RBMax, 1, 0, 1, 2);
  group_layout->addWidget(RBRange, 2, 0, 1, 4);
  group_layout->addWidget(new QLabel(QStringLiteral("From")), 3, 0);
  group_layout->addWidget(EditMin, 3, 1);
  group_layout->addWidget(new QLabel(QStringLiteral("To")), 3, 2);
  group_layout->addWidget(EditMax, 3, 3);
  group_layout->setColumnStretch(1, 1);  // "To" at the middle: both edits equally wide
  group_layout->setColumnStretch(3, 1);
  group_layout->addWidget(CBFields, 4, 0, 1, 4, Qt::AlignLeft);
  group_layout->addWidget(CBAbsValues, 5, 0, 1, 4);
  group_layout->addWidget(find, 6, 0, 1, 4, Qt::AlignLeft);
  // The empty last row takes all spare height, so the controls stay together at the top.
  group_layout->setRowStretch(7, 1);
  // The width of the field box follows the group's through eventFilter().
  group_->installEventFilter(this);

  LV = new QTreeWidget;
  LV->setObjectName(QStringLiteral("LV"));
  LV->setHeaderLabels({QStringLiteral("Fields"), QStringLiteral("Data")});
  LV->setRootIsDecorated(false);
  LV->setColumnWidth(0, kListColumnWidth);
  LV->setColumnWidth(1, kListColumnWidth);
  connect(LV, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { LVClick(item); });

  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->addWidget(group_);
  splitter->addWidget(LV);
  splitter->setChildrenCollapsible(false);

  auto* close = new QPushButton(QStringLiteral("Close"));
  close->setObjectName(QStringLiteral("BtnClose"));
  // Otherwise this button would become the default while it has the focus, and Enter would close
  // the dialog instead of finding.
  close->setAutoDefault(false);
  QHBoxLayout* bottom = CentredRow(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter, 1);
  layout->addLayout(bottom);

  connect(find, &QPushButton::clicked, this, [this] { FindClick(); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void TSearchRecordDlg::SetSearchGrid(GridView* grid) {
  search_grid_ = grid;
  CBFields->clear();
  // A row found in the previous grid means nothing in this one.
  Search.LastFound = 0;
  if (!grid) {
    LV->clear();
    return;
  }
  for (const std::string& name : SearchFieldNames(grid->Grid()))
    CBFields->addItem(QString::fromStdString(name));
  // The second field is preselected where there is one; a single field is already current, as Qt
  // selects the first item added to an empty box.
  if (CBFields->count() >= 2) CBFields->setCurrentIndex(1);
  // Row 0 holds the headers, so the list starts with the field names and no data.
  ShowFields(0);
}

// Returns the row found, or 0 when there is no grid, no field to search or no match. An empty
// field box has the current index -1.
int TSearchRecordDlg::FindClick() {
  if (!search_grid_ || CBFields->currentIndex() < 0) return 0;
  // Min is what remains when neither of the other buttons is checked.
  Search.Kind = RBMax->isChecked()     ? SearchKind::Max
                : RBRange->isChecked() ? SearchKind::FindNextInRange
                                       : SearchKind::Min;
  Search.From = EditMin->text().toStdString();
  Search.To = EditMax->text().toStdString();
  Search.AbsValues = CBAbsValues->isChecked();
  // The position in the box serves as the grid column, so the field names must stand in column
  // order.
  Search.Column = CBFields->currentIndex();
  const StringGrid& grid = search_grid_->Grid();
  const int row = Search.Find(grid);
  // Called without a match too: row 0 then clears the data of the row found before.
  ShowFields(row);
  if (row > 0) {
    search_grid_->ShowRow(row, GridView::RowPlacement::InsideToTop);
    // Selects the row over its whole width: with five columns, from column 0 to column 4.
    search_grid_->SetSelection({0, row, grid.ColCount() - 1, row});
  }
  return row;
}

// The headers with the cells of the row (none for row 0), the searched field marked.
void TSearchRecordDlg::ShowFields(int row) {
  LV->clear();
  if (!search_grid_) return;
  const StringGrid& grid = search_grid_->Grid();
  const QIcon mark = style()->standardIcon(QStyle::SP_ArrowRight);
  for (int c = 0; c < grid.ColCount(); ++c) {
    // Built with the list as its parent, the item is appended to it and owned by it; list
    // positions therefore equal grid columns, which LVClick() relies on.
    auto* item = new QTreeWidgetItem(LV);
    item->setText(0, QString::fromStdString(Trim(grid.Cell(c, 0))));
    if (row > 0) item->setText(1, QString::fromStdString(grid.Cell(c, row)));
    if (c == CBFields->currentIndex()) item->setIcon(0, mark);
  }
}

void TSearchRecordDlg::LVClick(QTreeWidgetItem* item) {
  int field = LV->indexOfTopLevelItem(item);
  // An item that is not at the top level gives -1 and is passed over. The new field takes effect
  // at the next find.
  if (field >= 0 && field < CBFields->count()) CBFields->setCurrentIndex(field);
}

bool TSearchRecordDlg::eventFilter(QObject* watched, QEvent* event) {
  // The group already has its new width when this event arrives. A group 300 wide gives the box
  // 204; one of 120 would leave 24, so the lower limit of 48 applies.
  if (watched == group_ && event->type() == QEvent::Resize)
    CBFields->setFixedWidth(std::max(group_->width() - kFieldListShortfall, 48));
  // The event is passed on, so the group still handles its own resize.
  return QDialog::eventFilter(watched, event);
}

}  // namespace kelmor
