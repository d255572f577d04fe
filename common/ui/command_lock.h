// The commands of a program locked while a long run (a calculation, the steps of a
// variation) goes on: the given widgets of the main window and every other top-level
// window but the kept ones are disabled, and each gets back the state it had.
#pragma once

#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace kelmor {

class CommandLock {
 public:
  // `main` and `kept` stay enabled among the top-level windows; menus are never locked.
  void Lock(std::initializer_list<QWidget*> widgets, const QWidget* main,
            std::initializer_list<const QWidget*> kept);
  void Unlock();
  bool Locked() const { return locked_; }

 private:
  void Disable(QWidget* widget);

  std::vector<QPointer<QWidget>> disabled_;
  bool locked_ = false;
};

}  // namespace kelmor
