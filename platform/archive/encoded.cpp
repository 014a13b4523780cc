#include "platform/archive/encoded.h"

#include "platform/archive/cbor.h"
#include "platform/archive/decoder.h"
#include "platform/archive/fault.h"
#include "platform/archive/validator.h"

namespace orvane {
namespace {

constexpr ArchiveFault kMissingItem{ArchiveError::kMalformed, "the item is missing"};

cbor::Cursor startOf(const Data& item) { return cbor::Cursor(item.text().data()); }

}  // namespace

std::optional<Encoded> Encoded::open(Data data, Ref<Error>* error) {
  if (Ref<Error> failure = cbor::validate(data.text())) {
    setOut(error, std::move(failure));
    return std::nullopt;
  }
  const std::size_t size = data.size();
  return Encoded(std::move(data), size);
}

Value::Kind Encoded::kind() const {
  return isPresent() ? startOf(item_).kind() : Value::Kind::kNone;
}

std::size_t Encoded::count() const {
  const Value::Kind own = kind();
  const bool hasParts = own == Value::Kind::kArray || own == Value::Kind::kDictionary;
  return hasParts ? startOf(item_).head().argument : 0;
}

std::string_view Encoded::text() const {
  return kind() == Value::Kind::kString ? startOf(item_).string() : std::string_view();
}

Encoded Encoded::entry(std::string_view key) const {
  if (kind() != Value::Kind::kDictionary) {
    return {};
  }
  cbor::Cursor cursor = startOf(item_);
  for (auto left = cursor.head().argument; left > 0; --left) {
    cbor::Cursor candidate = cursor;
    const cbor::Head head = candidate.head();
    if (head.major == cbor::Major::kText && candidate.take(head.argument) == key) {
      return part(candidate.position());
    }
    cursor.skip();
    cursor.skip();
  }
  return {};
}

Encoded Encoded::element(std::size_t index) const {
  if (kind() != Value::Kind::kArray) {
    return {};
  }
  cbor::Cursor cursor = startOf(item_);
  if (index >= cursor.head().argument) {
    return {};
  }
  for (; index > 0; --index) {
    cursor.skip();
  }
  return part(cursor.position());
}

Value Encoded::decode(const ClassList& allowed, Ref<Error>* error) const {
  if (!isPresent()) {
    if (error != nullptr) {
      *error = kMissingItem.error();
    }
    return {};
  }
  cbor::Decoder decoder(item_, bufferSize_);
  cbor::Cursor cursor = startOf(item_);
  Value value = decoder.value(cursor, allowed);
  if (!value.isPresent() && error != nullptr) {
    *error = decoder.error();
  }
  return value;
}

Dictionary Encoded::decodeEntries(const ClassList& allowed) const {
  if (kind() != Value::Kind::kDictionary) {
    return {};
  }
  return cbor::Decoder(item_, bufferSize_).entries(startOf(item_), allowed);
}

Encoded Encoded::part(const char* start) const {
  cbor::Cursor end(start);
  end.skip();
  return {item_.slice(static_cast<std::size_t>(start - item_.text().data()),
                      static_cast<std::size_t>(end.position() - start)),
          bufferSize_};
}

}  // namespace orvane
