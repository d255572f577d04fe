/*
 * Runs the syntax check over the attached window's table on the GUI thread; its callback, Pump,
 * lists new findings and processes events at intervals so that Stop can be clicked. Check.Findings
 * holds the results and the list mirrors it in the same order, with listed_ counting the entries
 * that already have an item, so code that sorts or clears the findings must call FillList
 * afterwards. While running_ is set, sorting, saving, clearing and a second check are refused, and
 * closing only requests a stop. AttachDatabaseWindow must come first, or no check starts.
 */
#include "admin/syntax_chk_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "admin/database/syntax_check_report.h"
#include "admin/kelmor_dbase_wnd.h"
#include "common/ui/apl_msg_wnd.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/message_pictures.h"
#include "common/ui/status_panel.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

namespace {

// One width for each list column: if kSyntaxListColumnCount grew without a new entry here, the
// added column would get width 0.
constexpr int kColumnWidths[kSyntaxListColumnCount] = {96, 128, 128, 128, 256};  // [px]
constexpr int kPanelWidths[] = {64, 64, 50};                                     // [px]
const QString kSaveTitle = QStringLiteral("Save Data Check Results");

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// While a check pumps events nothing else may run: every other window is disabled, and
// in the dialog every control but Stop.
class CommandLock {
 public:
  CommandLock(QWidget* dialog, std::initializer_list<QWidget*> controls) {
    // A window that contains the dialog is left alone, because disabling a parent also disables
    // its children, Stop among them.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window != dialog && !window->isAncestorOf(dialog)) Disable(window);
    for (QWidget* control : controls) Disable(control);
  }
  // Runs on every way out of the scope, an exception included. The QPointers skip widgets
  // destroyed while events were being processed.
  ~CommandLock() {
    for (const QPointer<QWidget>& widget : disabled_)
      if (widget) widget->setEnabled(true);
  }
  CommandLock(const CommandLock&) = delete;
  CommandLock& operator=(const CommandLock&) = delete;

 private:
  void Disable(QWidget* widget) {
    // A widget that was disabled beforehand is not recorded, so the destructor does not enable it
    // by mistake.
    if (!widget->isEnabled()) return;
    widget->setEnabled(false);
    disabled_.emplace_back(widget);
  }

  std::vector<QPointer<QWidget>> disabled_;
};

// Handles an MDI child as well as a free window. The child's frame is activated in its area and
// shown in case it had been closed; window() then yields the top-level window around it, which is
// the one to raise.
void BringToFront(QWidget* window) {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    if (frame->mdiArea()) frame->mdiArea()->setActiveSubWindow(frame);
    frame->show();
  }
  window->show();
  window->window()->raise();
  window->window()->activateWindow();
}

}  // namespace

