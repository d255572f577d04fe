// Main window of Morvane: the frame of the database, correlation and chart windows, the
// menus with the launcher of the other programs of the suite, the chart set-up and its
// four hooks that draw the datasets being edited, the user settings ("Save Now") and the
// question before the program ends.
// Split by concern: adm_main_wnd.cpp (set-up, commands, exit), adm_main_menus.cpp
// (menus), adm_main_settings.cpp (user settings), adm_chart_hooks.cpp (chart).
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "admin/database/dataset_curves.h"

class QAction;
class QFont;
class QImage;
class QLabel;
class QMdiArea;

namespace kelmor {

class MorvaneProgram;

class TAdmMainWnd : public QMainWindow {
  Q_OBJECT

 public:
  explicit TAdmMainWnd(QWidget* parent = nullptr);
  ~TAdmMainWnd() override;

  // After every window of the program exists: behaviour and references, the windows
  // bound to each other, the chart, the user settings, the database, and the document
  // of the command line (Arguments without the program's own name).
  void SetupMainWindow(MorvaneProgram& program, const QStringList& arguments);
  // The command-line document by its extension: .tdb, .tdc, .rms or .dms.
  void OpenStartDocument(const QStringList& arguments);

  // ---- commands
  // The program of the suite; false when it did not start (reported with its path).
  bool LaunchProgram(const QString& program_name);
  int64_t LastLaunchedPid = 0;  // of the last program started
  void MnuBehaviourClick();
  void MnuReferenceClick();
  void MnuCascadeClick();
  void MnuTileClick();
  // Which: 0 database, 1 correlation, 2 chart window.
  void ShowChildWindow(int which);
  // The user settings file; false, after the engine's error 241, when it was not written.
  bool MnuSaveNowClick();
  void MnuSaveByExitClick();
  void Font1Click();
  void Help1Click();
  void About1Click();
  void Messages1Click();

  // ---- the chart (adm_chart_hooks.cpp)
  void SetupGraphic();
  void AutoSizeChangedHandler(bool auto_size);
  void BeforePlotHandler();
  void PlotColumnHandler(QImage* bitmap, double x);
  void AfterPlotHandler();

  QMdiArea* MdiArea = nullptr;
  QLabel* StatusBar1 = nullptr;
  QAction* PureSubstance1 = nullptr;
  QAction* Ridovero1 = nullptr;
  QAction* Equilibrium1 = nullptr;
  QAction* Zentrov1 = nullptr;
  QAction* ProcessCalculatorforMSExcel1 = nullptr;
  QAction* Exit1 = nullptr;
  QAction* MnuBehaviour = nullptr;
  QAction* MnuReference = nullptr;
  QAction* MnuCascade = nullptr;
  QAction* MnuTile = nullptr;
  QAction* MnuDatabaseWnd = nullptr;
  QAction* MnuCorrelationWnd = nullptr;
  QAction* MnuGraphicWnd = nullptr;
  QAction* MnuSaveNow = nullptr;
  QAction* MnuSaveByExit = nullptr;
  QAction* Font1 = nullptr;
  QAction* Help1 = nullptr;
  QAction* About1 = nullptr;
  QAction* Messages1 = nullptr;

  // Replaceable for tests: the font chooser.
  std::function<std::optional<QFont>(QWidget* parent, const QFont& start)> ChooseFont;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  // adm_main_settings.cpp: step 9 of the set-up; whether the main window's place was saved.
  bool ReadUserSettings();
  // A first start with no saved places: the main window takes most of its screen and the
  // database window sits above the correlation window instead of covering it.
  void ShareAreaAtFirstStart();

  // The state of the plot hooks: the two datasets of the last BeforePlot and, per curve
  // 1 to 19, the value of this and of the last pixel column.
  struct PlotState {
    ChartDataset Database, Correlation;
    std::array<double, 20> Value{}, Previous{};
    std::array<bool, 20> Draw{}, FirstPoint{};
    double T = 0, PreviousT = 0;  // [K]
    bool FirstColumn = true;
  };
  // One dataset's curves (1 to 9 from First) at T; false when it is not drawn there.
  void ComputeCurves(const ChartDataset& dataset, bool drawn, int first);

  MorvaneProgram* program_ = nullptr;
  PlotState plot_;
};

}  // namespace kelmor
