#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "orvane/autoasset/records/error.h"
#include "orvane/platform/object/format.h"
#include "orvane/platform/queue/queue.h"
#include "platform/ipc/connection.h"
#include "standin/brindle_exchange.h"
#include "tests/support/inbox.h"
#include "tests/support/values.h"

namespace orvane::test {

/// The auto-asset service, scripted. Without a script it stays silent, and the test answers what
/// next() hands it.
class AutoAssetService : public standin::Service {
 public:
  /// Requests are decoded with `requestClasses`.
  explicit AutoAssetService(ClassList requestClasses)
      : Service("com.torvex.orvane.autoasset"), requestClasses_(std::move(requestClasses)) {}

  /// Runs `script` for every request from now on, on a thread of the service.
  void serve(std::function<void(const standin::BrindleExchange&)> script) {
    setScript(
        [allowed = requestClasses_, script = std::move(script)](const standin::Request& request) {
          script({request, allowed});
        });
  }

  void replyWith(const Dictionary& payload = {}) {
    serve([payload](const standin::BrindleExchange& exchange) { exchange.reply(payload); });
  }

  /// Waits for the oldest request that has not been taken yet, answered or not.
  standin::BrindleExchange next() { return {nextRequest(), requestClasses_}; }

 private:
  ClassList requestClasses_;
};

/// Stands in for a completion or a progress callback that must be called on one queue.
template <class... Arguments>
class Calls {
 public:
  explicit Calls(Ref<Queue> queue) : queue_(std::move(queue)) {}

  std::function<void(Arguments...)> callback() const {
    return [queue = queue_, inbox = inbox_](Arguments... arguments) {
      EXPECT_TRUE(queue->isCurrent()) << "not called on " << queue->label();
      inbox.put({std::move(arguments)...});
    };
  }

  /// Waits for the arguments of the oldest call.
  std::tuple<Arguments...> take() const { return inbox_.take(); }
  bool empty() const { return inbox_.empty(); }

 private:
  Ref<Queue> queue_;
  Inbox<std::tuple<Arguments...>> inbox_;
};

/// A record that no allow-list admits.
class Stranger final : public Record<Stranger> {
 private:
  void code(Coder& /*coder*/) override {}
};

/// Makes the set-up of a client class's connection fail, if it has not happened yet: no socket's
/// address is this long.
inline void breakConnectionSetup() { setenv("ORVANE_ROOT", std::string(120, 'x').c_str(), 1); }

/// Whether the library built `error` from these three.
inline testing::AssertionResult isAutoAssetError(const Ref<Error>& error, std::int64_t code,
                                                 std::string_view operation,
                                                 std::string_view description) {
  const std::string expected = formatText(
      "[%@] %@", ZVAutoAssetError::summaryForCode(code, std::string(operation)), description);
  if (error && error->domain() == ZVAutoAssetError::kDomain && error->code() == code &&
      error->localizedDescription() == expected) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << formatText("expected %@, got %@", expected, error);
}

/// How an operation words the errors that the library builds for it.
struct FailureTexts {
  std::string_view operation;
  /// Where the reply holds the record that the operation needs; empty when it needs none.
  std::string_view recordKey = {};
  std::string_view missingRecord = {};
  std::int64_t missingRecordCode = ZVAutoAssetErrorCommunicationFailure;
  std::string_view missingReply = "no response message from server";
};

/// Runs `perform`, which makes one request and returns its error, against what can befall any
/// request: the service's error, no reply, death in mid-request, and a missing or refused record.
/// It takes those requests, and leaves the service running without a script.
inline void expectCommonFailures(AutoAssetService& service, const FailureTexts& texts,
                                 const std::function<Ref<Error>()>& perform) {
  const auto errorWhen = [&](std::function<void(const standin::BrindleExchange&)> script) {
    service.serve(std::move(script));
    Ref<Error> error = perform();
    service.next();
    return error;
  };

  const Ref<Error> reported = Error::make("com.example.service", 42);
  const Ref<Error> passedOn =
      errorWhen([&](const auto& exchange) { exchange.reply({}, reported); });
  EXPECT_EQ(formatText("%@", passedOn), reported->description());

  const Ref<Error> interrupted = errorWhen([&](const auto& /*exchange*/) { service.kill(); });
  EXPECT_TRUE(isConnectionError(interrupted, ConnectionError::kInterrupted));
  service.restart();

  EXPECT_TRUE(isAutoAssetError(errorWhen(&standin::BrindleExchange::replyWithNothing),
                               ZVAutoAssetErrorCommunicationFailure, texts.operation,
                               texts.missingReply));

  if (!texts.recordKey.empty()) {
    for (const Value& record : {Value(), Value("text"), Value(std::make_shared<Stranger>())}) {
      const Dictionary payload{{texts.recordKey, record}};
      EXPECT_TRUE(
          isAutoAssetError(errorWhen([&](const auto& exchange) { exchange.reply(payload); }),
                           texts.missingRecordCode, texts.operation, texts.missingRecord));
    }
  }
  service.setScript(nullptr);
}

}  // namespace orvane::test