TSyntaxChkDlg::TSyntaxChkDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SyntaxChkDlg"));
  setWindowTitle(QStringLiteral("Syntax check"));
  setModal(false);

  ListView1 = new QTreeWidget(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setRootIsDecorated(false);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setColumnCount(kSyntaxListColumnCount);
  QStringList captions;
  for (const std::string& caption : SyntaxListCaptions()) captions << Q(caption);
  ListView1->setHeaderLabels(captions);
  for (int c = 0; c < kSyntaxListColumnCount; ++c) ListView1->setColumnWidth(c, kColumnWidths[c]);
  // Clicks are wired to ListView1ColumnClick instead of the widget's own sorting, so that the
  // findings themselves are reordered and the saved file follows the order on screen.
  ListView1->header()->setSectionsClickable(true);
  connect(ListView1->header(), &QHeaderView::sectionClicked, this,
          &TSyntaxChkDlg::ListView1ColumnClick);
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });

  auto button = [this](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps Enter in the list from pressing a button, which auto-default buttons in a dialog would
    // allow.
    b->setAutoDefault(false);
    return b;
  };
  BitBtnCheck = button("BitBtnCheck", QStringLiteral("Check"));
  BtnStop = button("BtnStop", QStringLiteral("Stop"));
  BtnStop->setEnabled(false);
  ButtonClear = button("ButtonClear", QStringLiteral("Clear"));
  BitBtnSave = button("BitBtnSave", QStringLiteral("Save"));
  CBTopOn = new QCheckBox(QStringLiteral("Top on"), this);
  CBTopOn->setObjectName(QStringLiteral("CBTopOn"));
  connect(BitBtnCheck, &QPushButton::clicked, this, &TSyntaxChkDlg::BitBtnCheckClick);
  connect(BtnStop, &QPushButton::clicked, this, &TSyntaxChkDlg::BtnStopClick);
  connect(ButtonClear, &QPushButton::clicked, this, &TSyntaxChkDlg::ButtonClearClick);
  connect(BitBtnSave, &QPushButton::clicked, this, &TSyntaxChkDlg::BitBtnSaveClick);
  connect(CBTopOn, &QCheckBox::clicked, this, &TSyntaxChkDlg::CBTopOnClick);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtnCheck);
  buttons->addWidget(BtnStop);
  buttons->addWidget(ButtonClear);
  buttons->addWidget(CBTopOn);
  buttons->addStretch();
  buttons->addWidget(BitBtnSave);

  auto* status = new QHBoxLayout;
  status->setSpacing(2);
  for (size_t i = 0; i < panels_.size(); ++i) {
    using Overflow = kelmor::StatusPanel::Overflow;
    // The kelmor:: prefix is needed because this class has a member function StatusPanel that
    // hides the type's name.
    panels_[i] =
        new kelmor::StatusPanel(i + 1 < panels_.size() ? Overflow::Widen : Overflow::Elide, this);
    panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panels_[i]->setFrameShape(QFrame::Panel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    // The last panel gets no set width; its stretch of 1 makes it take whatever the others leave.
    if (i + 1 < panels_.size()) SetPanelWidth(panels_[i], kPanelWidths[i]);
    status->addWidget(panels_[i], i + 1 < panels_.size() ? 0 : 1);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListView1, 1);
  layout->addLayout(buttons);
  layout->addLayout(status);
  resize(760, 360);
}

// The hooks keep plain pointers to this dialog and the window, so the dialog must outlive the
// window's calls; MorvaneProgram destroys the window first. A null window leaves the dialog
// without a table to check.
void TSyntaxChkDlg::AttachDatabaseWindow(TKelmorDBaseWnd* window) {
  database_window_ = window;
  if (!window) return;
  window->Table.CheckChars = [this](const StringGrid& grid) {
    return Check.CheckDatasetChars(grid);
  };
  window->Table.CheckDatasetGrid = [this, window](const StringGrid& grid) {
    const bool reported = Check.CheckDatasetGrid(grid);
    if (reported && window->AplMsgWnd) window->AplMsgWnd->move(1, 1);
    return reported;
  };
  window->Link.ShowSyntaxCheck = [this] {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
  };
}

// running_ is set before the first event can be processed and cleared last, so the guards in the
// other commands cover the whole run.
void TSyntaxChkDlg::BitBtnCheckClick() {
  if (running_ || !database_window_) return;
  running_ = true;
  StopRequested = false;
  BtnStop->setEnabled(true);
  Check.Findings.clear();
  FillList();
  panels_[2]->setText(QStringLiteral("Checking in progress"));
  // The timer must be started before the first Pump reads it, as the elapsed time of an unstarted
  // QElapsedTimer is undefined.
  since_pump_.start();
  {
    CommandLock lock(this, {ListView1, BitBtnCheck, ButtonClear, BitBtnSave, CBTopOn});
    // Every other command is disabled, so the table stays as it is until the end.
    Check.CheckTable(database_window_->Table.SGTable, [this](int row) { return Pump(row); });
  }
  // Picks up findings added after the last call of Pump.
  ListNewFindings();
  BtnStop->setEnabled(false);
  running_ = false;
  // After a stop the text written by BtnStopClick stays.
  if (!StopRequested) panels_[2]->setText(QStringLiteral("Check complete"));
}

// Returns true to end the check. The new texts and items are painted only when events are
// processed; with an interval of 30 ms and rows taking 1 ms each, that is about every 30th row.
// Processing events for every row would slow the check down.
bool TSyntaxChkDlg::Pump(int row) {
  panels_[0]->setText(QString::number(row));
  ListNewFindings();
  if (since_pump_.elapsed() >= PumpInterval) {
    QCoreApplication::processEvents();
    since_pump_.restart();
  }
  // Read after the events, so a click on Stop handled just above counts for this row already.
  return StopRequested;
}

