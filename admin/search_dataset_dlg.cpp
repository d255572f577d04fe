/*
 * Turns the typed fields into criteria and steps a search through the attached database window's
 * table, each step starting from that table's CurrentRow. A hit becomes the new CurrentRow, so
 * repeated clicks walk from hit to hit, while running off either end only writes BOF or EOF to the
 * status line. AttachDatabaseWindow has to run before the search buttons do anything; it also
 * gives the window the hook that brings this dialog up. The search object lives as long as the
 * dialog and is restarted when the dialog is shown or closed.
 */
#include "admin/search_dataset_dlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/kelmor_dbase_wnd.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

namespace {

constexpr int kWidth = 500, kLeft = 386, kTop = 8;  // [px]

// The result is UTF-8 whatever the locale, so non-ASCII criteria reach the search in that
// encoding. Blanks are not trimmed.
std::string Text(const QLineEdit* edit) {
  return edit->text().toStdString();
}

}  // namespace

TSearchDatasetDlg::TSearchDatasetDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SearchDSDlg"));
  setWindowTitle(QStringLiteral("Search"));
  setModal(false);
  // These flags must agree with the checked state ChkOntop gets below: ChkOntopClick runs only on
  // a click, so nothing else brings the two into line at the start.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);

  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  auto check = [this](const char* name, const QString& text) {
    auto* c = new QCheckBox(text, this);
    c->setObjectName(QString::fromLatin1(name));
    return c;
  };
  auto button = [this](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default otherwise, and one that has the focus would take
    // Enter away from ButtonSF.
    b->setAutoDefault(false);
    return b;
  };
  Edit0 = edit("Edit0");
  Edit0->setToolTip(QStringLiteral("Dataset number"));
  Edit1 = edit("Edit1");
  CB1 = check("CB1", QStringLiteral("Exact"));
  Edit2 = edit("Edit2");
  EditT = edit("EditT");
  Edit17 = edit("Edit17");
  Cbx17 = new QComboBox(this);
  Cbx17->setObjectName(QStringLiteral("Cbx17"));
  // Criteria passes the position of the chosen entry on as MolDefMode, so the order of these texts
  // is part of the search's input.
  Cbx17->addItems({QStringLiteral("Part of containing elements "),
                   QStringLiteral("Part of containing elements and their mol"),
                   QStringLiteral("Exact mol definition")});
  Cbx17->setCurrentIndex(0);
  Edit18 = edit("Edit18");
  CB18 = check("CB18", QStringLiteral("Exact"));
  Edit19 = edit("Edit19");
  Edit20 = edit("Edit20");
  Edit21 = edit("Edit21");
  ButtonSB = button("ButtonSB", QStringLiteral("<- Search"));
  ButtonSF = button("ButtonSF", QStringLiteral("Search ->"));
  ButtonSF->setDefault(true);  // Enter in any edit searches forward
  BtnClose = button("BtnClose", QStringLiteral("Close"));
  ChkOntop = check("ChkOntop", QStringLiteral("On Top"));
  ChkOntop->setChecked(true);
  ChkAnd = check("ChkAnd", QStringLiteral("And"));
  BitBtn1 = button("BitBtn1", QStringLiteral("Clear "));
  StatusBar1 = new QLabel(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFrameShape(QFrame::Panel);
  StatusBar1->setFrameShadow(QFrame::Sunken);

  auto* grid = new QGridLayout;
  auto label = [this](const QString& text) { return new QLabel(text, this); };
  // The short fields in one row, then each long field with its check box or mode.
  auto* short_row = new QHBoxLayout;
  for (auto [caption, field] :
       {std::pair{QStringLiteral("ID"), Edit0}, std::pair{QStringLiteral("Phase"), Edit2},
        std::pair{QStringLiteral("T [K]"), EditT}}) {
    short_row->addWidget(label(caption));
    short_row->addWidget(field, 1);
  }
  // Spans all three columns, so the short fields do not widen the caption column of the rows
  // below.
  grid->addLayout(short_row, 0, 0, 1, 3);
  int row = 1;
  // Each call fills the next grid row, because row is captured by reference: Substance goes to row
  // 1, Mol.Def to row 2, and so on down to Comment in row 6. A null beside leaves the third column
  // empty.
  auto long_field = [&](const QString& caption, QLineEdit* field, QWidget* beside) {
    grid->addWidget(label(caption), row, 0);
    grid->addWidget(field, row, 1);
    if (beside) grid->addWidget(beside, row, 2);
    ++row;
  };
  long_field(QStringLiteral("Substance"), Edit1, CB1);
  long_field(QStringLiteral("Mol.Def"), Edit17, Cbx17);
  long_field(QStringLiteral("Descr."), Edit18, CB18);
  long_field(QStringLiteral("Ref."), Edit19, nullptr);
  long_field(QStringLiteral("Time"), Edit20, nullptr);
  long_field(QStringLiteral("Comment"), Edit21, nullptr);
  grid->setColumnStretch(1, 1);

  auto* options = new QHBoxLayout;
  options->addWidget(BitBtn1);
  options->addWidget(ChkOntop);
  options->addStretch();
  options->addWidget(ChkAnd);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ButtonSB);
  buttons->addWidget(ButtonSF);
  buttons->addWidget(BtnClose);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(options);
  layout->addLayout(buttons);
  layout->addWidget(StatusBar1);

  connect(ButtonSB, &QPushButton::clicked, this, [this] { ButtonSearchClick(-1); });
  connect(ButtonSF, &QPushButton::clicked, this, [this] { ButtonSearchClick(1); });
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::close);
  connect(BitBtn1, &QPushButton::clicked, this, &TSearchDatasetDlg::BitBtn1Click);
  // clicked reports only clicks, while toggled, used for the two Exact boxes, also follows a
  // setChecked from code, so their yellow marks stay right however the state changes.
  connect(ChkOntop, &QCheckBox::clicked, this, &TSearchDatasetDlg::ChkOntopClick);
  connect(CB1, &QCheckBox::toggled, this, &TSearchDatasetDlg::ExactClick);
  connect(CB18, &QCheckBox::toggled, this, &TSearchDatasetDlg::ExactClick);

  resize(kWidth, sizeHint().height());
  move(kLeft, kTop);
  Edit1->setFocus();
}

