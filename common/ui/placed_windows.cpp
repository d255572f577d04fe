/*
 * Gives windows their geometry and records what they had right afterwards, so that a later
 * difference counts as the user's doing. Both placing methods first turn away windows the user has
 * placed and boxes without a size, and record last; recording earlier would make the program's own
 * move look like the user's.
 */
#include "common/ui/placed_windows.h"

#include <QScreen>
#include <algorithm>

namespace kelmor {

// A window not framed yet has equal frame and client rectangles, so its margins come out null; the
// callers take that as the sign to use another window's frame.
QMargins FrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

void MoveFrameTo(QWidget& window, const QPoint& corner, const QWidget* like) {
  const QMargins own = FrameMargins(window);
  // A framed window needs no shift, because move() places its frame corner. An unframed one is
  // shifted by the margins of the other window: corner (0, 0) with a left margin of 4 and a top
  // one of 30 moves to (4, 30).
  const QMargins frame = own.isNull() && like ? FrameMargins(*like) : QMargins();
  window.move(corner + QPoint(frame.left(), frame.top()));
}

PlacedWindows::Given* PlacedWindows::Find(const QWidget* window) {
  for (Given& given : given_)
    if (given.Window == window) return &given;
  return nullptr;
}

const PlacedWindows::Given* PlacedWindows::Find(const QWidget* window) const {
  for (const Given& given : given_)
    if (given.Window == window) return &given;
  return nullptr;
}

bool PlacedWindows::UserPlaced(const QWidget* window) const {
  const Given* given = Find(window);
  // The record of a deleted window matches a null argument, so its pointer is tested before use. A
  // window without a record counts as not placed by the user.
  return given && given->Window && given->Window->geometry() != given->Geometry;
}

void PlacedWindows::Remember(QWidget* window) {
  std::erase_if(given_, [](const Given& given) { return given.Window.isNull(); });
  if (Given* given = Find(window)) {
    // Read back from the window, not taken from the box: Qt may have bounded the size by the
    // window's limits.
    given->Geometry = window->geometry();
    return;
  }
  given_.push_back({window, window->geometry()});
}

void PlacedWindows::Place(QWidget* window, const WindowBox& box) {
  if (!window || UserPlaced(window) || box.Width <= 0 || box.Height <= 0) return;
  window->setGeometry(box.Left, box.Top, box.Width, box.Height);
  Remember(window);
}

void PlacedWindows::PlaceOnScreen(QWidget* window, const WindowBox& box, const QPoint& origin,
                                  const QWidget* like) {
  if (!window || UserPlaced(window) || box.Width <= 0 || box.Height <= 0) return;
  QMargins frame = FrameMargins(*window);
  if (frame.isNull() && like) frame = FrameMargins(*like);
  const QSize least = window->minimumSizeHint();
  // The box includes the frame, the client size does not: a box 800 wide with side margins of 4
  // leaves 792, unless the window needs more.
  const QSize client(std::max(least.width(), box.Width - frame.left() - frame.right()),
                     std::max(least.height(), box.Height - frame.top() - frame.bottom()));
  QPoint corner(origin.x() + box.Left, origin.y() + box.Top);
  // A window wider or taller than its place for its tool bars stays on the screen.
  if (const QScreen* screen = like ? like->screen() : window->screen()) {
    const QRect room = screen->availableGeometry();
    // The right edge is bounded first and the left edge last, so a window wider than the screen
    // keeps its left side in view. With room from 0 to 1919 and a window 800 wide over all, the
    // corner lies at 1120 at most.
    corner.setX(std::max(room.left(), std::min(corner.x(), room.right() + 1 - client.width() -
                                                               frame.left() - frame.right())));
    corner.setY(std::max(room.top(), std::min(corner.y(), room.bottom() + 1 - client.height() -
                                                               frame.top() - frame.bottom())));
  }
  MoveFrameTo(*window, corner, like);
  window->resize(client);
  Remember(window);
}

}  // namespace kelmor
