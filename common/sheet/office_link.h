// The program's links to offices (only the spreadsheet layer's own sources include this).
//
// Every CalcApp of the program on one connection uses the same link. Two bridges to one
// office in one process would share the office's objects by identity: an answer on the
// second is handed the first one's object, the office then finds the second bridge unused
// and drops it, and calls fail as disposed; an answer kept from a dropped bridge also
// poisons every link made later to that office.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/XConnection.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>

#include "common/sheet/calc_uno.h"

namespace kelmor {

struct OfficeLink {
  std::string Connection;
  // Our end: shutting it frees a call that waits for an answer.
  Reference<css::connection::XConnection> End;
  Reference<css::bridge::XBridge> Bridge;
  Reference<css::uno::XComponentContext> Context;
  Reference<css::frame::XDesktop2> Desktop;
  // Set from the bridge's own thread once it has ended (shut here, or the office went).
  std::shared_ptr<std::atomic<bool>> Ended = std::make_shared<std::atomic<bool>>(false);

  bool Gone() const { return Ended->load(); }
  // Whether Context (of a DisposedException) is this link's bridge.
  bool IsBridge(const Reference<css::uno::XInterface>& context) const;
};

enum class LinkAnswer { Connected, Nobody, Dropped, Failed };

class OfficeLinks {
 public:
  // The link in use to Connection; empty when there is none or it is gone.
  static std::shared_ptr<OfficeLink> Find(const std::string& connection);
  // A new link to Connection, in use from now on. The handshake waits on the office: the
  // caller bounds it (Shut ends it).
  static LinkAnswer Open(const std::string& connection, std::shared_ptr<OfficeLink>& link,
                         std::string& error);
  // Shuts every link to Connection, which makes a call waiting on one return with an
  // error. Safe from any thread.
  static void Shut(const std::string& connection);
  // The link is no longer used: a later Find makes none of it.
  static void Forget(const std::shared_ptr<OfficeLink>& link);
};

}  // namespace kelmor
