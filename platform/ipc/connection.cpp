/*
 * Forwards the public connection calls to a shared State, which does the work, and makes and
 * recognises the errors that connections report. Each call holds its own reference to that State,
 * so a handler may destroy the connection while the call is still running.
 */
#include "platform/ipc/connection.h"

#include <utility>

#include "platform/ipc/connection_state.h"
#include "platform/ipc/socket.h"

namespace orvane {
namespace {

std::string_view describe(ConnectionError code) {
  switch (code) {
    case ConnectionError::kInterrupted:
      return "connection interrupted";
    case ConnectionError::kInvalid:
      return "connection invalid";
    case ConnectionError::kUnsendable:
      // Leaves the switch for the last return, which gives every path a text without a default
      // case that would hide a newly added code.
      break;
  }
  return "message cannot be encoded";
}

}  // namespace

Ref<Error> makeConnectionError(ConnectionError code, const Ref<Error>& underlying) {
  return Error::make(kConnectionErrorDomain, static_cast<std::int64_t>(code),
                     {{Error::kLocalizedDescriptionKey, describe(code)},
                      {Error::kUnderlyingErrorKey, underlying}});
}

bool isConnectionError(const Ref<Error>& error, ConnectionError code) {
  // The domain is compared as well, because the same number means something else in another
  // domain.
  return error && error->domain() == kConnectionErrorDomain &&
         error->code() == static_cast<std::int64_t>(code);
}

Connection::Connection(Options options) : state_(std::make_shared<State>(std::move(options))) {}

// Letting go of the State is not enough: a pending connection retry holds a reference too, and
// requests in flight still need their answer.
Connection::~Connection() { cancel(); }

Ref<Error> Connection::send(const Dictionary& message) { return retainState()->send(message); }

void Connection::send(const Dictionary& request, Handler replyHandler) {
  retainState()->send(request, std::move(replyHandler));
}

Incoming Connection::sendSync(const Dictionary& request) {
  return retainState()->sendSync(request);
}

void Connection::sendEncoded(const MessageWriter& request, Handler&& replyHandler) {
  retainState()->send(request, std::move(replyHandler));
}

Incoming Connection::sendEncodedSync(const MessageWriter& request) {
  return retainState()->sendSync(request);
}

void Connection::cancel() { retainState()->cancel(); }

OptionalString serviceSocketPath(std::string_view serviceName) {
  const auto address = serviceAddress(serviceName);
  return address ? OptionalString(address->sun_path) : std::nullopt;
}

}  // namespace orvane
