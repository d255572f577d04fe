// The checks every program's start-up test shares.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/element_table.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/testing/scoped_environment.h"
#include "common/data/testing/temporary_folder.h"
#include "common/ui/apl_msg_wnd.h"
#include "common/ui/program_shell.h"

namespace kelmor {

// The program set its title, shows its main window, and its message window is the one
// the message log raises. Programs whose set-up names the message window pass its caption.
inline void ExpectProgramStarted(const QString& title, const QWidget* main_window,
                                 const QString& main_caption, const TAplMsgWnd* message_window,
                                 const QString& message_caption = QStringLiteral("Messages")) {
  EXPECT_EQ(ApplicationTitle(), title);
  ASSERT_NE(main_window, nullptr);
  EXPECT_EQ(main_window->windowTitle(), main_caption);
  EXPECT_TRUE(main_window->isVisible());
  ASSERT_NE(message_window, nullptr);
  EXPECT_EQ(message_window->windowTitle(), message_caption);
  EXPECT_FALSE(message_window->isVisible());
  AplMsg().AddMessage(mlError, 1, "test error");
  EXPECT_TRUE(message_window->isVisible());
}

// A private home folder while a program starts in a test, so that its user settings
// file goes there and never into the developer's own documents.
class IsolatedHome {
 public:
  IsolatedHome() = default;
  IsolatedHome(const IsolatedHome&) = delete;
  IsolatedHome& operator=(const IsolatedHome&) = delete;

  std::string Path() const { return home_.Path().string(); }

 private:
  TemporaryFolder home_;
  ScopedEnvironment environment_{{"HOME", home_.Path().c_str()}, {"XDG_CONFIG_HOME", nullptr}};
};

// The program found Kelmor.sys beside it and its files: the example database (unless
// the program loads it into its own window later), the element table with deuterium,
// and the user settings file in the documents folder of Home; all without an error.
inline void ExpectProgramDataLoaded(const std::string& program_name, const IsolatedHome& home,
                                    bool database_loaded) {
  EXPECT_TRUE(TDynOprt().Started);
  if (database_loaded) {
    EXPECT_GT(Database().DatasetCount(), 500);
  } else {
    EXPECT_EQ(Database().DatasetCount(), 0);
  }
  EXPECT_TRUE(TDynOprt().DatabaseFileName.ends_with("/data/Kelmor.tdb"))
      << TDynOprt().DatabaseFileName;
  EXPECT_TRUE(TDynOprt().ReferenceFileName.ends_with("/data/Kelmor.ref"))
      << TDynOprt().ReferenceFileName;
  EXPECT_EQ(Periodica().ElementIndex("D"), kBuiltInElementCount);
  EXPECT_EQ(AplStgs().ProgramName, program_name);
  EXPECT_EQ(AplStgs().UserFile, home.Path() + "/Documents/.Kelmor/" + program_name + ".usr");
  for (const MessageEntry& entry : AplMsg().Entries())
    EXPECT_FALSE(entry.Id.starts_with("E:")) << entry.Id << " " << entry.Event;
}

}  // namespace kelmor
