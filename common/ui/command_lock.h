// The commands of a program locked while a long run (a calculation, the steps of a
// variation) goes on: the given widgets of the main window and every other top-level
// window but the kept ones are disabled, and each gets back the state it had. Closing
// the main window is a command too: it is refused meanwhile.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace kelmor {

class CommandLock : public QObject {
 public:
  // `main` and `kept` stay enabled among the top-level windows; menus are never locked.
  void Lock(std::initializer_list<QWidget*> widgets, QWidget* main,
            std::initializer_list<const QWidget*> kept);
  void Unlock();
  bool Locked() const { return locked_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Disable(QWidget* widget);

  std::vector<QPointer<QWidget>> disabled_;
  QPointer<QWidget> main_;
  bool locked_ = false;
};

}  // namespace kelmor
