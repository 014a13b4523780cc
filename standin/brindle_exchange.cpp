#include "standin/brindle_exchange.h"

#include <algorithm>
#include <utility>

#include "platform/brindle/envelope.h"
#include "platform/ipc/failure.h"

namespace orvane::standin {
namespace {

Value proxyOf(const Request& request) {
  return request.encoded().entry(envelope::kProxyKey).decode(classes<Number>());
}

}  // namespace

BrindleExchange::BrindleExchange(Request request, const ClassList& allowed)
    : request_(std::move(request)) {
  ClassList admitted = allowed;
  admitted.add(propertyListClasses());
  message_ = envelope::unwrap(envelope::contentsOf(request_.encoded()), admitted);
}

bool BrindleExchange::hasProxy() const { return proxyOf(request_).isPresent(); }

void BrindleExchange::progress(const Value& report) const {
  if (const Value proxy = proxyOf(request_); proxy.isPresent()) {
    request_.push({{envelope::kProxyKey, proxy}, {envelope::kReportKey, report}});
  }
}

void BrindleExchange::reply(const Dictionary& payload, const Ref<Error>& error) const {
  BrindleConnectMessage answer = message_;
  answer.messageName.insert(std::min(name().find(':'), name().size()), "(REPLY)");
  answer.message = payload;
  request_.reply(envelope::wrap(answer, kFailureKey, error));
}

void BrindleExchange::fail(const Ref<Error>& error) const {
  request_.reply({{kFailureKey, error}});
}

void BrindleExchange::replyWithNothing() const { request_.reply({}); }

}  // namespace orvane::standin
