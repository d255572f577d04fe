#include "common/data/opened_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "common/data/document_state.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/testing/crlf_text.h"
#include "common/data/testing/temporary_folder.h"
#include "common/data/text_encoding.h"

namespace kelmor {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// A file as another version of the program (or a user) left it: a key the program does
// not know, one it cannot read, a section it does not know and a second [System].
const Strings kFile = {"[Information]", "  Created by Kelmor - Equilibrium", "  Brantel",
                       "  Kelmor Brantel",
                       "[System]",      "  T=25 ;°C",     "  IFa=nan",   "  Newer=on",
                       "[Unknown]",     "  x=1",          "[Gas1]",      "Desc=Air",
                       "Gas\tin",       "N2 (g)\t0.79",   "[System]",    "  T=99 ;K ",
                       "[Memo]",        "#note"};
// What the program made of it: the number it uses instead of "nan", no foreign key.
const Strings kAsRead = {"[Information]", "  Created by Kelmor - Equilibrium", "  Brantel",
                         "  Kelmor Brantel",
                         "[System]",      "  T=25 ;°C",  "  IFa=0.98",
                         "[Gas1]",        "Desc=Air",    "Gas\tin",     "N2 (g)\t0.79",
                         "[Memo]",        "#note"};

class OpenedTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    AplMsg().Clear();
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (const MessageEntry& entry : AplMsg().Entries())
      if (entry.Id == "E:243") texts.push_back(entry.Event);
    return texts;
  }
  TemporaryFolder folder_;
  SettingsFile engine_;
};

TEST_F(OpenedTextTest, ADocumentSavedUnchangedIsTheFileByteForByte) {
  const std::string bytes = EncodeFileText(CrLfText(kFile));
  folder_.Put("doc.eql", bytes);
  OpenedText opened{kFile, kAsRead};
  ASSERT_EQ(SaveDocumentLines(engine_, folder_.File("doc.eql"), kAsRead, &opened), 1);
  EXPECT_EQ(folder_.Get("doc.eql"), bytes);
  EXPECT_EQ(folder_.Get("doc.~eql"), bytes);
}

// The user's changes go in; whatever the user did not touch stays as the file had it,
// each foreign part where it stood, and a section the program no longer writes goes.
TEST_F(OpenedTextTest, ChangesGoInAndEverythingElseStaysWhereItStood) {
  const Strings written = {"[Information]", "  Created by Kelmor - Equilibrium", "  Brantel",
                           "  Kelmor Brantel 2",
                           "[System]",      "  T=30 ;°C",  "  IFa=0.98",
                           "[Gas2]",        "Desc=Fuel",   "Gas\tin",     "CH4 (g)\t1",
                           "[Memo]",        "#note",       "#more"};
  const Strings expected = {"[Information]", "  Created by Kelmor - Equilibrium", "  Brantel",
                            "  Kelmor Brantel 2",
                            "[System]",      "  T=30 ;°C",  "  IFa=nan",   "  Newer=on",
                            "[Gas2]",        "Desc=Fuel",   "Gas\tin",     "CH4 (g)\t1",
                            "[Unknown]",     "  x=1",       "[System]",    "  T=99 ;K ",
                            "[Memo]",        "#note",       "#more"};
  OpenedText opened{kFile, kAsRead};
  EXPECT_EQ(KeepUnchangedText(opened, written), expected);

  // The next save keeps against what this one wrote.
  ASSERT_EQ(SaveDocumentLines(engine_, folder_.File("doc.eql"), written, &opened), 1);
  EXPECT_EQ(opened.File, expected);
  EXPECT_EQ(opened.AsRead, written);
  EXPECT_EQ(KeepUnchangedText(opened, written), expected);
  // Lines before the first header belong to no section and stay first: a section the
  // writer adds must not take them in.
  EXPECT_EQ(KeepUnchangedText({{"loose", "[System]", "  T=1"}, {"[System]", "  T=1"}},
                              {"[Information]", "  new", "[System]", "  T=1"}),
            (Strings{"loose", "[Information]", "  new", "[System]", "  T=1"}));
  // A system without file writes what it has.
  EXPECT_EQ(KeepUnchangedText({}, written), written);
}

