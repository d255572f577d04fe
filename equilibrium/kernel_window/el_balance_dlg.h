// The "Elementar Balance" window: a view of an ElementBalance. One grid per phase slot on
// three page controls (gas, liquid, solid); the caller hands over the phase grids and the
// conditions, the user picks an element and presses "Update". Non-modal; the calling
// program closes it before the element or compound choice changes the system.
#pragma once

#include <QFont>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "equilibrium/kernel/element_balance.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

namespace kelmor {

class GridView;
class WorkbookWriter;

class TElBalanceDlg : public QWidget {
  Q_OBJECT

 public:
  explicit TElBalanceDlg(QWidget* parent = nullptr);
  ~TElBalanceDlg() override;

  ElementBalance Balance;

  // ---- the caller's sequence: conditions, phases, Open, PrepareElementList, show ----
  void SetBalanceConditions(double input_p_or_v, double gas1, double gas2, double t);
  // The slot's page shown with the caption and the grid handed over; without a grid the
  // page is hidden.
  void SetPhase(int slot, const StringGrid* grid, TAmountUnit input_unit, TAmountUnit output_unit,
                const QString& caption);
  void PrepareElementList(const std::array<unsigned char, kMaxElementCount>& selected_flags);
  // Set by the caller before showing; cleared when the window closes.
  bool Open = false;
  // Called by "Update" first: the caller hands over its phases as they stand then.
  std::function<void()> BeforeUpdate;

  // ---- handlers ----
  void ButtonUpdateClick();
  void ButtonExitClick();
  // A cell of a slot's grid became current: the highlighted column pair follows it.
  void SGSelectCell(int slot, int col, int row);
  // The pop-up of a slot's grid: the sort items name the last clicked column.
  void PopupSGsPopup(int slot);
  void SortbyName1Click(int slot);
  // Every grid on a shown page, by the last clicked column.
  void SortbyData1Click(bool descending);
  void Copy1Click(int slot);
  // One sheet per grid on a shown page, named after its page.
  void ToMsExcel1Click();

  // The highlighted column pair, the last clicked column and, per slot, row.
  int HighlightLeft = bcTotalIn;
  int HighlightRight = bcTotalOut;
  int LastCol = bcTotalIn;
  std::array<int, kPhaseSlotCount + 1> LastRow{};

  QComboBox* CBE = nullptr;  // the element choice, sorted
  QPushButton* ButtonUpdate = nullptr;
  QPushButton* ButtonExit = nullptr;
  QCheckBox* CBAll = nullptr;  // "Show all compounds"
  QTabWidget* PCG = nullptr;
  QTabWidget* PCL = nullptr;
  QTabWidget* PCS = nullptr;
  std::array<GridView*, kPhaseSlotCount + 1> SG{};  // by slot, index 0 unused
  std::array<QLabel*, 5> StatusPanels{};
  QMenu* PopupSGs = nullptr;
  QAction* SortbyName1 = nullptr;
  QAction* SortbyDataUpwards1 = nullptr;
  QAction* SortbyDataDownwards1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* ToMsExcel1 = nullptr;

  // ---- replaceable for tests ----
  std::function<std::optional<QFont>(QWidget* parent, const QFont& start)> ChooseFont;
  // The workbook writer of "To LibreOffice Calc"; the program's table writer when unset.
  WorkbookWriter* Writer = nullptr;

  // The page of a slot: its page control and index.
  QTabWidget* PageControl(int slot) const;
  bool PageShown(int slot) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildGrids();
  void BuildPopup();
  void ShowStatus();
  void ApplyFont(const QFont& font);
  int popup_slot_ = 1;  // the slot of the grid under the pop-up
};

}  // namespace kelmor
