#include "common/sheet/calc_app.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/connection/XConnection.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCalculatable.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/theMacroExpander.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <osl/file.hxx>
#include <rtl/ustring.hxx>

#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"
#include "common/sheet/calc_formula.h"
#include "common/sheet/call_watch.h"
#include "common/sheet/office_lock.h"
#include "common/sheet/office_process.h"
#include "common/sheet/office_use.h"
#include "common/sheet/spreadsheet_connection.h"
#include "common/sheet/typed_input.h"

namespace kelmor {

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

namespace {

std::string Utf8(const OUString& s) {
  return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}
OUString Ou(std::string_view s) {
  return OUString(s.data(), static_cast<sal_Int32>(s.size()), RTL_TEXTENCODING_UTF8);
}

constexpr const char* kProgramFolder = "/usr/lib/libreoffice/program";
constexpr const char* kStopped = "the start of LibreOffice was given up: the program is asked to stop";

// The local side of the bridge, once per process.
Reference<css::uno::XComponentContext> LocalContext() {
  static Reference<css::uno::XComponentContext> context = [] {
    if (!getenv("URE_BOOTSTRAP")) {
      std::string rc = std::string("vnd.sun.star.pathname:") + kProgramFolder + "/fundamentalrc";
      setenv("URE_BOOTSTRAP", rc.c_str(), 1);
    }
    // A write to a pipe whose office has died must fail, not end the program.
    signal(SIGPIPE, SIG_IGN);
    return cppu::defaultBootstrap_InitialComponentContext();
  }();
  return context;
}

// A build without a window system plug-in can only run headless.
bool GuiInstalled() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(kProgramFolder, ec))
    if (entry.path().filename().string().starts_with("libvclplug_")) return true;
  return false;
}

// Marks an office started without windows, so that a later connection can tell: a
// headless office ends when asked to show a window.
constexpr const char* kHeadlessVariable = "KelmorHeadless";

bool HasDisplay() {
  const char* x = getenv("DISPLAY");
  const char* wayland = getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

std::string SystemPath(const OUString& url) {
  OUString path;
  if (osl::FileBase::getSystemPathFromFileURL(url, path) != osl::FileBase::E_None) return Utf8(url);
  return Utf8(path);
}

OUString FileUrl(const std::string& path) {
  OUString url;
  if (osl::FileBase::getFileURLFromSystemPath(Ou(path), url) != osl::FileBase::E_None)
    throw SheetError(path + ": no valid file name", SheetErrorKind::PathNotFound);
  return url;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) p = path;
  return p.lexically_normal().string();
}

css::beans::PropertyValue Property(const char* name, const css::uno::Any& value) {
  css::beans::PropertyValue p;
  p.Name = OUString::createFromAscii(name);
  p.Value = value;
  return p;
}

std::string FilterForFile(const std::string& path) {
  std::string ext = LowerAscii(std::filesystem::path(path).extension().string());
  if (ext == ".xlsx") return "Calc MS Excel 2007 XML";
  if (ext == ".xls") return "MS Excel 97";
  if (ext == ".ods") return "calc8";
  throw SheetError(path + ": no spreadsheet format for this extension");
}

// Our open links to offices, by connection. Two links to one office share the objects
// they reach (a call may travel over the other link), so a call into an office that stopped
// answering is freed only when every link to it is shut.
class OpenLinks {
 public:
  static void Add(const std::string& connection, const Reference<css::connection::XConnection>& link) {
    std::lock_guard lock(mutex());
    links().emplace_back(connection, link);
  }
  static void Remove(const Reference<css::connection::XConnection>& link) {
    std::lock_guard lock(mutex());
    std::erase_if(links(), [&](const auto& entry) { return entry.second == link; });
  }
  static void CloseAll(const std::string& connection) {
    std::vector<Reference<css::connection::XConnection>> reached;
    {
      std::lock_guard lock(mutex());
      for (const auto& [name, link] : links())
        if (name == connection) reached.push_back(link);
    }
    for (const Reference<css::connection::XConnection>& link : reached) {
      try {
        link->close();
      } catch (const css::uno::Exception&) {
      }
    }
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::pair<std::string, Reference<css::connection::XConnection>>>& links() {
    static std::vector<std::pair<std::string, Reference<css::connection::XConnection>>> list;
    return list;
  }
};

struct BookEntry {
  BookId id = 0;
  Reference<css::frame::XModel> model;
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

}  // namespace

struct CalcApp::Impl {
  explicit Impl(int call_timeout_ms) : call_bound(call_timeout_ms) {}

  std::chrono::milliseconds call_bound;
  CallWatch watch;
  Reference<css::uno::XComponentContext> remote;
  Reference<css::frame::XDesktop2> desktop;
  std::vector<BookEntry> books;
  BookId next_id = 1;
  OfficeProcess process;
  bool connected = false;
  bool started_here = false;
  bool headless = false;
  bool visible = true;  // workbooks open visible

