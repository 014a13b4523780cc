#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "orvane/catalogue/channel/message.h"
#include "orvane/platform/archive/archive.h"
#include "standin/service.h"
#include "tests/support/inbox.h"
#include "tests/support/log_capture.h"
#include "tests/support/values.h"

namespace orvane::test {

inline constexpr const char* kAssetType = "com.torvex.Orvane.Fonts";
inline constexpr const char* kAssetId = "0123456789abcdef0123456789abcdef01234567";
/// The task descriptor of that asset without a purpose.
inline constexpr const char* kTaskDescriptor =
    "com_torvex_Orvane_Fonts.0123456789abcdef0123456789abcdef01234567";

/// The keyed archive of `root`, as it travels in a message.
inline Data blob(const Value& root) { return archive(root).value(); }

/// What a blob in a message holds.
inline Value unpacked(const Value& blob) {
  return blob.data() != nullptr ? unarchive(*blob.data(), attributeClasses()) : Value();
}

/// `message` with the archive of `root` under `key`, and its length beside it.
inline Dictionary withObject(Dictionary message, const std::string& key, const Value& root) {
  message.set(key, blob(root));
  message.set(key + "Length", static_cast<double>(blob(root).size()));
  return message;
}

/// A request without the keys that the connection manager adds.
inline Dictionary unstamped(const standin::Request& request) {
  Dictionary message = request.message();
  message.remove("clientName");
  message.remove("connectionIdentifier");
  return message;
}

/// A test against the catalogue service. The service stays silent until it is told otherwise, so
/// that a test can answer an asynchronous request by hand.
class CatalogueTest : public testing::Test {
 protected:
  /// From now on, every request gets this reply.
  void answerWith(Dictionary reply) { service.answerWith(std::move(reply)); }

  /// From now on, a request gets the reply listed for its command; the others stay unanswered.
  void answerByCommand(std::map<std::int64_t, Dictionary> replies) {
    service.setScript([replies = std::move(replies)](const standin::Request& request) {
      const auto found = replies.find(request.message()["messageAction"].integerValue());
      if (found != replies.end()) {
        request.reply(found->second);
      }
    });
  }

  /// From now on, every request costs the client its connection.
  void hangUpOnRequests() {
    service.setScript([](const standin::Request& request) { request.hangUp(); });
  }

  /// Waits for the next request, and gives what its sender put into it.
  Dictionary sent() { return unstamped(service.nextRequest()); }

  /// Waits for what is on the callback queue so far.
  static void drainCallbacks() {
    _getClientCallbackQueue()->sync([] {});
  }

  LogCapture log;
  standin::Service service{"com.torvex.orvaned.v2"};
};

}  // namespace orvane::test
