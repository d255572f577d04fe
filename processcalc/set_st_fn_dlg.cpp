/*
 * Lets the user pick a spare column, a property and its unit, and writes that property into the
 * chosen process's sheets. The choices are held only in the three combo boxes, whose item
 * positions are turned into column, kind and unit switch on writing. A change of property refills
 * the unit list. The writing runs under the Busy flag of the shared run loop.
 */
#include "processcalc/set_st_fn_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "common/data/message_log.h"
#include "processcalc/workbook/process_run_loop.h"
#include "processcalc/workbook/process_sheets.h"
#include "processcalc/workbook/state_function_columns.h"

namespace kelmor {

TSetStFnDlg::TSetStFnDlg(ProcessRunLoop& loop, QWidget* parent)
    : QWidget(parent, Qt::Tool), loop_(loop) {
  setObjectName(QStringLiteral("SetStFnDlg"));
  setWindowTitle(QStringLiteral("State Functions and Properties"));
  setGeometry(607, 139, 512, 80);
  setMinimumSize(512, 80);
  setMaximumHeight(128);

  LabelCol = new QLabel(QStringLiteral("Column in Sheets"), this);
  CbxC = new QComboBox(this);
  CbxC->setObjectName(QStringLiteral("CbxC"));
  CbxC->setMaxVisibleItems(16);
  // The column is later taken from the item's position, so the letters must run on without a gap:
  // item 2 is K.
  for (char c = 'I'; c <= 'Z'; ++c) CbxC->addItem(QStringLiteral(" ") + QChar(c));
  LabelData = new QLabel(QStringLiteral("Function / Data"), this);
  CbxF = new QComboBox(this);
  CbxF->setObjectName(QStringLiteral("CbxF"));
  CbxF->setMaxVisibleItems(16);
  for (const std::string& text : PropertyKindTexts()) CbxF->addItem(QString::fromStdString(text));
  LabelDim = new QLabel(QStringLiteral("Dimension"), this);
  CbxDim = new QComboBox(this);
  CbxDim->setObjectName(QStringLiteral("CbxDim"));
  BtnSet = new QPushButton(QStringLiteral("Set "), this);
  BtnSet->setObjectName(QStringLiteral("BtnSet"));

  CbxC->setCurrentIndex(0);
  CbxF->setCurrentIndex(0);
  // Called by hand because the signal is connected only afterwards; without it the unit list would
  // start empty.
  CbxFChange();
  connect(CbxF, &QComboBox::currentIndexChanged, this, [this] { CbxFChange(); });
  connect(BtnSet, &QPushButton::clicked, this, [this] { BtnSetClick(); });
}

void TSetStFnDlg::CbxFChange() {
  // Kinds count from 1 and combo items from 0.
  const PropertyUnits units = PropertyUnitsOf(CbxF->currentIndex() + 1);
  CbxDim->clear();
  for (const std::string& item : units.Items) CbxDim->addItem(QString::fromStdString(item));
  CbxDim->setCurrentIndex(units.Chosen);
  CbxDim->setEnabled(!units.Items.empty());
}

void TSetStFnDlg::BtnSetClick() {
  EqlWorkbookRun& run = loop_.Run;
  if (loop_.IsBusy(true)) return;
  const std::string sheet = ChosenConditionSheet ? ChosenConditionSheet() : std::string();
  // A negative result ends the action. It comes before Busy is set, so no early return can leave
  // the loop marked as busy.
  if (CheckConditionSheet(run.Xls, sheet) < 0) return;
  loop_.Busy = true;
  // For a property without units the combo box is empty and its index is -1, which gives false
  // just as the first unit does.
  WriteStateFunctionColumns(run, sheet, CbxF->currentIndex() + 1, CbxDim->currentIndex() > 0,
                            kFirstSpareColumn + CbxC->currentIndex());
  loop_.Busy = false;
  // Busy is already cleared, so the handler finds the loop free.
  if (OnWritten) OnWritten();
}

void TSetStFnDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A fifth of the width less the gaps: 512 gives 98, so the property list runs from 106 to 302,
  // the units from 306 to 404 and the button from 424 to 473.
  const int v = (width() - 20) / 5;
  const int h = CbxC->sizeHint().height();
  LabelCol->setGeometry(4, 4, v, LabelCol->sizeHint().height());
  const int y = 8 + LabelCol->sizeHint().height();
  CbxC->setGeometry(4, y, v, h);
  LabelData->setGeometry(v + 8, 4, 2 * v, LabelData->sizeHint().height());
  CbxF->setGeometry(v + 8, y, 2 * v, h);
  LabelDim->setGeometry(3 * v + 12, 4, v, LabelDim->sizeHint().height());
  CbxDim->setGeometry(3 * v + 12, y, v, h);
  BtnSet->setGeometry(4 * v + 32, y, v / 2, BtnSet->sizeHint().height());
}

}  // namespace kelmor