  // Makes every CalcApp of the program on CONNECTION drop what it holds of the office,
  // once the links to it were shut: a new link would otherwise be handed the dead objects.
  static void DisconnectEvery(const std::string& connection);

  // Our end of the link to the office: shutting it frees a call that waits for an answer.
  std::string link_name;
  Reference<css::connection::XConnection> link;

  void Disconnect() {
    books.clear();
    desktop.clear();
    remote.clear();
    if (link.is()) OpenLinks::Remove(link);
    link.clear();
    connected = false;
  }

  // What ends a call that takes too long: every link of ours to the office is shut, which
  // makes the call return with an error, and the office's process group is ended when it
  // holds only our work. An office found running, or visible on the user's own profile,
  // may hold the user's work: it is only left.
  static std::function<void()> EndHungCall(const std::string& connection, pid_t group) {
    return [connection, group] {
      OpenLinks::CloseAll(connection);
      if (group > 0) ::kill(-group, SIGKILL);
    };
  }
  bool holds_only_our_work = false;  // started headless or on a private profile
  pid_t OwnGroup() {
    return started_here && holds_only_our_work && process.Launched() ? process.Pid() : 0;
  }

  std::string NoAnswer(const std::string& what, std::chrono::milliseconds bound,
                       bool ended) const {
    return "LibreOffice did not answer within " + std::to_string(bound.count() / 1000) +
           " s while " + what +
           (ended ? ": it was ended" : ": it is left running and the connection to it dropped");
  }

  // The failure of the call in flight as SheetError; a call that outlived its bound ends
  // the connection (and the office we launched).
  [[noreturn]] void Fail(const std::string& what) {
    if (watch.Expired()) {
      const pid_t own = OwnGroup();
      DisconnectEvery(link_name);
      if (own > 0) process.KillGroup();
      const std::string message = NoAnswer(what, call_bound, own > 0);
      // Callers may only say that a cell could not be read: the reason must not be lost.
      AplMsg().AddMessage(mlError, 374, message);
      throw SheetError(message);
    }
    try {
      throw;
    } catch (const SheetError&) {
      throw;
    } catch (const css::lang::DisposedException&) {
      Disconnect();
      throw SheetError(what + ": the connection to LibreOffice is lost");
    } catch (const css::lang::IndexOutOfBoundsException&) {
      throw SheetError(what + ": no such sheet, row or column");
    } catch (const css::uno::Exception& e) {
      throw SheetError(what + ": " + Utf8(e.Message));
    }
  }

  // Runs F, turning every failure of the office into SheetError.
  template <typename F>
  auto Guarded(const std::string& what, F&& f) -> decltype(f()) {
    if (!connected) throw SheetError(what + ": not connected to LibreOffice");
    CallWatch::Scope bounded(watch, call_bound, EndHungCall(link_name, OwnGroup()));
    try {
      return f();
    } catch (const SheetError&) {
      Fail(what);
    } catch (const css::uno::Exception&) {
      Fail(what);
    }
  }

  enum class Answer { Connected, Nobody, Dropped, Failed };

  // Whether a program of the suite started the office connected to without windows.
  bool MarkedHeadless() {
    try {
      Reference<css::util::XMacroExpander> expander = css::util::theMacroExpander::get(remote);
      return Utf8(expander->expandMacros(Ou(std::string("${") + kHeadlessVariable + "}"))) == "1";
    } catch (const css::uno::Exception&) {
      return false;
    }
  }

  // Whether the office found running has no windows to show (within the call bound; a
  // hang drops the connection), and whether the suite started it so.
  bool FoundHeadless(std::string& error) {
    CallWatch::Scope bounded(watch, call_bound, EndHungCall(link_name, 0));
    suite_headless = MarkedHeadless();
    if (watch.Expired()) {
      error = "LibreOffice on " + link_name + " did not answer within " +
              std::to_string(call_bound.count() / 1000) + " s";
      DisconnectEvery(link_name);
      suite_headless = false;
    }
    return suite_headless || !GuiInstalled();
  }
  bool suite_headless = false;

