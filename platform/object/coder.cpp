#include "orvane/platform/object/coder.h"

#include <algorithm>
#include <utility>

namespace orvane {

Coder::~Coder() = default;

void Coder::encode(std::string_view /*key*/, const Value& /*value*/) {}

void Coder::encodeText(std::string_view key, const OptionalString& text) { encode(key, text); }

void Coder::encodeNumber(std::string_view key, const Value& number) { encode(key, number); }

bool Coder::encodeFields(const EncodedFields& /*fields*/) { return false; }

Value Coder::decode(std::string_view /*key*/, const ClassList& /*allowed*/) { return {}; }

Dictionary Coder::decodeEntries(std::string_view /*key*/, const ClassList& /*allowed*/) {
  return {};
}

void Coder::decodeString(std::string_view key, OptionalString& member) {
  member = decode(key, classes<std::string>()).string();
}

Value Coder::decodeNumber(std::string_view key) { return decode(key, classes<Number>()); }

void Coder::decodeNumber(std::string_view key, bool& member) {
  member = decodeNumber(key).boolValue();
}

void Coder::decodeNumber(std::string_view key, std::int64_t& member) {
  member = decodeNumber(key).integerValue();
}

void Coder::decodeNumber(std::string_view key, std::uint64_t& member) {
  member = decodeNumber(key).unsignedValue();
}

void Coder::decodeNumber(std::string_view key, double& member) {
  member = decodeNumber(key).doubleValue();
}

void Coder::fail(std::string_view /*key*/) {}

void Coder::refuse(std::string_view key) {
  if (failsOnRefusal_) {
    fail(key);
  }
}

template <class T, class Read>
void Coder::carry(std::string_view key, T& member, const ClassList& allowed, Read read) {
  if (!isDecoding_) {
    encode(key, member);
    return;
  }
  const Value value = decode(key, allowed);
  if constexpr (std::is_pointer_v<decltype((value.*read)())>) {
    member = copyOf((value.*read)());
    if (value.isPresent() && !member) {
      refuse(key);
    }
  } else {
    member = (value.*read)();
  }
}

template <class Archived, class T>
void Coder::carryNumber(std::string_view key, T& member) {
  if (isDecoding_) {
    decodeNumber(key, member);
  } else {
    encodeNumber(key, static_cast<Archived>(member));
  }
}

void Coder::field(std::string_view key, bool& member) { carryNumber<bool>(key, member); }

void Coder::field(std::string_view key, std::int32_t& member) {
  std::int64_t wide = member;
  field(key, wide);
  if (!std::in_range<std::int32_t>(wide)) {
    refuse(key);
    wide = 0;
  }
  if (isDecoding_) {
    member = static_cast<std::int32_t>(wide);
  }
}

void Coder::field(std::string_view key, std::int64_t& member) {
  carryNumber<std::int64_t>(key, member);
}

void Coder::field(std::string_view key, std::uint64_t& member) {
  carryNumber<std::int64_t>(key, member);
}

void Coder::field(std::string_view key, double& member) { carryNumber<double>(key, member); }

void Coder::field(std::string_view key, OptionalString& member) {
  if (isDecoding_) {
    decodeString(key, member);
  } else {
    encodeText(key, member);
  }
}

void Coder::field(std::string_view key, std::optional<Data>& member) {
  carry(key, member, classes<Data>(), &Value::data);
}

void Coder::field(std::string_view key, std::optional<Date>& member) {
  carry(key, member, classes<Date>(), &Value::date);
}

void Coder::field(std::string_view key, std::optional<Url>& member) {
  carry(key, member, classes<Url>(), &Value::url);
}

void Coder::field(std::string_view key, std::optional<Uuid>& member) {
  carry(key, member, classes<Uuid>(), &Value::uuid);
}

void Coder::field(std::string_view key, std::optional<std::vector<std::string>>& member) {
  if (!isDecoding_) {
    encode(key, member);
    return;
  }
  member.reset();
  if (const auto array = decodeArrayOf(Value::Kind::kString, key, classes<Array, std::string>())) {
    member.emplace().reserve(array->size());
    for (const Value& element : *array) {
      member->emplace_back(element.text());
    }
  }
}

void Coder::field(std::string_view key, std::optional<Array>& member, const ClassList& allowed) {
  carry(key, member, allowed, &Value::array);
}

void Coder::field(std::string_view key, std::optional<Dictionary>& member,
                  const ClassList& allowed) {
  carry(key, member, allowed, &Value::dictionary);
}

void Coder::field(std::string_view key, Value& member, const ClassList& allowed) {
  if (isDecoding_) {
    member = decode(key, allowed);
  } else {
    encode(key, member);
  }
}

void Coder::floatField(std::string_view key, double& member) {
  double rounded = static_cast<float>(member);
  field(key, rounded);
  if (isDecoding_) {
    member = static_cast<float>(rounded);
  }
}

void Coder::entries(std::string_view key, Dictionary& member, const ClassList& allowed) {
  if (isDecoding_) {
    member = decodeEntries(key, allowed);
  } else {
    encode(key, member);
  }
}

std::optional<Array> Coder::decodeArrayOf(Value::Kind kind, std::string_view key,
                                          const ClassList& allowed) {
  std::optional<Array> array;
  field(key, array, allowed);
  const auto isOfKind = [kind](const Value& element) { return element.kind() == kind; };
  if (array && !std::ranges::all_of(*array, isOfKind)) {
    refuse(key);
    array.reset();
  }
  return array;
}

}  // namespace orvane
