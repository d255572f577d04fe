// A fake office, a clean message log, and the messages as "E:406 text" lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/data/message_log.h"
#include "common/sheet/testing/fake_spreadsheet_app.h"

namespace kelmor::testing {

class FakeOfficeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AplMsg().Clear();
    AplMsg().TimeUpwards = true;
    AplMsg().Filter = mlDetail;
  }

  // "E:406 text" per message in the order they came (a repeat beside its first report).
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const MessageEntry& e : AplMsg().Entries())
      out.insert(out.end(), static_cast<size_t>(e.Count), e.Id + " " + e.Event);
    return out;
  }
  static void ClearMessages() { AplMsg().Clear(); }

  // Names of the workbooks written into, in order.
  std::vector<std::string> BooksWritten() const {
    std::vector<std::string> books;
    for (const FakeAccess& a : office->Accesses("SetCell")) books.push_back(a.Book);
    return books;
  }

  std::shared_ptr<FakeOffice> office = std::make_shared<FakeOffice>();
};

}  // namespace kelmor::testing
