// The correlation window of Morvane: the data table of T, Cp, H, S, G rows and the
// dataset under construction, the fit of its heat-capacity coefficients, the transfer of
// the finished dataset to the database window, and the correlation and reaction
// measurement documents. A view of CorrelationData; the reaction window's data are
// saved with it.
// Split by concern: correl_wnd_menus.cpp (tool bars, menus, pop-up), correl_wnd_files.cpp
// (documents and history), correl_wnd.cpp (the other commands).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

#include "admin/correlation/correlation_data.h"
#include "admin/window_commands.h"
#include "common/data/document_history.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QMenu;

namespace kelmor {

class GridView;
class TAplMsgWnd;
class TGrfWnd;
class TKftWnd;
class TUnitCnvDlg;

class TCorrelWnd : public QMainWindow {
  Q_OBJECT

 public:
  explicit TCorrelWnd(QWidget* parent = nullptr);
  ~TCorrelWnd() override;

  CorrelationData Data;
  // The recent correlation and reaction measurement documents (section CorrHistory).
  DocumentHistory CorrHistory;

  // Windows of the program this one uses; each may stay unset.
  QPointer<TKftWnd> KftWnd;
  QPointer<TGrfWnd> GrfWnd;
  QPointer<TAplMsgWnd> AplMsgWnd;
  QPointer<TUnitCnvDlg> UnitCnvDlg;

  // ---- documents (correl_wnd_files.cpp)
  int SaveCorrelation(const QString& file_name);
  bool LoadCorrelation(const QString& file_name);
  int SaveRidoveroMeasurement(const QString& file_name);
  bool LoadRidoveroMeasurement(const QString& file_name);
  // False: the caller stops (Cancel, or the data could not be saved).
  bool CheckSave();
  void BtnOpenClick();
  void PopHstClick(const std::string& file_name);
  void BtnSaveClick();
  void MnuSaveAsClick();
  void BtnNewCorrClick();
  // The name moves to the top; empty: the list from the settings text loaded last.
  void AddToHistory(const std::string& file_name);
  // The [Parameters] lines from and into the settings text in memory.
  void LoadParameters();
  void WriteParameters();

  // ---- the fit and the data (correl_wnd.cpp)
  void BtnCorrelationClick();
  void BtnCopyClick();
  void BtnPasteClick();
  void MnuAddClick();
  void PopDeleteRowClick();
  void BtnAddDelRowClick(int tag);
  void BtnClearClick(int tag);
  void MnuRefClick();
  void MnuSortClick();
  void PopMnuConversClick();
  void MnuSelAllClick();
  void MnuFixColClick();
  void BtnCopyDSClick();
  void BtnPasteDSClick();
  void BtnClearDSClick();
  void BtnTransDSClick();
  void BtnRidoveroClick();
  void BtnMsgClick();
  void BtnUpdateGrfClick();
  void BtnGrfFitClick();
  void SGCDataSelectCell(int col, int row);
  void SGCDataSetSelectCell(int col, int row);
  void CBoxCpChange(int index);
  // The data table's points on the chart (its after-plot hook).
  void PlotDataPoints();
  // The chart drawn anew when it is shown.
  void RedrawChart();
  // The widgets show the data again (after a document, a fit, a transfer from the
  // reaction window).
  void ShowData();
  // Caption "Correlation" with the document's name.
  void ShowCaption();

  // Set from the database window's Ref. field: rows 8 to 13 then hint at the empirical
  // equations.
  bool EmpiricalMode = false;

  GridView* SGCDataView = nullptr;
  GridView* SGCDataSetView = nullptr;
  QLabel* StatusPanel(int index) const { return panels_[static_cast<size_t>(index)]; }
  QAction* BtnOpen = nullptr;
  QAction* BtnSave = nullptr;
  QAction* BtnSaveAs = nullptr;
  QAction* BtnNewCorr = nullptr;
  QAction* BtnCopy = nullptr;
  QAction* BtnPaste = nullptr;
  QAction* BtnAddRow = nullptr;
  QAction* BtnDelRow = nullptr;
  QAction* BtnClear = nullptr;
  QAction* BtnRidovero = nullptr;
  QAction* BtnMsg = nullptr;
  QAction* BtnUpdateGrf = nullptr;
  QAction* BtnGrfFit = nullptr;
  QAction* BtnCorrelation = nullptr;
  QCheckBox* CBCp = nullptr;
  QCheckBox* CBH = nullptr;
  QCheckBox* CBS = nullptr;
  QCheckBox* CBG = nullptr;
  QComboBox* CBoxCp = nullptr;
  QAction* BtnCopyDS = nullptr;
  QAction* BtnPasteDS = nullptr;
  QAction* BtnTransDS = nullptr;
  QCheckBox* CbxAll = nullptr;
  QAction* BtnClearDS = nullptr;
  QMenu* PopMnuLast = nullptr;  // eight recent documents
  QMenu* PopupSGC = nullptr;
  QAction* MnuRef = nullptr;
  QAction* MnuSort = nullptr;
  QAction* MnuConv = nullptr;
  QAction* MnuSelAll = nullptr;
  QAction* MnuCopy = nullptr;
  QAction* MnuPaste = nullptr;
  QAction* MnuFixCol = nullptr;
  QAction* MnuAdd = nullptr;
  QAction* MnuDeleteRow = nullptr;
  std::array<QAction*, 3> MnuClear{};  // Tags 0 column, 1 row, 2 all
  QAction* MnuOpen = nullptr;
  QAction* MnuSave = nullptr;
  QAction* MnuSaveAs = nullptr;
  QAction* MnuFromRidovero = nullptr;
  QAction* MnuCorrelation = nullptr;
  QAction* MnuUpdate = nullptr;

  // Replaceable for tests: the Yes/No/Cancel question and modal dialogs.
  std::function<SaveAnswer(QWidget* parent, const QString& title, const QString& text)> AskSave;
  std::function<int(QDialog& dialog)> ExecDialog;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // correl_wnd_menus.cpp
  void BuildCommands();
  void BuildMenus();
  void BuildToolBars(QWidget* data_panel, QWidget* dataset_panel);
  void BuildPopup();
  void BuildStatusBar();
  void RefreshHistoryPopup(const std::vector<std::string>& paths);

  void SetPanel(int index, const QString& text);
  // The parameters from the fit bar into the data, and back.
  void ReadFitBar();
  void ShowFitBar();
  // The view's selected cell, or the remembered one.
  void TakeCurrentCell();
  void AfterTableChange();

  std::array<QLabel*, 3> panels_{};
};

}  // namespace kelmor
