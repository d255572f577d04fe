#include "common/sheet/calc_app.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNameReplace.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/util/XChangesBatch.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/theMacroExpander.hpp>

#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/sheet/calc_app_impl.h"
#include "common/sheet/office_use.h"
#include "common/sheet/spreadsheet_connection.h"

namespace kelmor {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kStopped =
    "the start of LibreOffice was given up: the program is asked to stop";
// After the office did not answer, calls fail at once for this long before the next one
// asks it again: one command waits on a silent office once, not once per cell.
constexpr std::chrono::seconds kRetryPause{1};

// A build without a window system plug-in can only run headless.
bool GuiInstalled() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(kOfficeProgramFolder, ec))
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

// The live application objects of the program.
std::vector<CalcApp*>& LiveApps() {
  static std::vector<CalcApp*> apps;
  return apps;
}

std::string Seconds(std::chrono::milliseconds bound) {
  return std::to_string((bound.count() + 999) / 1000) + " s";
}

Reference<css::container::XNameAccess> Configuration(
    const Reference<css::uno::XComponentContext>& remote, const char* path, bool update) {
  Reference<css::lang::XMultiServiceFactory> provider =
      css::configuration::theDefaultProvider::get(remote);
  css::uno::Any arg(Property("nodepath", css::uno::Any(OUString::createFromAscii(path))));
  return Reference<css::container::XNameAccess>(
      provider->createInstanceWithArguments(
          update ? OUString("com.sun.star.configuration.ConfigurationUpdateAccess")
                 : OUString("com.sun.star.configuration.ConfigurationAccess"),
          css::uno::Sequence<css::uno::Any>(&arg, 1)),
      UNO_QUERY_THROW);
}

// An office started without windows never marks its profile as used by this version, so
// every start of it counts as the first after an upgrade and runs the graphics tests of a
// first start (seconds). Marked once, the profile starts in a fraction of that.
void MarkProfileStarted(const Reference<css::uno::XComponentContext>& remote) {
  Reference<css::container::XNameAccess> product =
      Configuration(remote, "/org.openoffice.Setup/Product", true);
  OUString version, last;
  product->getByName("ooSetupVersion") >>= version;
  product->getByName("ooSetupLastVersion") >>= last;
  if (version.isEmpty() || version == last) return;
  Reference<css::container::XNameReplace>(product, UNO_QUERY_THROW)
      ->replaceByName("ooSetupLastVersion", css::uno::Any(version));
  Reference<css::util::XChangesBatch>(product, UNO_QUERY_THROW)->commitChanges();
}

}  // namespace

// ---- the link and its calls ----

std::chrono::milliseconds CalcApp::Impl::Bound(CallKind kind) const {
  // A user waits a few seconds for a list or a cell, longer for a big file; work without a
  // user rather waits than fails on a loaded machine.
  const bool user = CurrentOfficeUse() == OfficeUse::ForUser;
  int ms = kind == CallKind::File ? options.FileTimeoutMs : options.CallTimeoutMs;
  if (ms <= 0) ms = kind == CallKind::File ? (user ? 60000 : 300000) : (user ? 5000 : 60000);
  return std::chrono::milliseconds(ms);
}

LinkAnswer CalcApp::Impl::Resolve(std::chrono::milliseconds bound, pid_t group,
                                  std::string& error) {
  if (std::shared_ptr<OfficeLink> found = OfficeLinks::Find(options.Connection)) {
    link = found;
    connected = true;
    lost = false;
    return LinkAnswer::Connected;
  }
  std::shared_ptr<OfficeLink> made;
  LinkAnswer answer = LinkAnswer::Failed;
  {
    const std::string connection = options.Connection;
    CallWatch::Scope bounded(watch, bound, [connection, group] {
      OfficeLinks::Shut(connection);
      if (group > 0) ::kill(-group, SIGKILL);
    });
    RunOfficeCall("connecting", bound,
                  [&] { answer = OfficeLinks::Open(options.Connection, made, error); });
  }
  if (watch.Expired()) {
    OfficeLinks::Forget(made);
    DisconnectEvery(true);
    error = "LibreOffice on " + options.Connection + " did not answer within " + Seconds(bound);
    return LinkAnswer::Failed;
  }
  if (answer != LinkAnswer::Connected) return answer;
  link = made;
  connected = true;
  lost = false;
  return LinkAnswer::Connected;
}

void CalcApp::Impl::Disconnect(bool lost_link) {
  if (lost_link) {
    // Kept by their files for the next link; nothing of this one may outlive it.
    for (BookEntry& book : books) {
      book.model.clear();
      book.sheets.clear();
      book.ForgetSheets();
    }
    std::erase_if(books, [](const BookEntry& book) { return book.url.empty(); });
    retry_after = Clock::now() + kRetryPause;
  } else {
    books.clear();
    // The last user of the link: nobody needs it open.
    if (link && link.use_count() <= 2) OfficeLinks::Forget(link);
  }
  link.reset();
  connected = false;
  lost = lost_link;
}

