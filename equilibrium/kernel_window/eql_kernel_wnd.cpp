/*
 * Builds the criteria form and keeps its widgets and a TEqlOptions in step. What the user types
 * goes through the TEqlOptionEdits, which hold the texts and set the options; three of the
 * controls write their option directly and call NotifyChanged. The other way round, OnChanged runs
 * ShowOptions, which refreshes the texts and sets the widgets with their signals blocked, so
 * showing a value does not count as input. The options have a single OnChanged hook, which the
 * window takes on construction and clears on destruction.
 */
#include "equilibrium/kernel_window/eql_kernel_wnd.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "common/ui/centred_row.h"
#include "equilibrium/kernel/eql_kernel.h"

namespace kelmor {
namespace {

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}
std::string Text(const QString& text) {
  return text.toStdString();
}

QLineEdit* NewEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

QCheckBox* NewCheckBox(const char* name, const char* caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

// Only a text that differs is set, so the edit being typed into keeps its cursor.
void ShowText(QLineEdit* edit, const std::string& text) {
  const QString shown = Text(text);
  if (edit->text() == shown) return;
  // Unblocked, setText would emit textChanged, and the handler would take the shown text for typed
  // input and write the option again.
  const QSignalBlocker blocker(edit);
  edit->setText(shown);
}

// Blocked because toggled would otherwise run the click handlers, and those of the factor and fast
// iteration boxes apply the factor rule anew.
void ShowChecked(QCheckBox* box, bool checked) {
  const QSignalBlocker blocker(box);
  box->setChecked(checked);
}

}  // namespace

TEqlKernelWnd::TEqlKernelWnd(TEqlKernel& kernel, QWidget* parent)
    : TEqlKernelWnd(kernel.Options, parent) {}

// The edits read the options while they are constructed, so their texts are ready when ShowOptions
// fills the widgets below.
TEqlKernelWnd::TEqlKernelWnd(TEqlOptions& options, QWidget* parent)
    : QWidget(parent, Qt::Window), options_(options), edits_(options) {
  setObjectName("EqlKernel");
  setWindowTitle("Equilibrium - Calculation Criteria");

  GBOptions = new QGroupBox("Calculation Options", this);
  EditILimit = NewEdit("EditILimit", GBOptions);
  EditPrec = NewEdit("EditPrec", GBOptions);
  EditApprFactor = NewEdit("EditApprFactor", GBOptions);
  CBAutoIfa = NewCheckBox("CBAutoIfa", "Auto Appr. Factor", GBOptions);
  EdtZero = NewEdit("EdtZero", GBOptions);
  auto* options_grid = new QGridLayout(GBOptions);
  auto add_row = [&](int row, const char* caption, QLineEdit* edit) {
    auto* label = new QLabel(caption, GBOptions);
    label->setBuddy(edit);
    options_grid->addWidget(label, row, 0);
    options_grid->addWidget(edit, row, 1);
  };
  add_row(0, "lIter.Limit", EditILimit);
  add_row(1, "Precision", EditPrec);
  add_row(2, "Appr.Factor", EditApprFactor);
  // Placed in the row of the factor edit, which it enables and disables.
  options_grid->addWidget(CBAutoIfa, 2, 2);
  add_row(3, "Ignore mol values less than [mol]  <", EdtZero);

  GBExtend = new QGroupBox("Extended Options (Beta)", this);
  GBExtend->setObjectName("GBExtend");
  CbxFast = NewCheckBox("CbxFast", "Fast Iteration", GBExtend);
  CBAutoCorr = NewCheckBox("CBAutoCorr", "Auto Correction", GBExtend);
  CBMaxEntropy = NewCheckBox("CBMaxEntropy", "Turbulent System (High Entropy)", GBExtend);
  EditPhaseCheck = new QSpinBox(GBExtend);
  EditPhaseCheck->setObjectName("EditPhaseCheck");
  // The count is a spin-button position, a 16-bit value.
  EditPhaseCheck->setRange(1, 32767);
  auto* check_label = new QLabel("Calc. Check", GBExtend);
  check_label->setBuddy(EditPhaseCheck);
  auto* phase_check = new QHBoxLayout;
  phase_check->addWidget(check_label);
  phase_check->addWidget(EditPhaseCheck);
  phase_check->addStretch();
  auto* extend = new QVBoxLayout(GBExtend);
  extend->addWidget(CbxFast);
  extend->addWidget(CBAutoCorr);
  extend->addWidget(CBMaxEntropy);
  extend->addLayout(phase_check);
  extend->addStretch();

  ButtonClose = new QPushButton("Close", this);
  ButtonClose->setObjectName("ButtonClose");
  // Return on the focused button presses it instead of reaching the window.
  ButtonClose->setAutoDefault(true);
  QHBoxLayout* bottom = CentredRow(ButtonClose);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GBOptions);
  layout->addWidget(GBExtend, 1);
  layout->addLayout(bottom);

