// The table window's menus, tool bar, pop-up menu and status bar.
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "common/ui/menu_items.h"
#include "common/ui/status_panel.h"
#include "common/ui/tabl_oprt_wnd.h"
#include "common/ui/whole_tool_bar.h"

namespace kelmor {

// The order matters: BuildMenus connects the "Tool bars" item to tool_bar_, which BuildToolBar
// creates, and RefreshCommands uses actions that BuildMenus and BuildPopup create, so it has to
// come last.
void TTablOprtWnd::BuildCommands() {
  BuildToolBar();
  BuildMenus();
  BuildPopup();
  BuildStatusBar();
  RefreshCommands();
}

void TTablOprtWnd::BuildToolBar() {
  tool_bar_ = KeepWhole(addToolBar(QStringLiteral("Table")));
  tool_bar_->setObjectName(QStringLiteral("CoolBar"));
  tool_bar_->setMovable(false);
  tool_bar_->setToolButtonStyle(Qt::ToolButtonIconOnly);  // buttons without an icon show text
  // One row of a button table; the loops below turn each row into an action, in the order of the
  // rows.
  struct Button {
    const char* name;
    const char* hint;
    QStyle::StandardPixmap icon;  // SP_CustomBase: text only
    std::function<void()> action;
  };
  // Marks a row without an icon. It has to be compared before standardIcon is called, since it
  // stands for no picture here.
  const QStyle::StandardPixmap text_only = QStyle::SP_CustomBase;
  // BrowseClick takes the direction as a number: 1 first, 2 previous, 3 next, 4 last. The "Data
  // Set" menu passes the same numbers, so a change has to be made in both places.
  const Button buttons[] = {
      {"ToolBtnOpen", "Open", QStyle::SP_DialogOpenButton, [this] { ToolBtnOpenClick(); }},
      {"ToolBtnSave", "Save Table as", QStyle::SP_DialogSaveButton, [this] { ToolBtnSaveClick(); }},
      {"ToolBtnFirst", "First", QStyle::SP_MediaSkipBackward, [this] { BrowseClick(1); }},
      {"ToolBtnPrev", "Previous", QStyle::SP_ArrowLeft, [this] { BrowseClick(2); }},
      {"ToolBtnNext", "Next", QStyle::SP_ArrowRight, [this] { BrowseClick(3); }},
      {"ToolBtnLast", "Last", QStyle::SP_MediaSkipForward, [this] { BrowseClick(4); }},
      {"ToolBtnCopy", "Copy", text_only, [this] { CopyClick(); }},
      {"ToolBtnDelete", "Delete Selected", text_only, [this] { DeleteRecordClick(); }},
      {"ToolBtnDelSels", "Delete Selected Range", text_only, [this] { DeleteRangeClick(); }},
      {"ToolBtnDelAll", "Delete All", text_only, [this] { DeleteAllClick(); }},
  };
  for (const Button& button : buttons) {
    QAction* action = AddItem(tool_bar_, QString::fromLatin1(button.hint), this, button.action);
    action->setObjectName(QString::fromLatin1(button.name));
    action->setToolTip(QString::fromLatin1(button.hint));
    if (button.icon != text_only) action->setIcon(style()->standardIcon(button.icon));
  }

  // These tools start hidden and are collected in edit_tools_, through which ToggleEditTools shows
  // and hides them together. The order of the rows counts, because the lines after the loop
  // address entries by position.
  const Button tools[] = {
      {"ToolBtnInsertData", "Insert Data", text_only, [this] { InsertDataClick(); }},
      {"ToolBtnInsertColData", "Insert Col Data", text_only, [this] { InsertColDataClick(); }},
      {"ToolBtnInsertColum", "Insert Colum", text_only, [this] { InsertColumClick(); }},
      {"ToolBtnDelColumn", "Del Column", text_only, [this] { DelColumnClick(); }},
      {"ToolBtnSortMan", "Sort Man.", text_only, [this] { SortManClick(); }},
      {"ToolBtnTrans", "Transpon", text_only, [this] { TransponClick(); }},
  };
  for (const Button& tool : tools) {
    QAction* action = AddItem(tool_bar_, QString::fromLatin1(tool.hint), this, tool.action);
    action->setObjectName(QString::fromLatin1(tool.name));
    action->setVisible(false);
    edit_tools_.push_back(action);
  }
  // Index 4 is the fifth row, "Sort Man.", whose tool tip differs from its button text. A row
  // inserted before it would shift the tool tip to another button.
  edit_tools_[4]->setToolTip(QStringLiteral("Sort Manuel"));
  // Removes only the pointer from the list; the action stays in the tool bar. ToggleEditTools then
  // walks the five entries left, 0 to 4, and never makes this one visible. It relies on "Transpon"
  // being the last row.
  edit_tools_.pop_back();  // "Transpon" stays hidden

  BtnFieldDef = new QAction(QStringLiteral("Record definition"), this);
  BtnFieldDef->setObjectName(QStringLiteral("BtnFieldDef"));
  BtnSearch = new QAction(QStringLiteral("Search"), this);
  BtnSearch->setObjectName(QStringLiteral("BtnSearch"));
  // Both start hidden and are not in edit_tools_, so ToggleEditTools leaves them alone.
  for (QAction* action : {BtnFieldDef, BtnSearch}) {
    tool_bar_->addAction(action);
    action->setVisible(false);
  }
}

void TTablOprtWnd::BuildMenus() {
  QMenu* table = menuBar()->addMenu(QStringLiteral("Table"));
  AddItem(table, QStringLiteral("Open"), this, [this] { ToolBtnOpenClick(); });
  AddItem(table, QStringLiteral("Save as"), this, [this] { ToolBtnSaveClick(); });
  // Kept in a member, like its twin in the pop-up menu, so that RefreshCommands can enable or grey
  // both.
  to_excel_menu_ =
      AddItem(table, QStringLiteral("To LibreOffice Calc"), this, [this] { ToMsExcelClick(); });
  AddItem(table, QStringLiteral("Select all"), this, [this] { SelectAllClick(); });
  AddItem(table, QStringLiteral("Copy"), this, [this] { CopyClick(); });
  // The current column and ExportToWorkbook can change after the menus are built, so the states
  // are worked out anew each time the menu opens.
  connect(table, &QMenu::aboutToShow, this, &TTablOprtWnd::RefreshCommands);

  QMenu* settings = menuBar()->addMenu(QStringLiteral("Settings"));
  MnuRecordDefinitions = new QAction(QStringLiteral("Record Definitions"), this);
  settings->addAction(MnuRecordDefinitions);
  tool_bars_ = new QAction(QStringLiteral("Tool bars"), this);
  tool_bars_->setCheckable(true);
  tool_bars_->setChecked(true);
  settings->addAction(tool_bars_);
  // Connected after setChecked(true), so building the menu does not itself switch the bar. From
  // here on the check mark drives the visibility of the bar.
  connect(tool_bars_, &QAction::toggled, tool_bar_, &QWidget::setVisible);

  QMenu* data_set = menuBar()->addMenu(QStringLiteral("Data Set"));
  MnuSearch = new QAction(QStringLiteral("Search"), this);
  data_set->addAction(MnuSearch);
  AddItem(data_set, QStringLiteral("First"), this, [this] { BrowseClick(1); });
  AddItem(data_set, QStringLiteral("Previous"), this, [this] { BrowseClick(2); });
  AddItem(data_set, QStringLiteral("Next"), this, [this] { BrowseClick(3); });
  AddItem(data_set, QStringLiteral("Last"), this, [this] { BrowseClick(4); });
  AddItem(data_set, QStringLiteral("Delete"), this, [this] { DeleteRecordClick(); });
}

// Builds the grid's context menu. Actions whose state changes later are kept in members; the
// others need no further handling once they are connected.
void TTablOprtWnd::BuildPopup() {
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("PopupSG"));
  sort_items_[0] =
      AddItem(popup_, QStringLiteral("Sort as String"), this, [this] { SortAsStringClick(); });
  sort_items_[1] = AddItem(popup_, QStringLiteral("Sort by Values Upwards"), this,
                           [this] { SortUpwardsClick(); });
  sort_items_[2] = AddItem(popup_, QStringLiteral("Sort by Values Downwards"), this,
                           [this] { SortDownwardsClick(); });
  fix_column_ = AddItem(popup_, QStringLiteral("Fix. Column"), this, [this] { FixColumnClick(); });
  col_color_ = AddItem(popup_, QStringLiteral("Col. Color"), this, [this] { ColColorClick(); });
  row_color_ = AddItem(popup_, QStringLiteral("Row Color"), this, [this] { RowColorClick(); });
  AddItem(popup_, QStringLiteral("Renew Index"), this, [this] { RenewIndexClick(); });
  AddItem(popup_, QStringLiteral("Del Selection"), this, [this] { DeleteRangeClick(); });
  AddItem(popup_, QStringLiteral("Select all"), this, [this] { SelectAllClick(); });
  QAction* copy = AddItem(popup_, QStringLiteral("Copy"), this, [this] { CopyClick(); });
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  paste_ = AddItem(popup_, QStringLiteral("Paste"), this, [this] { PasteClick(); });
  paste_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
  // Qt also disables an action that is hidden, so Shift+Insert does nothing until ToggleEditTools
  // shows the item. The same holds for Undo and Alt+Backspace below.
  paste_->setVisible(false);
  AddItem(popup_, QStringLiteral("Clear"), this, [this] { ClearClick(); });
  undo_ = AddItem(popup_, QStringLiteral("Undo"), this, [this] { UndoClick(); });
  undo_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
  undo_->setVisible(false);
  to_excel_popup_ =
      AddItem(popup_, QStringLiteral("To LibreOffice Calc"), this, [this] { ToMsExcelClick(); });
  // The shortcuts work without the menu open.
  for (QAction* action : {copy, paste_, undo_}) {
    // With this context a shortcut fires while the focus is in the widget that holds the action or
    // in one of its children. Adding the action to the window as well makes that the whole window,
    // not just the pop-up menu.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
  }

