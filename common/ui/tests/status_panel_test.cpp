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

}  // namespace
}  // namespace kelmor
