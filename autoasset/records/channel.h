#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "autoasset/records/operation.h"
#include "orvane/platform/queue/queue.h"
#include "platform/brindle/connect_client.h"
#include "platform/queue/dispatch.h"

namespace orvane {

/// @name Allow-lists
/// They hold for the whole process, and those of one message add up.
/// @{
void allowInRequest(const ClassList& allowed, const Operation& operation);
void allowInReply(const ClassList& allowed, const Operation& operation);
void allowBothWays(const ClassList& allowed, std::span<const Operation* const> operations);
/// @}

/// What one client class keeps for the life of the process, and the road that all its requests
/// travel: check the queue, connect, send, judge the reply, log, complete.
///
/// Replies, refusals and progress are handled on the private state queue. Requests may be made from
/// any thread but that queue's. A channel is never destroyed.
class Channel {
 public:
  /// What tells the channels of the client classes apart.
  struct Description {
    std::string_view tag;  ///< opens the log records of the set-up
    const Log& (*log)();
    std::string_view logDomain;
    std::string_view stateQueueLabel;
    std::string_view completionQueueLabel;
    std::string_view setupOperation;  ///< how the error of a failed set-up names it
    bool logsSuccessfulSetup = true;
    void (*registerAllowlists)();
    const ClassList& (*proxyObjectClasses)() = &classes<>;
  };

  /// The log records for reports that do not reach the client.
  struct ProgressTexts {
    Format<0> missing;
    Format<0> unexpected;
    Format<1> unwanted;  ///< takes the status's summary
  };

  explicit Channel(const Description& description);

  const Ref<Queue>& privateStateQueue() const { return stateQueue_; }
  const Ref<Queue>& defaultDispatchQueue() const { return completionQueue_; }
  const Uuid& frameworkInstanceUUID() const { return instanceUuid_; }

  /// Points the support library's log at this client class, the first time only.
  void frameworkInstanceSetLogDomain();

  /// Sets the connection up, the first time only. Returns that set-up's error, for good.
  const Ref<Error>& setupConnectionState();
  /// The same, but calls `completion`, which may be empty, with the error before it returns.
  void connectToServerFrameworkCompletion(const std::function<void(Ref<Error>)>& completion);

  /// Whether the static operation of that name may go ahead. One without a completion is logged.
  bool admitsStaticCall(const Voice& voice, std::string_view name, bool hasCompletion);

  /// Sends the request and returns. `completion`, which may be empty, is posted to `queue` once,
  /// with the results and the error.
  template <class... Results, class Completion>
  void start(Call<Results...> call, Ref<Queue> queue, Completion completion) {
    auto finish = [queue = std::move(queue), completion = std::move(completion)](
                      Results... results, Ref<Error> error) mutable {
      post(*queue, std::move(completion), std::move(results)..., std::move(error));
    };
    send(std::make_shared<CallExchange<decltype(finish), Results...>>(std::move(call),
                                                                      std::move(finish)),
         /*isSynchronous=*/false);
  }

  /// The synchronous twin: returns the results and the error once the reply has been handled.
  template <class... Results>
  std::tuple<Results..., Ref<Error>> run(Call<Results...> call) {
    std::tuple<Results..., Ref<Error>> ending;
    auto finish = [&ending](Results... results, Ref<Error> error) {
      ending = {std::move(results)..., std::move(error)};
    };
    // A synchronous send returns only once the exchange has ended, so the exchange lives here,
    // under a pointer that owns nothing.
    CallExchange<decltype(finish), Results...> exchange(std::move(call), std::move(finish));
    send(Ref<Exchange>(Ref<Exchange>(), &exchange), /*isSynchronous=*/true);
    return ending;
  }

  /// Runs the call and returns only its error.
  template <class... Results>
  Ref<Error> runForError(Call<Results...> call) {
    return std::get<Ref<Error>>(run(std::move(call)));
  }

