#include <endian.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "orvane/platform/object/value.h"
#include "platform/object/absent_value.h"

namespace orvane {
namespace {

template <class T>
using Storage = detail::CopyOnWrite<std::vector<T>>;

template <class T>
std::span<const T> itemsOf(const Storage<T>& storage) {
  return storage.read() != nullptr ? std::span<const T>(*storage.read()) : std::span<const T>();
}

/// Spare capacity is given back, since a decoded collection is kept long and never grows.
template <class T>
void adopt(Storage<T>& storage, std::vector<T> items) {
  if (!items.empty()) {
    items.shrink_to_fit();
    storage.write() = std::move(items);
  }
}

/// The first eight bytes of a text, filled up with zeros, as a number that orders as they do.
inline std::uint64_t leadingBytes(std::string_view text) {
  const std::size_t size = text.size();
  if (size >= sizeof(std::uint64_t)) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text.data(), sizeof bytes);
    return be64toh(bytes);
  }
  // Loads that may overlap, rather than a loop over the bytes.
  if (size >= sizeof(std::uint32_t)) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, text.data(), sizeof first);
    std::memcpy(&last, text.data() + size - sizeof last, sizeof last);
    return std::uint64_t{be32toh(first)} << 32 | std::uint64_t{be32toh(last)} << (64 - 8 * size);
  }
  const auto byteAt = [&](std::size_t index) {
    return std::uint64_t{static_cast<std::uint8_t>(text[index])} << (56 - 8 * index);
  };
  return size == 0 ? 0 : byteAt(0) | byteAt(size / 2) | byteAt(size - 1);
}

/// The order of Value, with a short cut for strings, which nearly all keys are. Most differ in
/// their leading bytes, and need no call of memcmp().
[[gnu::always_inline]] inline std::weak_ordering compareKey(const Value& key,
                                                            std::string_view other) {
  if (!key.isString()) {
    return key.kind() <=> Value::Kind::kString;
  }
  const std::string_view text = key.text();
  const auto order = leadingBytes(text) <=> leadingBytes(other);
  return order != 0 ? order : text <=> other;
}

inline std::weak_ordering compareKey(const Value& key, const Value& other) {
  return other.isString() ? compareKey(key, other.text()) : key <=> other;
}

/// The leading bytes of a string key, else 0, which decides no order.
inline std::uint64_t leadingBytesOf(const Value& key) {
  return key.isString() ? leadingBytes(key.text()) : 0;
}

/// Whether each key comes before the next. The leading bytes of each are read once, and mostly
/// decide.
template <class T, class KeyOf>
bool isStrictlyOrdered(const std::vector<T>& items, KeyOf keyOf) {
  std::uint64_t leading = items.empty() ? 0 : leadingBytesOf(keyOf(items.front()));
  for (std::size_t index = 1; index < items.size(); ++index) {
    const std::uint64_t next = leadingBytesOf(keyOf(items[index]));
    const bool isDecided = leading != 0 && leading < next;
    if (!isDecided && compareKey(keyOf(items[index - 1]), keyOf(items[index])) >= 0) {
      return false;
    }
    leading = next;
  }
  return true;
}

/// Orders `items` by their keys and keeps the last of equal ones. What comes out of an archive is
/// in order already, and costs one pass.
template <class T, class KeyOf>
void makeStrictlyOrdered(std::vector<T>& items, KeyOf keyOf) {
  if (isStrictlyOrdered(items, keyOf)) {
    return;
  }

  // Long strings lie all over the heap. Sorting by their leading bytes seldom has to visit them.
  struct Handle {
    std::uint64_t leading;
    T* item;
  };
  const auto compare = [keyOf](const Handle& left, const Handle& right) -> std::weak_ordering {
    const bool isDecided = left.leading != right.leading && left.leading != 0 && right.leading != 0;
    return isDecided ? left.leading <=> right.leading : keyOf(*left.item) <=> keyOf(*right.item);
  };
  std::vector<Handle> handles;
  handles.reserve(items.size());
  for (T& item : items) {
    handles.push_back({leadingBytes(keyOf(item).text()), &item});
  }
  std::sort(handles.begin(), handles.end(), [compare](const Handle& left, const Handle& right) {
    const auto order = compare(left, right);
    return order != 0 ? order < 0 : left.item < right.item;
  });

  std::vector<T> ordered;
  ordered.reserve(items.size());
  for (std::size_t index = 0; index < handles.size(); ++index) {
    if (index + 1 == handles.size() || compare(handles[index], handles[index + 1]) != 0) {
      ordered.push_back(std::move(*handles[index].item));
    }
  }
  items = std::move(ordered);
}

