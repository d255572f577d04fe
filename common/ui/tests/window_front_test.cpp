#include "common/ui/window_front.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <QWidget>

#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

// Windows placed partly or wholly beyond the screen, or larger than it, come into view;
// one in view stays as it is.
TEST(KeepOnScreen, BringsEveryWindowIntoTheAvailableArea) {
  TestApplication();
  struct PlaceCase {
    QRect placed;  // client area as placed
    bool stays;
  };
  QWidget probe;
  const QRect area = probe.screen()->availableGeometry();
  const PlaceCase cases[] = {
      {QRect(area.left() + 40, area.top() + 40, 300, 200), true},
      {QRect(area.right() - 100, area.top() + 40, 300, 200), false},   // right edge
      {QRect(area.left() + 40, area.bottom() - 50, 300, 200), false},  // bottom edge
      {QRect(area.left() - 500, area.top() - 500, 300, 200), false},   // above and left
      {QRect(area.left(), area.top(), area.width() + 600, area.height() + 400), false},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.placed.topLeft().x());
    QWidget window;
    window.setGeometry(c.placed);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect before = window.geometry();
    KeepOnScreen(window);
    EXPECT_TRUE(area.contains(window.frameGeometry())) << window.frameGeometry().x() << ","
                                                       << window.frameGeometry().y() << " "
                                                       << window.frameGeometry().width() << "x"
                                                       << window.frameGeometry().height();
    if (c.stays) {
      EXPECT_EQ(window.geometry(), before);
    }
  }
}

}  // namespace
}  // namespace kelmor
