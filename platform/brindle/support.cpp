/*
 * Keeps the process-wide log domain behind a mutex and turns errors and collections into text fit
 * for one log line. The two error summaries share one walk along the chain of underlying errors.
 */
#include "platform/brindle/support.h"

#include <utility>

#include "platform/object/text.h"

namespace orvane {
namespace {

std::string describeChain(const Ref<Error>& outermost, bool withDescriptions) {
  if (!outermost) {
    return std::string(kAbsentText);
  }
  std::string text;
  // Goes from the outermost error to its cause: code 2 of domain A, caused by code 5 of B, gives
  // "[A:2] <- [B:5]".
  for (Ref<Error> error = outermost; error; error = error->underlyingError()) {
    text += formatText("%s[%@:%lld]", text.empty() ? "" : " <- ", error->domain(), error->code());
    if (withDescriptions) {
      text.append(" ").append(error->localizedDescription());
    }
  }
  // Escaped last, over the whole text, so a line break in a domain or description cannot split the
  // record.
  return escapingControlCharacters(text);
}

}  // namespace

Brindle& Brindle::sharedCore() {
  // Never destroyed, so code that still logs while the process exits finds a live object.
  static auto& core = *new Brindle;
  return core;
}

void Brindle::useDomain(std::string domain) {
  const std::lock_guard lock(mutex_);
  domain_ = std::move(domain);
}

Log Brindle::log() const {
  const std::lock_guard lock(mutex_);
  return {domain_, "Brindle"};
}

bool Brindle::stringIsEqual(const OptionalString& left, const OptionalString& right) {
  // Two absent strings would compare equal, hence the test of `left`; equality then implies that
  // `right` is present too.
  return left && left == right;
}

std::string Brindle::safeSummaryForDictionary(const Dictionary& dictionary) {
  return safeSummary(dictionary);
}

std::string safeSummary(const Value& collection) { return collection.oneLineDescription(); }

std::string checkedSummary(const Ref<Error>& error) {
  return describeChain(error, /*withDescriptions=*/false);
}

std::string checkedDescription(const Ref<Error>& error) {
  return describeChain(error, /*withDescriptions=*/true);
}

}  // namespace orvane