void CalcApp::Impl::DisconnectEvery(bool lost_link) {
  const std::shared_ptr<OfficeLink> old = link;
  for (CalcApp* app : LiveApps())
    if (app->impl_->link == old || (old == nullptr && &*app->impl_ == this))
      app->impl_->Disconnect(lost_link);
  OfficeLinks::Forget(old);
}

pid_t CalcApp::Impl::OwnGroup() const {
  return started_here && holds_only_our_work && process.Launched() ? process.Pid() : 0;
}

// What ends a call that takes too long: the program's link to the office is shut, which
// makes the call return with an error, and the office's process group is ended when it
// holds only our work. An office found running, or visible on the user's own profile, may
// hold the user's work: it is only left.
std::function<void()> CalcApp::Impl::EndHungCall() const {
  return [connection = options.Connection, group = OwnGroup()] {
    OfficeLinks::Shut(connection);
    if (group > 0) ::kill(-group, SIGKILL);
  };
}

std::string CalcApp::Impl::NoAnswer(const std::string& what, std::chrono::milliseconds bound,
                                    bool ended) const {
  return "LibreOffice did not answer within " + Seconds(bound) + " while " + what +
         (ended ? ": it was ended"
                : ": it is left running, and the next command reaches it again once it answers");
}

void CalcApp::Impl::Reach(const std::string& what) {
  // The office went away or the link was shut by another call: as lost.
  if (connected && link->Gone()) DisconnectEvery(true);
  if (connected) return;
  if (!lost) throw SheetError(what + ": not connected to LibreOffice");
  if (Clock::now() < retry_after)
    throw SheetError(what + ": LibreOffice did not answer", SheetErrorKind::NoAnswer);
  std::string error;
  const LinkAnswer answer = Resolve(Bound(CallKind::Quick), 0, error);
  if (answer != LinkAnswer::Connected) {
    retry_after = Clock::now() + kRetryPause;
    lost = true;
    const std::string message = answer == LinkAnswer::Nobody
                                    ? "LibreOffice no longer runs on " + options.Connection
                                    : error;
    AplMsg().AddMessage(mlError, 374, message);
    throw SheetError(message, SheetErrorKind::NoAnswer);
  }
  Rebind();
}

void CalcApp::Impl::Fail(const std::string& what, std::chrono::milliseconds bound) {
  if (watch.Expired()) {
    const pid_t own = OwnGroup();
    DisconnectEvery(true);
    if (own > 0) process.KillGroup();
    const std::string message = NoAnswer(what, bound, own > 0);
    // Callers may only say that a cell could not be read: the reason must not be lost.
    AplMsg().AddMessage(mlError, 374, message);
    throw SheetError(message, SheetErrorKind::NoAnswer);
  }
  try {
    throw;
  } catch (const SheetError&) {
    throw;
  } catch (const css::lang::DisposedException& e) {
    if (link && (link->Gone() || link->IsBridge(e.Context))) {
      DisconnectEvery(true);
      const std::string message = what + ": the connection to LibreOffice is lost";
      AplMsg().AddMessage(mlError, 374, message);
      throw SheetError(message, SheetErrorKind::NoAnswer);
    }
    throw SheetError(what + ": the workbook is no longer open in LibreOffice");
  } catch (const css::lang::IndexOutOfBoundsException&) {
    throw SheetError(what + ": no such sheet, row or column");
  } catch (const css::uno::Exception& e) {
    throw SheetError(what + ": " + Utf8(e.Message));
  }
}

// Whether the office found running has no windows to show (within the call bound; a
// hang drops the connection), and whether the suite started it so.
bool CalcApp::Impl::FoundHeadless(std::string& error) {
  suite_headless = false;
  try {
    suite_headless = Guarded("asking how it was started", [&] {
      Reference<css::util::XMacroExpander> expander = css::util::theMacroExpander::get(Remote());
      return Utf8(expander->expandMacros(Ou(std::string("${") + kHeadlessVariable + "}"))) == "1";
    });
  } catch (const SheetError& e) {
    if (e.Kind() == SheetErrorKind::NoAnswer) error = e.what();
  }
  return suite_headless || !GuiInstalled();
}

// ---- the application ----

CalcApp::CalcApp(CalcOptions options) : options_(std::move(options)), impl_(new Impl(options_)) {
  LiveApps().push_back(this);
}

