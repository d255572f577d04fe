#include "common/ui/grid_columns.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QTest>
#include <QStyle>
#include <cmath>
#include <string>

#include "common/data/string_grid.h"
#include "common/data/text_tools.h"
#include "common/ui/grid_view.h"
#include "common/ui/number_cell_delegate.h"
#include "common/ui/string_grid_model.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/testing/text_fit.h"

namespace kelmor {
namespace {

using testing::CutCells;
using testing::Describe;

// A large grid whose widest cell of a column is neither its longest text nor near the
// top: one odd cell among many fillers.
struct ColumnCase {
  const char* filler;
  const char* odd;
  int preset_width;  // [px], 0: the grid's default
};

const ColumnCase kColumns[] = {
    {"iiiiiiiiiiii", "WWWWWWW", 0},              // fewer characters, wider ones
    {"WWWWWWW", "iiiiiiiiiiiiiiiiiiiiiiii", 0},  // more characters, narrower ones
    {"0.25", "-0.05096403069", 0},
    {"8.1745215E-16", "1.0E+300", 0},
    {"abc", "\xC3\x84rzte \xC2\xB5\xC2\xB2\xC2\xB3 \xE2\x80\x94 \xE2\x84\x96", 0},  // beyond ASCII
    {"1", "2", 200},  // already wider than its texts
    {"", "", 0},
};
constexpr int kRows = 3000;
constexpr int kOddRow = 1789;

TEST(WidenColumnsToContents, EveryCellShowsWholeAndNoColumnNarrows) {
  TestApplication();
  const int cols = static_cast<int>(std::size(kColumns));
  StringGrid grid(cols, kRows);
  for (int c = 0; c < cols; ++c) {
    const ColumnCase& column = kColumns[c];
    for (int r = 0; r < kRows; ++r) grid.SetCell(c, r, r == kOddRow ? column.odd : column.filler);
    if (column.preset_width > 0) grid.SetColWidth(c, column.preset_width);
  }
  GridView view(grid);
  view.ApplyLayout();
  const int default_width = grid.DefaultColWidth;

  WidenColumnsToContents(view, 0, cols - 1);

  const auto cuts = CutCells(&view, 0, cols - 1, 0);
  EXPECT_TRUE(cuts.empty()) << "cells cut:\n" << Describe(cuts);
  EXPECT_EQ(grid.ColWidth(cols - 2), 200);
  EXPECT_EQ(grid.ColWidth(cols - 1), default_width);
}

// A document opened into a grid of default widths, then calculated: the numbers arrive
// cell by cell, as the programs write them. Once the events are processed every number
// shows whole, as does every caption and every name; a number never narrows a column.
TEST(GridView, NumberColumnsFollowTheirNumbersAfterEveryChange) {
  TestApplication();
  StringGrid grid(4, 2);
  GridView view(grid);
  view.resize(400, 300);
  view.show();
  const int name_width = grid.ColWidth(0);
  grid.SetColWidth(3, 300);

  grid.SetSize(4, 40);  // the open
  grid.SetCell(1, 0, "Dependence [dlogx]");
  grid.SetCell(2, 0, "Allocation [mol/kg]");
  for (int r = 1; r < 40; ++r) {
    grid.SetCell(0, r, "Methane, the long name of the substance");
    grid.SetCell(1, r, "1");
    grid.SetCell(2, r, r == 17 ? "3.2372197E-16" : "0.25");
  }
  QCoreApplication::processEvents();
  auto cuts = CutCells(&view, 1);
  EXPECT_TRUE(cuts.empty()) << "after the open:\n" << Describe(cuts);

  for (int r = 1; r < 40; ++r) grid.SetCell(1, r, "-8.2317548E-106");  // the calculation
  QCoreApplication::processEvents();
  cuts = CutCells(&view, 1);
  EXPECT_TRUE(cuts.empty()) << "after the calculation:\n" << Describe(cuts);
  // The captions of the fixed row show whole too.
  for (int c = 1; c <= 2; ++c)
    EXPECT_GE(grid.ColWidth(c), ColumnWidthFor(view, view.GridModel()->index(0, c)))
        << grid.Cell(c, 0);

  EXPECT_GE(grid.ColWidth(0), ColumnWidthFor(view, view.GridModel()->index(1, 0)));
  EXPECT_GT(grid.ColWidth(0), name_width);
  EXPECT_EQ(grid.ColWidth(3), 300);

  // The widths a document or the settings saved, narrower than caption and numbers, are
  // restored after the open with no cell changing.
  for (int c = 1; c <= 2; ++c) grid.SetColWidth(c, 20);
  view.ApplyLayout();
  QCoreApplication::processEvents();
  cuts = CutCells(&view, 1, 2, 0);
  EXPECT_TRUE(cuts.empty()) << "after restoring narrow widths:\n" << Describe(cuts);

  // A fixed column holds the captions of its rows: they show whole too.
  grid.SetColWidth(0, 20);
  GridOptions options = view.Options();
  options.FixedCols = 1;
  view.SetOptions(options);
  QCoreApplication::processEvents();
  EXPECT_GE(grid.ColWidth(0), ColumnWidthFor(view, view.GridModel()->index(5, 0)));
}

// A number in a column narrower than itself (the user dragged its border) is written
// with fewer digits, its exponent kept, and fits; a text that is no number is left to
// the view (elided), as is a number that fits.
TEST(NumberCellDelegate, WritesANumberShorterInsteadOfCuttingIt) {
  TestApplication();
  struct Case {
    const char* text;
    const char* fitting;  // the text the column is made wide for
  };
  const Case cases[] = {
      {"3.2372197E-16", "3.24E-16"},  {"-8.2317548E-106", "-8.2E-106"},
      {"-0.05096403069", "-0.0510"},  {"123456789.5", "1.23E8"},
      {"2.788E-23", "2.788E-23"},  // fits as it is
      {"Methane", "Met"},          // no number
  };
  struct Shown : NumberCellDelegate {
    using NumberCellDelegate::NumberCellDelegate;
    QString Text(QStyleOptionViewItem option, const QModelIndex& index) const {
      initStyleOption(&option, index);
      return option.text;
    }
  };
  StringGrid grid(1, static_cast<int>(std::size(cases)));
  GridView view(grid);
  Shown delegate;
  const QFontMetricsF metrics(view.font());
  const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
  for (int r = 0; r < static_cast<int>(std::size(cases)); ++r) {
    const Case& c = cases[r];
    SCOPED_TRACE(c.text);
    grid.SetCell(0, r, c.text);
    const QModelIndex index = view.GridModel()->index(r, 0);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    option.font = view.font();
    const int room = static_cast<int>(std::ceil(metrics.horizontalAdvance(c.fitting)));
    option.rect = QRect(0, 0, room + 2 * margin, 20);
    const QString shown = delegate.Text(option, index);

    double original = 0, value = 0;
    if (!TryParseDecimal(c.text, original)) {
      EXPECT_EQ(shown.toStdString(), c.text);
      continue;
    }
    EXPECT_LE(metrics.horizontalAdvance(shown), room) << shown.toStdString();
    ASSERT_TRUE(TryParseDecimal(shown.toStdString(), value)) << shown.toStdString();
    EXPECT_NEAR(value, original, std::abs(original) * 0.01) << shown.toStdString();
    const std::string exponent = std::string(c.text).substr(std::string(c.text).find('E') + 1);
    if (std::string(c.text).find('E') != std::string::npos) {
      EXPECT_NE(shown.toStdString().find("E" + exponent), std::string::npos) << shown.toStdString();
    }
  }
}

// The grid draws its cells as the style draws a view item, pixel for pixel, whatever the
// cell: numbers that fit or are shortened, texts that are cut, empty cells, texts with
// spaces around them or beyond ASCII, a break in a text, a selected and a current cell,
// in an enabled and a disabled grid.
TEST(NumberCellDelegate, DrawsEveryCellAsTheStyleDoes) {
  TestApplication();
  struct StylePainted : NumberCellDelegate {
    using NumberCellDelegate::NumberCellDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
      QStyledItemDelegate::paint(painter, option, index);
    }
  };
  const char* texts[] = {"3.2372197E-16", "-0.05096403069", "2.788E-23", "Methane",
                         "A comment longer than its column", "", " 12 ",
                         "\xC3\x84rzte \xC2\xB5\xC2\xB2", "two\nlines", "1"};
  constexpr int kCols = 4;
  StringGrid grid(kCols, 1 + static_cast<int>(std::size(texts)));
  for (int c = 0; c < kCols; ++c) grid.SetCell(c, 0, "Head " + std::to_string(c));
  for (int r = 1; r < grid.RowCount(); ++r)
    for (int c = 0; c < kCols; ++c)
      grid.SetCell(c, r, texts[static_cast<size_t>((r + c) % std::size(texts))]);
  GridView view(grid);
  const int widths[kCols] = {40, 70, 110, 200};
  for (int c = 0; c < kCols; ++c) grid.SetColWidth(c, widths[c]);
  view.ApplyWidths();
  view.resize(460, 300);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.setCurrentIndex(view.GridModel()->index(2, 1));
  view.selectionModel()->select(view.GridModel()->index(3, 2), QItemSelectionModel::Select);
  view.setFocus();
  QCoreApplication::processEvents();

  StylePainted by_style;
  QAbstractItemDelegate* own = view.itemDelegate();
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    view.setEnabled(enabled);
    QCoreApplication::processEvents();
    view.setItemDelegate(own);
    const QImage drawn = view.grab().toImage();
    view.setItemDelegate(&by_style);
    const QImage expected = view.grab().toImage();
    EXPECT_EQ(drawn, expected);
  }
  view.setItemDelegate(own);
}

}  // namespace
}  // namespace kelmor
