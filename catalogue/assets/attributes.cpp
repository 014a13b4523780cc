#include "catalogue/assets/attributes.h"

namespace orvane {
namespace {

/// Whether a copy of the value shares memory with it, rather than holding its bytes itself.
bool isStoredApart(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::kString: {
      const auto* self = reinterpret_cast<const char*>(&value);
      const char* text = value.text().data();
      return text < self || text >= self + sizeof value;
    }
    case Value::Kind::kData:
    case Value::Kind::kUrl:
    case Value::Kind::kArray:
    case Value::Kind::kDictionary:
    case Value::Kind::kSet:
      return true;
    default:
      return false;
  }
}

/// Keys are strings as a rule, and compared here without the full order of values.
bool isSameKey(const Value& left, const Value& right) {
  return left.isString() && right.isString() ? left.text() == right.text() : left == right;
}

bool isRepeated(const Value& value, const Value& theirs) {
  if (value.kind() != theirs.kind()) {
    return false;
  }
  if (value.isString()) {
    return value.text() == theirs.text();
  }
  if (const Data* data = value.data()) {
    return data->text() == theirs.data()->text();
  }
  return value == theirs;
}

}  // namespace

void shareRepeatedValues(Dictionary& attributes, const Dictionary& neighbour) {
  const std::size_t count = attributes.size();
  // The neighbour's entries by place, when it has as many.
  const DictionaryEntry* across = neighbour.size() == count ? neighbour.begin() : nullptr;
  const DictionaryEntry* entries = attributes.begin();
  for (std::size_t index = 0; index < count; ++index) {
    const DictionaryEntry& entry = entries[index];
    if (!isStoredApart(entry.value)) {
      continue;
    }
    const Value& theirs = across != nullptr && isSameKey(across[index].key, entry.key)
                              ? across[index].value
                              : neighbour.valueForKey(entry.key);
    if (isRepeated(entry.value, theirs)) {
      attributes.set(entry.key, theirs);
      // It keeps its size, but may have moved.
      entries = attributes.begin();
    }
  }
}

std::optional<Url> urlOnServer(const Value& baseUrl, const Value& relativePath) {
  const auto base = Url::parse(baseUrl.text());
  if (!base || !relativePath.isString()) {
    return std::nullopt;
  }
  return base->appendingPathComponent(relativePath.text());
}

}  // namespace orvane