// The hook keeps a plain pointer to this dialog, so the dialog must outlive the window's use of
// it; MorvaneProgram destroys the database window first. In the other direction the QPointer turns
// null when the window goes. A null window makes the search buttons do nothing.
void TSearchDatasetDlg::AttachDatabaseWindow(TKelmorDBaseWnd* window) {
  database_window_ = window;
  if (!window) return;
  window->Link.ShowSearch = [this] {
    // show() alone would leave a minimized dialog minimized.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
  };
}

// Read afresh for each step, so an edit made between two clicks counts from the next click on.
DatasetSearchCriteria TSearchDatasetDlg::Criteria() const {
  DatasetSearchCriteria c;
  c.Id = Text(Edit0);
  c.Substance = Text(Edit1);
  c.SubstanceExact = CB1->isChecked();
  c.Phase = Text(Edit2);
  c.T = Text(EditT);
  c.MolDef = Text(Edit17);
  c.MolDefMode = Cbx17->currentIndex();
  c.Descr = Text(Edit18);
  c.DescrExact = CB18->isChecked();
  c.Ref = Text(Edit19);
  c.Time = Text(Edit20);
  c.Comment = Text(Edit21);
  c.And = ChkAnd->isChecked();
  return c;
}

void TSearchDatasetDlg::ButtonSearchClick(int direction) {
  if (!database_window_) return;
  const DatasetSearch::Result result = Search.Search(
      database_window_->Table.SGTable, database_window_->Table.CurrentRow, direction, Criteria());
  switch (result.Kind) {
    case DatasetSearch::Outcome::Found:
      ShowFound(result.Row);
      break;
    // At either end CurrentRow stays where it was, so a search the other way continues from the
    // same row.
    case DatasetSearch::Outcome::Bof:
      SetStatus(QStringLiteral("BOF"), false);
      break;
    case DatasetSearch::Outcome::Eof:
      SetStatus(QStringLiteral("EOF"), false);
      break;
  }
}

void TSearchDatasetDlg::ShowFound(int row) {
  SetStatus(QStringLiteral("Found ID:") + QString::number(row), true);
  if (!database_window_) return;
  // GotoDataset shows the row with scrolling.
  database_window_->Table.CurrentRow = row;
  database_window_->GotoDataset(row);
}

void TSearchDatasetDlg::SetStatus(const QString& text, bool found) {
  // A label does not paint its own background unless told to, so the fill is switched on with the
  // colour. The palette starts from the dialog's each time, which removes the green of an earlier
  // hit.
  StatusBar1->setText(text);
  StatusBar1->setAutoFillBackground(found);
  QPalette colours = palette();
  if (found) colours.setColor(QPalette::Window, QColor(0, 255, 0));  // lime
  StatusBar1->setPalette(colours);
}

void TSearchDatasetDlg::BitBtn1Click() {
  if (!Dialogs().Ask(this, QStringLiteral("Search in Database"),
                     QStringLiteral("Delete all data to search"), false))
    return;
  // Only the texts go; the check boxes and the Mol.Def mode keep their state. An Exact box left
  // checked then asks for empty cells.
  for (QLineEdit* edit : {Edit0, Edit1, Edit2, EditT, Edit17, Edit18, Edit19, Edit20, Edit21})
    edit->clear();
}

void TSearchDatasetDlg::ChkOntopClick() {
  // Has to be read before the flag changes, so that a dialog that was hidden already is not shown
  // by this.
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, ChkOntop->isChecked());
  if (visible) show();  // changing the flags hides the window
}

void TSearchDatasetDlg::ExactClick() {
  // An exact criterion with an empty text looks for empty cells: the edit shows it.
  for (auto [box, edit] : {std::pair{CB1, Edit1}, std::pair{CB18, Edit18}}) {
    // Both edits are repainted whichever box changed. Starting from the dialog's palette gives an
    // unchecked one its normal colour back.
    QPalette colours = this->palette();
    if (box->isChecked()) colours.setColor(QPalette::Base, Qt::yellow);
    edit->setPalette(colours);
  }
}

void TSearchDatasetDlg::showEvent(QShowEvent* event) {
  // Toggling "On Top" on a visible dialog also comes through here, since ChkOntopClick has to show
  // it again.
  Search.Restart();
  QDialog::showEvent(event);
}

void TSearchDatasetDlg::closeEvent(QCloseEvent* event) {
  Search.Restart();
  QDialog::closeEvent(event);
}

}  // namespace kelmor
