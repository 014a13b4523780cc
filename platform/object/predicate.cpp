#include "orvane/platform/object/predicate.h"

#include <algorithm>
#include <utility>

#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {

Ref<Predicate> Predicate::comparison(std::string key, Value value) {
  auto predicate = std::make_shared<Predicate>();
  predicate->key_ = std::move(key);
  predicate->value_ = std::move(value);
  return predicate;
}

Ref<Predicate> Predicate::conjunction(std::vector<Ref<Predicate>> terms) {
  std::erase(terms, nullptr);
  auto predicate = std::make_shared<Predicate>();
  predicate->terms_ = std::move(terms);
  return predicate;
}

bool Predicate::evaluate(const Dictionary& subject) const {
  if (key_) {
    return subject[*key_] == value_;
  }
  const auto holds = [&subject](const Ref<Predicate>& term) { return term->evaluate(subject); };
  return !terms_ || std::ranges::all_of(*terms_, holds);
}

std::string Predicate::description() const {
  if (key_) {
    const std::string value = value_.oneLineDescription();
    return value_.isString() ? formatText("%@ == \"%@\"", key_, value)
                             : formatText("%@ == %@", key_, value);
  }
  if (!terms_ || terms_->empty()) {
    return "TRUE";
  }
  return joinedText(*terms_, " AND ",
                    [](const Ref<Predicate>& term) { return term->description(); });
}

void Predicate::code(Coder& coder) {
  // A predicate that had lost its key or its terms would hold for everything.
  coder.failOnRefusal();
  coder.field("key", key_);
  coder.field("value", value_,
              classes<Data, Date, std::string, Number, Array, Dictionary, Url, Null, Set, Uuid>());
  coder.field("terms", terms_);
}

}  // namespace orvane
