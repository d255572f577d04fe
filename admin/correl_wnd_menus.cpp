// The correlation window's tool bars, menus, pop-up menu and status bar.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/correl_wnd.h"
#include "admin/correlation/cp_forms.h"
#include "admin/window_commands.h"
#include "common/ui/info_dlg.h"
#include "common/ui/whole_tool_bar.h"

namespace kelmor {

namespace {

// The number of menu entries made once in BuildMenus; paths beyond the eighth are not shown.
constexpr int kHistoryItems = 8;

// The parent owns the box. The initial state is set before the caller connects a signal, so it
// triggers no handler.
QCheckBox* Box(QWidget* parent, const char* name, const char* text, bool checked) {
  auto* box = new QCheckBox(QString::fromLatin1(text), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(checked);
  return box;
}

}  // namespace

// Creates the actions that BuildToolBars places and to which BuildMenus attaches the recent-file
// menu, so it has to run before both; until then these pointers are null. The window is passed as
// the parent of each action, and the lambdas capture it to reach the handlers.
void TCorrelWnd::BuildCommands() {
  const auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
  BtnOpen = NewCommand(this, "BtnOpen", QStringLiteral("Open"), [this] { BtnOpenClick(); });
  BtnOpen->setIcon(icon(QStyle::SP_DialogOpenButton));
  BtnSave = NewCommand(this, "BtnSave", QStringLiteral("Save"), [this] { BtnSaveClick(); });
  BtnSave->setIcon(icon(QStyle::SP_DialogSaveButton));
  BtnSaveAs = NewCommand(this, "BtnSaveAs", QStringLiteral("Save as"), [this] { MnuSaveAsClick(); });
  BtnNewCorr = NewCommand(this, "BtnNewCorr", QStringLiteral("New Corr"), [this] { BtnNewCorrClick(); });
  BtnCopy = NewCommand(this, "BtnCopy", QStringLiteral("Copy"), [this] { BtnCopyClick(); });
  BtnPaste = NewCommand(this, "BtnPaste", QStringLiteral("Paste"), [this] { BtnPasteClick(); });
  // The tag gives the direction: 1 for the add button, -1 for the delete button, both through one
  // handler.
  BtnAddRow = NewCommand(this, "BtnAddRow", QStringLiteral("+Row"), [this] { BtnAddDelRowClick(1); });
  BtnDelRow = NewCommand(this, "BtnDelRow", QStringLiteral("-Row"), [this] { BtnAddDelRowClick(-1); });
  // Tag 2 clears the whole table, the same value that the "All" entry of the pop-up passes.
  BtnClear = NewCommand(this, "BtnClear", QStringLiteral("Clear"), [this] { BtnClearClick(2); });
  BtnRidovero = NewCommand(this, "BtnRidovero", QStringLiteral("Ridovero Wnd"),
                        [this] { BtnRidoveroClick(); });
  BtnMsg = NewCommand(this, "BtnMsg", QStringLiteral("Messages"), [this] { BtnMsgClick(); });
  BtnMsg->setIcon(icon(QStyle::SP_MessageBoxInformation));
  BtnUpdateGrf = NewCommand(this, "BtnUpdateGrf", QStringLiteral("Update Grf."),
                         [this] { BtnUpdateGrfClick(); });
  BtnGrfFit = NewCommand(this, "BtnGrfFit", QStringLiteral("Auto size"), [this] { BtnGrfFitClick(); });
  BtnGrfFit->setToolTip(QStringLiteral("Auto size graphics using data in table"));
  BtnCorrelation = NewCommand(this, "BtnCorrelation", QStringLiteral("Execute Correlation"),
                           [this] { BtnCorrelationClick(); });

  BtnCopyDS = NewCommand(this, "BtnCopyDS", QStringLiteral("Copy"), [this] { BtnCopyDSClick(); });
  BtnPasteDS = NewCommand(this, "BtnPasteDS", QStringLiteral("Paste"), [this] { BtnPasteDSClick(); });
  BtnTransDS = NewCommand(this, "BtnTransDS", QStringLiteral("Transfer"), [this] { BtnTransDSClick(); });
  BtnTransDS->setToolTip(QStringLiteral("Transfer the dataset to the Database Window"));
  BtnClearDS = NewCommand(this, "BtnClearDS", QStringLiteral("Clear"), [this] { BtnClearDSClick(); });
}

// The menu bar gets its own actions instead of reusing those of the tool bar, but they call the
// same handlers. A change of text, icon or enabled state on one therefore does not reach its twin.
void TCorrelWnd::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  MnuOpen = NewCommand(this, "MnuOpen", QStringLiteral("Open"), [this] { BtnOpenClick(); });
  MnuSave = NewCommand(this, "MnuSave", QStringLiteral("Save"), [this] { BtnSaveClick(); });
  MnuSaveAs = NewCommand(this, "MnuSaveAs", QStringLiteral("Save as"), [this] { MnuSaveAsClick(); });
  file->addActions({MnuOpen, MnuSave, MnuSaveAs});
  QMenu* system = menuBar()->addMenu(QStringLiteral("&System"));
  MnuFromRidovero = NewCommand(this, "MnuFromRidovero", QStringLiteral("From &Ridovero"),
                            [this] { BtnRidoveroClick(); });
  MnuCorrelation = NewCommand(this, "MnuCorrelation", QStringLiteral("&Correlation"),
                           [this] { BtnCorrelationClick(); });
  // Runs the same handler as the Correlation entry; the separate action gives it the Ctrl+U
  // shortcut.
  MnuUpdate = NewCommand(this, "MnuUpdate", QStringLiteral("Update"), [this] { BtnCorrelationClick(); });
  MnuUpdate->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
  system->addActions({MnuFromRidovero, MnuCorrelation, MnuUpdate});