  // One attempt to connect; when we launched the office (process group Group > 0), it
  // is ended if it does not answer within Bound, otherwise only left.
  Answer Resolve(const std::string& connection, std::chrono::milliseconds bound, pid_t group,
                 std::string& error) {
    try {
      // The connection and bridge are made here rather than by a URL resolver, so that
      // our end stays at hand to be shut when the office stops answering.
      Reference<css::connection::XConnection> opened =
          css::connection::Connector::create(LocalContext())->connect(Ou(connection));
      link_name = connection;
      link = opened;
      OpenLinks::Add(connection, opened);
      CallWatch::Scope bounded(watch, bound, EndHungCall(connection, group));
      try {
        Reference<css::bridge::XBridge> bridge =
            css::bridge::BridgeFactory::create(LocalContext())
                ->createBridge(OUString(), "urp", opened, nullptr);
        Reference<css::uno::XComponentContext> context(
            bridge->getInstance("StarOffice.ComponentContext"), UNO_QUERY_THROW);
        desktop = css::frame::Desktop::create(context);
        remote = context;
        connected = true;
      } catch (const css::uno::Exception&) {
        if (!watch.Expired()) throw;
      }
      if (watch.Expired()) {
        DisconnectEvery(connection);
        error = "LibreOffice on " + connection + " did not answer within " +
                std::to_string(bound.count() / 1000) + " s";
        return Answer::Failed;
      }
      return Answer::Connected;
    } catch (const css::connection::NoConnectException&) {
      error = "LibreOffice does not answer on " + connection;
      return Answer::Nobody;
    } catch (const css::lang::DisposedException& e) {
      // A busy or starting office may drop a new link at once and take the next one.
      Disconnect();
      error = "LibreOffice on " + connection + ": " + Utf8(e.Message);
      return Answer::Dropped;
    } catch (const css::uno::Exception& e) {
      Disconnect();
      error = "LibreOffice on " + connection + ": " + Utf8(e.Message);
    } catch (const cppu::BootstrapException& e) {
      error = "the LibreOffice runtime cannot be loaded: " + Utf8(e.getMessage());
    }
    return Answer::Failed;
  }

  BookEntry& Entry(BookId id) {
    for (BookEntry& b : books)
      if (b.id == id) return b;
    throw SheetError("workbook " + std::to_string(id) + " is not open");
  }

  BookId IdOf(const Reference<css::frame::XModel>& model) {
    for (const BookEntry& b : books)
      if (b.model.get() == model.get()) return b.id;
    for (const BookEntry& b : books)
      if (b.model == model) return b.id;
    BookEntry entry;
    entry.id = next_id++;
    entry.model = model;
    books.push_back(std::move(entry));
    return books.back().id;
  }

  WorkbookInfo Info(BookId id, const Reference<css::frame::XModel>& model) {
    WorkbookInfo info;
    info.Id = id;
    OUString url = model->getURL();
    if (!url.isEmpty()) {
      info.Path = SystemPath(url);
      info.Name = std::filesystem::path(info.Path).filename().string();
    } else {
      Reference<css::frame::XTitle> title(model, UNO_QUERY);
      info.Name = title.is() ? Utf8(title->getTitle()) : "";
    }
    return info;
  }

  // The frames of the documents, in the order they were opened.
  template <typename F>
  void ForEachDocumentFrame(F&& f) {
    Reference<css::frame::XFramesSupplier> supplier(desktop, UNO_QUERY_THROW);
    Reference<css::container::XIndexAccess> frames(supplier->getFrames(), UNO_QUERY_THROW);
    sal_Int32 count = frames->getCount();
    for (sal_Int32 i = 0; i < count; ++i) {
      Reference<css::frame::XFrame> frame(frames->getByIndex(i), UNO_QUERY);
      if (!frame.is()) continue;
      Reference<css::frame::XController> controller = frame->getController();
      if (!controller.is()) continue;
      Reference<css::frame::XModel> model = controller->getModel();
      if (model.is()) f(frame, model);
    }
  }

  // Those of the spreadsheet documents.
  template <typename F>
  void ForEachSpreadsheetFrame(F&& f) {
    ForEachDocumentFrame([&](const Reference<css::frame::XFrame>& frame,
                             const Reference<css::frame::XModel>& model) {
      Reference<css::sheet::XSpreadsheetDocument> document(model, UNO_QUERY);
      if (document.is()) f(frame, model);
    });
  }

  // A document of any kind with changes not saved.
  bool HoldsUnsavedDocument() {
    bool unsaved = false;
    ForEachDocumentFrame([&](const auto&, const Reference<css::frame::XModel>& model) {
      Reference<css::util::XModifiable> modifiable(model, UNO_QUERY);
      if (modifiable.is() && modifiable->isModified()) unsaved = true;
    });
    return unsaved;
  }

  // A workbook shown to the user comes in front of the program that made it.
  void ToFront(const Reference<css::frame::XModel>& model) {
    if (headless || !visible) return;
    Reference<css::frame::XController> controller = model->getCurrentController();
    if (!controller.is() || !controller->getFrame().is()) return;
    Reference<css::awt::XTopWindow> top(controller->getFrame()->getContainerWindow(), UNO_QUERY);
    if (top.is()) top->toFront();
  }

  css::uno::Sequence<css::beans::PropertyValue> LoadProperties() const {
    css::beans::PropertyValue hidden = Property("Hidden", css::uno::Any(headless || !visible));
    return css::uno::Sequence<css::beans::PropertyValue>(&hidden, 1);
  }

  Reference<css::container::XIndexAccess> Sheets(BookId book) {
    BookEntry& e = Entry(book);
    if (!e.sheets.is()) {
      Reference<css::sheet::XSpreadsheetDocument> document(e.model, UNO_QUERY_THROW);
      e.sheets.set(document->getSheets(), UNO_QUERY_THROW);
    }
    return e.sheets;
  }

