/*
 * Offers the selected elements in a list and creates a balance workbook for the chosen one.
 * PrepareBalance fills the list from the element dialog; a click on Create then reads the process
 * through the run of the loop, builds the workbook in memory and hands it to the writer. The loop,
 * the dialog and the writer are held by reference and must outlive the window. The loop's Busy
 * flag is raised from the reading to the end of the writing.
 */
#include "processcalc/xel_bal_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "common/data/element_table.h"
#include "common/data/message_log.h"
#include "common/ui/elements_dlg.h"
#include "common/ui/window_front.h"
#include "processcalc/workbook/element_balance_workbook.h"
#include "processcalc/workbook/process_run_loop.h"

namespace kelmor {

TXelBalDlg::TXelBalDlg(ProcessRunLoop& loop, TElementsDlg& elements, WorkbookWriter& writer,
                       QWidget* parent)
    : QWidget(parent, Qt::Tool), loop_(loop), elements_(elements), writer_(writer) {
  setObjectName(QStringLiteral("XelBalDlg"));
  setWindowTitle(QStringLiteral("Element Balance"));
  auto* layout = new QHBoxLayout(this);
  BtnElements = new QPushButton(QStringLiteral("Elements"), this);
  BtnElements->setObjectName(QStringLiteral("BtnElements"));
  CBE = new QComboBox(this);
  CBE->setObjectName(QStringLiteral("CBE"));
  BtnBalance = new QPushButton(QStringLiteral("Create"), this);
  BtnBalance->setObjectName(QStringLiteral("BtnBalance"));
  CbxCompact = new QCheckBox(QStringLiteral("Compact"), this);
  CbxCompact->setObjectName(QStringLiteral("CbxCompact"));
  CbxCompact->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{BtnElements, CBE, BtnBalance, CbxCompact})
    layout->addWidget(w);
  connect(BtnElements, &QPushButton::clicked, this, [this] { BtnElementsClick(); });
  connect(BtnBalance, &QPushButton::clicked, this, [this] { BtnBalanceClick(true); });
}

void TXelBalDlg::InstallElementsHook() {
  // A handler that is already set is kept. The list then does not follow the dialog by this hook,
  // but PrepareBalance still refreshes it.
  if (!elements_.OnElementsAccepted)
    elements_.OnElementsAccepted = [this] { RefreshElementList(); };
}

void TXelBalDlg::PrepareBalance() {
  InstallElementsHook();
  RefreshElementList();
  setWindowTitle(QStringLiteral("Element Balance"));
}

void TXelBalDlg::RefreshElementList() {
  // Must be read before the list is cleared, which empties the current text.
  const QString chosen = CBE->currentText();
  QStringList symbols;
  const ElementTable& table = Periodica();
  const ElementSelection& selection = elements_.Selection();
  for (int i = 0; i <= table.LastElementIndex(); ++i)
    if (selection.SelectedFlags[static_cast<size_t>(i)] == 1)
      symbols.push_back(QString::fromStdString(table.ElementSymbol(i)));
  symbols.sort();
  CBE->clear();
  CBE->addItems(symbols);
  const int again = CBE->findText(chosen);
  // A choice that is gone gives -1 from findText and falls back to the first symbol; an empty list
  // stays without a choice.
  CBE->setCurrentIndex(again >= 0 ? again : 0);
}

void TXelBalDlg::BtnElementsClick() {
  InstallElementsHook();
  elements_.ShowSelection();
  BringToFront(&elements_);
}

void TXelBalDlg::BtnBalanceClick(bool create) {
  if (loop_.IsBusy(true)) return;
  BalanceElement element;
  if (create) {
    element.Item = CBE->currentText().toStdString();
    // Checked before Busy is raised, so this return has nothing to reset. An index of 0 is refused
    // as well as a negative one.
    const int index = elements_.ElementIndex(element.Item);
    if (index <= 0) {
      AplMsg().AddMessage(mlError, 199, "Error in element selction");
      return;
    }
    element.Symbol = Periodica().ElementSymbol(index);
    element.Weight = Periodica().ElementWeight(index);
    AplMsg().AddMessage(mlWarning, 194,
                        element.Symbol + " (" + element.Item + ") Balance creating, please wait");
  }
  EqlWorkbookRun& run = loop_.Run;
  // Looks up the hook at each call, so a run without a hook simply shows no status.
  auto status = [&run](const std::string& text, int ticks) {
    if (run.Calc.StatusHook) run.Calc.StatusHook(text, ticks);
  };
  const std::string sheet = ChosenConditionSheet ? ChosenConditionSheet() : std::string();
  // From here every return must lower Busy first, otherwise the loop would go on counting as
  // occupied.
  loop_.Busy = true;
  const bool read = ReadBalanceProcess(run, sheet);
  if (!read || !create) {
    loop_.Busy = false;
    if (read) status("initialisation complete", 1);
    return;
  }
  BalanceWorkbook book;
  // The order matters: a balance that could not be built is not passed to the writer.
  const bool written = BuildBalance(run, element, CbxCompact->isChecked(), book) &&
                       WriteBalanceWorkbook(writer_, book, element, sheet, status);
  loop_.Busy = false;
  // After a failure the window stays open with the choice intact; only success closes it.
  if (!written) return;
  status("Data are written to sheets", 1);
  AplMsg().AddMessage(mlInformation, 244, element.Symbol + " Balance finished");
  close();
}

}  // namespace kelmor
