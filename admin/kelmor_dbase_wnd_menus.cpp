// The database window's menus, tool bars, pop-up menu and status bar.
#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/kelmor_dbase_wnd.h"
#include "common/data/document_history.h"
#include "common/ui/grid_view.h"
#include "common/ui/menu_items.h"
#include "common/ui/status_panel.h"
#include "common/ui/whole_tool_bar.h"

namespace kelmor {

namespace {

// How many entries each of the two reopen menus gets. The entries are created once, hidden, and
// belong to index 0 to 7 of the history, so a path at index 8 or later has no entry here.
constexpr int kReopenItems = 8;

}  // namespace

// Creates the actions that BuildMenus and BuildToolBars place later, so it has to run before both.
// A tool bar button and the menu item with the same caption are separate actions that share a
// handler: BtnOpen and MnuOpen both end in MnuOpenClick. Disabling or renaming one therefore
// leaves the other as it was.
void TKelmorDBaseWnd::BuildCommands() {
  const auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
  BtnOpen = NewCommand(this, "BtnOpen", QStringLiteral("Open"), [this] { MnuOpenClick(); });
  BtnOpen->setIcon(icon(QStyle::SP_DialogOpenButton));
  BtnSave = NewCommand(this, "BtnSave", QStringLiteral("Save"), [this] { MnuSaveClick(); });
  BtnSave->setIcon(icon(QStyle::SP_DialogSaveButton));
  const char* nav_names[] = {"BtnFirst", "BtnPrev", "BtnNext", "BtnLast"};
  const char* nav_texts[] = {"First", "Previous", "Next", "Last"};
  const QStyle::StandardPixmap nav_icons[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_ArrowLeft,
                                              QStyle::SP_ArrowRight, QStyle::SP_MediaSkipForward};
  // The three arrays run in parallel, so a reordering must touch all of them. The handler counts
  // from 1: BtnFirst at i = 0 calls BtnNavClick(1) and BtnLast at i = 3 calls BtnNavClick(4). The
  // index is captured by value because each action needs its own.
  for (int i = 0; i < 4; ++i) {
    BtnNav[static_cast<size_t>(i)] = NewCommand(this, nav_names[i], QString::fromLatin1(nav_texts[i]),
                                             [this, i] { BtnNavClick(i + 1); });
    BtnNav[static_cast<size_t>(i)]->setIcon(icon(nav_icons[i]));
  }
  BtnAdd = NewCommand(this, "BtnAdd", QStringLiteral("Add"), [this] { BtnAddClick(); });
  BtnDel = NewCommand(this, "BtnDel", QStringLiteral("Delete"), [this] { BtnDelClick(); });
  BtnSearch = NewCommand(this, "BtnSearch", QStringLiteral("Search"), [this] { MnuSearchClick(); });
  BtnSyntaxChk = NewCommand(this, "BtnSyntaxChk", QStringLiteral("Syntax Check"),
                         [this] { BtnSyntaxChkClick(); });
  BtnCopy = NewCommand(this, "BtnCopy", QStringLiteral("Copy"), [this] { BtnCopyClick(); });
  BtnPaste = NewCommand(this, "BtnPaste", QStringLiteral("Paste"), [this] { BtnPasteClick(); });
  BtnGrfFit = NewCheck(this, "BtnGrfFit", QStringLiteral("Auto size graphics"), false);
  // The signal is triggered, not toggled, so setting the tick from code does not run the handler.
  // The same holds for the other check items connected below.
  connect(BtnGrfFit, &QAction::triggered, this, [this] { BtnGrfFitClick(); });
  BtnUpdate = NewCommand(this, "BtnUpdate", QStringLiteral("Replace"), [this] { BtnUpdateClick(); });
  BtnUpdate->setToolTip(QStringLiteral("Replace the followings dataset into the database table"));

  MnuOpen = NewCommand(this, "MnuOpen", QStringLiteral("Open"), [this] { MnuOpenClick(); });
  MnuSave = NewCommand(this, "MnuSave", QStringLiteral("Save"), [this] { MnuSaveClick(); });
  MnuSaveAs = NewCommand(this, "MnuSaveAs", QStringLiteral("Save As"), [this] { MnuSaveAsClick(); });
  MnuNew = NewCommand(this, "MnuNew", QStringLiteral("New"), [this] { MnuNewClick(); });
  MenAddDatabase =
      NewCommand(this, "MenAddDatabase", QStringLiteral("Add"), [this] { MenAddDatabaseClick(); });
  MnuDatabaseRef = NewCommand(this, "MnuDatabaseRef", QStringLiteral("References"),
                           [this] { MnuDatabaseRefClick(); });
  // These two options exist twice, once for the main menu and once for the pop-up menu. Both of a
  // pair call the same handler with the new state of the one that was clicked; nothing connected
  // here passes the tick on to its partner.
  MnuSelDblClk = NewCheck(this, "MnuSelDblClk", QStringLiteral("Select by Double Click"), false);
  PopSelDblClk = NewCheck(this, "PopSelDblClk", QStringLiteral("Select by Double Click"), false);
  MnuRowMoving1 = NewCheck(this, "MnuRowMoving1", QStringLiteral("Row Moving"), false);
  PopRowMoving1 = NewCheck(this, "PopRowMoving1", QStringLiteral("Row Moving"), false);
  for (QAction* item : {MnuSelDblClk, PopSelDblClk})
    connect(item, &QAction::triggered, this, [this](bool checked) { MnuSelDblClkClick(checked); });
  for (QAction* item : {MnuRowMoving1, PopRowMoving1})
    connect(item, &QAction::triggered, this, [this](bool checked) { MnuRowMoving1Click(checked); });
  MnuSearch = NewCommand(this, "MnuSearch", QStringLiteral("Search"), [this] { MnuSearchClick(); });
  MnuSetIndex =
      NewCommand(this, "MnuSetIndex", QStringLiteral("Renew Index"), [this] { MnuSetIndexClick(); });
  MnuSaveNow =
      NewCommand(this, "MnuSaveNow", QStringLiteral("Save Now"), [this] { MnuSaveNowClick(); });
  MnuSaveByExit = NewCheck(this, "MnuSaveByExit", QStringLiteral("Save by Exit"), true);
  MnuMessages =
      NewCommand(this, "MnuMessages", QStringLiteral("Messages"), [this] { MnuMessagesClick(); });
  MnuHelp = NewCommand(this, "MnuHelp", QStringLiteral("Help"), [this] { MnuHelpClick(); });
  MnuAbout = NewCommand(this, "MnuAbout", QStringLiteral("About Database Administration"),
                     [this] { MnuAboutClick(); });

  PopFixCol1 = NewCheck(this, "PopFixCol1", QStringLiteral("Fix ID Col"), true);
  connect(PopFixCol1, &QAction::triggered, this, [this] { PopFixCol1Click(); });
  PopCopyDSet =
      NewCommand(this, "PopCopyDSet", QStringLiteral("Copy"), [this] { PopCopyDSetClick(); });
  PopupDB = new QMenu(this);
  PopupDB->setObjectName(QStringLiteral("PopupDB"));
  // The pop-up menu takes the Pop variants of the double click and row moving items, while the Mnu
  // variants go into the Datasets menu.
  PopupDB->addActions({PopFixCol1, PopCopyDSet, PopSelDblClk, PopRowMoving1});
}

// Needs the actions from BuildCommands and must itself run before BuildToolBars, which hangs
// PopMnuLast on the Open button.
void TKelmorDBaseWnd::BuildMenus() {
  QMenu* database = menuBar()->addMenu(QStringLiteral("Database"));
  database->addActions({MnuOpen, MnuSave, MnuSaveAs});
  MnuReopen = database->addMenu(QStringLiteral("Reopen"));
  MnuReopen->setObjectName(QStringLiteral("MnuReopen"));
  PopMnuLast = new QMenu(this);
  PopMnuLast->setObjectName(QStringLiteral("PopMnuLast"));
  // Both menus are filled with empty, invisible entries up front, so showing a history later means
  // setting texts and visibility instead of creating actions. The entries of MnuReopen are named
  // MnuHst0 to MnuHst7.
  for (int i = 0; i < kReopenItems; ++i) {
    QAction* item = MnuReopen->addAction(QString());
    item->setObjectName(QStringLiteral("MnuHst%1").arg(i));
    item->setVisible(false);
    QAction* last = PopMnuLast->addAction(QString());
    last->setVisible(false);
    // The slot keeps the index and looks the path up when clicked, so it follows a history that
    // has changed since the menu was built. The range check covers a history shorter than the
    // menu: with three paths, entries 3 to 7 do nothing.
    connect(last, &QAction::triggered, this, [this, i] {
      if (i < static_cast<int>(History().Paths.size()))
        PopHstClick(History().Paths[static_cast<size_t>(i)]);
    });
  }
  // A submenu appears in its parent through its menu action, so this hides the whole "Reopen"
  // line. It starts hidden because its entries are still empty.
  MnuReopen->menuAction()->setVisible(false);
  // Qt emits aboutToShow before each opening, which lets the entries be brought up to date at the
  // last moment.
  connect(PopMnuLast, &QMenu::aboutToShow, this, &TKelmorDBaseWnd::SyncReopenPopup);
  database->addActions({MnuNew, MenAddDatabase, MnuDatabaseRef});

  QMenu* datasets = menuBar()->addMenu(QStringLiteral("Datasets"));
  datasets->addActions({MnuSelDblClk, MnuRowMoving1, MnuSearch});
  QMenu* sort = datasets->addMenu(QStringLiteral("Sort by"));
  // Caption and tag for MnuSortClick. The tags are not consecutive, so the loop index cannot
  // replace them: "Elements" is entry 2 but sorts with tag 17. sort_names follows the same order.
  const std::pair<const char*, int> sorts[] = {
      {"Index", 0}, {"Formula", 1}, {"Elements", 17}, {"Description", 18}};
  const char* sort_names[] = {"MnuSortIndex", "MnuSortForm", "MnuSortElements",
                              "MnuSortDescription"};
  for (int i = 0; i < 4; ++i) {
    // Copied into a local so that the lambda owns its value; the array is gone by the time the
    // item is clicked.
    const int tag = sorts[i].second;
    sort->addAction(NewCommand(this, sort_names[i], QString::fromLatin1(sorts[i].first),
                            [this, tag] { MnuSortClick(tag); }));
  }
  datasets->addAction(MnuSetIndex);

  QMenu* layout = menuBar()->addMenu(QStringLiteral("Layout"));
  layout->addActions({MnuSaveNow, MnuSaveByExit});
  QMenu* information = menuBar()->addMenu(QStringLiteral("Information"));
  information->addActions({MnuMessages, MnuHelp, MnuAbout});
}

// Both panels must already have a QVBoxLayout, because the casts below are not checked. Each bar
// is inserted at index 0 and so stands above whatever the panel holds.
void TKelmorDBaseWnd::BuildToolBars(QWidget* table_panel, QWidget* dataset_panel) {
  auto* table_bar = KeepWhole(new QToolBar(table_panel));
  table_bar->setObjectName(QStringLiteral("TableToolBar"));
  table_bar->addAction(BtnOpen);
  BtnOpen->setMenu(PopMnuLast);
  // The button exists only after the action was added to the bar, hence this order.
  // MenuButtonPopup splits it: a click on the face runs BtnOpen, the arrow opens PopMnuLast at
  // once.
  if (auto* open = qobject_cast<QToolButton*>(table_bar->widgetForAction(BtnOpen)))
    open->setPopupMode(QToolButton::MenuButtonPopup);
  table_bar->addAction(BtnSave);
  for (QAction* nav : BtnNav) table_bar->addAction(nav);
  table_bar->addActions({BtnAdd, BtnDel, BtnSearch, BtnSyntaxChk});
  static_cast<QVBoxLayout*>(table_panel->layout())->insertWidget(0, table_bar);

  auto* dataset_bar = KeepWhole(new QToolBar(dataset_panel));
  dataset_bar->setObjectName(QStringLiteral("DatasetToolBar"));
  dataset_bar->addActions({BtnCopy, BtnPaste, BtnGrfFit, BtnUpdate});
  CbxTimeStamp = new QCheckBox(QStringLiteral("t"), dataset_bar);
  CbxTimeStamp->setObjectName(QStringLiteral("CbxTimeStamp"));
  CbxTimeStamp->setToolTip(QStringLiteral("Set time stamp"));
  // The clicked signal comes from the user, not from setChecked, so code can show another record's
  // state without running the handler.
  connect(CbxTimeStamp, &QCheckBox::clicked, this, [this] { CbxTimeStampClick(); });
  dataset_bar->addWidget(CbxTimeStamp);
  static_cast<QVBoxLayout*>(dataset_panel->layout())->insertWidget(0, dataset_bar);
}

void TKelmorDBaseWnd::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StBar"));
  // Panel 1 is the one that widens for its text; the others shorten theirs.
  for (size_t i = 0; i < panels_.size(); ++i) {
    // The row with its field note and the dataset summary are free text.
    using Overflow = kelmor::StatusPanel::Overflow;
    panels_[i] = new kelmor::StatusPanel(i == 1 ? Overflow::Widen : Overflow::Elide, bar);
    panels_[i]->setObjectName(QStringLiteral("StBarPanel%1").arg(i));
    // The first two panels get stretch 0 and keep to the width they ask for. The rest share the
    // remaining width equally through stretch 1.
    if (i < 2)
      bar->addWidget(panels_[i]);
    else
      bar->addWidget(panels_[i], 1);
  }
}

}  // namespace kelmor
