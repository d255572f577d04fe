#include "common/ui/apl_msg_wnd.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/data/message_log.h"
#include "common/ui/message_list_model.h"
#include "common/ui/placed_windows.h"
#include "common/ui/screen_pace.h"
#include "common/ui/window_front.h"

namespace kelmor {

namespace {

constexpr int kIdWidth = 96;       // [px]
constexpr int kEventWidth = 386;   // [px]
constexpr int kTimeWidth = 128;    // [px]
constexpr int kBottomHeight = 36;  // [px]
constexpr int kButtonGap = 8;      // [px] between a button and the window's middle

struct FilterItem {
  const char* caption;
  int tag;  // the highest level listed
};
constexpr FilterItem kFilterItems[] = {{"Show All", mlDetail},
                                       {"Importants", mlInformation},
                                       {"Critical", mlWarning},
                                       {"Errors Only", mlError}};

}  // namespace

TAplMsgWnd::TAplMsgWnd(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Messages"));
  // Only the main window decides when the program ends.
  setAttribute(Qt::WA_QuitOnClose, false);

  model_ = new MessageListModel(AplMsg(), this);
  list_ = new QTreeView(this);
  list_->setObjectName(QStringLiteral("LV"));
  model_->TextWidth = [this](const QString& text) {
    return list_->fontMetrics().horizontalAdvance(text);
  };
  list_->setModel(model_);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setAutoScroll(false);  // a new message must not move the list under the reader
  list_->setColumnWidth(MessageLog::IdColumn, kIdWidth);
  list_->setColumnWidth(MessageLog::EventColumn, kEventWidth);
  list_->setColumnWidth(MessageLog::TimeColumn, kTimeWidth);
  list_->header()->setStretchLastSection(false);
  // Number and time always show whole; the event takes the rest of the width, so a wider
  // window shows more of it.
  list_->header()->setSectionResizeMode(MessageLog::IdColumn, QHeaderView::ResizeToContents);
  list_->header()->setSectionResizeMode(MessageLog::EventColumn, QHeaderView::Stretch);
  list_->header()->setSectionResizeMode(MessageLog::TimeColumn, QHeaderView::ResizeToContents);
  list_->header()->setSectionsClickable(true);
  list_->installEventFilter(this);
  connect(list_->header(), &QHeaderView::sectionClicked, this,
          [](int section) { AplMsg().SortByColumn(static_cast<MessageLog::Column>(section)); });
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (!mirroring_) AplMsg().SelectedItem = current.isValid() ? current.row() : -1;
          });
  connect(list_, &QAbstractItemView::doubleClicked, this, [](const QModelIndex& index) {
    AplMsg().SelectedItem = index.row();
    AplMsg().MarkRead(index.row());
  });

  BuildPopup();
  BuildButtons();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(list_);
  layout->addWidget(bottom_);
  resize(kIdWidth + kEventWidth + kTimeWidth + 24, 300);

  // Within a run the list follows at the screen's pace.
  AplMsg().OnChanged = [this] { Pace().Defer(this, [this] { MirrorLog(); }); };
  AplMsg().OnRaise = [this] { ShowAndRaise(); };
  PopupsClick();
  MirrorLog();
}

TAplMsgWnd::~TAplMsgWnd() {
  // The log outlives every window.
  AplMsg().OnChanged = nullptr;
  AplMsg().OnRaise = nullptr;
}

void TAplMsgWnd::BuildPopup() {
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("Popups"));
  for (const FilterItem& item : kFilterItems) {
    QAction* action = popup_->addAction(QString::fromLatin1(item.caption));
    action->setCheckable(true);
    action->setData(item.tag);
    connect(action, &QAction::triggered, this, [this, action] { PopupsClick(action); });
    filter_items_.push_back(action);
  }
  QAction* copy = popup_->addAction(QStringLiteral("Copy Message"));
  connect(copy, &QAction::triggered, this, &TAplMsgWnd::CopyMessageClick);
  time_upwards_ = popup_->addAction(QStringLiteral("Time upwards"));
  time_upwards_->setCheckable(true);
  time_upwards_->setChecked(AplMsg().TimeUpwards);
  connect(time_upwards_, &QAction::toggled, this,
          [](bool checked) { AplMsg().TimeUpwards = checked; });

  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
    popup_->popup(list_->viewport()->mapToGlobal(position));
  });
}

