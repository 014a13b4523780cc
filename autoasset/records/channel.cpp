#include "autoasset/records/channel.h"

#include "autoasset/records/send_routine.h"
#include "platform/brindle/support.h"
#include "platform/system/process.h"

namespace orvane {
namespace {

constexpr const char* kServiceName = "com.torvex.orvane.autoasset";
constexpr std::int64_t kMessageType = 1;
constexpr std::int64_t kMessageVersion = 0;

/// "ZV-AUTO(REPLY):LOCK_CONTENT" for "ZV-AUTO:LOCK_CONTENT".
std::string replyName(std::string_view requestName) {
  return std::string(requestName).insert(requestName.find(':'), "(REPLY)");
}

}  // namespace

void allowInRequest(const ClassList& allowed, const Operation& operation) {
  BrindleConnectClientPolicy::setAllowlistedClasses(allowed, operation.request);
}

void allowInReply(const ClassList& allowed, const Operation& operation) {
  BrindleConnectClientPolicy::setAllowlistedClasses(allowed, replyName(operation.request));
}

void allowBothWays(const ClassList& allowed, std::span<const Operation* const> operations) {
  for (const Operation* operation : operations) {
    allowInRequest(allowed, *operation);
    allowInReply(allowed, *operation);
  }
}

Channel::Channel(const Description& description)
    : description_(description),
      stateQueue_(Queue::serial(std::string(description.stateQueueLabel))),
      completionQueue_(Queue::serial(std::string(description.completionQueueLabel))) {}

void Channel::frameworkInstanceSetLogDomain() {
  std::call_once(logDomainOnce_, [this] {
    Brindle::sharedCore().useDomain(formatText("%@.%s", description_.logDomain, processName()));
  });
}

const Ref<Error>& Channel::setupConnectionState() {
  std::call_once(setupOnce_, &Channel::connect, this);
  return setupError_;
}

void Channel::connectToServerFrameworkCompletion(
    const std::function<void(Ref<Error>)>& completion) {
  const Ref<Error>& error = setupConnectionState();
  if (completion) {
    completion(error);
  }
}

bool Channel::admitsStaticCall(const Voice& voice, std::string_view name, bool hasCompletion) {
  stateQueue_->assertNotCurrent();
  if (!hasCompletion) {
    frameworkInstanceSetLogDomain();
    const std::string operation = formatText("+%@", name);
    ORVANE_LOG_ERROR(voice.log(), "%@{%@} | no client completion block | %{public}@", voice.tag,
                     operation,
                     ZVAutoAssetError::summaryForCode(ZVAutoAssetErrorMissingParameter, operation));
  }
  return hasCompletion;
}

void Channel::connect() {
  const auto record = [this](LogLevel level, std::string_view text) {
    if (level == LogLevel::kError || description_.logsSuccessfulSetup) {
      ORVANE_LOG(description_.log(), level, "%@{connectToServerFrameworkCompletion} %@",
                 description_.tag, text);
    }
  };

  description_.registerAllowlists();
  record(LogLevel::kInfo,
         "set all the allowlisted classes for the client policy for all delegate callbacks");

  client_ = BrindleConnectClient::initWithClientPolicy({
      .serviceName = kServiceName,
      .delegate = delegate_,
      .clientID = clientId_,
      .proxyObjectClasses = description_.proxyObjectClasses(),
  });
  if (client_) {
    record(LogLevel::kInfo, "connection client initialized for server connection");
    return;
  }
  const std::string reason = "unable to create shared BrindleConnectClient for the client process";
  setupError_ =
      ZVAutoAssetError::buildError(ZVAutoAssetErrorCommunicationFailure,
                                   std::string(description_.setupOperation), nullptr, reason);
  record(LogLevel::kError, reason);
}

void Channel::send(Ref<Exchange> exchange, bool isSynchronous) {
  stateQueue_->assertNotCurrent();
  Request& request = exchange->request();

  if (!request.refusal && setupConnectionState()) {
    request.refusal = {.responseError = setupError_, .description = request.voice.connectFailure};
  }
  if (request.refusal) {
    runOn(*stateQueue_, isSynchronous,
          [exchange] { exchange->fail(*exchange->request().refusal); });
    return;
  }

  const BrindleConnectRequest message{
      .type = kMessageType,
      .name = request.operation.request,
      .clientID = clientId_,
      .version = kMessageVersion,
      .payload = std::move(request.payload),
  };
  const auto sendWith = [&](auto judge) {
    ZVAutoSyncHelpers::connectClientSendServerMessage(*client_, message, std::move(request.proxy),
                                                      stateQueue_, isSynchronous, std::move(judge));
  };
  if (isSynchronous) {
    // The exchange outlives a synchronous send, and a handler that holds only its address takes
    // no memory.
    sendWith([exchange = exchange.get()](const std::optional<BrindleConnectMessage>& response,
                                         Ref<Error> error) {
      exchange->judge(response, std::move(error));
    });
  } else {
    sendWith([exchange = std::move(exchange)](const std::optional<BrindleConnectMessage>& response,
                                              Ref<Error> error) {
      exchange->judge(response, std::move(error));
    });
  }
}

Ref<BrindleConnectClientProxy> Channel::makeProxy(std::function<void(const Value&)> block) const {
  return std::make_shared<BrindleConnectClientProxy>(BrindleConnectClientProxy{
      .clientID = clientId_,
      .completionQueue = stateQueue_,
      .genericBlock = std::move(block),
  });
}

void Channel::Exchange::judge(const std::optional<BrindleConnectMessage>& response,
                              Ref<Error> error) {
  if (error) {
    fail({.responseError = std::move(error), .description = "failure reported by server"});
  } else if (!response) {
    fail({.description = request_.voice.missingReply});
  } else {
    read({.request = request_,
          .message = response->message,
          .hasDictionary = response->hasDictionary});
  }
}

void Channel::Exchange::fail(const Failure& failure) {
  const Voice& voice = request_.voice;
  Ref<Error> error = failure.responseError;
  if (!error) {
    error = ZVAutoAssetError::buildError(failure.code, voice.errorOperation(request_), nullptr,
                                         std::string(failure.description));
  }
  if (failure.isLogged) {
    ORVANE_LOG_ERROR(voice.log(), "%@", voice.failureText(request_, failure.description, error));
  }
  completeWithError(std::move(error));
}

}  // namespace orvane