// Only leaves a request, which Pump hands to the check on its next call. Closing the dialog or
// pressing Esc during a check comes here too.
void TSyntaxChkDlg::BtnStopClick() {
  StopRequested = true;
  panels_[2]->setText(QStringLiteral("Checking broken"));
}

void TSyntaxChkDlg::ListNewFindings() {
  const QIcon error = MessagePicture(0), warning = MessagePicture(2);
  for (; listed_ < Check.Findings.size(); ++listed_) {
    const SyntaxFinding& finding = Check.Findings[listed_];
    auto* item = new QTreeWidgetItem(ListView1);
    for (int c = 0; c < kSyntaxListColumnCount; ++c) item->setText(c, Q(FindingText(finding, c)));
    item->setTextAlignment(slDataset, Qt::AlignRight | Qt::AlignVCenter);
    item->setIcon(slDataset, finding.IsError ? error : warning);
    // The position in Findings, by which ListView1DblClick gets back to the finding. It holds only
    // while the order stays the same, which is why a sort rebuilds the list.
    item->setData(slDataset, Qt::UserRole, static_cast<qulonglong>(listed_));
  }
  panels_[1]->setText(QString::number(Check.Findings.size()));
}

void TSyntaxChkDlg::FillList() {
  ListView1->clear();
  // Without this reset the findings would still count as listed and the emptied list would stay
  // empty.
  listed_ = 0;
  ListNewFindings();
}

void TSyntaxChkDlg::ListView1DblClick() {
  const QTreeWidgetItem* item = ListView1->currentItem();
  if (!item || !database_window_) return;
  const auto index = static_cast<size_t>(item->data(slDataset, Qt::UserRole).toULongLong());
  if (index >= Check.Findings.size()) return;
  // Looked up in the table as it is now, which may have changed since the check; a result of 0 or
  // less is not followed.
  const int row = FindingRow(Check.Findings[index], database_window_->Table.SGTable);
  if (row <= 0) return;
  database_window_->GotoDataset(row);
  BringToFront(database_window_);
}

void TSyntaxChkDlg::ListView1ColumnClick(int column) {
  if (running_) return;
  SortColumn = column;
  SortFindings(Check.Findings, column);
  FillList();
}

void TSyntaxChkDlg::BitBtnSaveClick() {
  if (running_) return;
  const std::string database_file = database_window_ ? database_window_->Table.FileName : "";
  FileDialogRequest request;
  request.Title = kSaveTitle;
  request.Filter = QStringLiteral("Table (*.csv)|*.csv| All Files (*)|*.*");
  request.FileName = Q(SyntaxCheckFileName(database_file));
  // A proposed name without a folder resolves to the current directory here.
  request.Folder = QFileInfo(request.FileName).absolutePath();
  const QString file_name = AppSaveDialog()(this, request);
  if (file_name.isEmpty()) return;
  if (QFileInfo::exists(file_name) &&
      !Dialogs().Ask(this, kSaveTitle, file_name + QStringLiteral(": File exists, replace ?"),
                     true))
    return;
  SaveSyntaxCheckFile(file_name.toStdString(), Check.Findings);
}

void TSyntaxChkDlg::ButtonClearClick() {
  // The button is disabled during a check, but the method is public and code can call it at any
  // time.
  if (running_) return;
  Check.Findings.clear();
  FillList();
}

void TSyntaxChkDlg::CBTopOnClick() {
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, CBTopOn->isChecked());
  if (visible) show();  // changing the flags hides the window
}

void TSyntaxChkDlg::closeEvent(QCloseEvent* event) {
  // The check is still on the call stack, so the dialog stays open and has to be closed again once
  // the check has ended.
  if (running_) {
    BtnStopClick();
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TSyntaxChkDlg::reject() {
  // Esc arrives here without a close event, so the guard in closeEvent does not cover it.
  if (running_) {
    BtnStopClick();
    return;
  }
  QDialog::reject();
}

}  // namespace kelmor
