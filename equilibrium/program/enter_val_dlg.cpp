/*
 * Asks for one item of a list and notes in Confirmed whether the answer was OK. A caller runs
 * Prepare, shows the dialog modally and then reads Confirmed and ChosenIndex. Buttons and keys
 * both end in Close. No layout is used: resizeEvent places the widgets by hand.
 */
#include "equilibrium/program/enter_val_dlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace kelmor {

namespace {

constexpr int kMargin = 24;        // [px] left of the label and the choice
constexpr int kButtonGap = 8;      // [px] between each button and the centre line
constexpr int kButtonWidth = 75;   // [px]
constexpr int kButtonHeight = 25;  // [px]

}  // namespace

TEnterValDlg::TEnterValDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("EnterValDlg"));
  setWindowTitle(QStringLiteral("Enter Value"));
  setMinimumSize(255, 96);
  setMaximumHeight(128);
  LabelVarName = new QLabel(this);
  LabelVarName->setObjectName(QStringLiteral("LabelVarName"));
  CBEditVal = new QComboBox(this);
  CBEditVal->setObjectName(QStringLiteral("CBEditVal"));
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  // Enter on any of them answers "OK"; the buttons must not take it themselves.
  for (QPushButton* button : {ButtonOK, ButtonCancel}) {
    button->setAutoDefault(false);
    button->installEventFilter(this);
  }
  CBEditVal->installEventFilter(this);
  // The dialog filters its own events too, for keys that arrive when none of the three child
  // widgets has the focus.
  installEventFilter(this);
  connect(ButtonOK, &QPushButton::clicked, this, [this] { Close(true); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { Close(false); });
  resize(300, 112);
}

void TEnterValDlg::Prepare(const QString& caption, const QString& label,
                           const QStringList& items) {
  setWindowTitle(caption);
  LabelVarName->setText(label);
  CBEditVal->clear();
  CBEditVal->addItems(items);
  CBEditVal->setCurrentIndex(items.isEmpty() ? -1 : 0);
  // The dialog can be used repeatedly, so an earlier OK must not count. Closing it by the title
  // bar does not pass through Close and relies on this value.
  Confirmed = false;
}

int TEnterValDlg::ChosenIndex() const {
  return CBEditVal->currentIndex();
}

void TEnterValDlg::Close(bool confirmed) {
  // Set before accept or reject, because these emit signals whose receivers may already read the
  // answer.
  Confirmed = confirmed;
  if (confirmed)
    accept();
  else
    reject();
}

bool TEnterValDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Close(true);
      // Returning true ends the key's journey here; otherwise the dialog's own key handling could
      // answer it a second time.
      return true;
    }
    if (key == Qt::Key_Escape) {
      Close(false);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TEnterValDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int w = width();
  const int centre = w / 2;
  LabelVarName->setGeometry(kMargin, 6, w - 2 * kMargin, 20);
  CBEditVal->setGeometry(kMargin, 28, w - 2 * kMargin, 24);
  // The buttons hang from the bottom edge and mirror each other about the centre. At 300 x 112 the
  // centre is 150 and the top 77: OK spans 67 to 142, Cancel 158 to 233.
  const int top = height() - kButtonHeight - 10;
  ButtonOK->setGeometry(centre - kButtonGap - kButtonWidth, top, kButtonWidth, kButtonHeight);
  ButtonCancel->setGeometry(centre + kButtonGap, top, kButtonWidth, kButtonHeight);
}

}  // namespace kelmor