CalcApp::~CalcApp() {
  std::erase(LiveApps(), this);
  try {
    impl_->Disconnect(false);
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
  if (impl_->connected && !impl_->link->Gone()) return true;
  if (impl_->connected) impl_->DisconnectEvery(true);
  error = OfficeConnectionRefusal(options_.Connection, false);
  if (!error.empty()) {
    // Callers attach quietly before they start an office: the reason must not be lost.
    AplMsg().AddMessageOnce(mlError, 170, error);
    return false;
  }
  impl_->started_here = false;
  impl_->visible = true;
  // Nobody listening is known at once. A link dropped while the office is busy (or starting)
  // is asked for again for up to a second.
  const auto deadline = Clock::now() + std::chrono::milliseconds(1000);
  const std::chrono::milliseconds bound = impl_->Bound(CallKind::Quick);
  LinkAnswer answer = impl_->Resolve(bound, 0, error);
  while (answer == LinkAnswer::Dropped && Clock::now() < deadline && !StopRequested()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    answer = impl_->Resolve(bound, 0, error);
  }
  if (answer != LinkAnswer::Connected) return false;
  impl_->headless = impl_->FoundHeadless(error);
  impl_->Rebind();
  return impl_->connected;
}

bool CalcApp::Start(bool headless, std::string& error) {
  if (impl_->connected && !impl_->link->Gone()) return true;
  error = OfficeConnectionRefusal(options_.Connection, false);
  if (error.empty()) error = OfficeConnectionRefusal(options_.Connection, true);
  if (!error.empty()) return false;
  if (StopRequested()) {
    error = kStopped;
    return false;
  }
  // Another part of the program holds a link to an office there already: that one is used.
  if (OfficeLinks::Find(options_.Connection)) return Attach(error);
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

  const Clock::time_point start = Clock::now();
  const std::chrono::milliseconds limit(options_.StartTimeoutMs);
  Clock::time_point deadline = start + limit;
  bool handed_over = false;  // the launcher passed the request to an office already running
  auto waited = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  };
  for (;;) {
    std::string attempt_error;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const LinkAnswer answer = impl_->Resolve(std::max(left, std::chrono::milliseconds(1000)),
                                             handed_over ? 0 : impl_->process.Pid(), attempt_error);
    if (answer == LinkAnswer::Connected) {
      ShowOfficeWait(OfficeWait{"starting LibreOffice", waited(), limit, true});
      impl_->started_here = !handed_over && impl_->process.Running();
      impl_->holds_only_our_work = impl_->headless || !options_.ProfileUrl.empty();
      // An office we launched shows its workbooks only once asked to, as an
      // application started for automation does.
      impl_->visible = !impl_->started_here;
      if (!impl_->started_here) {
        impl_->headless = impl_->FoundHeadless(error);
      } else if (impl_->headless) {
        try {
          impl_->Guarded("marking its profile", [&] { MarkProfileStarted(impl_->Remote()); });
        } catch (const SheetError&) {
          // Only the next start is slower.
        }
      }
      return impl_->connected;
    }
    if (answer == LinkAnswer::Failed) {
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
    ShowOfficeWait(OfficeWait{"starting LibreOffice", waited(), limit, false});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
    Reference<css::container::XNameAccess> product =
        Configuration(impl_->Remote(), "/org.openoffice.Setup/Product", false);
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
  impl_->Guarded(
      "quitting",
      [&] {
        // Where a user may have worked, changes are never discarded, and the office would
        // ask its own question and wait for an answer.
        if (!impl_->headless && impl_->HoldsUnsavedDocument())
          throw SheetError("LibreOffice holds a document with unsaved changes and stays open");
        // A workbook still open when the office ends keeps its lock file, and another office
        // then finds the file locked.
        std::vector<Reference<css::util::XCloseable>> open;
        impl_->ForEachSpreadsheetFrame(
            [&](const auto&, const Reference<css::frame::XModel>& model) {
              Reference<css::util::XCloseable> closeable(model, UNO_QUERY);
              if (closeable.is()) open.push_back(closeable);
            });
        for (const Reference<css::util::XCloseable>& book : open) book->close(true);
        bool ended = true;
        try {
          ended = impl_->Desktop()->terminate();
        } catch (const css::lang::DisposedException&) {
          // The office went away while answering: that is what was asked.
        }
        if (!ended) throw SheetError("LibreOffice did not agree to quit");
      },
      CallKind::File);
  // Nobody of the program is to reach it again by itself.
  impl_->DisconnectEvery(false);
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

std::unique_ptr<SpreadsheetApp> MakeCalcApp(const std::string& identifier) {
  CalcOptions options;
  options.Connection = SpreadsheetConnection(identifier, AplStgs().AppIniFile);
  return std::make_unique<CalcApp>(std::move(options));
}

}  // namespace kelmor
