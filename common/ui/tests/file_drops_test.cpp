#include "common/ui/file_drops.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

// A drag from a file manager entering the window at Point and released there, routed by
// the window system's handle as a real drop is; true when the window took it.
bool DropOn(QWidget& window, QPoint point, QMimeData& mime) {
  QWindow* handle = window.windowHandle();
  QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(handle, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(point), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(handle, &drop);
  return drop.isAccepted();
}

TEST(FileDropsTest, TheWindowGetsTheLocalFilesInDropOrder) {
  TestApplication();
  QWidget window;
  window.resize(200, 100);
  auto* field = new QLineEdit(&window);
  field->setGeometry(10, 10, 100, 20);
  field->setAcceptDrops(false);
  QStringList opened;
  int drops = 0;
  AcceptFileDrops(window, [&](const QStringList& paths) {
    opened = paths;
    ++drops;
  });
  window.show();

  // Dropped on the field, the files go to the window; a web address is no file.
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile("/d/b.jpg"), QUrl("https://example.org/a.jpg"),
                 QUrl::fromLocalFile("/d/a.eql")});
  ASSERT_TRUE(DropOn(window, QPoint(20, 15), files));
  EXPECT_EQ(opened, (QStringList{"/d/b.jpg", "/d/a.eql"}));
  EXPECT_EQ(field->text(), "");

  // Plain text is no file: refused.
  QMimeData text;
  text.setText("/d/c.eql");
  EXPECT_FALSE(DropOn(window, QPoint(150, 60), text));
  EXPECT_EQ(drops, 1);
}

}  // namespace
}  // namespace kelmor
