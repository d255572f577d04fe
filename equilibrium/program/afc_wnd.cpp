/*
 * Keeps a window of edit fields, a type menu and a table in step with the relation list it was
 * given by reference. The constructor builds the controls and fills them; after that each button
 * changes the list first and then has ShowRelations rebuild the table from it, so the table is
 * never the source of data. Selecting a row works the other way: ListView1SelectItem copies that
 * relation into the fields and the chosen type, ready to be altered and replaced. Table rows count
 * from 0 and relations from 1, hence the row + 1 in the handlers.
 */
#include "equilibrium/program/afc_wnd.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kelmor {

namespace {

constexpr int kPictureSize = 24;  // [px]

// The picture of an equation type: its number on a tile.
QIcon EquationPicture(int type) {
  QPixmap pixmap(kPictureSize, kPictureSize);
  // A new pixmap holds undefined pixels; the clear fill also leaves the corners outside the
  // rounded tile see-through.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0, 0, 128));
  painter.setBrush(QColor(255, 255, 224));
  // Inset by 1 px so that the outline stays inside the pixmap: with 24 px the tile spans 1 to 23
  // in both directions.
  painter.drawRoundedRect(QRectF(1, 1, kPictureSize - 2, kPictureSize - 2), 4, 4);
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::number(type));
  return QIcon(pixmap);
}

// Reads the bytes as UTF-8, the encoding toStdString writes in the button handlers, so a comment
// with special characters survives the way into the list and back.
QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

TAfcWnd::TAfcWnd(ActivityRelations& relations, QWidget* parent)
    : QWidget(parent, Qt::Window), relations_(relations) {
  setObjectName(QStringLiteral("AfcWnd"));
  setWindowTitle(Text(std::string(kAfcCaption)));

  MenuEquations = new QMenu(this);
  MenuEquations->setObjectName(QStringLiteral("MenuEquations"));
  for (int type = 0; type < kAfcEquationCount; ++type) {
    // The name is a view with no promised terminating zero, so its length goes along to fromUtf8.
    const std::string_view name = kAfcEquationNames[static_cast<size_t>(type)];
    QAction* item = MenuEquations->addAction(EquationPicture(type),
                                             QString::fromUtf8(name.data(), name.size()));
    item->setData(type);
    // The lambda copies type; a reference to the loop variable would dangle once the loop is over.
    connect(item, &QAction::triggered, this, [this, type] { EquationsClick(type); });
    EquationItems[static_cast<size_t>(type)] = item;
  }

  ToolBtnAfc = new QToolButton;
  ToolBtnAfc->setObjectName(QStringLiteral("ToolBtnAfc"));
  ToolBtnAfc->setText(QStringLiteral("afc"));
  ToolBtnAfc->setIconSize(QSize(kPictureSize, kPictureSize));
  ToolBtnAfc->setMenu(MenuEquations);
  // Splits the button: its face emits clicked and adds a relation at once, while only the arrow
  // beside it opens the menu.
  ToolBtnAfc->setPopupMode(QToolButton::MenuButtonPopup);
  connect(ToolBtnAfc, &QToolButton::clicked, this, &TAfcWnd::BtnAddClick);

  auto edit = [](const char* name, const QString& text) {
    auto* line = new QLineEdit(text);
    line->setObjectName(QString::fromLatin1(name));
    return line;
  };
  EditA = edit("EditA", QStringLiteral("0"));
  EditB = edit("EditB", QStringLiteral("0"));
  EditC = edit("EditC", Text(std::string(kAfcDefaultComment)));
  auto button = [this](const char* name, const char* caption, void (TAfcWnd::*handler)()) {
    auto* push = new QPushButton(QString::fromLatin1(caption));
    push->setObjectName(QString::fromLatin1(name));
    connect(push, &QPushButton::clicked, this, handler);
    return push;
  };
  BtnAdd = button("BtnAdd", "Add", &TAfcWnd::BtnAddClick);
  BtnReplace = button("BtnReplace", "Replace", &TAfcWnd::BtnReplaceClick);
  BtnDelete = button("BtnDelete", "Del", &TAfcWnd::BtnDeleteClick);
  BtnExit = button("BtnExit", "Exit", &TAfcWnd::BtnExitClick);

  auto* panel = new QHBoxLayout;
  panel->addWidget(ToolBtnAfc);
  panel->addWidget(new QLabel(QStringLiteral("A")));
  panel->addWidget(EditA);
  panel->addWidget(new QLabel(QStringLiteral("B")));
  panel->addWidget(EditB);
  panel->addWidget(EditC, 2);
  for (QPushButton* push : {BtnAdd, BtnReplace, BtnDelete, BtnExit}) panel->addWidget(push);

  ListView1 = new QTreeWidget;
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setRootIsDecorated(false);
  ListView1->setIconSize(QSize(kPictureSize, kPictureSize));
  QStringList headers;
  for (std::string_view caption : kAfcColumnCaptions)
    headers << QString::fromUtf8(caption.data(), caption.size());
  ListView1->setHeaderLabels(headers);
  ListView1->header()->setStretchLastSection(true);
  connect(ListView1, &QTreeWidget::itemSelectionChanged, this,
          [this] { ListView1SelectItem(SelectedRow()); });

  auto* status = new QStatusBar;
  StatusType = new QLabel;
  StatusType->setObjectName(QStringLiteral("StatusType"));
  StatusType->setMinimumWidth(60);
  status->addWidget(StatusType);

  // The window's own layout makes the window the parent of the widgets put into it, those in the
  // nested panel included, so they are deleted with it and no destructor is needed.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(panel);
  layout->addWidget(ListView1, 1);
  layout->addWidget(status);
  resize(640, 300);

  // These come last because ShowRelations goes on into ListView1SelectItem, which needs the table
  // and the buttons to exist.
  ShowChosenType();
  ShowRelations();
}

