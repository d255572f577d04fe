// The checks every program's start-up test shares.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include "common/data/message_log.h"
#include "common/ui/apl_msg_wnd.h"
#include "common/ui/program_shell.h"

namespace kelmor {

// The program set its title, shows its main window, and its message window is the one
// the message log raises.
inline void ExpectProgramStarted(const QString& title, const QWidget* main_window,
                                 const QString& main_caption, const TAplMsgWnd* message_window) {
  EXPECT_EQ(ApplicationTitle(), title);
  ASSERT_NE(main_window, nullptr);
  EXPECT_EQ(main_window->windowTitle(), main_caption);
  EXPECT_TRUE(main_window->isVisible());
  ASSERT_NE(message_window, nullptr);
  EXPECT_EQ(message_window->windowTitle(), "Messages");
  EXPECT_FALSE(message_window->isVisible());
  AplMsg().AddMessage(mlError, 1, "test error");
  EXPECT_TRUE(message_window->isVisible());
}

}  // namespace kelmor
