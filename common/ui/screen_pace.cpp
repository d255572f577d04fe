/*
 * Queues showings while a run holds the pace. The end of the outermost run, a turn of the pump and
 * a call posted to the event loop all empty the same queue through ShowNow(), so whichever comes
 * first leaves the others nothing old to show.
 */
#include "common/ui/screen_pace.h"

#include <QCoreApplication>
#include <algorithm>

namespace kelmor {

void ScreenPace::Release() {
  // With two nested runs the first release only lowers the depth to 1; a surplus release does
  // nothing.
  if (depth_ > 0 && --depth_ == 0) ShowNow();
}

void ScreenPace::Defer(QObject* owner, std::function<void()> show) {
  if (!Held()) {
    show();
    return;
  }
  const auto same = [owner](const Pending& p) { return p.owner == owner; };
  if (auto it = std::find_if(pending_.begin(), pending_.end(), same); it != pending_.end()) {
    it->show = std::move(show);
    return;
  }
  pending_.push_back({owner, std::move(show)});
  if (!posted_) {
    posted_ = true;
    QMetaObject::invokeMethod(this, [this] { ShowNow(); }, Qt::QueuedConnection);
  }
}

void ScreenPace::ShowNow() {
  posted_ = false;
  // A showing may put off another (a grid's rows before its widths): shown in turn.
  while (!pending_.empty()) {
    // Taken out of the queue first, since a showing that defers another would change the vector
    // under the loop.
    std::vector<Pending> due;
    due.swap(pending_);
    for (Pending& p : due)
      if (p.owner) p.show();
  }
}

void RunPump::Turn() {
  Pace().ShowNow();
  QCoreApplication::processEvents();
  last_ = std::chrono::steady_clock::now();
}

ScreenPace& Pace() {
  static ScreenPace* pace = new ScreenPace;
  return *pace;
}

}  // namespace kelmor
