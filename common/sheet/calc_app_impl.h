// The state of a CalcApp and the way every call into the office is made: bounded, with one
// message when the office does not answer, and connected again on the next call once it
// answers (only the spreadsheet layer's own sources include this).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>

#include "common/sheet/calc_app.h"
#include "common/sheet/call_watch.h"
#include "common/sheet/office_call.h"
#include "common/sheet/office_link.h"
#include "common/sheet/office_lock.h"
#include "common/sheet/office_process.h"

namespace kelmor {

struct BookEntry {
  BookId id = 0;
  Reference<css::frame::XModel> model;
  std::string url;  // its file when it has one: found again by it on a new link
  Reference<css::container::XIndexAccess> sheets;
  // The sheets by position and their count, asked once: each costs a round trip. Forgotten
  // when sheets are added or deleted here, and whenever the workbooks are listed again
  // (a user may have changed them meanwhile).
  std::vector<Reference<css::sheet::XSpreadsheet>> sheet_list;
  int sheet_count = -1;
  // Per sheet position: its name, and a cursor that finds the end of the used area (one
  // per sheet rather than a new one, and its interfaces asked for, on every look).
  struct SheetExtras {
    std::string name;
    Reference<css::sheet::XUsedAreaCursor> used;
    Reference<css::sheet::XCellRangeAddressable> address;
    std::optional<CellPosition> last_used;  // until a write into the workbook
  };
  std::vector<SheetExtras> extras;
  SheetExtras& Extras(int sheet) {
    const size_t k = static_cast<size_t>(sheet - 1);
    if (k >= extras.size()) extras.resize(k + 1);
    return extras[k];
  }
  void ForgetUsedAreas() {
    for (SheetExtras& e : extras) e.last_used.reset();
  }
  void ForgetSheets() {
    sheet_list.clear();
    sheet_count = -1;
    extras.clear();
  }
};

// How long a call may take: files are opened and saved within the longer bound.
enum class CallKind { Quick, File };

struct CalcApp::Impl {
  explicit Impl(const CalcOptions& options) : options(options) {}

  const CalcOptions& options;
  CallWatch watch;
  std::shared_ptr<OfficeLink> link;  // empty while not connected
  std::vector<BookEntry> books;
  BookId next_id = 1;
  OfficeProcess process;
  bool connected = false;
  bool started_here = false;
  bool headless = false;
  bool visible = true;               // workbooks open visible
  bool holds_only_our_work = false;  // started headless or on a private profile
  bool suite_headless = false;       // found running, started headless by the suite
  // The link went away (the office stopped answering, or ended): the next call connects
  // again, but not before RetryAfter, so that one command waits on a silent office once.
  bool lost = false;
  std::chrono::steady_clock::time_point retry_after;

  std::chrono::milliseconds Bound(CallKind kind) const;
  Reference<css::frame::XDesktop2> Desktop() const { return link->Desktop; }
  Reference<css::uno::XComponentContext> Remote() const { return link->Context; }

  // One attempt to connect on a link of the program or a new one; Group > 0: the office we
  // launched, ended when the handshake outlives Bound.
  LinkAnswer Resolve(std::chrono::milliseconds bound, pid_t group, std::string& error);
  // Drops what is held of the office; Lost: to be reached again by the next call.
  void Disconnect(bool lost_link);
  // Every CalcApp of the program on this link drops it; Lost as Disconnect.
  void DisconnectEvery(bool lost_link);
  pid_t OwnGroup() const;
  std::function<void()> EndHungCall() const;
  std::string NoAnswer(const std::string& what, std::chrono::milliseconds bound, bool ended) const;
  bool FoundHeadless(std::string& error);
  // On a lost link: connect again and find the workbooks by their files, or throw.
  void Reach(const std::string& what);
  // The failure of the call in flight as SheetError.
  [[noreturn]] void Fail(const std::string& what, std::chrono::milliseconds bound);

  // Runs F bounded, turning every failure of the office into SheetError.
  template <typename F>
  auto Guarded(const std::string& what, F&& f, CallKind kind = CallKind::Quick) -> decltype(f()) {
    Reach(what);
    const std::chrono::milliseconds bound = Bound(kind);
    CallWatch::Scope bounded(watch, bound, EndHungCall());
    try {
      if constexpr (std::is_void_v<decltype(f())>) {
        RunOfficeCall(what, bound, f);
      } else {
        std::optional<decltype(f())> result;
        RunOfficeCall(what, bound, [&] { result.emplace(f()); });
        return std::move(*result);
      }
    } catch (const SheetError&) {
      Fail(what, bound);
    } catch (const css::uno::Exception&) {
      Fail(what, bound);
    }
  }

  // ---- workbooks ----
  BookEntry& Entry(BookId id);
  // The entry of a workbook held on a live link, for answers kept from an earlier call;
  // nullptr otherwise.
  const BookEntry* Held(BookId id) const;
  BookId IdOf(const Reference<css::frame::XModel>& model);
  WorkbookInfo Info(BookId id, const Reference<css::frame::XModel>& model);
  // The workbooks held, found again on a new link by their files; the others are closed.
  void Rebind();
  // A lock beside File that keeps the office from opening it: one of this user that nothing
  // holds is removed, any other refused.
  void Unlock(const std::string& file, const OfficeLock& lock);
  // The frames of the documents, in the order they were opened: F(frame, model).
  void ForEachDocumentFrame(const std::function<void(const Reference<css::frame::XFrame>&,
                                                     const Reference<css::frame::XModel>&)>& f);
  // Those of the spreadsheet documents.
  void ForEachSpreadsheetFrame(const std::function<void(const Reference<css::frame::XFrame>&,
                                                        const Reference<css::frame::XModel>&)>& f);
  bool HoldsUnsavedDocument();
  void ToFront(const Reference<css::frame::XModel>& model);
  css::uno::Sequence<css::beans::PropertyValue> LoadProperties() const;
  Reference<css::container::XIndexAccess> Sheets(BookId book);
  int SheetCount(BookId book);
  Reference<css::sheet::XSpreadsheet> Sheet(BookId book, int sheet);
  Reference<css::table::XCellRange> Block(BookId book, int sheet, int first_row, int first_col,
                                          int rows, int cols);
  Reference<css::table::XCell> Cell(BookId book, int sheet, int row, int col);
  OUString CalcFormula(std::string_view input);
  std::string BookUrl(std::string_view folder, std::string_view book);
};

}  // namespace kelmor