  // Makes the view emit customContextMenuRequested instead of handling the request itself; without
  // this policy the connection below would never fire.
  SGTView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(popup_, &QMenu::aboutToShow, this, &TTablOprtWnd::RefreshCommands);
  // The signal gives its position in the view's own coordinates, while popup() needs screen
  // coordinates, so the cursor position is used instead.
  connect(SGTView, &QWidget::customContextMenuRequested, this,
          [this] { popup_->popup(QCursor::pos()); });
}

// The names count from 1 while the array counts from 0: panels_[0] is "StatusPanel1" and
// panels_[3] is "StatusPanel4".
void TTablOprtWnd::BuildStatusBar() {
  for (int i = 0; i < 4; ++i) {
    panels_[i] = new kelmor::StatusPanel(kelmor::StatusPanel::Overflow::Widen, this);
    panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
    statusBar()->addWidget(panels_[i]);
  }
}

// Brings the menu items in line with the current cell. Needs the actions of both BuildMenus and
// BuildPopup, as it does not check for null.
void TTablOprtWnd::RefreshCommands() {
  const int col = SGTView->CurCol;
  // With 5 columns, 0 to 4 enable the sort items and "Fix. Column"; -1 and 5 grey them.
  const bool column_in_grid = col >= 0 && col < SGT.ColCount();
  for (QAction* sort : sort_items_) sort->setEnabled(column_in_grid);
  fix_column_->setEnabled(column_in_grid);
  // The colour items are hidden rather than greyed: row 127 still offers "Row Color", row 128 does
  // not. The column item follows the same limit.
  row_color_->setVisible(SGTView->CurRow < 128);
  col_color_->setVisible(col < 128);
  to_excel_menu_->setEnabled(static_cast<bool>(ExportToWorkbook));
  to_excel_popup_->setEnabled(static_cast<bool>(ExportToWorkbook));
}

void TTablOprtWnd::ToggleEditTools() {
  GridToolkit().EditMode = true;
  // Paste stands for the state of the whole group, so all of it has to be switched together. The
  // first call finds Paste hidden and shows the five tools, Paste and Undo; the next one hides
  // them again. An action's visibility does not depend on whether its menu is open.
  const bool show = !paste_->isVisible();
  for (QAction* tool : edit_tools_) tool->setVisible(show);
  paste_->setVisible(show);
  undo_->setVisible(show);
}

// Goes through the action instead of the bar, so the check mark and the bar's visibility change
// together.
void TTablOprtWnd::ToolBarsClick() {
  tool_bars_->trigger();
}

}  // namespace kelmor
