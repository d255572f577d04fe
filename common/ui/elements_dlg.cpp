/*
 * Shows an ElementSelection as a table of buttons and passes clicks back to it. The selection
 * holds the marks, captions and places; the dialog keeps only the widgets and the scale, and
 * repaints from the selection after each change. PaintButtons works out the scale first and then
 * lays out the panel, labels and buttons with it, while a single click repaints one button at the
 * scale already set. Accept updates the selection before it calls the hook.
 */
#include "common/ui/elements_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/ui/button_width.h"

namespace kelmor {

namespace {

// [px] at the classic scale, a button 24 wide for a symbol of two letters.
constexpr int kPanelWidth = 448;   // 18 groups of 24 and the margins
// These lengths are unscaled and go through Scaled before use, so a change here must fit the
// places that the selection gives for its buttons.
constexpr int kPanelHeight = 304;  // down to the second row of added elements
constexpr int kLabelX = 80;        // the gap above the transition metals
constexpr int kLabelWidth = 216;
constexpr int kLabelHeight = 20;
// The step is 4 more than the label height, which leaves a gap between the three lines.
constexpr int kLabelStep = 24;

const QColor kMarkedColor(Qt::red);
const QColor kUnmarkedColor(Qt::blue);

}  // namespace

TElementsDlg::TElementsDlg(ElementSelection& selection, QWidget* parent)
    : QDialog(parent), selection_(selection) {
  setObjectName(QStringLiteral("ElementsDlg"));
  setWindowTitle(QStringLiteral("Elements"));
  setModal(false);

  // The panel has no layout of its own: its children are placed by setGeometry, and the panel's
  // size has to be set by hand.
  panel_ = new QWidget;
  for (int i = 0; i < kElementButtonCount; ++i) {
    auto* button = new QPushButton(panel_);
    button->setObjectName(QStringLiteral("BitBtn%1").arg(i));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then toggle an
    // element.
    button->setAutoDefault(false);
    // A button can be reached with Tab but does not take the focus when clicked.
    button->setFocusPolicy(Qt::TabFocus);
    ElementButtons[static_cast<size_t>(i)] = button;
    connect(button, &QPushButton::clicked, this, [this, i] { ElementClick(i); });
  }
  LabelNumber = new QLabel(QStringLiteral("n"), panel_);
  LabelNumber->setObjectName(QStringLiteral("LabelNumber"));
  LabelName = new QLabel(QStringLiteral("El             Name"), panel_);
  LabelName->setObjectName(QStringLiteral("LabelName"));
  LabelMass = new QLabel(QStringLiteral("mw"), panel_);
  LabelMass->setObjectName(QStringLiteral("LabelMass"));

  BtnAccept = new QPushButton(QStringLiteral("Accept"));
  BtnAccept->setObjectName(QStringLiteral("BtnAccept"));
  BtnAccept->setAutoDefault(false);
  BtnClose = new QPushButton(QStringLiteral("Close"));
  BtnClose->setObjectName(QStringLiteral("BtnClose"));
  BtnClose->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnAccept);
  buttons->addWidget(BtnClose);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel_);
  layout->addLayout(buttons);
  // Makes the dialog follow the panel whenever PaintButtons gives it another fixed size.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Esc closes through QDialog's reject.
  connect(BtnAccept, &QPushButton::clicked, this, [this] { BtnAcceptClick(); });
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::close);
  // Comes last because it places the labels and buttons created above.
  PaintButtons();
}

void TElementsDlg::FormCreate() {
  OnElementsAccepted = nullptr;
  selection_.ForgetSelection();
  PaintButtons();
}

// Repaints the whole table, not just colours, since new captions or newly shown buttons can change
// the scale.
void TElementsDlg::RefreshButtons() {
  selection_.RefreshButtons();
  PaintButtons();
}

void TElementsDlg::ShowSelection() {
  selection_.ShowSelection();
  PaintButtons();
}

void TElementsDlg::AcceptSelection() {
  selection_.AcceptSelection();
  PaintButtons();
}

void TElementsDlg::BtnAcceptClick() {
  // The selection is accepted first, so the hook already finds the new one.
  AcceptSelection();
  if (OnElementsAccepted) OnElementsAccepted();
}

// The click toggles the mark first, and the labels then describe the element whether it was marked
// or unmarked.
void TElementsDlg::ElementClick(int index) {
  selection_.Toggle(index);
  PaintButton(index);
  const ElementDescription shown = selection_.Describe(index);
  LabelNumber->setText(QString::fromStdString(shown.Number));
  LabelName->setText(QString::fromStdString(shown.SymbolName));
  LabelMass->setText(QString::fromStdString(shown.Mass));
}

void TElementsDlg::PaintButtons() {
  // The table grows evenly until the widest symbol shows whole on its button.
  double scale = 1.0;
  for (int i = 0; i < kElementButtonCount; ++i) {
    const ElementSelection::Button& state = selection_.ButtonAt(i);
    // A hidden button does not count, so its caption cannot widen the table.
    if (!state.Shown) continue;
    const int needed = PushButtonWidthFor(*ElementButtons[static_cast<size_t>(i)],
                                          QString::fromStdString(state.Caption));
    // The cast keeps the fraction: a caption needing 30 on a button 24 wide gives 1.25, where
    // whole numbers would give 1. Starting from 1.0, the table never gets smaller than the classic
    // layout.
    scale = std::max(scale, static_cast<double>(needed) / selection_.PlaceOf(i).Width);
  }
  // Must be set before the first call of Scaled below. At 1.25 the panel becomes 560 by 380.
  scale_ = scale;
  panel_->setFixedSize(Scaled(kPanelWidth), Scaled(kPanelHeight));
  int y = 8;
  for (QLabel* label : {LabelNumber, LabelName, LabelMass}) {
    label->setGeometry(Scaled(kLabelX), Scaled(y), Scaled(kLabelWidth), Scaled(kLabelHeight));
    y += kLabelStep;
  }
  for (int i = 0; i < kElementButtonCount; ++i) PaintButton(i);
}

int TElementsDlg::Scaled(int length) const {
  // Rounded up so that a button does not end up narrower than its caption needs: 24 at 1.3 is 31.2
  // and becomes 32.
  return static_cast<int>(std::ceil(length * scale_));
}

void TElementsDlg::PaintButton(int index) {
  QPushButton* button = ElementButtons[static_cast<size_t>(index)];
  const ElementSelection::Button& state = selection_.ButtonAt(index);
  const ButtonPlace place = selection_.PlaceOf(index);
  button->setText(QString::fromStdString(state.Caption));
  button->setToolTip(QString::fromStdString(state.Hint));
  button->setGeometry(Scaled(place.X), Scaled(place.Y), Scaled(place.Width),
                      Scaled(place.Height));
  // Works on a copy of the button's palette, so only the text colour changes.
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, state.Marked ? kMarkedColor : kUnmarkedColor);
  button->setPalette(palette);
  // Hidden, not shown: the dialog itself may not be visible yet.
  button->setHidden(!state.Shown);
}

}  // namespace kelmor
