#include "common/sheet/office_link.h"

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>

namespace kelmor {

Reference<css::uno::XComponentContext> LocalContext() {
  static Reference<css::uno::XComponentContext> context = [] {
    if (!getenv("URE_BOOTSTRAP")) {
      std::string rc =
          std::string("vnd.sun.star.pathname:") + kOfficeProgramFolder + "/fundamentalrc";
      setenv("URE_BOOTSTRAP", rc.c_str(), 1);
    }
    // A write to a pipe whose office has died must fail, not end the program.
    signal(SIGPIPE, SIG_IGN);
    return cppu::defaultBootstrap_InitialComponentContext();
  }();
  return context;
}

namespace {

// Tells the link that its bridge has ended.
class BridgeEnd : public cppu::WeakImplHelper1<css::lang::XEventListener> {
 public:
  explicit BridgeEnd(std::shared_ptr<std::atomic<bool>> ended) : ended_(std::move(ended)) {}
  void SAL_CALL disposing(const css::lang::EventObject&) override { ended_->store(true); }

 private:
  std::shared_ptr<std::atomic<bool>> ended_;
};

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
// Also the links still shaking hands: a bound that runs out must be able to shut them. Never
// destroyed: office references must not be released after the UNO runtime has gone at exit.
std::vector<std::shared_ptr<OfficeLink>>& Links() {
  static auto* list = new std::vector<std::shared_ptr<OfficeLink>>;
  return *list;
}

void Close(const Reference<css::connection::XConnection>& end) {
  try {
    if (end.is()) end->close();
  } catch (const css::uno::Exception&) {
  }
}

// Waits until the bridge's threads have ended (its connection is closed: they end at once). A
// bridge thread still ending while the program exits runs into the UNO runtime as that is
// unloaded, and the program crashes after it has done its work.
void Dispose(const Reference<css::bridge::XBridge>& bridge) {
  try {
    Reference<css::lang::XComponent> component(bridge, UNO_QUERY);
    if (component.is()) component->dispose();
  } catch (const css::uno::Exception&) {
  }
}

// Whatever links are left at the program's end are ended before the UNO runtime is unloaded.
void ForgetEveryLink() {
  std::vector<std::shared_ptr<OfficeLink>> left;
  {
    std::lock_guard lock(Mutex());
    left = Links();
  }
  for (const std::shared_ptr<OfficeLink>& link : left) OfficeLinks::Forget(link);
}

}  // namespace

bool OfficeLink::IsBridge(const Reference<css::uno::XInterface>& context) const {
  return context.is() && Bridge.is() &&
         Reference<css::uno::XInterface>(Bridge, UNO_QUERY) == context;
}

std::shared_ptr<OfficeLink> OfficeLinks::Find(const std::string& connection) {
  std::lock_guard lock(Mutex());
  for (const std::shared_ptr<OfficeLink>& link : Links())
    if (link->Connection == connection && link->Desktop.is() && !link->Gone()) return link;
  return nullptr;
}

LinkAnswer OfficeLinks::Open(const std::string& connection, std::shared_ptr<OfficeLink>& link,
                             std::string& error) {
  auto made = std::make_shared<OfficeLink>();
  made->Connection = connection;
  try {
    made->End = css::connection::Connector::create(LocalContext())->connect(Ou(connection));
    {
      std::lock_guard lock(Mutex());
      Links().push_back(made);
    }
    Reference<css::bridge::XBridgeFactory2> bridges =
        css::bridge::BridgeFactory::create(LocalContext());
    // Registered once the bridges' library is loaded: runs before it is unloaded.
    static const bool registered = std::atexit(ForgetEveryLink) == 0;
    (void)registered;
    made->Bridge = bridges->createBridge(OUString(), "urp", made->End, nullptr);
    Reference<css::lang::XComponent>(made->Bridge, UNO_QUERY_THROW)
        ->addEventListener(new BridgeEnd(made->Ended));
    made->Context.set(made->Bridge->getInstance("StarOffice.ComponentContext"), UNO_QUERY_THROW);
    made->Desktop = css::frame::Desktop::create(made->Context);
    link = made;
    return LinkAnswer::Connected;
  } catch (const css::connection::NoConnectException&) {
    error = "LibreOffice does not answer on " + connection;
    return LinkAnswer::Nobody;
  } catch (const css::lang::DisposedException& e) {
    error = "LibreOffice on " + connection + ": " + Utf8(e.Message);
    Forget(made);
    return LinkAnswer::Dropped;
  } catch (const css::uno::Exception& e) {
    error = "LibreOffice on " + connection + ": " + Utf8(e.Message);
  } catch (const cppu::BootstrapException& e) {
    error = "the LibreOffice runtime cannot be loaded: " + Utf8(e.getMessage());
  }
  Forget(made);
  return LinkAnswer::Failed;
}

void OfficeLinks::Shut(const std::string& connection) {
  std::vector<Reference<css::connection::XConnection>> ends;
  {
    std::lock_guard lock(Mutex());
    for (const std::shared_ptr<OfficeLink>& link : Links())
      if (link->Connection == connection) {
        link->Ended->store(true);
        ends.push_back(link->End);
      }
  }
  for (const Reference<css::connection::XConnection>& end : ends) Close(end);
}

void OfficeLinks::Forget(const std::shared_ptr<OfficeLink>& link) {
  if (!link) return;
  {
    std::lock_guard lock(Mutex());
    std::erase(Links(), link);
  }
  link->Ended->store(true);
  Close(link->End);
  Dispose(link->Bridge);
}

}  // namespace kelmor