  /// Runs the call and returns its first result. `outs`, which may be null, take the others and
  /// then the error.
  template <class First, class... Others, class... Outs>
  First runForResult(Call<First, Others...> call, Outs*... outs) {
    return std::apply(
        [&](First first, auto... others) {
          (setOut(outs, std::move(others)), ...);
          return first;
        },
        run(std::move(call)));
  }

  /// A proxy that posts each Status reported for its request to `progress`, which may be empty, on
  /// `queue`. `texts` is a constant.
  template <class Status>
  Ref<BrindleConnectClientProxy> progressProxy(
      const ProgressTexts& texts, Ref<Queue> queue,
      std::function<void(Ref<Status>, Ref<Error>)> progress) const {
    if (!progress) {
      // Reports are only logged, and a block that holds no more than this takes no memory.
      return makeProxy([this, &texts](const Value& report) {
        if (const Ref<Status> status = statusIn<Status>(texts, report)) {
          ORVANE_LOG_INFO(description_.log(), texts.unwanted, status->summary());
        }
      });
    }
    return makeProxy(
        [this, &texts, queue, progress = keptFor(queue, std::move(progress))](const Value& report) {
          if (const Ref<Status> status = statusIn<Status>(texts, report)) {
            queue->async([progress, status] { (*progress)(status, nullptr); });
          }
        });
  }

 private:
  /// A request under way. It ends exactly once, on the private state queue.
  class Exchange {
   public:
    explicit Exchange(Request request) : request_(std::move(request)) {}
    virtual ~Exchange() = default;

    Request& request() { return request_; }

    void judge(const std::optional<BrindleConnectMessage>& response, Ref<Error> error);
    void fail(const Failure& failure);

   private:
    /// Completes with the results of `reply`, or calls fail().
    virtual void read(const Reply& reply) = 0;
    virtual void completeWithError(Ref<Error> error) = 0;

    Request request_;
  };

  template <class Finish, class... Results>
  class CallExchange final : public Exchange {
   public:
    CallExchange(Call<Results...> call, Finish finish)
        : Exchange(std::move(call.request)),
          read_(std::move(call.read)),
          resultsOnFailure_(std::move(call.resultsOnFailure)),
          owner_(std::move(call.owner)),
          finish_(std::move(finish)) {}

   private:
    void read(const Reply& reply) override {
      Outcome<Results...> outcome = read_(reply);
      if (const auto* failure = std::get_if<Failure>(&outcome)) {
        fail(*failure);
      } else {
        complete(std::get<0>(outcome), nullptr);
      }
    }

    void completeWithError(Ref<Error> error) override {
      complete(resultsOnFailure_, std::move(error));
    }

    void complete(std::tuple<Results...>& results, Ref<Error> error) {
      std::apply([&](Results&... each) { finish_(std::move(each)..., std::move(error)); }, results);
    }

    std::function<Outcome<Results...>(const Reply&)> read_;
    std::tuple<Results...> resultsOnFailure_;
    Ref<const void> owner_;
    Finish finish_;
  };

  /// The Status that `report` holds; none, logged, for anything else.
  template <class Status>
  Ref<Status> statusIn(const ProgressTexts& texts, const Value& report) const {
    Ref<Status> status = report.object<Status>();
    if (!status) {
      ORVANE_LOG_ERROR(description_.log(), report.isPresent() ? texts.unexpected : texts.missing);
    }
    return status;
  }

  void send(Ref<Exchange> exchange, bool isSynchronous);
  Ref<BrindleConnectClientProxy> makeProxy(std::function<void(const Value&)> block) const;
  void connect();

  const Description description_;
  const Ref<Queue> stateQueue_;
  const Ref<Queue> completionQueue_;
  const Uuid instanceUuid_ = Uuid::random();
  const std::string clientId_ = instanceUuid_.text();
  /// No client class acts on what belongs to no request.
  const Ref<BrindleConnectClientDelegate> delegate_ =
      std::make_shared<BrindleConnectClientDelegate>();

  std::once_flag logDomainOnce_;
  std::once_flag setupOnce_;
  Ref<BrindleConnectClient> client_;
  Ref<Error> setupError_;
};

}  // namespace orvane
