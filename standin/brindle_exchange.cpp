#include "standin/brindle_exchange.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "orvane/platform/object/format.h"
#include "platform/archive/cbor.h"
#include "platform/brindle/envelope.h"
#include "platform/ipc/failure.h"

namespace orvane::standin {
namespace {

Value proxyOf(const Request& request) {
  return request.encoded().entry(envelope::kProxyKey).decode(classes<Number>());
}

/// Names the first entry of `message`, the request `name`'s payload, that `admitted` refuses.
[[noreturn]] void abortForRefusal(std::string_view name, const Encoded& message,
                                  const ClassList& admitted) {
  std::string complaint = formatText("a request %@ that cannot be decoded", name);
  cbor::Cursor cursor = message.cursor();
  for (auto left = cursor.head().argument; left > 0; --left) {
    const std::string_view key = Encoded(message).at(cursor).text();
    cursor.skip();
    const Encoded value = Encoded(message).at(cursor);
    cursor.skip();
    if (Ref<Error> refusal; !value.decode(admitted, &refusal).isPresent()) {
      complaint = formatText("%@ carries under \"%@\" what the service's allow-list refuses (%@)",
                             name, key, refusal->localizedDescription());
      break;
    }
  }
  std::fprintf(stderr,
               "orvane stand-in: %s; add the class to the list that the service was given\n",
               complaint.c_str());
  std::abort();
}

}  // namespace

BrindleExchange::BrindleExchange(Request request, const ClassList& allowed)
    : request_(std::move(request)) {
  ClassList admitted = allowed;
  admitted.add(propertyListClasses());
  const envelope::Contents contents = envelope::contentsOf(request_.encoded());
  message_ = envelope::unwrap(contents, admitted);
  if (message_.message.size() < contents.message.count()) {
    abortForRefusal(name(), contents.message, admitted);
  }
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