  int SheetCount(BookId book) {
    BookEntry& e = Entry(book);
    if (e.sheet_count < 0) e.sheet_count = static_cast<int>(Sheets(book)->getCount());
    return e.sheet_count;
  }

  Reference<css::sheet::XSpreadsheet> Sheet(BookId book, int sheet) {
    if (sheet < 1) throw SheetError("workbook has no sheet " + std::to_string(sheet));
    BookEntry& e = Entry(book);
    const size_t k = static_cast<size_t>(sheet - 1);
    if (k >= e.sheet_list.size() || !e.sheet_list[k].is()) {
      Reference<css::sheet::XSpreadsheet> found(Sheets(book)->getByIndex(sheet - 1),
                                                UNO_QUERY_THROW);
      if (k >= e.sheet_list.size()) e.sheet_list.resize(k + 1);
      e.sheet_list[k] = found;
    }
    return e.sheet_list[k];
  }

  Reference<css::table::XCellRange> Block(BookId book, int sheet, int first_row, int first_col,
                                          int rows, int cols) {
    if (first_row < 1 || first_col < 1 || rows < 1 || cols < 1)
      throw SheetError("no block of cells at row " + std::to_string(first_row) + ", column " +
                       std::to_string(first_col));
    return Sheet(book, sheet)->getCellRangeByPosition(first_col - 1, first_row - 1,
                                                      first_col + cols - 2, first_row + rows - 2);
  }

  // Typed formula input in the office's own syntax.
  OUString CalcFormula(std::string_view input) {
    return Ou(ExcelFormulaToCalc(input, [&](std::string_view folder, std::string_view name) {
      return BookUrl(folder, name);
    }));
  }

  Reference<css::table::XCell> Cell(BookId book, int sheet, int row, int col) {
    if (row < 1 || col < 1)
      throw SheetError("no cell at row " + std::to_string(row) + ", column " + std::to_string(col));
    return Sheet(book, sheet)->getCellByPosition(col - 1, row - 1);
  }

