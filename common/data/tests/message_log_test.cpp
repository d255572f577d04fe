/*
 * Checks the message list: which messages get in, where they are placed, how repeats are counted
 * and when the callbacks run. A message has a level, a number and a text; level and number form
 * its ID, with "E:" for levels up to 2 and "I:" for 4 and 6. AddMessage obeys the filter and the
 * time order, whereas AddInfo passes the filter and appends at the end. Most expectations compare
 * IDs in list order, so they test content and position together.
 */
#include "common/data/message_log.h"

#include <gtest/gtest.h>

namespace kelmor {
namespace {

// The IDs from the top row down.
std::vector<std::string> Ids(const MessageLog& log) {
  std::vector<std::string> ids;
  for (const auto& e : log.Entries()) ids.push_back(e.Id);
  return ids;
}

// Level and number are equal in the loop, so the ID tells which level got through: at filter 0
// just level 0. The info of level 6 is listed all the same.
TEST(MessageLog, FilterLimitsAddMessageButNotAddInfo) {
  MessageLog log;
  log.Filter = 0;
  for (int level : {0, 1, 2, 4, 6, 8}) log.AddMessage(level, level, "m");
  log.AddInfo(6, 99, "progress");
  EXPECT_EQ(Ids(log), (std::vector<std::string>{"E:0", "I:99"}));
  log.Filter = 2;  // level 1 lists like an error from the "Critical" filter on
  log.AddMessage(1, 1, "m");
  log.AddMessage(8, 8, "never");
  log.Filter = 6;
  log.AddMessage(8, 8, "never");
  EXPECT_EQ(Ids(log), (std::vector<std::string>{"E:1", "E:0", "I:99"}));
}

// The list grows as 1; 2, 1; 2, 1, 3; and 4, 2, 1, 3, so a new message goes above the older ones
// while the info stays last.
TEST(MessageLog, NewestOnTopUnlessTimeUpwardsWhileInfoGoesToTheEnd) {
  MessageLog log;
  log.AddMessage(4, 1, "a");
  log.AddMessage(4, 2, "b");
  log.AddInfo(4, 3, "c");
  log.AddMessage(2, 4, "d");
  EXPECT_EQ(Ids(log), (std::vector<std::string>{"E:4", "I:2", "I:1", "I:3"}));
  // From here on AddMessage appends too.
  log.TimeUpwards = true;
  log.AddMessage(4, 5, "e");
  EXPECT_EQ(log.Entries().back().Id, "I:5");
}

// Level 4 is where the two calls differ: AddMessage stays quiet, AddInfo raises the window.
TEST(MessageLog, ErrorsAndWarningsRaiseTheWindow) {
  MessageLog log;
  int raised = 0;
  log.OnRaise = [&] { ++raised; };
  log.AddMessage(4, 1, "info");
  log.AddMessage(6, 1, "detail");
  EXPECT_EQ(raised, 0);
  log.AddMessage(2, 1, "warning");
  log.AddMessage(0, 1, "error");
  EXPECT_EQ(raised, 2);
  log.AddInfo(4, 1, "note");  // AddInfo raises below level 6
  log.AddInfo(6, 1, "detail");
  EXPECT_EQ(raised, 3);
}

// A read mark turns image 0 into 1, 2 into 3 and 4 into 5, while 6 stays. Time upwards makes the
// row index follow the order of adding.
TEST(MessageLog, ReadMarksOnlyForLevelsZeroTwoAndFour) {
  MessageLog log;
  log.TimeUpwards = true;
  log.Filter = 6;
  for (int level : {0, 2, 4, 6}) log.AddMessage(level, level, "m");
  log.MarkRead(0);
  log.MarkRead(0);  // already read: stays
  log.MarkRead(3);  // detail has no read form
  EXPECT_EQ(log.Entries()[0].ImageIndex, 1);
  EXPECT_EQ(log.Entries()[3].ImageIndex, 6);
  log.MarkAllRead();
  std::vector<int> images;
  for (const auto& e : log.Entries()) images.push_back(e.ImageIndex);
  EXPECT_EQ(images, (std::vector<int>{1, 3, 5, 6}));
}

// A message counts as listed when both ID and text match. The first call is dropped by the default
// filter and leaves no trace, so the same text at level 4 is still added.
TEST(MessageLog, AddMessageOnceSkipsListedMessagesAndFilteredLevels) {
  MessageLog log;
  log.AddMessageOnce(6, 636, "C (s): 298 < T[K] < 3000");
  EXPECT_TRUE(log.Entries().empty());
  log.AddMessageOnce(4, 636, "C (s): 298 < T[K] < 3000");
  log.AddMessageOnce(4, 636, "C (s): 298 < T[K] < 3000");
  log.AddMessageOnce(4, 664, "C (s): 298 < T[K] < 3000");
  log.AddMessageOnce(2, 636, "C (s): 298 < T[K] < 3000");  // "E:636" is another ID
  EXPECT_EQ(log.Entries().size(), 3u);
}

// A message repeated per table row or chart column is one row with its count, whatever
// came in between; another number or another text is another row.
TEST(MessageLog, RepeatsOfOneMessageAreCountedOnItsRow) {
  for (const bool upwards : {false, true}) {
    SCOPED_TRACE(upwards ? "time upwards" : "newest on top");
    MessageLog log;
    log.TimeUpwards = upwards;
    int changes = 0;
    log.OnChanged = [&] { ++changes; };
    const char* text = "H2O (l): does not converge, ideal values used";
    for (int column = 0; column < 300; ++column) {
      log.AddMessage(mlError, 527, text);
      // Separates the repeats, so that comparing with the newest row alone would not be enough to
      // find them.
      if (column == 10) log.AddMessage(mlInformation, 1, "between");
    }
    log.AddMessage(mlError, 528, text);
    log.AddMessage(mlError, 527, "another text");
    ASSERT_EQ(log.Entries().size(), 4u);
    // The row stays where it was first listed: at the top with time upwards, otherwise below the
    // three rows added later.
    const MessageEntry& repeated = upwards ? log.Entries()[0] : log.Entries()[3];
    EXPECT_EQ(repeated.Id, "E:527");
    EXPECT_EQ(repeated.Event, text);
    EXPECT_EQ(repeated.Count, 300);
    EXPECT_EQ(repeated.ShownEvent(), std::string(text) + "  (300 times)");
    for (const MessageEntry& e : log.Entries()) {
      if (&e != &repeated) {
        EXPECT_EQ(e.ShownEvent(), e.Event);
      }
    }
    // 300 repeats and three other messages: a repeat that only raises a count is reported as a
    // change too.
    EXPECT_EQ(changes, 303);
    log.Clear();
    log.AddMessage(mlError, 527, text);
    EXPECT_EQ(log.Entries()[0].Count, 1);
  }
}

// A long run lists a new text per step and repeats one: the newest stays on top, the
// repeat counts on the row where it was first listed, progress goes to the end, and
// repeats are still found after the list was sorted.
TEST(MessageLog, ALongRunKeepsItsOrderAndCountsItsRepeats) {
  MessageLog log;
  log.Filter = mlDetail;
  const int steps = 20000;
  for (int k = 0; k < steps; ++k) {
    log.AddMessage(mlDetail, 1513, "step " + std::to_string(k));
    log.AddMessage(mlDetail, 1593, "done");
    if (k % 5000 == 0) log.AddInfo(mlDetail, 7, "progress " + std::to_string(k));
  }
  const auto& e = log.Entries();
  // One row per step, one for "done" and four for the progress at steps 0, 5000, 10000 and 15000.
  ASSERT_EQ(e.size(), static_cast<size_t>(steps + 1 + 4));
  for (int k = steps - 1, i = 0; k >= 1; --k, ++i) ASSERT_EQ(e[i].Event, "step " + std::to_string(k));
  // "done" was first listed right after step 0, so it lies just above that row and below the later
  // steps.
  EXPECT_EQ(e[steps - 1].Event, "done");
  EXPECT_EQ(e[steps - 1].Count, steps);
  EXPECT_EQ(e[steps].Event, "step 0");
  for (int p = 0; p < 4; ++p)
    EXPECT_EQ(e[steps + 1 + p].Event, "progress " + std::to_string(p * 5000));

  // Sorting moves the rows, so a row position remembered from before would now count the repeat on
  // a wrong row.
  log.SortByColumn(MessageLog::IdColumn);
  log.AddMessage(mlDetail, 1593, "done");
  log.AddMessage(mlDetail, 1513, "step 7");
  EXPECT_EQ(log.Entries().size(), static_cast<size_t>(steps + 1 + 4));
  for (const MessageEntry& entry : log.Entries()) {
    if (entry.Event == "done") {
      EXPECT_EQ(entry.Count, steps + 1);
    }
    if (entry.Event == "step 7") {
      EXPECT_EQ(entry.Count, 2);
    }
  }
  log.Clear();
  log.AddMessage(mlDetail, 1593, "done");
  EXPECT_EQ(log.Entries().front().Count, 1);
}

// A comparison by character code would put "Gamma" first, as capitals come before small letters.
TEST(MessageLog, SortsCaseInsensitivelyAndCopiesIdAndEvent) {
  MessageLog log;
  log.TimeUpwards = true;
  log.AddMessage(4, 3, "beta");
  log.AddMessage(4, 1, "Gamma");
  log.AddMessage(4, 2, "alpha");
  log.SortByColumn(MessageLog::EventColumn);
  EXPECT_EQ(Ids(log), (std::vector<std::string>{"I:2", "I:3", "I:1"}));
  EXPECT_EQ(log.CopyText(0), "I:2\talpha");
  // A row that does not exist copies as empty text.
  EXPECT_EQ(log.CopyText(7), "");
  // Clear must also drop the selection, which would otherwise point at a row that is gone.
  log.SelectedItem = 1;
  log.Clear();
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(log.SelectedItem, -1);
}

}  // namespace
}  // namespace kelmor
