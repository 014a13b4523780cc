#include "platform/archive/encoded.h"

#include <algorithm>

#include "platform/archive/decoder.h"
#include "platform/archive/fault.h"
#include "platform/archive/validator.h"

namespace orvane {
namespace {

constexpr ArchiveFault kMissingItem{ArchiveError::kMalformed, "the item is missing"};

}  // namespace

std::optional<Encoded> Encoded::open(Data data, Ref<Error>* error) {
  std::string_view largest;
  if (Ref<Error> failure = cbor::validate(data.text(), &largest)) {
    setOut(error, std::move(failure));
    return std::nullopt;
  }
  const char* start = data.text().data();
  return Encoded(std::move(data), start, largest);
}

Value::Kind Encoded::kind() const { return isPresent() ? cursor().kind() : Value::Kind::kNone; }

std::size_t Encoded::count() const {
  const Value::Kind own = kind();
  const bool hasParts = own == Value::Kind::kArray || own == Value::Kind::kDictionary;
  return hasParts ? cursor().head().argument : 0;
}

std::string_view Encoded::text() const {
  return kind() == Value::Kind::kString ? cursor().string() : std::string_view();
}

Encoded Encoded::entry(std::string_view key) const {
  Encoded found;
  findEntries({&key, 1}, {&found, 1});
  return found;
}

void Encoded::findEntries(std::span<const std::string_view> keys, std::span<Encoded> found) const {
  if (kind() != Value::Kind::kDictionary) {
    return;
  }
  cbor::Cursor cursor(start_);
  std::size_t missing = keys.size();
  for (auto left = cursor.head().argument; left > 0; --left) {
    if (cursor.major() != cbor::Major::kText) {
      pass(cursor);
    } else if (const std::size_t index = std::ranges::find(keys, cursor.string()) - keys.begin();
               index < keys.size() && !found[index].isPresent()) {
      found[index] = {buffer_, cursor.position(), largest_};
      if (--missing == 0) {
        return;
      }
    }
    pass(cursor);
  }
}

void Encoded::pass(cbor::Cursor& cursor) const {
  if (cursor.position() == largest_.data()) {
    cursor.take(largest_.size());
  } else {
    cursor.skip();
  }
}

Encoded Encoded::element(std::size_t index) const {
  if (kind() != Value::Kind::kArray) {
    return {};
  }
  cbor::Cursor cursor(start_);
  if (index >= cursor.head().argument) {
    return {};
  }
  for (; index > 0; --index) {
    pass(cursor);
  }
  return {buffer_, cursor.position(), largest_};
}

Value Encoded::decode(const ClassList& allowed, Ref<Error>* error) const {
  if (!isPresent()) {
    if (error != nullptr) {
      *error = kMissingItem.error();
    }
    return {};
  }
  cbor::Cursor cursor(start_);
  Value value;
  if (!cbor::Decoder::buildPlain(value, cursor, allowed)) {
    cbor::Decoder decoder(buffer_);
    value = decoder.value(cursor, allowed);
    if (!value.isPresent() && error != nullptr) {
      *error = decoder.error();
    }
  }
  return value;
}

Value Encoded::decode(const ClassList& allowed, const ElementSink& sink) const {
  if (kind() != Value::Kind::kDictionary || !allowed.admits(Value::Kind::kDictionary)) {
    return decode(allowed);
  }
  return cbor::Decoder(buffer_).streamed(cursor(), allowed, sink);
}

Dictionary Encoded::decodeEntries(const ClassList& allowed) const {
  if (kind() != Value::Kind::kDictionary) {
    return {};
  }
  return cbor::Decoder(buffer_).entries(cursor(), allowed);
}

Value Encoded::decodeEntry(std::string_view key, const ClassList& allowed) const {
  Value found;
  decodeEntries({&key, 1}, {&found, 1}, allowed);
  return found;
}

void Encoded::decodeEntries(std::span<const std::string_view> keys, std::span<Value> found,
                            const ClassList& allowed) const {
  if (kind() != Value::Kind::kDictionary) {
    return;
  }
  cbor::Cursor cursor(start_);
  for (auto left = cursor.head().argument; left > 0; --left) {
    std::size_t index = keys.size();
    if (cursor.major() == cbor::Major::kText) {
      index = static_cast<std::size_t>(std::ranges::find(keys, cursor.string()) - keys.begin());
    } else {
      cursor.skip();
    }
    if (index == keys.size()) {
      cursor.skip();
      continue;
    }
    // The first value for a key is built in its place; a later one replaces it only once built.
    Value later;
    Value& built = found[index].isPresent() ? later : found[index];
    if (!cbor::Decoder::buildPlain(built, cursor, allowed)) {
      cbor::Cursor value = cursor;
      cursor.skip();
      built = cbor::Decoder(buffer_).value(value, allowed);
    }
    if (!built.isPresent()) {
      continue;
    }
    for (std::size_t same = index + 1; same < keys.size(); ++same) {
      if (keys[same] == keys[index]) {
        found[same] = built;
      }
    }
    if (&built == &later) {
      found[index] = std::move(later);
    }
  }
}

}  // namespace orvane