// One warning per value the program took as another number, naming file, section, key,
// text and the number used; none for numbers written another way, texts, or keys the
// program sets itself.
TEST_F(OpenedTextTest, EachUnreadableValueIsReportedOnceWithWhatIsUsedInstead) {
  struct Case {
    std::string key, text, used;
    bool reported;
  } cases[] = {
      {"IFa", "nan", "0.98", true},       {"IFa", "1e400", "0.98", true},
      {"IFa", "inf", "0.98", true},       {"IFa", "-0", "0.98", true},
      {"nZero", "1,5", "1E-24", true},    {"Left", "0x10", "0", true},
      {"FluidModel", "nan", "0", true},   {"Count", " 3", "3", false},
      {"IFa", "0.980", "0.98", false},    {"IFa", "9.8E-1", "0.98", false},
      {"Left", "5000", "1180", false},    {"Extrapolation", "0", "1", false},
      {"T", "25 ;C", "25 ;°C", false},    {"ne", "x", "1,6,8.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + "=" + c.text);
    AplMsg().Clear();
    const OpenedText opened{{"[System]", "  " + c.key + "=" + c.text},
                            {"[System]", "  " + c.key + "=" + c.used}};
    ReportUnreadableValues("doc.eql", opened, std::vector<std::string_view>{"Extrapolation"});
    ReportUnreadableValues("doc.eql", opened, std::vector<std::string_view>{"Extrapolation"});
    const Strings expected = {"doc.eql: [System] " + c.key + "=" + c.text +
                              " can not be read; " + c.used + " is used instead."};
    EXPECT_EQ(Warnings(), c.reported ? expected : Strings{});
  }
  AplMsg().Clear();
  ReportUnreadableValues("doc.eql", {kFile, kAsRead});
  EXPECT_EQ(Warnings(),  // the latest on top
            (Strings{"doc.eql: [System] is there twice; the first is read, the second kept as "
                     "it is.",
                     "doc.eql: [System] IFa=nan can not be read; 0.98 is used instead."}));
}

// Two sessions on one document: the second saved it after the first opened it.
TEST_F(OpenedTextTest, ASaveOverAFileChangedSinceItWasOpenedIsDecidedByTheUser) {
  const std::string path = folder_.File("doc.eql");
  folder_.Put("doc.eql", "[System]\r\n  T=1250\r\n");
  DocumentState state;
  state.Opened(path);
  int asked = 0;
  auto answer = [&asked](ChangedFileAnswer given) {
    return std::function<ChangedFileAnswer(const std::string&)>([&asked, given](const std::string&) {
      ++asked;
      return given;
    });
  };
  EXPECT_EQ(CheckFileBeforeSave(state, path, answer(ChangedFileAnswer::Cancel)), SaveDecision::Write);
  EXPECT_EQ(asked, 0) << "nothing changed: no question";

  folder_.Put("doc.eql", "[System]\r\n  T=1300\r\n");  // the other session's save
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
  EXPECT_EQ(CheckFileBeforeSave(state, path, answer(ChangedFileAnswer::Cancel)), SaveDecision::Cancel);
  EXPECT_EQ(CheckFileBeforeSave(state, path, answer(ChangedFileAnswer::SaveElsewhere)),
            SaveDecision::SaveElsewhere);
  EXPECT_EQ(CheckFileBeforeSave(state, path, answer(ChangedFileAnswer::Overwrite)), SaveDecision::Write);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(CheckFileBeforeSave(state, folder_.File("other.eql"), answer(ChangedFileAnswer::Cancel)),
            SaveDecision::Write) << "another file is no such case";

  // Unattended: nobody to ask, so the other session's file stays.
  EXPECT_EQ(CheckFileBeforeSave(state, path, nullptr), SaveDecision::Cancel);
  EXPECT_TRUE(AplMsg().Contains(path + " was changed by another program since it was opened; "
                                       "it is not overwritten."));

  // Deleted meanwhile: saved again, after a note.
  fs::remove(path);
  EXPECT_EQ(CheckFileBeforeSave(state, path, nullptr), SaveDecision::Write);
  EXPECT_TRUE(AplMsg().Contains(path + " was deleted since it was opened; it is saved again."));

  // After the save the file is the document's again.
  folder_.Put("doc.eql", "[System]\r\n  T=1250\r\n");
  state.Saved(path);
  EXPECT_EQ(CheckFileBeforeSave(state, path, nullptr), SaveDecision::Write);
}

}  // namespace
}  // namespace kelmor
