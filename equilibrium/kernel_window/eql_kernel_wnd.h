// The "Equilibrium - Calculation Criteria" window: a view of the kernel's options.
// Every edit and check box mirrors a field of TEqlKernelOptions both ways; the options
// hold the rules and stay valid while the window is closed, so the calculation never
// needs it open.
#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kelmor {

class TEqlKernel;
struct TEqlKernelOptions;

class TEqlKernelWnd : public QWidget {
  Q_OBJECT

 public:
  // The options must outlive the window.
  explicit TEqlKernelWnd(TEqlKernelOptions& options, QWidget* parent = nullptr);
  explicit TEqlKernelWnd(TEqlKernel& kernel, QWidget* parent = nullptr);
  ~TEqlKernelWnd() override;

  TEqlKernelOptions& Options() { return options_; }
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
  TEqlKernelOptions& options_;
};

}  // namespace kelmor
