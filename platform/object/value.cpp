#include "orvane/platform/object/value.h"

#include <cmath>
#include <limits>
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

Value::Value() noexcept = default;
Value::Value(Null null) : storage_(null) {}
Value::Value(std::int64_t integer) : storage_(integer) {}
Value::Value(double real) : storage_(real) {}
Value::Value(const char* text) : Value(text != nullptr ? Value(std::string_view(text)) : Value()) {}
Value::Value(Data data) : storage_(std::move(data)) {}
Value::Value(Date date) : storage_(date) {}
Value::Value(Url url) : storage_(std::make_shared<const Url>(std::move(url))) {}
Value::Value(Uuid uuid) : storage_(uuid) {}
Value::Value(Array array) : storage_(std::move(array)) {}
Value::Value(Dictionary dictionary) : storage_(std::move(dictionary)) {}
Value::Value(Set set) : storage_(std::move(set)) {}

Value::Value(std::uint64_t integer) : storage_(static_cast<std::int64_t>(integer)) {
  if (!std::in_range<std::int64_t>(integer)) {
    storage_.emplace<std::uint64_t>(integer);
  }
}

Value::Value(std::string_view text) : storage_(std::in_place_type<ShortString>) {
  auto& held = *std::get_if<ShortString>(&storage_);
  if (text.size() <= held.characters.size()) {
    held.size = static_cast<std::uint8_t>(text.copy(held.characters.data(), text.size()));
  } else {
    storage_ = LongString{Data(text)};
  }
}

Value::Value(Ref<Object> object) {
  if (object) {
    storage_ = std::move(object);
  }
}

Value Value::fromBoolean(bool boolean) {
  Value value;
  value.storage_.emplace<bool>(boolean);
  return value;
}

Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

// `other` may live inside this value, as in `value = value["key"]`, so it is copied first.
Value& Value::operator=(const Value& other) { return *this = Value(other); }

bool Value::isNumber() const {
  return kind() == Kind::kBoolean || kind() == Kind::kInteger || kind() == Kind::kReal;
}

bool Value::boolValue() const { return doubleValue() != 0; }

std::int64_t Value::integerValue() const {
  if (const auto* integer = std::get_if<std::int64_t>(&storage_)) {
    return *integer;
  }
  if (const auto* large = std::get_if<std::uint64_t>(&storage_)) {
    return static_cast<std::int64_t>(*large);
  }
  if (const auto* real = std::get_if<double>(&storage_)) {
    return saturated<std::int64_t>(*real);
  }
  const auto* boolean = std::get_if<bool>(&storage_);
  return boolean != nullptr && *boolean ? 1 : 0;
}

std::uint64_t Value::unsignedValue() const {
  const auto* real = std::get_if<double>(&storage_);
  return real != nullptr ? saturated<std::uint64_t>(*real)
                         : static_cast<std::uint64_t>(integerValue());
}

double Value::doubleValue() const {
  if (const auto* real = std::get_if<double>(&storage_)) {
    return *real;
  }
  const auto* large = std::get_if<std::uint64_t>(&storage_);
  return large != nullptr ? static_cast<double>(*large) : static_cast<double>(integerValue());
}

bool Value::isLargeUnsigned() const { return std::holds_alternative<std::uint64_t>(storage_); }

OptionalString Value::string() const { return isString() ? OptionalString(text()) : std::nullopt; }

const Url* Value::url() const {
  const auto* held = std::get_if<Ref<const Url>>(&storage_);
  return held != nullptr ? held->get() : nullptr;
}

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
