#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>

#include "orvane/autoasset/records/error.h"
#include "orvane/platform/log/log.h"
#include "platform/brindle/connect_client.h"
#include "platform/brindle/support.h"

// An operation is a description, a payload, and a reading of the reply. A Channel does the rest:
//
//   Call<Ref<ZVAutoAssetStatus>> call{
//       .request = {.voice = kVoice, .operation = kCurrentStatus, .payload = {{"instance", info}}},
//       .read = [](const Reply& reply) -> Outcome<Ref<ZVAutoAssetStatus>> {
//         const auto found = reply.record<ZVAutoAssetInfoFound>("found");
//         if (!found) {
//           return nothingFound();
//         }
//         reply.logSuccess([&] { return found->summary(); });
//         return std::tuple(found->currentStatus());
//       }};
//   channel.start(std::move(call), completionQueue, completion);  // or
//   auto [status, error] = channel.run(std::move(call));

namespace orvane {

/// The fixed names of one operation.
struct Operation {
  std::string_view request;         ///< the message name
  std::string_view name;            ///< the plain name
  std::string_view errorOperation;  ///< how an error that the library builds names it
  std::string_view success;         ///< how a log record of success names its handler
  std::string_view failure;         ///< how a log record of failure names its handler
};

/// Why a request failed. The caller gets `responseError` unchanged, and the description then only
/// reaches the log; without one, it gets an error built from the code and the description.
struct Failure {
  ZVAutoAssetErrorCode code = ZVAutoAssetErrorCommunicationFailure;
  Ref<Error> responseError = nullptr;
  std::string_view description;
  /// False when the request's one log record has been written already.
  bool isLogged = true;
};

/// The reply lacks the record of what the service found.
inline Failure nothingFound() { return {.description = "no found-information provided by server"}; }

/// The status of what the service found holds `error`.
inline Failure indicatedByStatus(Ref<Error> error) {
  return {.responseError = std::move(error), .description = "found-information indicated error"};
}

struct Request;

/// How a family of operations words its log records and errors. The defaults serve most.
struct Voice {
  /// `tag{success} | detail | SUCCESS`; an empty detail is left out with its bar.
  static std::string plainSuccessText(const Request& request, std::string_view detail);
  /// `tag{failure} | description | error:summary`
  static std::string plainFailureText(const Request& request, std::string_view description,
                                      const Ref<Error>& error);
  /// The operation's `errorOperation`.
  static std::string plainErrorOperation(const Request& request);

  std::string_view tag;
  const Log& (*log)();
  std::string_view connectFailure = "unable to connect to the auto-asset VYX service";
  std::string_view missingReply = "no response message from server";
  decltype(&plainSuccessText) successText = &plainSuccessText;
  decltype(&plainFailureText) failureText = &plainFailureText;
  decltype(&plainErrorOperation) errorOperation = &plainErrorOperation;
};

/// One request on its way out. Voice and operation are constants that outlive it.
struct Request {
  const Voice& voice;
  const Operation& operation;
  Dictionary payload = {};
  Ref<BrindleConnectClientProxy> proxy = nullptr;
  /// When set, nothing is sent and the request fails with this, as if its reply had come.
  std::optional<Failure> refusal = std::nullopt;
  /// What the request is about, for a voice whose texts name that.
  OptionalString subject = std::nullopt;
};

/// A reply that came without an error.
struct Reply {
  const Request& request;
  const Dictionary& message;
  bool hasDictionary = true;  ///< false when `message` only stands in for a missing one

  /// A value of another class counts as missing.
  template <class T>
  Ref<T> record(std::string_view key) const {
    return safeObjectForKey<T>(message, key);
  }

  /// Writes the log record of success. `detail` makes its text, and is called only if that is
  /// logged.
  template <class Detail>
  void logSuccess(const Detail& detail) const {
    ORVANE_LOG_INFO(request.voice.log(), "%@", request.voice.successText(request, detail()));
  }
};

template <class... Results>
using Outcome = std::variant<std::tuple<Results...>, Failure>;

/// A request and how to read its reply into the results that its completion takes before the error.
template <class... Results>
struct Call {
  Request request;
  /// Runs on the channel's private state queue. What it captures lives until the request has ended.
  std::function<Outcome<Results...>(const Reply&)> read;
  std::tuple<Results...> resultsOnFailure = {};
  /// Lives as long as `read`, which may then refer to it by a plain pointer: a block that holds
  /// no more than a pointer takes no memory.
  Ref<const void> owner;
};

}  // namespace orvane
