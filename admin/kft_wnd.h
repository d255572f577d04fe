// The window "State Functions from Ridovero": the reaction equation and the four tables
// of the reaction data (K over T, the ln K fit, dH/dS/dG, H/S/G of the compound), the
// calculation, and the transfer of the results into the correlation window. A view of
// ReactionData. Split by concern: kft_wnd.cpp (layout and the calculation),
// kft_wnd_tables.cpp (the tables' pop-up commands).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

#include "admin/correlation/reaction_data.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace kelmor {

class GridView;
class TCorrelWnd;
class TGrfWnd;
class TTablOprtWnd;
class TUnitCnvDlg;

class TKftWnd : public QMainWindow {
  Q_OBJECT

 public:
  explicit TKftWnd(QWidget* parent = nullptr);
  ~TKftWnd() override;

  ReactionData Reaction;

  // Windows of the program this one uses; each may stay unset.
  QPointer<TCorrelWnd> CorrelWnd;
  QPointer<TTablOprtWnd> TablOprtWnd;
  QPointer<TUnitCnvDlg> UnitCnvDlg;
  QPointer<TGrfWnd> GrfWnd;
  // "Show Corr.": the program's command that shows the correlation window (unset: the
  // window is only brought to the front).
  std::function<void()> ShowCorrelation;

  void ButtonCheckClick();
  void Calculation1Click();
  void BtnAddClick();
  void BtnReplaceClick();
  void BitBtnToXlsClick();
  void ChkPeqKClick();
  void ComboBoxTChange(int index);
  void ComboBoxKChange(int index);
  void PageControl1Change(int page);
  void BtnCloseClick();

  // Pop-up commands on the table of the active page (kft_wnd_tables.cpp).
  void PopupSelectAllClick();
  void Copy1Click();
  void Cut1Click();
  void Paste1Click();
  void PopupInsertRow1Click();
  void PopupDeleteRow1Click();
  void RowCount1Click();
  void MnuClearClick();
  void Restore1Click();
  void PopupConversClick();
  void SortbyValues1Click();

  // The widgets show the data again; a document's name goes into the caption.
  void ShowData(const QString& file_name = {});
  void ShowCaption(const QString& file_name);
  // The four tables emptied from column 1, row 1 on ("New Corr").
  void ClearTables();
  // The H, S, G rows as markers of curves 32 to 34 (the chart's after-plot hook).
  void PlotResultPoints(TGrfWnd& chart);

  int ActivePage() const;
  GridView* TableView(int page) const { return views_[static_cast<size_t>(page)]; }
  QLabel* StatusPanel(int index) const { return panels_[static_cast<size_t>(index)]; }

  QLineEdit* EditReact = nullptr;
  QPushButton* ButtonCheck = nullptr;
  QComboBox* CbxComp = nullptr;
  QLabel* LabelESayi = nullptr;
  QCheckBox* ChkPeqK = nullptr;
  QLineEdit* EditP = nullptr;
  QCheckBox* ChkCritical = nullptr;
  QComboBox* CbxKfT = nullptr;
  QComboBox* ComboBoxT = nullptr;
  QComboBox* ComboBoxK = nullptr;
  QPushButton* BitBtnCalc = nullptr;
  QPushButton* BitBtnAdd = nullptr;
  QPushButton* BitBtnReplace = nullptr;
  QPushButton* BitBtnClose = nullptr;
  QPushButton* BitBtnToXls = nullptr;
  QPushButton* BtnShowCorr = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QMenu* PopupSGs = nullptr;
  QAction* PopupSelectAll = nullptr;
  QAction* Copy1 = nullptr;
  QAction* Cut1 = nullptr;
  QAction* Paste1 = nullptr;
  QAction* PopupInsertRow1 = nullptr;
  QAction* PopupDeleteRow1 = nullptr;
  QAction* RowCount1 = nullptr;
  QAction* MnuClear = nullptr;
  QAction* Restore1 = nullptr;
  QAction* PopupConvers = nullptr;
  QAction* SortbyValues1 = nullptr;

  // Replaceable for tests: modal dialogs and the row-count input box (title, label,
  // value; nothing when cancelled).
  std::function<int(QDialog& dialog)> ExecDialog;
  std::function<std::optional<QString>(QWidget* parent, const QString& title, const QString& label,
                                       const QString& value)>
      AskText;

 private:
  void BuildReactionBar(QWidget* bar);
  void BuildPages();
  void BuildPopup();
  void BuildStatusBar();
  // The equation, pressure and choices from the widgets into the data.
  void ReadInputs();
  void FillCompoundChooser();
  void RefreshTables();
  void SetPanel(int index, const QString& text);
  // The active table and its selected cell.
  StringGrid& ActiveTable() const;
  GridRect ActiveSelection() const;

  std::array<GridView*, ReactionData::kPageCount> views_{};
  std::array<QLabel*, 3> panels_{};
  bool showing_ = false;  // widgets are being set from the data
};

}  // namespace kelmor
