#pragma once

#include <string>
#include <string_view>

#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/error.h"
#include "platform/brindle/connect_client.h"
#include "platform/brindle/support.h"
#include "standin/service.h"

namespace orvane::standin {

/// A request of the connection library, as its service sees it.
class BrindleExchange {
 public:
  /// Decodes the request's records with `allowed`. A record that `allowed` refuses would read as
  /// absent, and the service would answer as if it had not been sent; so a refusal aborts, with a
  /// message that names the request, the key and the class.
  BrindleExchange(Request request, const ClassList& allowed);

  const Request& request() const { return request_; }
  const BrindleConnectMessage& message() const { return message_; }
  const std::string& name() const { return message_.messageName; }
  bool hasProxy() const;

  template <class T>
  Ref<T> payload(std::string_view key) const {
    return safeObjectForKey<T>(message_.message, key);
  }

  /// Reports to the request's progress proxy.
  void progress(const Value& report) const;

  /// Answers under the request's name with "(REPLY)" before its colon.
  void reply(const Dictionary& payload = {}, const Ref<Error>& error = nullptr) const;
  /// Answers with an error and no message.
  void fail(const Ref<Error>& error) const;
  /// Answers with neither message nor error.
  void replyWithNothing() const;

 private:
  Request request_;
  BrindleConnectMessage message_;
};

}  // namespace orvane::standin
