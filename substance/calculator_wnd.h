// The calculator window of Vindral and Ridovero, as far as the two are alike: the main
// input box, the table mode with its constant and range, "Extrapolation" and "Update"; the
// table grid; a status bar of four panels; a tool bar whose buttons open the menus; and the
// commands both programs have: units, copy, export, documents, fonts and colours, the
// frame's bindings and the program's close. Each program's window adds its own table
// core, menu items and chart coupling.
//
// The inputs live in the program's table core (CalculatorInputs); the widgets mirror them:
// ReadWidgets before a command uses them, ShowInputs after the core changed them.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/chart/core/unit_axes.h"
#include "substance/core/calculator_document.h"
#include "substance/core/calculator_inputs.h"
#include "substance/core/curve_columns.h"

class QAction;
class QCheckBox;
class QComboBox;
class QImage;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;

namespace kelmor {

class GridView;
class SubstanceProgram;
class TGrfParaDlg;
struct TGrfAssignTables;
class TGrfVarDlg;
class TGrfWnd;
class WorkbookWriter;

// What differs between the two programs' document commands.
struct CalculatorDocumentKind {
  QString Caption;      // of the questions ("Pure Substance", "Ridovero")
  QString SaveFilter;   // "Substance (*.sub)|*.sub|  All Files (*)|*.*"
  QString OpenFilter;
  QString OpenTitle;    // "Open Substance"
  QString MissingCaption;  // of the box after a missing file
  std::string Extension;   // ".sub"
  std::string Fallback;    // the name proposed when the input gives none ("Substance")
  int MissingId = 0;       // message number of a missing file
};

class TCalculatorWnd : public QMainWindow {
  Q_OBJECT

 public:
  TCalculatorWnd(CalculatorInputs& inputs, CalculatorDocumentKind kind, QWidget* parent = nullptr);
  ~TCalculatorWnd() override;

  CalculatorInputs& Inputs() const { return inputs_; }
  SubstanceProgram* Program() const { return program_; }

  // ---- the program's own part ----
  // Builds the table from the inputs.
  virtual void ButtonUpdateClick() = 0;
  // Headers for the current units (and the chart's titles).
  virtual void WriteHeaders() = 0;
  // The mode switch; Sender: the user chose another mode.
  virtual void CbxTPChange(bool sender) = 0;
  // The file of either kind through the one writer and reader.
  virtual bool WriteDocument(const std::string& file_name) = 0;
  virtual void ReadDocument(const std::string& file_name) = 0;
  // Lines 0 and 1: the cells of the two lines "Copy" puts before the table; 2 and 3: the
  // first two rows of an export.
  virtual std::vector<std::string> HeadingLine(int line) const = 0;
  virtual std::string ExportSheet() const = 0;
  // The text the proposed document name is made of.
  virtual std::string DocumentNameText() const = 0;
  // After the temperature unit changed: the chart's X bounds, then everything else.
  virtual void TemperatureChanged(bool celsius_before) = 0;

  // ---- inputs ----
  void ReadWidgets();
  void ShowInputs();
  // The main input box's list from the core's history.
  void ShowHistory();
  // After the table was made: a column narrower than its texts is widened, and the windows
  // the program placed follow the table's size.
  void WidenTableColumns();
  // The size that shows the inputs whole and every row and column of the table.
  QSize WantedSize() const;

  // ---- commands ----
  // Celsius from the menu (a sender); nothing: the unit as it stands, shown again.
  void TemperatureClick(std::optional<bool> celsius = std::nullopt);
  void MnuEJClick(int tag);
  void MnuMassClick(int tag);
  void MnuCopyClick(bool with_headings);
  void MnuCopyModeClick(bool html);
  void MnuSelectAllClick();
  void MnuBehaviourClick();
  void MnuSelectClick();
  void MnuGraphicClick();
  void MenHelpClick();
  void MnuMessageClick();
  void MnuAboutClick();
  // Without a sender the grid's font, as it stands, goes to the boxes and the dialog list.
  void MnuFontClick(bool with_sender = true);
  void MnuColorClick();
  void MnuColMoveClick();
  void CopySBClick(int panel);
  void PopMnuConversClick(QLineEdit* edit);
  void PopMnuCopyClick(QLineEdit* edit);
  void PopMnuPasteClick(QLineEdit* edit);
  void ShowTableWnd();
  // The frame is closing: with its "Save by Exit" checked the user settings are written.
  void FormCloseQuery();
  // The user settings file; false after the engine's error 241.
  bool MnuSaveNowClick();
  void MnuSaveClick();
  void MnuOpenClick();
  void MnuToExcelClick();
  // The grid's cells from row 1 on emptied.
  void PopClearTableClick();
  // Clipboard text into the grid at the selection's top left cell; true when pasted.
  bool PasteAtSelection();

