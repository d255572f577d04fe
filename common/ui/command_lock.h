// The commands of a program locked while a long run (a calculation, the steps of a
// variation) goes on: the given widgets of the main window and every other top-level
// window but the kept ones are disabled, and each gets back the state it had. Closing
// the main window is a command too: it is refused meanwhile.
//
// Disabling a window disables each of its children in turn, with events for each, which
// costs far more than a short calculation. Nobody can act or see before the run lets
// events through, so the lock is taken in two stages: at once the locked widgets only
// report disabled, and when the run first lets events through (Grey) they are disabled
// with all their children. A run that ends before never pays for the second stage.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace kelmor {

class CommandLock : public QObject {
 public:
  // `main` and `kept` stay enabled among the top-level windows; menus and other popups
  // are never locked.
  void Lock(std::initializer_list<QWidget*> widgets, QWidget* main,
            std::initializer_list<const QWidget*> kept);
  // Before the run lets events through (its pump, a question box): the locked widgets
  // disabled with their children, as a user then sees them.
  void Grey();
  void Unlock();
  bool Locked() const { return locked_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Mark(QWidget* widget);

  std::vector<QPointer<QWidget>> disabled_;
  QPointer<QWidget> main_;
  bool locked_ = false;
  bool greyed_ = false;
};

}  // namespace kelmor
