// The text rules of the options window, without the window: how each edit's text
// becomes an option, and which texts stay as typed when the options change elsewhere.
#include "equilibrium/kernel_window/eql_option_edits.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace kelmor {
namespace {

TEST(EqlOptionEdits, RealTexts) {
  struct Row {
    const char* text;
    bool valid;
    double value;
  };
  for (const Row& row : std::initializer_list<Row>{{"0,01", true, 0.01},
                                                   {" 0.5 ", true, 0.5},
                                                   {"1.", true, 1},
                                                   {"5,", true, 5},
                                                   {".5", true, 0.5},
                                                   {"1e-6", true, 1e-6},
                                                   {"1 000", false, 0},
                                                   {"0,5,1", false, 0},
                                                   {"abc", false, 0},
                                                   {"", false, 0}}) {
    double x = -1;
    EXPECT_EQ(ReadOptionReal(row.text, x), row.valid) << row.text;
    EXPECT_DOUBLE_EQ(x, row.value) << row.text;
  }
  EXPECT_EQ(OptionRealText(0.6), "0.6");
  EXPECT_EQ(OptionRealText(0.715), "0.715");
  EXPECT_EQ(OptionRealText(1e-23L), "1E-23");
}

TEST(EqlOptionEdits, TextsBecomeOptions) {
  TEqlOptions options;
  TEqlOptionEdits edits(options);
  EXPECT_EQ(edits.IterLimit(), "98000");
  EXPECT_EQ(edits.Precision(), "0.01");
  EXPECT_EQ(edits.ApprFactor(), "0.98");
  EXPECT_EQ(edits.ZeroLimit(), "1e-23");

  for (auto [text, precision] : std::initializer_list<std::pair<const char*, double>>{
           {"0,01", 0.01}, {"1e-6", 1e-6}, {"1.", 0.01}, {"1 000", 0.01}, {"0", 0.01},
           {"-0.1", 0.01}, {"2", 0.01}}) {
    edits.PrecisionChanged(text);
    EXPECT_DOUBLE_EQ(options.Precision, precision) << text;
    EXPECT_EQ(edits.Precision(), text);
  }

  struct LimitRow {
    const char* text;
    int limit;
    double factor;
  };
  for (const LimitRow& row : std::initializer_list<LimitRow>{{"20000", 20000, 0.6},
                                                             {"abc", 98000, 0.715},
                                                             {"1.5", 98000, 0.715},
                                                             {" 5 ", 5, 0.500025},
                                                             {"0", 0, 0.5}}) {
    edits.IterLimitChanged(row.text);
    EXPECT_EQ(options.IterLimit, row.limit) << row.text;
    EXPECT_DOUBLE_EQ(*options.ApprFactor, row.factor) << row.text;
    EXPECT_EQ(edits.IterLimit(), row.text);
  }

  edits.AutoApprFactorClicked(false);
  edits.ApprFactorChanged("0,9");
  EXPECT_DOUBLE_EQ(*options.ApprFactor, 0.9);
  edits.ApprFactorChanged("x");
  EXPECT_FALSE(options.ApprFactor);

  // While typed the ignore limit is read clipped; leaving the edit resets a text out of
  // range.
  struct ZeroRow {
    const char* text;
    double typed;
    const char* left;
    double kept;
  };
  for (const ZeroRow& row : std::initializer_list<ZeroRow>{{"1e-10", 1e-10, "1e-10", 1e-10},
                                                           {"5", 1, "1e-23", 1e-23},
                                                           {"-1", 1e-23, "1e-23", 1e-23},
                                                           {"abc", 1e-23, "1e-23", 1e-23},
                                                           {"0", 0, "0", 0}}) {
    edits.ZeroLimitChanged(row.text);
    EXPECT_DOUBLE_EQ(options.ZeroLimit, row.typed) << row.text;
    edits.ZeroLimitLeft();
    EXPECT_EQ(edits.ZeroLimit(), row.left) << row.text;
    EXPECT_DOUBLE_EQ(options.ZeroLimit, row.kept) << row.text;
  }
}

TEST(EqlOptionEdits, TextsThatMeanTheirValueStayAsTyped) {
  TEqlOptions options;
  TEqlOptionEdits edits(options);
  edits.PrecisionChanged("0,001");
  edits.IterLimitChanged("abc");
  edits.Refresh();
  EXPECT_EQ(edits.Precision(), "0,001");
  EXPECT_EQ(edits.IterLimit(), "abc");
  EXPECT_EQ(edits.ApprFactor(), "0.715");

  // Changed elsewhere: a calculation switching off "Fast Iteration", a workbook.
  options.Precision = 1e-6;
  options.IterLimit = 5000;
  options.FollowIterLimit();
  edits.Refresh();
  EXPECT_EQ(edits.Precision(), "1E-6");
  EXPECT_EQ(edits.IterLimit(), "5000");
  EXPECT_EQ(edits.ApprFactor(), "0.525");

  // A calculation whose fast rule failed unchecks "Fast Iteration": the factor follows the
  // limit text as the check box's own rule reads it (43000 for a text that is no integer).
  edits.IterLimitChanged("abc");
  edits.FastIterationClicked(true);
  EXPECT_EQ(edits.ApprFactor(), "0.5");
  options.FastIteration = false;
  options.FollowIterLimit();
  edits.Refresh();
  EXPECT_EQ(edits.ApprFactor(), "0.715");
  EXPECT_DOUBLE_EQ(*options.ApprFactor, 0.715);
}

}  // namespace
}  // namespace kelmor
