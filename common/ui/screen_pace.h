// What a long run (a calculation, the steps of a variation, a chain of runs) shows while
// it goes on follows its data at the pace of the screen, not of its steps: while a run
// holds the pace, windows put off showing what changed (grid contents, status texts, the
// message list) until the run lets the event loop turn, at most once per pump interval,
// or ends; the run's end shows the last state whole. A step then costs the data it
// changes, not the drawing of it.
#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace kelmor {

class ScreenPace : public QObject {
 public:
  // A run begins; runs may nest.
  void Hold() { ++depth_; }
  // A run ends; at the end of the outermost everything put off is shown.
  void Release();
  bool Held() const { return depth_ > 0; }

  // What Owner shows anew, put off while a run holds the pace (one showing kept per
  // owner, the first place in the order); done at once otherwise. Put off, it is also
  // done before any event is processed, so that nothing paints a view that lags its data.
  void Defer(QObject* owner, std::function<void()> show);
  // Everything put off, in the order it was first put off (the pump, before it lets
  // events through).
  void ShowNow();

 private:
  struct Pending {
    QPointer<QObject> owner;
    std::function<void()> show;
  };
  std::vector<Pending> pending_;
  int depth_ = 0;
  bool posted_ = false;
};

// The pace of the program's runs.
ScreenPace& Pace();

// The turns of the event loop that a long run allows between its steps: at most one per
// interval, measured from the end of the last turn so that the run gets the whole
// interval; each turn first shows what the pace held.
class RunPump {
 public:
  // The least time between two turns.
  static constexpr std::chrono::milliseconds kInterval{30};

  // The run begins: its first turn comes an interval later.
  void Restart() { last_ = std::chrono::steady_clock::now(); }
  bool Due(std::chrono::milliseconds interval = kInterval) const {
    return std::chrono::steady_clock::now() - last_ >= interval;
  }
  // What the pace held shown, then pending events processed.
  void Turn();

 private:
  std::chrono::steady_clock::time_point last_{};
};

// Holds the pace for as long as it lives.
class PaceHold {
 public:
  PaceHold() { Pace().Hold(); }
  ~PaceHold() { Pace().Release(); }
  PaceHold(const PaceHold&) = delete;
  PaceHold& operator=(const PaceHold&) = delete;
};

}  // namespace kelmor