  // What the window and its file share.
  CalculatorView View() const;
  void ApplyView(const CalculatorView& view);

  // ---- the chart (calculator_wnd_chart.cpp) ----
  // Normally the chart draws curves the program computes; in "Source" mode (reached from
  // a document only) it plots table columns chosen in the variables dialog.
  bool SourceMode() const;
  // The program's curves, boxes, axes and hooks; WithDefaults also the axes' defaults.
  virtual void SetupGraphic(bool with_defaults) = 0;
  // The axis titles from the table's headers; in Source mode from the variables dialog.
  virtual void ChartTitles() = 0;
  // The chart's ranges from the table, when its auto-size is on.
  void AutoFitGraphic();
  // "Source" mode on or off (Toggle switches it first).
  void MnuGrfDefsClick(bool toggle);
  // The variables dialog reads the table's headers; Show shows it.
  void MnuGrafVarsClick(bool show);
  void SourceLayout();
  // Source mode: every table row as a point of the chosen columns; Row < 0 only clears.
  void TableToGraphic(int row);
  // After an update: the caption, the X title, the ranges, a redraw and in Source mode the
  // points.
  void ChartAfterUpdate(const std::string& caption, const std::string& x_title);
  // The program's curves of one unit share an axis: the used axes take the titles, the
  // format dialog shows their tabs and the axis selector lists them.
  void ShowUnitAxes(const UnitAxes& axes);
  // The computed segments in their curves' colours and pens.
  void DrawSegments(const std::vector<CurveSegment>& segments, QImage* bitmap);
  // One column of the program's curves 1..Count at plot X, those the chart shows; nothing
  // in Source mode.
  template <int Count, typename ProgramCurves>
  void PlotCurvesColumn(ProgramCurves& curves, QImage* bitmap, double x) {
    if (!bitmap || SourceMode()) return;
    std::array<bool, Count + 1> shown{};
    for (int curve = 1; curve <= Count; ++curve) shown[curve] = CurveShown(curve);
    DrawSegments(curves.PlotColumn(ValueOfPlotX(x), shown), bitmap);
  }
  bool CurveShown(int curve) const;
  // X as the axis shows it: on a log axis the plot's X is its logarithm.
  double ValueOfPlotX(double x) const;

  // ---- widgets ----
  QComboBox* MainBox = nullptr;  // the substance or the equation
  QComboBox* CbxTP = nullptr;
  QLabel* LabelTP = nullptr;  // "Const."
  QLineEdit* ETP = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Labeld = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* EditV1 = nullptr;
  QLineEdit* EditdV = nullptr;
  QLineEdit* EditV2 = nullptr;
  QCheckBox* CBex = nullptr;
  QPushButton* BtnUpdate = nullptr;
  GridView* SGTView = nullptr;
  std::array<QLabel*, 4> StatusPanels{};
  QToolBar* ToolBar1 = nullptr;
  QWidget* Panel1 = nullptr;

  QMenu* MenuTable = nullptr;
  QMenu* MenuEdit = nullptr;
  QMenu* MenuSystem = nullptr;
  QMenu* MenuSettings = nullptr;
  QMenu* MenuInformation = nullptr;
  QMenu* MenuMass = nullptr;
  QMenu* PopupSG = nullptr;
  QMenu* PopupEdits = nullptr;

  QAction* MnuUpdate = nullptr;
  QAction* MnuSave = nullptr;
  QAction* MnuToExcel = nullptr;
  QAction* MnuOpen = nullptr;
  QAction* MnuSelectAll = nullptr;
  QAction* MnuCopy = nullptr;
  QAction* MnuCopyModeText = nullptr;
  QAction* MnuCopyModeHtml = nullptr;
  QAction* MnuBehaviour = nullptr;
  QAction* MnuSelect = nullptr;
  QAction* MnuGraphic = nullptr;
  QAction* MnuTempC = nullptr;
  QAction* MnuTempK = nullptr;
  QAction* InsertTref = nullptr;
  QAction* MnuEJ = nullptr;
  QAction* MnuEkJ = nullptr;
  QAction* MnuMmol = nullptr;
  QAction* MnuMg = nullptr;
  QAction* MnuMkg = nullptr;
  QAction* MnuFont = nullptr;
  QAction* MnuColor = nullptr;
  QAction* MnuColMove = nullptr;
  QAction* MnuSaveNow = nullptr;     // hidden; the frame's item runs it
  QAction* MnuSaveByExit = nullptr;  // hidden; the frame's item is the one the close reads
  QAction* MenHelp = nullptr;
  QAction* MnuMessage = nullptr;
  QAction* MnuAbout = nullptr;
  QAction* PopCopy = nullptr;       // the grid's pop-up "Copy", without heading lines
  QAction* PopSelectAll = nullptr;