void TAfcWnd::ShowChosenType() {
  ToolBtnAfc->setIcon(EquationPicture(chosen_type_));
}

void TAfcWnd::EquationsClick(int type) {
  // A number outside the menu's range leaves the former choice standing, so chosen_type_ can
  // always index the equation names.
  if (type < 0 || type >= kAfcEquationCount) return;
  chosen_type_ = type;
  ShowChosenType();
}

void TAfcWnd::ShowRelations() {
  // The old items are deleted here, so an item pointer taken before this call must not be used
  // after it; row numbers can be.
  ListView1->clear();
  for (int k = 1; k <= relations_.Count(); ++k) {
    const AfcRelation& relation = relations_.Relation(k);
    // The first column has no text because it carries only the picture of the type.
    auto* item = new QTreeWidgetItem(
        QStringList{QString(), Text(ActivityRelations::ReferenceText(k)), Text(relation.AText),
                    Text(relation.BText), Text(relation.Comment)});
    item->setIcon(0, EquationPicture(relation.Type));
    ListView1->addTopLevelItem(item);
  }
  // The new rows start unselected, so this turns Replace and Delete off. The edit fields keep
  // their texts, which lets the user add several similar relations in a row.
  ListView1SelectItem(SelectedRow());
}

int TAfcWnd::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
  if (selected.isEmpty()) return -1;
  // The table keeps Qt's default single selection, so the first selected item is the only one.
  return ListView1->indexOfTopLevelItem(selected.first());
}

void TAfcWnd::BtnAddClick() {
  relations_.AddRelation(chosen_type_, EditA->text().toStdString(), EditB->text().toStdString(),
                         EditC->text().toStdString());
  ShowRelations();
}

void TAfcWnd::BtnReplaceClick() {
  // The row is read before the list changes, since ShowRelations drops the selection.
  const int row = SelectedRow();
  if (row < 0) return;
  relations_.ReplaceRelation(row + 1, chosen_type_, EditA->text().toStdString(),
                             EditB->text().toStdString(), EditC->text().toStdString());
  ShowRelations();
  // Selects the same row again, which also loads the stored values back into the fields. With row
  // 2 selected, relation 3 is replaced and the third item becomes current.
  ListView1->setCurrentItem(ListView1->topLevelItem(row));
}

void TAfcWnd::BtnDeleteClick() {
  const int row = SelectedRow();
  if (row < 0) return;
  relations_.DeleteRelation(row + 1);
  // No row is selected afterwards, so a further click cannot delete the relation that moved up
  // into the gap.
  ShowRelations();
}

void TAfcWnd::ListView1SelectItem(int row) {
  // With three relations rows 0 to 2 pass; -1 and 3 only switch the two buttons off and leave the
  // fields alone.
  const bool selected = row >= 0 && row < relations_.Count();
  BtnReplace->setEnabled(selected);
  BtnDelete->setEnabled(selected);
  if (!selected) return;
  const AfcRelation& relation = relations_.Relation(row + 1);
  // A stored type that the menu does not offer keeps the previous choice, yet its number still
  // appears in the status panel.
  if (relation.Type >= 0 && relation.Type < kAfcEquationCount) {
    chosen_type_ = relation.Type;
    ShowChosenType();
  }
  StatusType->setText(QString::number(relation.Type));
  EditA->setText(Text(relation.AText));
  EditB->setText(Text(relation.BText));
  EditC->setText(Text(relation.Comment));
}

void TAfcWnd::BtnExitClick() {
  // Closing only hides the window, as delete-on-close is not set here; it can be shown again with
  // its fields and chosen type unchanged.
  close();
}

}  // namespace kelmor
