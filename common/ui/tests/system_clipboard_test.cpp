/*
 * Takes the desktop clipboard through one sequence of states (cleared, image only, text, text
 * exported from a buffer) and checks what the transfer helpers accept, refuse and write.
 */
#include "common/ui/system_clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "common/ui/testing/test_application.h"
#include "common/ui/tests/grid_view_helpers.h"

namespace kelmor {
namespace {

TEST(SystemClipboard, TextReachesTheBufferAndAnythingElseIsRefused) {
  TestApplication();
  testing::ScriptedDialogs dialogs;
  GridClipboard buffer;
  buffer.BufferAddLine("kept");

  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(ClipboardText(), std::nullopt);
  EXPECT_FALSE(ClipboardToBuffer(nullptr, buffer));
  // A refusal is announced by one note, and the line buffered earlier survives it.
  EXPECT_EQ(dialogs.Notes, std::vector<std::string>{"Kelmor|Unknown format in clipboard"});
  EXPECT_EQ(buffer.BufferLine(0), "kept");
  StringGrid grid(2, 2);
  EXPECT_EQ(PasteClipboardToGrid(0, 0, grid), -1);

  // The clipboard takes ownership of the mime data, so the test must not delete it.
  auto* image_only = new QMimeData;
  image_only->setImageData(QImage(2, 2, QImage::Format_RGB32));
  QGuiApplication::clipboard()->setMimeData(image_only);
  EXPECT_FALSE(ClipboardToBuffer(nullptr, buffer));

  // CRLF ends the first line and "x" has no line end, yet both count: two lines.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("T [°C]\t25\r\nx"));
  EXPECT_TRUE(ClipboardToBuffer(nullptr, buffer));
  EXPECT_EQ(buffer.BufferLineCount(), 2);
  EXPECT_EQ(buffer.BufferLine(0), "T [°C]\t25");
  buffer.BufferClear();
  buffer.BufferAddLine("a\tb");
  BufferToClipboard(buffer);
  EXPECT_EQ(ClipboardText(), "a\tb\r\n");
}

}  // namespace
}  // namespace kelmor
