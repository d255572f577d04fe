// The places a program gave its windows. A window the program placed follows when the
// room around it changes; one the user moved or resized since keeps the user's place.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

#include "common/data/window_arrangement.h"

namespace kelmor {

class PlacedWindows {
 public:
  // A child window (an MDI child) at Box of its parent.
  void Place(QWidget* window, const WindowBox& box);
  // A top-level window whose frame takes Box of an area whose top left corner lies at
  // Origin on the screen. Frame: what the window system adds around the client area,
  // taken from the window itself once it has been shown, else from Like (a window of the
  // program that is shown).
  void PlaceOnScreen(QWidget* window, const WindowBox& box, const QPoint& origin,
                     const QWidget* like);
  // Moved or resized by the user since the program placed it.
  bool UserPlaced(const QWidget* window) const;

 private:
  struct Given {
    QPointer<QWidget> Window;
    QRect Geometry;  // the window's geometry right after it was placed
  };
  Given* Find(const QWidget* window);
  const Given* Find(const QWidget* window) const;
  void Remember(QWidget* window);

  std::vector<Given> given_;
};

// What the window system adds around a shown top-level window's client area.
QMargins FrameMargins(const QWidget& window);

// A top-level window's frame with its corner at Corner on the screen. A window the window
// system has not framed yet takes a position for its client area and would lose its title
// bar above the screen: it is moved by the frame of Like (a framed window of the program).
void MoveFrameTo(QWidget& window, const QPoint& corner, const QWidget* like);

}  // namespace kelmor
