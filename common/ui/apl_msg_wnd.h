// The message window: the view of the program's message log AplMsg(). The log holds
// the entries, the filter and the order; this window shows them and forwards the
// user's commands to it.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QKeyEvent;
class QMenu;
class QPushButton;
class QTreeView;

namespace kelmor {

class MessageListModel;

class TAplMsgWnd : public QWidget {
  Q_OBJECT

 public:
  explicit TAplMsgWnd(QWidget* parent = nullptr);
  ~TAplMsgWnd() override;

  // Sets the log's Filter to the sender's tag; with no sender only ticks the filter
  // item that matches Filter (after a program loaded Filter from its settings).
  void PopupsClick(QAction* sender = nullptr);
  // Applies the "On top" check box: staying on top or a normal window.
  void OnTop1Click();
  QCheckBox* OnTop1() const { return on_top_; }

  // Set when a program restored the window's placement itself.
  bool KeepPosition = false;
  // The window has been shown since it was last closed.
  bool Shown = false;
  // Placed again as on its first show, unless the user moved it since: called when the
  // program has arranged the windows it may have been put over.
  void PlaceAgainUnlessMoved();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPopup();
  void BuildButtons();
  void FormActivate();
  void KeepTitleBarOnScreen();
  void ShowAndRaise();
  void MirrorLog();
  void PlaceButtons();
  bool HandleKey(QKeyEvent* event);
  void CopyMessageClick();

  MessageListModel* model_;
  QTreeView* list_;
  QMenu* popup_;
  std::vector<QAction*> filter_items_;
  QAction* time_upwards_;
  QWidget* bottom_;
  QCheckBox* on_top_;
  QPushButton* reset_;
  QPushButton* close_;
  bool mirroring_ = false;
  bool awaiting_frame_ = false;      // placed before its frame was known
  std::optional<QPoint> placed_at_;  // where the program last put it
};

}  // namespace kelmor