void TAplMsgWnd::BuildButtons() {
  bottom_ = new QWidget(this);
  bottom_->setFixedHeight(kBottomHeight);
  on_top_ = new QCheckBox(QStringLiteral("On top"), bottom_);
  on_top_->setObjectName(QStringLiteral("OnTop1"));
  on_top_->move(kButtonGap, (kBottomHeight - on_top_->sizeHint().height()) / 2);
  connect(on_top_, &QCheckBox::clicked, this, &TAplMsgWnd::OnTop1Click);
  reset_ = new QPushButton(QStringLiteral("Reset"), bottom_);
  reset_->setObjectName(QStringLiteral("ButtonReset"));
  connect(reset_, &QPushButton::clicked, this, [] { AplMsg().Clear(); });
  close_ = new QPushButton(QStringLiteral("Close"), bottom_);
  close_->setObjectName(QStringLiteral("ButtonClose"));
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  for (QPushButton* button : {reset_, close_}) button->resize(75, 25);
}

void TAplMsgWnd::PopupsClick(QAction* sender) {
  if (sender) AplMsg().Filter = sender->data().toInt();
  for (QAction* item : filter_items_) item->setChecked(item->data().toInt() == AplMsg().Filter);
}

void TAplMsgWnd::OnTop1Click() {
  bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on_top_->isChecked());
  if (visible) show();  // changing the flags hides the window
}

namespace {

QWidget* VisibleMainWindow(const QWidget* except) {
  if (auto* active = qobject_cast<QMainWindow*>(QApplication::activeWindow()))
    if (active != except && active->isVisible()) return active;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget != except && widget->isVisible() && qobject_cast<QMainWindow*>(widget))
      return widget;
  return nullptr;
}

// The lowest edge of a menu bar or tool bar in view that lies within Left..Right on the
// screen, other than Window's own; Top when there is none.
int LowestBarBottom(const QWidget& window, int left, int right, int top) {
  int lowest = top;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (!(qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolBar*>(widget)) ||
        !widget->isVisible() || widget->window() == &window)
      continue;
    const QRect bar(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    if (bar.right() >= left && bar.left() <= right) lowest = std::max(lowest, bar.bottom());
  }
  return lowest;
}

// Over the main window, in the screen's lower right or left corner, as tall as it can be
// without covering a menu bar or tool bar, where one of the two leaves it a few lines.
void PlaceInLowerCorner(QWidget& window, const QRect& own, const QRect& screen,
                        const QWidget* main) {
  constexpr int kLeastHeight = 120;  // [px] a few messages and the buttons
  const int margins = own.height() - window.height();
  const int right_left = screen.right() + 1 - own.width();
  const int right_free =
      screen.bottom() - LowestBarBottom(window, right_left, screen.right(), screen.top());
  const int left_free =
      screen.bottom() -
      LowestBarBottom(window, screen.left(), screen.left() + own.width() - 1, screen.top());
  const bool left = left_free > right_free && right_free < own.height();
  const int free = left ? left_free : right_free;
  int height = own.height();
  if (free < height && free >= kLeastHeight + margins) height = free;
  window.resize(window.width(), height - margins);
  MoveFrameTo(window, QPoint(left ? screen.left() : right_left, screen.bottom() + 1 - height),
              main);
}

// The top left corner of the screen, unless the program's main window is there: then
// beside it.
// True when the frame the window system gives the window was known for the placement.
bool PlaceOnFirstShow(QWidget* window) {
  QWidget* main = VisibleMainWindow(window);
  MoveFrameTo(*window, QPoint(1, 1), main);
  const bool framed = !FrameMargins(*window).isNull() || (main && !FrameMargins(*main).isNull());
  if (!main) return framed;
  QRect own = window->frameGeometry();
  // Not framed yet: as large as the main window's frame will make it.
  if (FrameMargins(*window).isNull()) own = own.marginsAdded(FrameMargins(*main));
  const QRect beside = main->frameGeometry();
  if (!own.intersects(beside) || !main->screen()) return framed;
  // Its menus and tool bars stay in view: right of it, left of it, or the screen's
  // lower right corner where neither has room.
  const QRect screen = main->screen()->availableGeometry();
  if (beside.right() + own.width() <= screen.right())
    MoveFrameTo(*window, QPoint(beside.right() + 1, beside.top()), main);
  else if (beside.left() - own.width() >= screen.left())
    MoveFrameTo(*window, QPoint(beside.left() - own.width(), beside.top()), main);
  else
    PlaceInLowerCorner(*window, own, screen, main);
  return framed;
}

}  // namespace

