#include <algorithm>
#include <cmath>
#include <limits>

#include "orvane/platform/object/value.h"

namespace orvane {
namespace {

using Kind = Value::Kind;

/// Not-a-number comes after every other real.
std::weak_ordering compareReals(double left, double right) {
  if (left < right) {
    return std::weak_ordering::less;
  }
  return left > right ? std::weak_ordering::greater : std::isnan(left) <=> std::isnan(right);
}

/// Exact, although many integers round to one real: otherwise equality would not be transitive.
template <class Integer>
std::weak_ordering compareExactly(Integer integer, double real) {
  if (const auto order = compareReals(static_cast<double>(integer), real); order != 0) {
    return order;
  }
  // The largest integer rounds up to a real that is out of its range.
  if (real == static_cast<double>(std::numeric_limits<Integer>::max())) {
    return std::weak_ordering::less;
  }
  return integer <=> static_cast<Integer>(real);
}

std::weak_ordering compareWithReal(const Value& number, double real) {
  if (number.kind() == Kind::kReal) {
    return compareReals(number.doubleValue(), real);
  }
  return number.isLargeUnsigned() ? compareExactly(number.unsignedValue(), real)
                                  : compareExactly(number.integerValue(), real);
}

std::weak_ordering compareNumbers(const Value& left, const Value& right) {
  if (right.kind() == Kind::kReal) {
    return compareWithReal(left, right.doubleValue());
  }
  if (left.kind() == Kind::kReal) {
    return 0 <=> compareWithReal(right, left.doubleValue());
  }
  if (left.isLargeUnsigned() != right.isLargeUnsigned()) {
    return left.isLargeUnsigned() <=> right.isLargeUnsigned();
  }
  return left.integerValue() <=> right.integerValue();
}

std::weak_ordering compareEntries(const DictionaryEntry& left, const DictionaryEntry& right) {
  const auto order = left.key <=> right.key;
  return order != 0 ? order : left.value <=> right.value;
}

template <class Collection, class Compare = std::compare_three_way>
std::weak_ordering compareCollections(const Collection& left, const Collection& right,
                                      Compare compare = {}) {
  return std::lexicographical_compare_three_way(left.begin(), left.end(), right.begin(),
                                                right.end(), compare);
}

Kind rank(const Value& value) {
  return value.kind() == Kind::kReal ? Kind::kInteger : value.kind();
}

}  // namespace

std::weak_ordering operator<=>(const Value& left, const Value& right) {
  if (rank(left) != rank(right)) {
    return rank(left) <=> rank(right);
  }
  switch (left.kind()) {
    case Kind::kNone:
    case Kind::kNull:
      break;
    case Kind::kBoolean:
    case Kind::kInteger:
    case Kind::kReal:
      return compareNumbers(left, right);
    case Kind::kString:
      return left.text() <=> right.text();
    case Kind::kData:
      return left.data()->text() <=> right.data()->text();
    case Kind::kDate:
      return compareReals(left.date()->secondsSince2001(), right.date()->secondsSince2001());
    case Kind::kUrl:
      return left.url()->absoluteString() <=> right.url()->absoluteString();
    case Kind::kUuid:
      return *left.uuid() <=> *right.uuid();
    case Kind::kArray:
      return compareCollections(*left.array(), *right.array());
    case Kind::kDictionary:
      return compareCollections(*left.dictionary(), *right.dictionary(), compareEntries);
    case Kind::kSet:
      return compareCollections(*left.set(), *right.set());
    case Kind::kObject:
      return left.object()->identity() <=> right.object()->identity();
  }
  return std::weak_ordering::equivalent;
}

bool Array::operator==(const Array& other) const {
  return size() == other.size() && compareCollections(*this, other) == 0;
}

bool Dictionary::operator==(const Dictionary& other) const {
  return size() == other.size() && compareCollections(*this, other, compareEntries) == 0;
}

}  // namespace orvane