  // The export's way to the spreadsheet; the program's table writer by default.
  WorkbookWriter* ExportWriter = nullptr;
  // Modal dialogs, replaceable for tests.
  std::function<int(QDialog& dialog)> ExecDialog;
  std::function<std::optional<QFont>(QWidget* parent, const QFont& start)> ChooseFont;

 protected:
  // The document as the windows hold it now (the widgets read first).
  virtual CalculatorDocument CurrentDocument() = 0;
  // What a save to File keeps of the document opened last; nothing for the user settings.
  OpenedText* OpenedFor(const std::string& file_name);
  // After a document was read: its file's lines as the engine read them, what the program
  // made of them, and a warning for each value it could not read.
  void TookDocument(const std::string& file_name, std::vector<std::string> file_lines);
  // Binds the frame's commands, the grid to the table window's handlers and the substance
  // dialog's target box; the caller reads the settings and sets up the chart after.
  void BindProgram(SubstanceProgram& program, bool replace_mode);
  // The common items, not yet in menus.
  void BuildCommonActions();
  // The menus with the common items; the program inserts its own after.
  void BuildCommonMenus();
  void BuildToolBar();
  void BuildInputPanel(QWidget* extra_before_update = nullptr);
  void BuildStatusBar();
  QAction* AddAction(QMenu* menu, QAction* action);
  // Runs the update when the key was Enter; true when it was used.
  bool EnterRunsUpdate(QKeyEvent* event);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The grid's own keys: Shift+Insert and Ctrl+V paste; the first also tells the chart.
  virtual void PastedByShiftInsert() {}
  // ShowInputs' last step: the program's own items.
  virtual void ShowOwnInputs() {}
  void resizeEvent(QResizeEvent* event) override;
  // After a file was read: a document brings its chart mode, definition and settings;
  // either kind leaves the chart with the user settings file.
  void ApplyDocumentChart(const CalculatorFile& file, std::optional<bool> source,
                          const std::string& file_name);
  // Shows the mode box's items for the current temperature unit.
  void ShowModeItems();
  // The last steps of the set-up: the document the first argument names (when it has the
  // documents' extension and exists) is read, and the window fits the table's columns
  // plus Margin [px].
  void FinishSetup(const QStringList& arguments, int margin);
  // Source mode's titles: the variables dialog's names; true when the chart is in it.
  bool SourceModeTitles();
  // The chart's set-up both programs share, around the program's SetupGraphic; the
  // curves listed are shown on a first start.
  void ChartSetup(bool variable_definition_shown, const std::vector<int>& first_curves);
  // A first start's axes, X first: linear, 5 tiles on X and 10 on the others, with these
  // ranges and titles; the chart's ranges follow.
  struct AxisDefault {
    std::string Title;
    double From, To;
  };
  void SetDefaultAxes(const std::vector<AxisDefault>& axes);
  TGrfWnd& Chart() const;
  TGrfVarDlg& Variables() const;
  TGrfParaDlg& Format() const;
  // Source mode's table columns keep their first order.
  virtual void ResetColumnMap() = 0;
  // The column of the rows' T or P.
  virtual int TPColumn() const = 0;
  // A cell as a point of Source mode; none for a cell that holds no number.
  virtual std::optional<double> SourceValue(int column, int row) const;
  // The header that column 0 offers the variables dialog.
  virtual std::string VariableHeader0() const;
  // Which columns the automatic scaling takes, on which axes, into Tables (borrowed, the
  // variables dialog's are put back after); the grid to scale from.
  virtual StringGrid ScalingAssignment(TGrfAssignTables& tables) = 0;
  // A temperature unit change moves the chart's X bounds by 273 in a temperature table
  // whose chart draws computed curves (its X axis is a temperature then).
  void ShiftChartTemperatureAxis(bool celsius_before);

  QColor GridColor() const;
  void SetGridColor(const QColor& color);

  CalculatorDocumentKind kind_;
  SubstanceProgram* program_ = nullptr;
  // The status bar's pop-up item, and the panel it copies (-1: the one under the mouse).
  QString status_copy_caption_ = QStringLiteral("Copy");
  int status_copy_fixed_ = -1;
  int status_copy_panel_ = 0;
  bool showing_ = false;  // widgets changed by the program are not copied back

 private:
  CalculatorInputs& inputs_;
  OpenedText opened_;
};

}  // namespace kelmor