void TAplMsgWnd::FormActivate() {
  if (!KeepPosition && !Shown) {
    awaiting_frame_ = !PlaceOnFirstShow(this);
    placed_at_ = pos();
    // Shown by a message while the program starts, before its main window: placed again
    // once the start is over, so that it leaves that window's menus and tool bars free.
    if (!VisibleMainWindow(this)) QTimer::singleShot(0, this, [this] { PlaceAgainUnlessMoved(); });
  }
  Shown = true;
}

void TAplMsgWnd::PlaceAgainUnlessMoved() {
  if (KeepPosition || !isVisible() || placed_at_ != pos() || !VisibleMainWindow(this)) return;
  awaiting_frame_ = !PlaceOnFirstShow(this);
  placed_at_ = pos();
}

void TAplMsgWnd::KeepTitleBarOnScreen() {
  // Placed before any window of the program was framed, its title bar may have gone
  // above the screen once the window system framed it.
  if (!awaiting_frame_ || FrameMargins(*this).isNull()) return;
  awaiting_frame_ = false;
  KeepOnScreen(*this);
  placed_at_ = pos();
}

void TAplMsgWnd::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  KeepTitleBarOnScreen();
}

void TAplMsgWnd::ShowAndRaise() {
  if (isMinimized())
    showNormal();
  else if (!isVisible())
    show();
  raise();
}

void TAplMsgWnd::MirrorLog() {
  mirroring_ = true;
  // A time of another width in a row that stayed: the columns fitted to their texts are
  // measured again, as for rows inserted.
  if (model_->Refresh()) QMetaObject::invokeMethod(list_->header(), "resizeSections");
  // The selection is the log's: its row, or none after the log was emptied or sorted.
  const int item = AplMsg().SelectedItem;
  QItemSelectionModel& selection = *list_->selectionModel();
  if (item >= 0 && item < model_->rowCount()) {
    const QModelIndex index = model_->index(item, 0);
    if (selection.currentIndex() != index || !selection.isRowSelected(item))
      selection.setCurrentIndex(index,
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  } else if (selection.currentIndex().isValid() || selection.hasSelection()) {
    selection.clear();
  }
  mirroring_ = false;
}

void TAplMsgWnd::PlaceButtons() {
  int middle = width() / 2;
  int top = (kBottomHeight - close_->height()) / 2;
  close_->move(middle + kButtonGap, top);
  reset_->move(middle - kButtonGap - reset_->width(), top);
}

void TAplMsgWnd::CopyMessageClick() {
  std::string text = AplMsg().CopyText(AplMsg().SelectedItem);
  if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

bool TAplMsgWnd::HandleKey(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::ControlModifier || AplMsg().Entries().empty()) return false;
  if (event->key() == Qt::Key_Q) {
    AplMsg().MarkRead(AplMsg().SelectedItem);
    return true;
  }
  if (event->key() == Qt::Key_A) {
    AplMsg().MarkAllRead();
    return true;
  }
  return false;
}

// Placement on the first show too: a window shown without being activated must not
// jump to the corner when the user later clicks into it.
void TAplMsgWnd::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormActivate();
}

void TAplMsgWnd::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
  KeepTitleBarOnScreen();
}

void TAplMsgWnd::closeEvent(QCloseEvent* event) {
  Shown = false;
  QWidget::closeEvent(event);
}

void TAplMsgWnd::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceButtons();
}

void TAplMsgWnd::keyPressEvent(QKeyEvent* event) {
  if (!HandleKey(event)) QWidget::keyPressEvent(event);
}

// The list would take Ctrl+A for itself.
bool TAplMsgWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress &&
      HandleKey(static_cast<QKeyEvent*>(event)))
    return true;
  return QWidget::eventFilter(watched, event);
}

}  // namespace kelmor
