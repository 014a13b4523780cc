#pragma once

#include <gtest/gtest.h>

#include <string>

#include "orvane/platform/object/class_list.h"
#include "platform/ipc/connection.h"
#include "standin/service.h"
#include "tests/support/inbox.h"
#include "tests/support/values.h"

namespace orvane {

using standin::Request;
using standin::Service;

inline constexpr char kServiceName[] = "test.service";

/// A message's "text", or else the description of the error.
inline std::string textOf(const Incoming& incoming) {
  return incoming.error
             ? incoming.error->localizedDescription()
             : std::string(incoming.message.entry("text").decode(propertyListClasses()).text());
}

inline Dictionary saying(const std::string& text) { return {{"text", text}}; }

inline void echo(const Request& request) { request.reply(request.message()); }

/// A connection whose replies and events all go to one inbox, so that their order shows.
class ConnectionFixture : public testing::Test {
 protected:
  Connection::Handler record(const std::string& label) {
    return [seen = seen, label](const Incoming& incoming) {
      seen.put(label + ": " + textOf(incoming));
    };
  }

  test::Inbox<std::string> seen;
  Connection connection{{.serviceName = kServiceName, .eventHandler = record("event")}};
};

}  // namespace orvane
