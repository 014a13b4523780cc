#include "orvane/platform/object/value.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "orvane/platform/object/record.h"
#include "platform/object/absent_value.h"

namespace orvane {
namespace {

template <class Integer>
Integer saturated(double real) {
  using Limits = std::numeric_limits<Integer>;
  if (std::isnan(real)) {
    return 0;
  }
  if (real <= static_cast<double>(Limits::min())) {
    return Limits::min();
  }
  return real >= static_cast<double>(Limits::max()) ? Limits::max() : static_cast<Integer>(real);
}

}  // namespace

template <class Use>
void Value::withOwningMember(Use use) const {
  switch (kind_) {
    case Kind::kUrl:
      return use(&Value::url_);
    case Kind::kArray:
      return use(&Value::array_);
    case Kind::kDictionary:
      return use(&Value::dictionary_);
    case Kind::kSet:
      return use(&Value::set_);
    case Kind::kObject:
      return use(&Value::object_);
    default:
      return use(&Value::data_);
  }
}

void Value::constructOwningMember(const Value& other) noexcept {
  withOwningMember([&](auto member) { std::construct_at(&(this->*member), other.*member); });
}

void Value::constructOwningMember(Value&& other) noexcept {
  withOwningMember(
      [&](auto member) { std::construct_at(&(this->*member), std::move(other.*member)); });
}

void Value::holdLongString(std::string_view text) {
  std::construct_at(&data_, text);
  isPlain_ = false;
}

void Value::release() noexcept {
  withOwningMember([this](auto member) { std::destroy_at(&(this->*member)); });
}

Value::Value(Data data) : data_(std::move(data)), kind_(Kind::kData) {}
Value::Value(Date date) : Value(Kind::kDate, {.date = date}) {}
Value::Value(const Url& url) : url_(url), kind_(Kind::kUrl) {}
Value::Value(Uuid uuid) : Value(Kind::kUuid, {.uuid = uuid}) {}
Value::Value(Array array) : array_(std::move(array)), kind_(Kind::kArray) {}
Value::Value(Dictionary dictionary)
    : dictionary_(std::move(dictionary)), kind_(Kind::kDictionary) {}
Value::Value(Set set) : set_(std::move(set)), kind_(Kind::kSet) {}

Value::Value(Ref<Object> object) : Value() {
  if (object) {
    std::construct_at(&object_, std::move(object));
    kind_ = Kind::kObject;
    isPlain_ = false;
  }
}

Value& Value::operator=(Value&& other) noexcept {
  if (this == &other) {
    return *this;
  }
  if (isPlain_) {
    constructFrom(std::move(other));
  } else {
    // The old content goes last, since it may be what keeps `other` alive.
    const Value old(std::move(*this));
    release();
    constructFrom(std::move(other));
  }
  return *this;
}

// `other` may live inside this value, as in `value = value["key"]`, so it is copied first.
Value& Value::operator=(const Value& other) { return *this = Value(other); }

bool Value::isNumber() const {
  return kind() == Kind::kBoolean || kind() == Kind::kInteger || kind() == Kind::kReal;
}

bool Value::boolValue() const {
  // An integer's bits are zero exactly when it is, whether it is read as signed or unsigned.
  if (kind_ == Kind::kBoolean || kind_ == Kind::kInteger) {
    return plain_.integer != 0;
  }
  return doubleValue() != 0;
}

std::int64_t Value::integerValue() const {
  if (kind_ == Kind::kReal) {
    return saturated<std::int64_t>(plain_.real);
  }
  return isNumber() ? plain_.integer : 0;
}

std::uint64_t Value::unsignedValue() const {
  return kind_ == Kind::kReal ? saturated<std::uint64_t>(plain_.real)
                              : static_cast<std::uint64_t>(integerValue());
}

double Value::doubleValue() const {
  if (kind_ == Kind::kReal) {
    return plain_.real;
  }
  return isLargeUnsigned_ ? static_cast<double>(unsignedValue())
                          : static_cast<double>(integerValue());
}

OptionalString Value::string() const { return isString() ? OptionalString(text()) : std::nullopt; }

const Value& Value::operator[](std::string_view key) const {
  return dictionary() != nullptr ? (*dictionary())[key] : absentValue();
}

std::string_view Value::className() const {
  static constexpr std::array<std::string_view, 14> kNames{
      "(null)", "Null", "Number", "Number", "Number",     "String", "Data",
      "Date",   "URL",  "UUID",   "Array",  "Dictionary", "Set",    "Object"};
  const auto record = object<Archivable>();
  return record ? record->dynamicClass().name : kNames[static_cast<std::size_t>(kind())];
}

}  // namespace orvane