  PopMnuLast = new QMenu(this);
  PopMnuLast->setObjectName(QStringLiteral("PopMnuLast"));
  // All entries are created here, hidden and without text. RefreshHistoryPopup later only fills
  // and shows them, so the connections made here last as long as the menu.
  for (int i = 0; i < kHistoryItems; ++i) {
    QAction* item = PopMnuLast->addAction(QString());
    item->setObjectName(QStringLiteral("PopHst%1").arg(i));
    item->setVisible(false);
    // The path from the list, never from the caption, which escapes "&".
    connect(item, &QAction::triggered, this, [this, i] {
      // The index is looked up at the moment of the click, so the entry follows the current list;
      // the test guards against a list that is shorter than the menu.
      if (i < static_cast<int>(CorrHistory.Paths.size()))
        PopHstClick(CorrHistory.Paths[static_cast<size_t>(i)]);
    });
  }
  // Attaching the menu to the action lets the tool button of BtnOpen offer the recent files;
  // BuildToolBars sets how it opens.
  BtnOpen->setMenu(PopMnuLast);
}

// With three paths, entries 0 to 2 get a caption and are shown, while 3 to 7 are hidden and keep
// their old text. An empty list hides all of them. The order of the paths must match
// CorrHistory.Paths, because a click uses only the entry's position.
void TCorrelWnd::RefreshHistoryPopup(const std::vector<std::string>& paths) {
  const QList<QAction*> items = PopMnuLast->actions();
  for (qsizetype i = 0; i < items.size(); ++i) {
    const bool used = i < static_cast<qsizetype>(paths.size());
    items[i]->setVisible(used);
    if (used) items[i]->setText(MenuCaption(paths[static_cast<size_t>(i)]));
  }
}

// Both panels must already have a QVBoxLayout, since the casts below do not check it.
// BuildCommands must have run, and so must BuildMenus if the Open button is to have its list.
void TCorrelWnd::BuildToolBars(QWidget* data_panel, QWidget* dataset_panel) {
  QToolBar* tools = KeepWhole(addToolBar(QStringLiteral("Tools")));
  tools->setObjectName(QStringLiteral("ToolBar"));
  tools->setMovable(false);
  tools->addAction(BtnOpen);
  // The button exists only after addAction. In this mode a click on its face opens the file dialog
  // and only the arrow shows the recent files.
  if (auto* open = qobject_cast<QToolButton*>(tools->widgetForAction(BtnOpen)))
    open->setPopupMode(QToolButton::MenuButtonPopup);
  tools->addActions({BtnSave, BtnSaveAs, BtnNewCorr});
  tools->addSeparator();
  tools->addActions({BtnCopy, BtnPaste, BtnAddRow, BtnDelRow, BtnClear});
  tools->addSeparator();
  tools->addActions({BtnRidovero, BtnMsg, BtnUpdateGrf, BtnGrfFit});

  auto* fit_bar = KeepWhole(new QToolBar(data_panel));
  fit_bar->setObjectName(QStringLiteral("FitBar"));
  CBCp = Box(fit_bar, "CBCp", "Cp", true);
  CBH = Box(fit_bar, "CBH", "H", false);
  CBS = Box(fit_bar, "CBS", "S", false);
  CBG = Box(fit_bar, "CBG", "G", true);
  for (QCheckBox* box : {CBCp, CBH, CBS, CBG}) {
    fit_bar->addWidget(box);
    // Qt emits clicked for the user's clicks but not for setChecked, so ShowFitBar can set the
    // boxes without ReadFitBar running halfway through.
    connect(box, &QCheckBox::clicked, this, [this] { ReadFitBar(); });
  }
  CBoxCp = new QComboBox(fit_bar);
  CBoxCp->setObjectName(QStringLiteral("CBoxCp"));
  // The forms are added in ascending order, so the index of an entry is the number of its Cp form.
  // Sorting or leaving out entries would break kDefaultCpForm and the index given to CBoxCpChange.
  for (int form = 0; form < kCpFormCount; ++form)
    CBoxCp->addItem(QString::fromStdString(CpFormText(form)));
  CBoxCp->setCurrentIndex(kDefaultCpForm);
  // Emitted only when the user picks an entry; setCurrentIndex from code does not call the
  // handler.
  connect(CBoxCp, &QComboBox::activated, this, [this](int index) { CBoxCpChange(index); });
  fit_bar->addWidget(CBoxCp);
  fit_bar->addAction(BtnCorrelation);
  // Position 0 puts the bar above whatever the panel's layout already holds.
  static_cast<QVBoxLayout*>(data_panel->layout())->insertWidget(0, fit_bar);

  auto* dataset_bar = KeepWhole(new QToolBar(dataset_panel));
  dataset_bar->setObjectName(QStringLiteral("DatasetBar"));
  dataset_bar->addActions({BtnCopyDS, BtnPasteDS, BtnTransDS});
  // Not connected to a handler here, unlike the four boxes of the fit bar; it just holds its
  // state.
  CbxAll = Box(dataset_bar, "CbxAll", "All", false);
  CbxAll->setToolTip(QStringLiteral("Replace also fields without any data"));
  dataset_bar->addWidget(CbxAll);
  dataset_bar->addAction(BtnClearDS);
  static_cast<QVBoxLayout*>(dataset_panel->layout())->insertWidget(0, dataset_bar);
}

// Copy, Paste and the Clear entries share their handlers with the tool bar but are actions of
// their own. The menu is only built here, not shown.
void TCorrelWnd::BuildPopup() {
  PopupSGC = new QMenu(this);
  PopupSGC->setObjectName(QStringLiteral("PopupSGC"));
  MnuRef = NewCommand(this, "MnuRef", QStringLiteral("Reference"), [this] { MnuRefClick(); });
  MnuSort = NewCommand(this, "MnuSort", QStringLiteral("Sort by Values"), [this] { MnuSortClick(); });
  MnuConv = NewCommand(this, "MnuConv", QStringLiteral("Conversion"), [this] { PopMnuConversClick(); });
  MnuSelAll = NewCommand(this, "MnuSelAll", QStringLiteral("Select all"), [this] { MnuSelAllClick(); });
  MnuCopy = NewCommand(this, "MnuCopy", QStringLiteral("Copy"), [this] { BtnCopyClick(); });
  MnuPaste = NewCommand(this, "MnuPaste", QStringLiteral("Paste"), [this] { BtnPasteClick(); });
  // Shown in the menu; the data table itself takes the key (the dataset grid must not).
  MnuPaste->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
  MnuFixCol = NewCommand(this, "MnuFixCol", QStringLiteral("Fix Col."), [this] { MnuFixColClick(); });
  // Qt switches the check mark before it emits triggered, so a handler of that signal already sees
  // the new state.
  MnuFixCol->setCheckable(true);
  MnuAdd = NewCommand(this, "MnuAdd", QStringLiteral("Add Row"), [this] { MnuAddClick(); });
  MnuDeleteRow =
      NewCommand(this, "MnuDeleteRow", QStringLiteral("Delete Row"), [this] { PopDeleteRowClick(); });
  PopupSGC->addActions({MnuRef, MnuSort, MnuConv});
  PopupSGC->addSeparator();
  PopupSGC->addActions({MnuSelAll, MnuCopy, MnuPaste, MnuFixCol});
  PopupSGC->addSeparator();
  PopupSGC->addActions({MnuAdd, MnuDeleteRow});
  QMenu* clear = PopupSGC->addMenu(QStringLiteral("Clear"));
  // The position in both arrays is the tag passed to BtnClearClick: 0 column, 1 row, 2 all. The
  // arrays must stay in step with each other and with MnuClear.
  const char* names[] = {"ColData1", "RowData1", "All1"};
  const char* texts[] = {"Col. Data", "Row Data", "All"};
  for (int tag = 0; tag < 3; ++tag) {
    // The tag is captured by value, because the loop variable is gone when the entry is clicked.
    MnuClear[static_cast<size_t>(tag)] = NewCommand(this, names[tag], QString::fromLatin1(texts[tag]),
                                                 [this, tag] { BtnClearClick(tag); });
    clear->addAction(MnuClear[static_cast<size_t>(tag)]);
  }
}

void TCorrelWnd::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StBar"));
  for (size_t i = 0; i < panels_.size(); ++i) {
    panels_[i] = new QLabel(bar);
    panels_[i]->setObjectName(QStringLiteral("StBarPanel%1").arg(i));
    // The first two panels keep the width of their text; the third, with stretch 1, takes the
    // remaining width.
    bar->addWidget(panels_[i], i < 2 ? 0 : 1);
  }
}

}  // namespace kelmor
