// The "Equilibrium - Calculation Criteria" window: a view of the kernel's options.
// Every edit and check box mirrors an option both ways, the edits through the text
// rules of TEqlOptionEdits; the options stay valid while the window is closed, so the
// calculation never needs it open.
#pragma once

#include <QWidget>

#include "equilibrium/kernel_window/eql_option_edits.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kelmor {

class TEqlKernel;

class TEqlKernelWnd : public QWidget {
  Q_OBJECT

 public:
  // The options must outlive the window.
  explicit TEqlKernelWnd(TEqlOptions& options, QWidget* parent = nullptr);
  explicit TEqlKernelWnd(TEqlKernel& kernel, QWidget* parent = nullptr);
  ~TEqlKernelWnd() override;

  TEqlOptions& Options() { return options_; }
  const TEqlOptionEdits& Edits() const { return edits_; }
  // Shows the options' state without running any handler.
  void ShowOptions();

  QGroupBox* GBOptions = nullptr;  // "Calculation Options"
  QLineEdit* EditILimit = nullptr;
  QLineEdit* EditPrec = nullptr;
  QLineEdit* EditApprFactor = nullptr;
  QCheckBox* CBAutoIfa = nullptr;
  QLineEdit* EdtZero = nullptr;
  QGroupBox* GBExtend = nullptr;  // "Extended Options (Beta)"
  QCheckBox* CbxFast = nullptr;
  QCheckBox* CBAutoCorr = nullptr;
  QCheckBox* CBMaxEntropy = nullptr;
  // "Calc. Check": the edit with its spin buttons (UpPhaseCheck) in one widget.
  QSpinBox* EditPhaseCheck = nullptr;
  QPushButton* ButtonClose = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  TEqlOptions& options_;
  TEqlOptionEdits edits_;
};

}  // namespace kelmor