/// Where a key is among ordered entries, or where it belongs.
struct Place {
  std::size_t index;
  bool isTaken;
};

template <class Key>
Place locate(std::span<const DictionaryEntry> entries, const Key& wanted) {
  std::size_t low = 0;
  for (std::size_t high = entries.size(); low < high;) {
    const std::size_t middle = (low + high) / 2;
    const auto order = compareKey(entries[middle].key, wanted);
    if (order == 0) {
      return {middle, true};
    }
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return {low, false};
}

template <class Key>
const Value& lookUp(std::span<const DictionaryEntry> entries, const Key& key) {
  const Place place = locate(entries, key);
  return place.isTaken ? entries[place.index].value : absentValue();
}

bool isWhole(const DictionaryEntry& entry) {
  return entry.key.isPresent() && entry.value.isPresent();
}

template <class Entry>
void store(std::vector<DictionaryEntry>& entries, Entry&& entry) {
  if (entries.empty() || compareKey(entries.back().key, entry.key) < 0) {
    entries.push_back(std::forward<Entry>(entry));
  } else if (const Place place = locate(entries, entry.key); place.isTaken) {
    entries[place.index].value = std::forward<Entry>(entry).value;
  } else {
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(place.index),
                   std::forward<Entry>(entry));
  }
}

}  // namespace

Array::Array(std::initializer_list<Value> elements) : Array(std::vector<Value>(elements)) {}

Array::Array(std::vector<Value> elements) { adopt(elements_, std::move(elements)); }

std::size_t Array::size() const { return itemsOf(elements_).size(); }
const Value* Array::begin() const { return itemsOf(elements_).data(); }
const Value* Array::end() const { return begin() + size(); }

const Value& Array::operator[](std::size_t index) const {
  const auto elements = itemsOf(elements_);
  return index < elements.size() ? elements[index] : absentValue();
}

void Array::append(Value element) { elements_.write().push_back(std::move(element)); }

Dictionary::Dictionary(std::initializer_list<DictionaryEntry> entries) {
  auto& own = entries_.write();
  own.reserve(entries.size());
  for (const DictionaryEntry& entry : entries) {
    if (isWhole(entry)) {
      store(own, entry);
    }
  }
}

Dictionary::Dictionary(std::vector<DictionaryEntry> entries) {
  std::erase_if(entries, [](const DictionaryEntry& entry) { return !isWhole(entry); });
  makeStrictlyOrdered(entries,
                      [](const DictionaryEntry& entry) -> const Value& { return entry.key; });
  adopt(entries_, std::move(entries));
}

std::size_t Dictionary::size() const { return itemsOf(entries_).size(); }
const DictionaryEntry* Dictionary::begin() const { return itemsOf(entries_).data(); }
const DictionaryEntry* Dictionary::end() const { return begin() + size(); }

const Value& Dictionary::operator[](std::string_view key) const {
  return lookUp(itemsOf(entries_), key);
}

const Value& Dictionary::valueForKey(const Value& key) const {
  return lookUp(itemsOf(entries_), key);
}

void Dictionary::set(Value key, Value value) {
  if (DictionaryEntry entry{std::move(key), std::move(value)}; isWhole(entry)) {
    store(entries_.write(), std::move(entry));
  }
}

void Dictionary::remove(const Value& key) {
  if (const Place place = locate(itemsOf(entries_), key); place.isTaken) {
    auto& entries = entries_.write();
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(place.index));
  }
}

void Dictionary::reserve(std::size_t count) { entries_.write().reserve(count); }

Set::Set(std::initializer_list<Value> members) : Set(std::vector<Value>(members)) {}

Set::Set(std::vector<Value> members) {
  std::erase_if(members, [](const Value& member) { return !member.isPresent(); });
  makeStrictlyOrdered(members, [](const Value& member) -> const Value& { return member; });
  members_ = Array(std::move(members));
}

bool Set::contains(const Value& member) const { return std::binary_search(begin(), end(), member); }

}  // namespace orvane
