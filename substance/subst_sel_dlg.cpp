/*
 * Lets the user filter the substances of the database and hand one to a combo box of another
 * window. A filter choice or an accepted element selection runs CbxChange, which empties List, has
 * FillList query it again and lets ShowList rebuild the rows; a header click only re-sorts the
 * entries already held. Double-click, the accept button and Enter all end in LVSubstDblClick,
 * which writes into TargetBox. The target box and the hook have to be set after construction,
 * because FormCreate clears them.
 */
#include "substance/subst_sel_dlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/data/behaviour_of_system.h"
#include "common/data/element_selection.h"
#include "common/data/message_log.h"
#include "common/ui/elements_dlg.h"
#include "common/ui/wait_cursor.h"

namespace kelmor {

namespace {

constexpr int kColumnWidth = 128;  // [px] of the first three columns

QString ToQString(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

TSubstSelDlg::TSubstSelDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("SubstSelDlg"));
  setWindowTitle(QStringLiteral("Substances"));
  setModal(false);

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  BitBtn1 = new QPushButton(QStringLiteral("Elements"), Panel2);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  CbxPhase = new QComboBox(Panel2);
  CbxPhase->setObjectName(QStringLiteral("CbxPhase"));
  for (std::string_view item : kPhaseItems) CbxPhase->addItem(ToQString(std::string(item)));
  CbxEl = new QComboBox(Panel2);
  CbxEl->setObjectName(QStringLiteral("CbxEl"));
  CbxEl->addItem(ToQString(std::string(kAllElementsItem)));
  CbxEl->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  Button1 = new QPushButton(QStringLiteral("Accept"), Panel2);
  Button1->setObjectName(QStringLiteral("Button1"));
  BitBtn2 = new QPushButton(Panel2);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  // Enter belongs to the list, never to a default button.
  for (QPushButton* button : {BitBtn1, Button1, BitBtn2}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  auto* panel_layout = new QHBoxLayout(Panel2);
  panel_layout->setContentsMargins(4, 4, 4, 4);
  panel_layout->addWidget(BitBtn1);
  panel_layout->addWidget(CbxPhase);
  panel_layout->addWidget(CbxEl);
  panel_layout->addWidget(Button1);
  panel_layout->addStretch();
  panel_layout->addWidget(BitBtn2);

  LVSubst = new QTreeWidget(this);
  LVSubst->setObjectName(QStringLiteral("LVSubst"));
  LVSubst->setRootIsDecorated(false);
  LVSubst->setUniformRowHeights(true);
  LVSubst->setSelectionMode(QAbstractItemView::SingleSelection);
  LVSubst->setSelectionBehavior(QAbstractItemView::SelectRows);
  LVSubst->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The rows stand in the order of List, which does the sorting; a tree that sorted by itself
  // would no longer match it.
  LVSubst->setSortingEnabled(false);
  QStringList headers;
  for (std::string_view header : kSubstanceListHeaders) headers << ToQString(std::string(header));
  LVSubst->setHeaderLabels(headers);
  for (int column = slcSubstance; column <= slcInterval; ++column)
    LVSubst->setColumnWidth(column, kColumnWidth);
  // Without clickable sections the header emits no sectionClicked, and LVSubstColumnClick would
  // never run.
  LVSubst->header()->setSectionsClickable(true);
  // The filter sees the keys before the tree does, so Enter and Escape can be given their own
  // meaning there.
  LVSubst->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel2);
  layout->addWidget(LVSubst, 1);
  resize(640, 400);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BtnElementsClick(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { LVSubstDblClick(); });
  // Only the user's choice, as the filters' own refills must not fill the list.
  connect(CbxPhase, &QComboBox::activated, this, [this] { CbxChange(); });
  connect(CbxEl, &QComboBox::activated, this, [this] { CbxChange(); });
  connect(LVSubst, &QTreeWidget::itemDoubleClicked, this, [this] { LVSubstDblClick(); });
  connect(LVSubst->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { LVSubstColumnClick(column); });
  // Comes last because it uses List, LVSubst and both filter boxes.
  FormCreate();
}

void TSubstSelDlg::FormCreate() {
  List.Clear();
  LVSubst->clear();
  TargetBox = nullptr;
  // Setting an index from code does not emit activated, so the reset starts no database query.
  CbxPhase->setCurrentIndex(0);
  CbxEl->setCurrentIndex(0);
  OnSubstanceAccepted = nullptr;
}

// Uses the linked dialog's selection, or the common one when no dialog is linked. The QPointer
// turns null when the dialog is destroyed, so the fallback also applies then.
ElementSelection& TSubstSelDlg::Selection() const {
  return elements_dlg_ ? elements_dlg_->Selection() : ElementsSelection();
}

// Passing null only removes the link. Linking the same dialog twice still leaves a single
// connection, because the old ones are dropped first.
void TSubstSelDlg::LinkElementsDlg(TElementsDlg* elements_dlg) {
  if (elements_dlg_ && elements_dlg_->BtnAccept)
    disconnect(elements_dlg_->BtnAccept, &QPushButton::clicked, this, nullptr);
  elements_dlg_ = elements_dlg;
  if (!elements_dlg) return;
  // A null receiver disconnects every slot from this signal, including the dialog's own action;
  // BtnSetClick then calls AcceptSelection itself.
  disconnect(elements_dlg->BtnAccept, &QPushButton::clicked, nullptr, nullptr);
  connect(elements_dlg->BtnAccept, &QPushButton::clicked, this, [this] { BtnSetClick(); });
}

void TSubstSelDlg::ShowElementsIfNone() {
  if (Selection().SelectedSymbols.empty()) BtnElementsClick();
}

void TSubstSelDlg::SetTargetBox(QComboBox* box, bool replace_mode) {
  TargetBox = box;
  ReplaceMode = replace_mode;
}

void TSubstSelDlg::SetCelsius(bool celsius) {
  List.Celsius = celsius;
  // An empty list needs no query; the unit is stored and takes effect at the next fill.
  if (!List.Entries().empty()) CbxChange();
}

void TSubstSelDlg::BtnElementsClick() {
  if (!elements_dlg_) return;
  // In Qt, show leaves a minimized window minimized, so that case needs showNormal.
  if (elements_dlg_->isMinimized())
    elements_dlg_->showNormal();
  else
    elements_dlg_->show();
  elements_dlg_->raise();
  elements_dlg_->activateWindow();
}

void TSubstSelDlg::BtnCloseClick() {
  close();
}

void TSubstSelDlg::BtnSetClick() {
  // Tested before anything is accepted: without a database the selection, the element filter and
  // the list stay as they are.
  if (TDynOprt().DatabaseFileName.empty()) {
    AplMsg().AddMessage(mlError, 101, "Database is not defined !");
    return;
  }
  if (elements_dlg_)
    elements_dlg_->AcceptSelection();
  else
    Selection().AcceptSelection();
  // The text is remembered, not the index, because a new selection can move an element: if "H" was
  // item 1 and another element now precedes it, it is item 2. It must be read before the box is
  // cleared.
  const std::string remembered = CbxEl->currentText().toStdString();
  const std::vector<std::string> items = ElementItems(Selection().SelectedSymbols);
  CbxEl->clear();
  for (const std::string& item : items) CbxEl->addItem(ToQString(item));
  CbxEl->setCurrentIndex(ElementItemIndex(items, remembered));
  // Called directly, because refilling the box emits no activated signal.
  CbxChange();
}

void TSubstSelDlg::LVSubstDblClick() {
  // TargetBox is a QPointer and turns null when its window is destroyed, so a late double-click
  // does nothing. The same holds when no row is selected.
  if (!TargetBox) return;
  const QList<QTreeWidgetItem*> selected = LVSubst->selectedItems();
  if (selected.isEmpty()) return;
  const QString name = selected.first()->text(slcSubstance);
  if (ReplaceMode) {
    TargetBox->setCurrentText(name);
    // The hook runs in replace mode only. Appending a term leaves the equation open for further
    // terms and notifies nobody through it.
    if (OnSubstanceAccepted) OnSubstanceAccepted();
    return;
  }
  TargetBox->setCurrentText(
      ToQString(AppendTerm(TargetBox->currentText().toStdString(), name.toStdString())));
}

void TSubstSelDlg::CbxChange() {
  List.Clear();
  LVSubst->clear();
  FillList();
}

void TSubstSelDlg::FillList() {
  WaitCursor wait;
  TDynOprt().CheckDatabase();
  // Index 0 is the item for all elements and -1 means no current item; both give an empty filter.
  // From index 1 on, the item's text is the filter.
  const std::string element_filter =
      CbxEl->currentIndex() >= 1 ? CbxEl->currentText().toStdString() : std::string();
  List.FillList(SubstanceList::PhaseLetter(CbxPhase->currentIndex()), element_filter,
                Selection().SelectedSymbols);
  ShowList();
}

void TSubstSelDlg::LVSubstColumnClick(int column) {
  List.SortByColumn(column);
  ShowList();
}

void TSubstSelDlg::LogDataset(int index, int id) {
  // The qualified name is needed: inside the class, LogDataset alone would find this member, which
  // hides the free function.
  kelmor::LogDataset(List.Data(), index, id);
}

void TSubstSelDlg::ShowList() {
  LVSubst->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(List.Entries().size()));
  for (const SubstanceEntry& entry : List.Entries()) {
    QStringList texts;
    for (int column = 0; column < kSubstanceListColumnCount; ++column)
      texts << ToQString(entry.Text(column));
    items << new QTreeWidgetItem(texts);
  }
  // The rows are added in one step and then belong to the tree, which deletes them at the next
  // clear.
  LVSubst->addTopLevelItems(items);
}

// Returning true ends the handling of the key, so neither the tree nor the dialog acts on it as
// well. Key_Return is the main key and Key_Enter the one on the keypad.
bool TSubstSelDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LVSubst && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
      close();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      LVSubstDblClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kelmor