  // The document URL of a workbook that a formula names.
  std::string BookUrl(std::string_view folder, std::string_view book) {
    if (!folder.empty() && folder.front() == '/')
      return Utf8(FileUrl(std::string(folder) + "/" + std::string(book)));
    std::string wanted = LowerAscii(book);
    std::string url;
    ForEachSpreadsheetFrame([&](const auto&, const Reference<css::frame::XModel>& model) {
      OUString u = model->getURL();
      if (url.empty() && !u.isEmpty() &&
          LowerAscii(std::filesystem::path(SystemPath(u)).filename().string()) == wanted)
        url = Utf8(u);
    });
    return url;
  }
};

namespace {

// The live application objects of the program, for QuitOfficesStartedHeadless.
std::vector<CalcApp*>& LiveApps() {
  static std::vector<CalcApp*> apps;
  return apps;
}

}  // namespace

void CalcApp::Impl::DisconnectEvery(const std::string& connection) {
  for (CalcApp* app : LiveApps())
    if (app->impl_->link_name == connection) app->impl_->Disconnect();
}

CalcApp::CalcApp(CalcOptions options)
    : options_(std::move(options)), impl_(new Impl(options_.CallTimeoutMs)) {
  LiveApps().push_back(this);
}

CalcApp::~CalcApp() {
  std::erase(LiveApps(), this);
  try {
    impl_->Disconnect();
  } catch (...) {
  }
}

void QuitOfficesStartedHeadless() {
  const std::vector<CalcApp*> apps = LiveApps();
  for (CalcApp* app : apps) {
    if (!app->StartedHeadless()) continue;
    if (app->Connected()) {
      try {
        app->Quit();
      } catch (const SheetError&) {
        // It refused or went away: what is left of it is ended below.
      }
    }
    app->EndOwnOffice(0);
  }
}

bool CalcApp::Attach(std::string& error) {
  if (impl_->connected) return true;
  error = OfficeConnectionRefusal(options_.Connection, false);
  if (!error.empty()) {
    // Callers attach quietly before they start an office: the reason must not be lost.
    AplMsg().AddMessageOnce(mlError, 170, error);
    return false;
  }
  impl_->started_here = false;
  impl_->visible = true;
  // A busy office may refuse or drop a connection for a moment: ask again for up to a
  // second before taking it that none runs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
  auto resolve = [&] { return impl_->Resolve(options_.Connection, impl_->call_bound, 0, error); };
  Impl::Answer answer = resolve();
  while ((answer == Impl::Answer::Nobody || answer == Impl::Answer::Dropped) &&
         std::chrono::steady_clock::now() < deadline && !StopRequested()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    answer = resolve();
  }
  if (answer != Impl::Answer::Connected) return false;
  impl_->headless = impl_->FoundHeadless(error);
  return impl_->connected;
}

bool CalcApp::Start(bool headless, std::string& error) {
  if (impl_->connected) return true;
  error = OfficeConnectionRefusal(options_.Connection, false);
  if (error.empty()) error = OfficeConnectionRefusal(options_.Connection, true);
  if (!error.empty()) return false;
  if (StopRequested()) {
    error = kStopped;
    return false;
  }
  impl_->headless = headless || !HasDisplay() || !GuiInstalled();
  std::vector<std::string> command = {options_.OfficeProgram};
  if (impl_->headless) {
    command.push_back("--headless");
    command.push_back("--invisible");
    command.push_back(std::string("-env:") + kHeadlessVariable + "=1");
  }
  for (const char* a : {"--nologo", "--norestore", "--nodefault"}) command.push_back(a);
  if (!options_.ProfileUrl.empty()) {
    command.push_back("-env:UserInstallation=" + options_.ProfileUrl);
    command.push_back("--nolockcheck");
  }
  command.push_back("--accept=" + options_.Connection + ";urp;StarOffice.ComponentContext");
  if (!impl_->process.Launch(command, error)) return false;

  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::milliseconds(options_.StartTimeoutMs);
  bool handed_over = false;  // the launcher passed the request to an office already running
  for (;;) {
    std::string attempt_error;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    Impl::Answer answer =
        impl_->Resolve(options_.Connection, std::max(left, std::chrono::milliseconds(1000)),
                       handed_over ? 0 : impl_->process.Pid(), attempt_error);
    if (answer == Impl::Answer::Connected) {
      impl_->started_here = !handed_over && impl_->process.Running();
      impl_->holds_only_our_work = impl_->headless || !options_.ProfileUrl.empty();
      // An office we launched shows its workbooks only once asked to, as an
      // application started for automation does.
      impl_->visible = !impl_->started_here;
      if (!impl_->started_here) impl_->headless = impl_->FoundHeadless(error);
      return impl_->connected;
    }
    if (answer == Impl::Answer::Failed) {
      error = attempt_error;
      if (!handed_over) impl_->process.KillGroup();
      return false;
    }
    if (StopRequested()) {
      error = kStopped;
      // Asked to end first: a starting office then clears its profile's lock.
      if (!handed_over) impl_->process.EndGroup(3000);
      return false;
    }
    if (!handed_over && !impl_->process.Running()) {
      int code = impl_->process.ExitCode().value_or(-1);
      if (code != 0) {
        error = options_.OfficeProgram + " ended with code " + std::to_string(code) +
                " before accepting connections on " + options_.Connection;
        return false;
      }
      handed_over = true;
      deadline = std::min(deadline, Clock::now() + std::chrono::seconds(10));
    }
    if (Clock::now() >= deadline) {
      error = "LibreOffice did not accept connections on " + options_.Connection + " within " +
              std::to_string(options_.StartTimeoutMs / 1000) + " s";
      if (!handed_over) impl_->process.KillGroup();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool CalcApp::Connected() const {
  return impl_->connected;
}

bool CalcApp::StartedHere() const {
  return impl_->started_here;
}

bool CalcApp::StartedHeadlessBySuite() const {
  return impl_->connected && !impl_->started_here && impl_->suite_headless;
}

bool CalcApp::StartedHeadless() const {
  return impl_->started_here && impl_->headless;
}

int CalcApp::OfficePid() const {
  return impl_->process.Pid();
}

bool CalcApp::OfficeGone() const {
  return impl_->process.GroupGone();
}

std::string CalcApp::Version() {
  return impl_->Guarded("telling its version", [&] {
    Reference<css::lang::XMultiServiceFactory> provider =
        css::configuration::theDefaultProvider::get(impl_->remote);
    css::beans::PropertyValue path =
        Property("nodepath", css::uno::Any(OUString("/org.openoffice.Setup/Product")));
    css::uno::Any arg(path);
    css::uno::Sequence<css::uno::Any> args(&arg, 1);
    Reference<css::container::XNameAccess> product(
        provider->createInstanceWithArguments("com.sun.star.configuration.ConfigurationAccess",
                                              args),
        UNO_QUERY_THROW);
    OUString name, version;
    product->getByName("ooName") >>= name;
    product->getByName("ooSetupVersionAboutBox") >>= version;
    return Utf8(name) + " " + Utf8(version);
  });
}

void CalcApp::Show() {
  impl_->Guarded("showing its windows", [&] {
    impl_->visible = true;
    if (impl_->headless) return;
    impl_->ForEachSpreadsheetFrame([](const Reference<css::frame::XFrame>& frame, const auto&) {
      Reference<css::awt::XWindow> window = frame->getContainerWindow();
      if (window.is()) window->setVisible(true);
    });
  });
}

void CalcApp::Quit() {
  impl_->Guarded("quitting", [&] {
    // Where a user may have worked, changes are never discarded, and the office would ask
    // its own question and wait for an answer.
    if (!impl_->headless && impl_->HoldsUnsavedDocument())
      throw SheetError("LibreOffice holds a document with unsaved changes and stays open");
    // A workbook still open when the office ends keeps its lock file, and another office
    // then finds the file locked.
    std::vector<Reference<css::util::XCloseable>> open;
    impl_->ForEachSpreadsheetFrame([&](const auto&, const Reference<css::frame::XModel>& model) {
      Reference<css::util::XCloseable> closeable(model, UNO_QUERY);
      if (closeable.is()) open.push_back(closeable);
    });
    for (const Reference<css::util::XCloseable>& book : open) book->close(true);
    bool ended = true;
    try {
      ended = impl_->desktop->terminate();
    } catch (const css::lang::DisposedException&) {
      // The office went away while answering: that is what was asked.
    }
    if (!ended) throw SheetError("LibreOffice did not agree to quit");
  });
  impl_->Disconnect();
  EndOwnOffice(options_.QuitTimeoutMs);
}

void CalcApp::EndOwnOffice(int wait_ms) {
  OfficeProcess& process = impl_->process;
  if (!impl_->started_here || !process.Launched()) return;
  if (!process.WaitForExit(wait_ms)) {
    process.KillGroup();
    return;
  }
  // The launcher ends with the office; anything it left behind goes too.
  process.AwaitGroupEnd();
}

std::vector<WorkbookInfo> CalcApp::Workbooks() {
  return impl_->Guarded("listing the open workbooks", [&] {
    std::vector<WorkbookInfo> list;
    std::vector<BookEntry> seen;
    impl_->ForEachSpreadsheetFrame([&](const auto&, const Reference<css::frame::XModel>& model) {
      BookId id = impl_->IdOf(model);
      for (const WorkbookInfo& w : list)
        if (w.Id == id) return;  // a second window of the same workbook
      list.push_back(impl_->Info(id, model));
      seen.push_back(impl_->Entry(id));
    });
    for (BookEntry& entry : seen) entry.ForgetSheets();
    impl_->books = std::move(seen);  // closed workbooks are forgotten
    return list;
  });
}

WorkbookInfo CalcApp::AddWorkbook() {
  return impl_->Guarded("making a new workbook", [&] {
    Reference<css::frame::XComponentLoader> loader(impl_->desktop, UNO_QUERY_THROW);
    Reference<css::lang::XComponent> component =
        loader->loadComponentFromURL("private:factory/scalc", "_blank", 0, impl_->LoadProperties());
    Reference<css::frame::XModel> model(component, UNO_QUERY_THROW);
    impl_->ToFront(model);
    return impl_->Info(impl_->IdOf(model), model);
  });
}

WorkbookInfo CalcApp::OpenWorkbook(const std::string& path) {
  std::string file = AbsolutePath(path);
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(fs::path(file).parent_path(), ec))
    throw SheetError(path + ": the folder does not exist", SheetErrorKind::PathNotFound);
  if (!fs::exists(file, ec))
    throw SheetError(path + ": the file does not exist", SheetErrorKind::FileNotFound);
  // The office would wait on a pipe or read a device for ever.
  if (!IsRegularFile(file))
    throw SheetError(path + ": no file but a folder, a device or a pipe",
                     SheetErrorKind::AccessDenied);
  if (access(file.c_str(), R_OK) != 0)
    throw SheetError(path + ": the file cannot be read", SheetErrorKind::AccessDenied);
  for (const WorkbookInfo& open : Workbooks())
    if (!open.Path.empty() && fs::equivalent(open.Path, file, ec)) return open;
  // Open in another office (or left by one that ended abruptly): loading would ask a
  // question nobody may see, or fail as if the file were bad.
  if (const std::optional<OfficeLock> lock = FindOfficeLock(file))
    throw SheetError(LockedMessage(path, *lock), SheetErrorKind::Locked);

  return impl_->Guarded("opening a workbook", [&] {
    Reference<css::frame::XComponentLoader> loader(impl_->desktop, UNO_QUERY_THROW);
    Reference<css::lang::XComponent> component;
    try {
      component = loader->loadComponentFromURL(FileUrl(file), "_blank", 0, impl_->LoadProperties());
    } catch (const css::lang::IllegalArgumentException& e) {
      throw SheetError(path + ": " + Utf8(e.Message), SheetErrorKind::BadFormat);
    } catch (const css::io::IOException& e) {
      throw SheetError(path + ": " + Utf8(e.Message), SheetErrorKind::BadFormat);
    }
    Reference<css::sheet::XSpreadsheetDocument> document(component, UNO_QUERY);
    if (!document.is()) {
      Reference<css::util::XCloseable> closeable(component, UNO_QUERY);
      if (closeable.is()) closeable->close(true);
      throw SheetError(path + ": not a spreadsheet", SheetErrorKind::BadFormat);
    }
    Reference<css::frame::XModel> model(component, UNO_QUERY_THROW);
    return impl_->Info(impl_->IdOf(model), model);
  });
}

void CalcApp::SaveWorkbook(BookId book) {
  impl_->Guarded("saving a workbook", [&] {
    Reference<css::frame::XStorable> storable(impl_->Entry(book).model, UNO_QUERY_THROW);
    if (!storable->hasLocation()) throw SheetError("the workbook was never saved to a file");
    if (storable->isReadonly()) throw SheetError("the workbook is open read-only");
    storable->store();
  });
}

void CalcApp::SaveWorkbookAs(BookId book, const std::string& path) {
  impl_->Guarded("saving a workbook to a file", [&] {
    std::string file = AbsolutePath(path);
    css::beans::PropertyValue props[2] = {
        Property("FilterName", css::uno::Any(Ou(FilterForFile(file)))),
        Property("Overwrite", css::uno::Any(true))};
    Reference<css::frame::XStorable> storable(impl_->Entry(book).model, UNO_QUERY_THROW);
    storable->storeAsURL(FileUrl(file), css::uno::Sequence<css::beans::PropertyValue>(props, 2));
  });
}

int CalcApp::SheetCount(BookId book) {
  return impl_->Guarded("counting the sheets",
                        [&] { return impl_->SheetCount(book); });
}

std::string CalcApp::SheetName(BookId book, int sheet) {
  return impl_->Guarded("reading the name of a sheet", [&] {
    Reference<css::sheet::XSpreadsheet> target = impl_->Sheet(book, sheet);
    BookEntry::SheetExtras& extras = impl_->Entry(book).Extras(sheet);
    if (extras.name.empty())
      extras.name = Utf8(Reference<css::container::XNamed>(target, UNO_QUERY_THROW)->getName());
    return extras.name;
  });
}

void CalcApp::SetSheetName(BookId book, int sheet, const std::string& name) {
  impl_->Guarded("naming a sheet", [&] {
    Reference<css::container::XNamed> named(impl_->Sheet(book, sheet), UNO_QUERY_THROW);
    impl_->Entry(book).Extras(sheet).name.clear();
    named->setName(Ou(name));
    if (Utf8(named->getName()) != name) throw SheetError("sheet name not accepted: " + name);
  });
}

int CalcApp::AddSheet(BookId book) {
  return impl_->Guarded("adding a sheet", [&] {
    impl_->Entry(book).ForgetSheets();
    Reference<css::sheet::XSpreadsheets> sheets(impl_->Sheets(book), UNO_QUERY_THROW);
    int count = static_cast<int>(impl_->Sheets(book)->getCount());
    std::string name;
    for (int k = count + 1;; ++k) {
      name = "Sheet" + std::to_string(k);
      if (!sheets->hasByName(Ou(name))) break;
    }
    sheets->insertNewByName(Ou(name), static_cast<sal_Int16>(count));
    return count + 1;
  });
}

void CalcApp::DeleteSheet(BookId book, int sheet) {
  impl_->Guarded("deleting a sheet", [&] {
    impl_->Entry(book).ForgetSheets();
    if (impl_->Sheets(book)->getCount() <= 1) throw SheetError("the only sheet cannot be deleted");
    Reference<css::container::XNamed> named(impl_->Sheet(book, sheet), UNO_QUERY_THROW);
    Reference<css::sheet::XSpreadsheets> sheets(impl_->Sheets(book), UNO_QUERY_THROW);
    sheets->removeByName(named->getName());
  });
}

void CalcApp::ActivateSheet(BookId book, int sheet) {
  impl_->Guarded("showing a sheet", [&] {
    Reference<css::sheet::XSpreadsheet> target = impl_->Sheet(book, sheet);
    Reference<css::sheet::XSpreadsheetView> view(impl_->Entry(book).model->getCurrentController(),
                                                 UNO_QUERY);
    if (view.is()) view->setActiveSheet(target);
  });
}

std::string CalcApp::CellValue(BookId book, int sheet, int row, int col) {
  std::optional<std::string> value = CellValues(book, sheet, row, col, 1, 1).at(0);
  if (!value) throw SheetError("the cell's formula gives an error");
  return *value;
}

std::vector<std::optional<std::string>> CalcApp::CellValues(BookId book, int sheet, int first_row,
                                                            int first_col, int rows, int cols) {
  return impl_->Guarded("reading cells", [&] {
    Reference<css::sheet::XCellRangeData> data(impl_->Block(book, sheet, first_row, first_col,
                                                            rows, cols),
                                               UNO_QUERY_THROW);
    const css::uno::Sequence<css::uno::Sequence<css::uno::Any>> array = data->getDataArray();
    std::vector<std::optional<std::string>> values;
    for (const css::uno::Sequence<css::uno::Any>& line : array)
      for (const css::uno::Any& value : line) {
        double number = 0;
        OUString text;
        if (value >>= number)
          values.emplace_back(CellNumberText(number));
        else if (value >>= text)
          values.emplace_back(Utf8(text));
        else
          values.emplace_back();  // errors come as void
      }
    return values;
  });
}

std::string CalcApp::CellText(BookId book, int sheet, int row, int col) {
  return impl_->Guarded("reading the text of a cell", [&] {
    Reference<css::text::XTextRange> text(impl_->Cell(book, sheet, row, col), UNO_QUERY_THROW);
    return Utf8(text->getString());
  });
}

void CalcApp::SetCell(BookId book, int sheet, int row, int col, std::string_view input) {
  impl_->Guarded("writing a cell", [&] {
    impl_->Entry(book).ForgetUsedAreas();
    Reference<css::table::XCell> cell = impl_->Cell(book, sheet, row, col);
    TypedInput typed = ClassifyTypedInput(input);
    switch (typed.kind) {
      case TypedInput::Empty:
        cell->setFormula(OUString());
        break;
      case TypedInput::Number:
        cell->setValue(typed.number);
        break;
      case TypedInput::Formula:
        cell->setFormula(impl_->CalcFormula(input));
        break;
      case TypedInput::Text:
        Reference<css::text::XTextRange>(cell, UNO_QUERY_THROW)->setString(Ou(input));
        break;
    }
  });
}

void CalcApp::SetCells(BookId book, int sheet, int first_row, int first_col, int rows, int cols,
                       const std::vector<std::string>& inputs) {
  impl_->Guarded("writing cells", [&] {
    impl_->Entry(book).ForgetUsedAreas();
    if (inputs.size() != static_cast<size_t>(rows) * static_cast<size_t>(cols))
      throw SheetError("not one input for every cell of the block");
    Reference<css::table::XCellRange> block = impl_->Block(book, sheet, first_row, first_col, rows, cols);
    // Numbers and texts go in one call; formulas, which need their references converted,
    // one by one after it.
    css::uno::Sequence<css::uno::Sequence<css::uno::Any>> array(rows);
    std::vector<size_t> formulas;
    for (int r = 0; r < rows; ++r) {
      css::uno::Sequence<css::uno::Any> line(cols);
      for (int c = 0; c < cols; ++c) {
        const size_t k = static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c);
        const TypedInput typed = ClassifyTypedInput(inputs[k]);
        if (typed.kind == TypedInput::Number)
          line.getArray()[c] <<= typed.number;
        else if (typed.kind == TypedInput::Text)
          line.getArray()[c] <<= Ou(inputs[k]);
        else
          line.getArray()[c] <<= OUString();  // empty; a formula follows below
        if (typed.kind == TypedInput::Formula) formulas.push_back(k);
      }
      array.getArray()[r] = line;
    }
    Reference<css::sheet::XCellRangeData>(block, UNO_QUERY_THROW)->setDataArray(array);
    for (size_t k : formulas)
      block->getCellByPosition(static_cast<sal_Int32>(k % static_cast<size_t>(cols)),
                               static_cast<sal_Int32>(k / static_cast<size_t>(cols)))
          ->setFormula(impl_->CalcFormula(inputs[k]));
  });
}

CellPosition CalcApp::LastUsedCell(BookId book, int sheet) {
  return impl_->Guarded("finding the last cell in use", [&] {
    Reference<css::sheet::XSpreadsheet> target = impl_->Sheet(book, sheet);
    BookEntry::SheetExtras& extras = impl_->Entry(book).Extras(sheet);
    if (!extras.used.is()) {
      Reference<css::sheet::XSheetCellCursor> cursor = target->createCursor();
      extras.used.set(cursor, UNO_QUERY_THROW);
      extras.address.set(cursor, UNO_QUERY_THROW);
    }
    if (!extras.last_used) {
      extras.used->gotoEndOfUsedArea(false);
      const css::table::CellRangeAddress address = extras.address->getRangeAddress();
      extras.last_used = CellPosition{static_cast<int>(address.EndRow) + 1,
                                      static_cast<int>(address.EndColumn) + 1};
    }
    return *extras.last_used;
  });
}

void CalcApp::InsertRow(BookId book, int sheet, int row) {
  impl_->Guarded("inserting a row", [&] {
    impl_->Entry(book).ForgetUsedAreas();
    if (row < 1) throw SheetError("no row " + std::to_string(row));
    Reference<css::table::XColumnRowRange> range(impl_->Sheet(book, sheet), UNO_QUERY_THROW);
    range->getRows()->insertByIndex(row - 1, 1);
  });
}

void CalcApp::Recalculate(BookId book) {
  impl_->Guarded("recalculating a workbook", [&] {
    Reference<css::sheet::XCalculatable>(impl_->Entry(book).model, UNO_QUERY_THROW)->calculateAll();
  });
}

std::unique_ptr<SpreadsheetApp> MakeCalcApp(const std::string& identifier) {
  CalcOptions options;
  options.Connection = SpreadsheetConnection(identifier, AplStgs().AppIniFile);
  return std::make_unique<CalcApp>(std::move(options));
}

}  // namespace kelmor