  // Fills the widgets before the size is taken from their hint.
  ShowOptions();
  resize(sizeHint());

  // Connected only now, after the set-up: setting the range has already moved the spin box from 0
  // to 1, and with its handler in place that step would have overwritten PhaseChecks.
  connect(EditILimit, &QLineEdit::textChanged, this,
          [this](const QString& text) { edits_.IterLimitChanged(Text(text)); });
  connect(EditPrec, &QLineEdit::textChanged, this,
          [this](const QString& text) { edits_.PrecisionChanged(Text(text)); });
  connect(EditApprFactor, &QLineEdit::textChanged, this,
          [this](const QString& text) { edits_.ApprFactorChanged(Text(text)); });
  connect(EdtZero, &QLineEdit::textChanged, this,
          [this](const QString& text) { edits_.ZeroLimitChanged(Text(text)); });
  // Emitted on Return or when the focus leaves. An unusable text is replaced only then, since
  // doing so at each keystroke would disturb a number that is still being typed.
  connect(EdtZero, &QLineEdit::editingFinished, this, [this] { edits_.ZeroLimitLeft(); });
  connect(CBAutoIfa, &QCheckBox::toggled, this,
          [this](bool checked) { edits_.AutoApprFactorClicked(checked); });
  connect(CbxFast, &QCheckBox::toggled, this,
          [this](bool checked) { edits_.FastIterationClicked(checked); });
  // This box, CBMaxEntropy and the spin box have no text or factor rule to follow, so they bypass
  // the edits.
  connect(CBAutoCorr, &QCheckBox::toggled, this, [this](bool checked) {
    options_.AutoCorrection = checked;
    options_.NotifyChanged();
  });
  connect(CBMaxEntropy, &QCheckBox::toggled, this, [this](bool checked) {
    options_.HighEntropy = checked;
    options_.NotifyChanged();
  });
  connect(EditPhaseCheck, &QSpinBox::valueChanged, this, [this](int count) {
    options_.PhaseChecks = std::max(1, count);
    options_.NotifyChanged();
  });
  connect(ButtonClose, &QPushButton::clicked, this, &QWidget::close);
  // From here on a change made elsewhere shows up as well.
  options_.OnChanged = [this] { ShowOptions(); };
}

TEqlKernelWnd::~TEqlKernelWnd() {
  // The hook captures this window and the options live longer, so a later notification would
  // otherwise call into a destroyed object.
  options_.OnChanged = nullptr;
}

void TEqlKernelWnd::ShowOptions() {
  // Has to come first: it brings the texts read below up to the options' present values and may
  // itself change the factor.
  edits_.Refresh();
  ShowText(EditILimit, edits_.IterLimit());
  ShowText(EditPrec, edits_.Precision());
  ShowText(EditApprFactor, edits_.ApprFactor());
  // With the automatic factor on, the value is computed from the iteration limit and only
  // displayed.
  EditApprFactor->setEnabled(!options_.AutoApprFactor);
  ShowChecked(CBAutoIfa, options_.AutoApprFactor);
  ShowText(EdtZero, edits_.ZeroLimit());
  ShowChecked(CbxFast, options_.FastIteration);
  ShowChecked(CBAutoCorr, options_.AutoCorrection);
  ShowChecked(CBMaxEntropy, options_.HighEntropy);
  const QSignalBlocker blocker(EditPhaseCheck);
  // A count below 1 is shown as 1 without being written back: PhaseChecks of 0 stays 0 until the
  // user changes the box. The blocker above sees to that.
  EditPhaseCheck->setValue(std::max(1, options_.PhaseChecks));
}

void TEqlKernelWnd::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  // Escape closes from anywhere in the window. Return and Enter close it too, unless a button has
  // the focus. With no focus widget the cast gives null and Return closes.
  if (key == Qt::Key_Escape || (enter && !qobject_cast<QPushButton*>(focusWidget()))) {
    close();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Fields may have been written directly while the window was hidden.
void TEqlKernelWnd::showEvent(QShowEvent* event) {
  ShowOptions();
  QWidget::showEvent(event);
}

}  // namespace kelmor
