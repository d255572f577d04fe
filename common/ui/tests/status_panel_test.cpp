#include "common/ui/status_panel.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QTest>
#include <QWidget>

#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

// Two panels side by side in a bar too short for both texts: a structured text keeps its
// width, a free text gives way and shows its beginning with an ellipsis.
TEST(StatusPanel, StructuredTextWidensFreeTextElides) {
  TestApplication();
  QWidget bar;
  auto* layout = new QHBoxLayout(&bar);
  auto* address = new StatusPanel(StatusPanel::Overflow::Widen);
  auto* comment = new StatusPanel(StatusPanel::Overflow::Elide);
  layout->addWidget(address);
  layout->addWidget(comment, 1);
  SetPanelWidth(address, 20);
  SetPanelWidth(comment, 20);
  address->setText(QStringLiteral("[12;3]:in  1.2345678E-016"));
  comment->setText(QStringLiteral("A comment far longer than the room the status bar has left"));
  const int address_text = address->fontMetrics().horizontalAdvance(address->text());
  bar.resize(address_text + 60, 30);
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));

  EXPECT_GE(address->width(), address_text);
  EXPECT_LT(comment->width(), comment->fontMetrics().horizontalAdvance(comment->text()));
  EXPECT_TRUE(comment->ShownText().endsWith(QChar(0x2026))) << comment->ShownText().toStdString();
  EXPECT_TRUE(comment->text().startsWith(comment->ShownText().chopped(1)));

  // With room enough the whole text shows, and an empty panel keeps the width it was given.
  bar.resize(2000, 30);
  QCoreApplication::processEvents();
  EXPECT_EQ(comment->ShownText(), comment->text());
  address->clear();
  EXPECT_EQ(address->sizeHint().width(), 20);
}

// A text that leaves the panel's size hints as they were only draws the panel: the bar
// gets no request for a new layout, which would lay out and draw it and the windows
// around it whole. A text that needs more room widens the panel as setText does. (A
// free-text panel: its least size does not follow its text, so that short texts leave
// its hints alike in any font.)
TEST(StatusPanel, ANewTextLaysOutTheBarOnlyWhenItNeedsAnotherSize) {
  TestApplication();
  QWidget bar;
  auto* layout = new QHBoxLayout(&bar);
  auto* panel = new StatusPanel(StatusPanel::Overflow::Elide);
  layout->addWidget(panel);
  layout->addStretch(1);
  SetPanelWidth(panel, 200);  // more than a few letters take in any font
  SetPanelText(panel, QStringLiteral("short"));
  bar.resize(2000, 30);
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  struct LayoutRequests : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::LayoutRequest) ++count;
      return false;
    }
  } requests;
  QCoreApplication::processEvents();  // the layout of the first show done
  bar.installEventFilter(&requests);

  SetPanelText(panel, QStringLiteral("other, longer"));
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->text(), "other, longer");
  EXPECT_EQ(requests.count, 0);
  EXPECT_EQ(panel->width(), 200);

  const QString wide(40, QChar('W'));
  SetPanelText(panel, wide);
  QCoreApplication::processEvents();
  EXPECT_EQ(requests.count, 1);
  EXPECT_EQ(panel->ShownText(), wide);
}

}  // namespace
}  // namespace kelmor
