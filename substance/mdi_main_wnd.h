// Frame window shared by Vindral and Ridovero: the MDI area holding the program's
// calculator window and the chart window, the menus that reach the shared windows, and a
// status bar of three panels. Each program's calculator window sets its caption and binds
// the commands that are its own.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace kelmor {

class TGrfWnd;
class TInfoDlg;
class TSubstSelDlg;

class TMdiMainWnd : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kStatusPanelCount = 3;
  static constexpr int kStatusPanelWidth = 128;  // [px] at creation
  // Narrower frames keep their panel widths [px].
  static constexpr int kMinimumResizeWidth = 255;

  explicit TMdiMainWnd(QWidget* parent = nullptr);

  // Puts Window into the MDI area. Its sub-window only hides when closed, so the
  // program's own pointer to Window stays valid until the program ends.
  QMdiSubWindow* AddChild(QWidget* window);

  // The commands of the menus.
  void MnuClose1Click();
  void Cascade1Click();
  void Tile1Click();
  void Help1Click();
  void Messages1Click();
  void About1Click();
  void MnuSelectClick();
  void MnuGraphicClick();
  void FormResize();

  // Items that run a bound command are enabled only while it is bound.
  void UpdateCommandItems();

  QLabel* StatusPanel(int index) const { return panels_[static_cast<size_t>(index)]; }

  // The shared windows the menus reach; set by the program at start-up.
  QPointer<TSubstSelDlg> SubstSelDlg;
  QPointer<TGrfWnd> GrfWnd;
  QPointer<TInfoDlg> InfoDlg;

  // Bound by the calculator window at start-up: "Behaviour", "Table" (show the
  // calculator window), "Save Now" (write the user settings file), and the close query,
  // which runs before the frame closes; a close is never refused.
  std::function<void()> OnBehaviour;
  std::function<void()> OnShowTable;
  std::function<void()> OnSaveNow;
  std::function<void()> OnCloseQuery;
  // The area between the frame's bars changed its size.
  std::function<void()> OnAreaResized;

  QMdiArea* MdiArea = nullptr;
  QAction* MnuClose1 = nullptr;
  QAction* MnuBehaviour = nullptr;
  QAction* MnuSelect = nullptr;
  QAction* Cascade1 = nullptr;
  QAction* Tile1 = nullptr;
  QAction* MnuTable = nullptr;
  QAction* MnuGraphic = nullptr;
  QAction* MnuSaveNow = nullptr;
  QAction* MnuSaveByExit = nullptr;  // checkable; the close query reads it
  QAction* Help1 = nullptr;
  QAction* Messages1 = nullptr;
  QAction* About1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildMenus();
  void BuildStatusBar();
  QMenu* AddMenu(const QString& caption);

  std::array<QLabel*, kStatusPanelCount> panels_{};
};

}  // namespace kelmor
