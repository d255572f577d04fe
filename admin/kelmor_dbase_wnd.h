// The database window of Morvane: the database file as a table (one dataset a row),
// beside it the dataset grid in which the chosen dataset is edited field by field and
// written back with "Replace". The window is a thin view of DatabaseTable, which keeps
// the in-memory database the mirror of the table.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "admin/database/database_table.h"
#include "admin/window_commands.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QWidget;

namespace kelmor {

class GridView;
class TAplMsgWnd;
class TAplStgsWnd;
class TGrfWnd;
class TInfoDlg;

class TKelmorDBaseWnd : public QMainWindow {
  Q_OBJECT

 public:
  explicit TKelmorDBaseWnd(QWidget* parent = nullptr);
  ~TKelmorDBaseWnd() override;

  // The table, the dataset grid and the state (Busy, Changed, CurrentRow, NextIndex,
  // FileName, StatusText).
  DatabaseTable Table;
  GridView* SGTableView = nullptr;
  GridView* SGDataSetView = nullptr;
  bool ReferencesEditorReady = false;

  // Windows of the program that commands of this one show; each may stay unset.
  QPointer<TAplStgsWnd> AplStgsWnd;
  QPointer<TAplMsgWnd> AplMsgWnd;
  QPointer<TInfoDlg> InfoDlg;
  QPointer<TGrfWnd> GrfWnd;
  // What the other windows of Morvane lend this one; unset, the command does nothing.
  struct Links {
    std::function<void()> ShowSearch;
    std::function<void()> ShowSyntaxCheck;
    std::function<void()> ShowCorrelation;
    std::function<void()> SaveNow;  // the user settings file
    std::function<bool()> CorrelationChanged;
    std::function<bool()> CorrelationCheckSave;
    std::function<void(bool on)> TimeStampChanged;
    std::function<void(bool empirical)> EmpiricalModeChanged;
  } Link;

  // The Yes/No/Cancel question before a changed database is dropped; tests answer it.
  using Answer = SaveAnswer;
  std::function<Answer(QWidget* parent, const QString& title, const QString& text)> AskSave;

  // ---- files (kelmor_dbase_wnd_files.cpp)
  // True when the file was read into the table.
  bool OpenDatabase(const QString& file_name);
  // False: the caller stops (Cancel, or the save did not complete).
  bool CheckSave(bool with_correlation);
  void MnuOpenClick();
  // A recent file chosen from the Reopen menu or the Open button's drop-down.
  void PopHstClick(const std::string& file_name);
  void MnuSaveClick();
  void MnuSaveAsClick();
  void MnuNewClick();
  void MenAddDatabaseClick();
  void MnuDatabaseRefClick();
  // Copies caption and visibility of the Reopen items to the Open button's drop-down.
  void SyncReopenPopup();

  // ---- datasets (kelmor_dbase_wnd_datasets.cpp)
  void BtnAddClick();
  void BtnDelClick();
  void BtnUpdateClick();
  // Tags 0 Index, 1 Formula, 17 Elements, 18 Description.
  void MnuSortClick(int tag);
  void MnuSetIndexClick();
  // Tags 1 first, 2 previous, 3 next, 4 last, 0 none.
  void BtnNavClick(int tag);
  void GotoDataset(int row);
  void ShowCurrentRow(bool scroll);
  void SGTableSelectCell(int col, int row);
  void SGTableDblClick();
  void SGTableRowMoved(int from, int to);
  void SGDataSetSelectCell(int col, int row);
  void BtnCopyClick();
  void BtnPasteClick();
  void PopCopyDSetClick();
  void BtnGrfFitClick();
  void FitGraphicToDataset();
  void RedrawChart();

  // ---- layout and other windows (kelmor_dbase_wnd.cpp)
  void SetHeaders();
  void PopFixCol1Click();
  void MnuSelDblClkClick(bool checked);
  void MnuRowMoving1Click(bool checked);
  void CbxTimeStampClick();
  void MnuSearchClick();
  void BtnSyntaxChkClick();
  void MnuCorrelationClick();
  void MnuGrafClick();
  void MnuMessagesClick();
  void MnuAboutClick();
  void MnuHelpClick();
  void MnuSaveNowClick();
  void GbxDatasetResize();

  // Status bar: 0 the row, 1 the change state, 2 the summary or field hint.
  QLabel* StatusPanel(int index) const { return panels_[static_cast<size_t>(index)]; }

  QAction* BtnOpen = nullptr;
  QAction* BtnSave = nullptr;
  std::array<QAction*, 4> BtnNav{};  // First, Prev, Next, Last (Tags 1 to 4)
  QAction* BtnAdd = nullptr;
  QAction* BtnDel = nullptr;
  QAction* BtnSearch = nullptr;
  QAction* BtnSyntaxChk = nullptr;
  QAction* BtnCopy = nullptr;
  QAction* BtnPaste = nullptr;
  QAction* BtnGrfFit = nullptr;  // checkable "Auto size graphics"
  QAction* BtnUpdate = nullptr;
  QCheckBox* CbxTimeStamp = nullptr;
  QMenu* PopMnuLast = nullptr;  // the Open button's recent files
  QMenu* MnuReopen = nullptr;   // eight items MnuHst0 to MnuHst7
  QAction* MnuOpen = nullptr;
  QAction* MnuSave = nullptr;
  QAction* MnuSaveAs = nullptr;
  QAction* MnuNew = nullptr;
  QAction* MenAddDatabase = nullptr;
  QAction* MnuDatabaseRef = nullptr;
  QAction* MnuSelDblClk = nullptr;
  QAction* MnuRowMoving1 = nullptr;
  QAction* MnuSearch = nullptr;
  QAction* MnuSetIndex = nullptr;
  QAction* MnuSaveNow = nullptr;
  QAction* MnuSaveByExit = nullptr;
  QAction* MnuMessages = nullptr;
  QAction* MnuHelp = nullptr;
  QAction* MnuAbout = nullptr;
  QMenu* PopupDB = nullptr;
  QAction* PopFixCol1 = nullptr;
  QAction* PopCopyDSet = nullptr;
  QAction* PopSelDblClk = nullptr;
  QAction* PopRowMoving1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // kelmor_dbase_wnd_menus.cpp
  void BuildCommands();
  void BuildMenus();
  void BuildToolBars(QWidget* table_panel, QWidget* dataset_panel);
  void BuildStatusBar();

  // Shows the change state of the table in panel 1.
  void ShowChangeState();
  void SetPanel(int index, const std::string& text);
  // Selects the whole row CurrentRow in the table view.
  void SelectCurrentRow();
  // The save dialog's name, ".tdb" added for the database filter; empty when cancelled or
  // when Question about an existing file other than Current was answered No.
  QString ChooseSaveName(const QString& question, const QString& current = {});
  bool SaveUnder(const QString& file_name);

  std::array<QLabel*, 3> panels_{};
  // Set while a command reshapes the table: the view's selection signals then are not
  // the user's choice of a dataset.
  bool commanding_ = false;
};

}  // namespace kelmor
