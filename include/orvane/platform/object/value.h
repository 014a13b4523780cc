#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "orvane/export.h"
#include "orvane/platform/object/copy_on_write.h"
#include "orvane/platform/object/data.h"
#include "orvane/platform/object/date.h"
#include "orvane/platform/object/object.h"
#include "orvane/platform/object/url.h"
#include "orvane/platform/object/uuid.h"

namespace orvane {

class Value;
struct DictionaryEntry;

/// The null marker: a value that is present and says "nothing".
struct Null {};

/// An ordered list. Like every collection it is a value whose copies are cheap and independent:
/// two threads may each use their own copy.
class ORVANE_EXPORT Array {
 public:
  Array() = default;
  Array(std::initializer_list<Value> elements);
  explicit Array(std::vector<Value> elements);

  std::size_t size() const;
  bool empty() const { return size() == 0; }
  const Value* begin() const;
  const Value* end() const;

  /// None past the end.
  const Value& operator[](std::size_t index) const;

  void append(Value element);

  bool operator==(const Array& other) const;

 private:
  detail::CopyOnWrite<std::vector<Value>> elements_;
};

/// A map from values of any kind to values, enumerated in the order of its keys. It never holds an
/// absent key or value: such an entry is left out.
class ORVANE_EXPORT Dictionary {
 public:
  Dictionary() = default;
  Dictionary(std::initializer_list<DictionaryEntry> entries);
  /// O(n log n), where n calls of set() may be quadratic. Of two equal keys the later one holds.
  explicit Dictionary(std::vector<DictionaryEntry> entries);

  std::size_t size() const;
  bool empty() const { return size() == 0; }
  const DictionaryEntry* begin() const;
  const DictionaryEntry* end() const;

  /// None for a missing key. The reference lasts until the dictionary changes.
  const Value& operator[](std::string_view key) const;
  const Value& valueForKey(const Value& key) const;

  /// Does nothing when the key or the value is absent.
  void set(Value key, Value value);
  void remove(const Value& key);
  /// Makes room for `count` entries in all.
  void reserve(std::size_t count);

  bool operator==(const Dictionary& other) const;

 private:
  detail::CopyOnWrite<std::vector<DictionaryEntry>> entries_;
};

/// Distinct values, enumerated in their order. It never holds an absent value.
class ORVANE_EXPORT Set {
 public:
  Set() = default;
  Set(std::initializer_list<Value> members);
  /// O(n log n).
  explicit Set(std::vector<Value> members);

  std::size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  const Value* begin() const { return members_.begin(); }
  const Value* end() const { return members_.end(); }

  bool contains(const Value& member) const;

  bool operator==(const Set&) const = default;

 private:
  Array members_;
};

/// A value of any kind, or none. It converts implicitly from everything it can hold; an empty
/// optional, a null Ref and a null C string give none.
///
/// Reading a value as another kind is not an error: it gives none, null, zero or false. Pointers
/// and views into a value last as long as that very value.
class ORVANE_EXPORT Value {
 public:
  enum class Kind : std::uint8_t {
    kNone,
    kNull,
    kBoolean,
    kInteger,
    kReal,
    kString,
    kData,
    kDate,
    kUrl,
    kUuid,
    kArray,
    kDictionary,
    kSet,
    kObject,
  };

  [[gnu::always_inline]] Value() noexcept : Value(Kind::kNone, {}) {}
  Value(std::nullopt_t /*none*/) noexcept : Value() {}
  Value(std::nullptr_t /*none*/) noexcept : Value() {}
  Value(Null /*null*/) : Value(Kind::kNull, {}) {}
  [[gnu::always_inline]] Value(std::int64_t integer)
      : Value(Kind::kInteger, {.integer = integer}) {}
  Value(std::uint64_t integer) : Value(static_cast<std::int64_t>(integer)) {
    isLargeUnsigned_ = plain_.integer < 0;
  }
  [[gnu::always_inline]] Value(double real) : Value(Kind::kReal, {.real = real}) {}
  Value(std::string_view text) : Value(Kind::kString, {.text = {}}) {
    if (text.size() <= plain_.text.characters.size()) {
      plain_.text.assign(text);
    } else {
      holdLongString(text);
    }
  }
  Value(const std::string& text) : Value(std::string_view(text)) {}
  Value(const char* text) : Value(text != nullptr ? Value(std::string_view(text)) : Value()) {}
  Value(Data data);
  Value(Date date);
  Value(const Url& url);
  Value(Uuid uuid);
  Value(Array array);
  Value(Dictionary dictionary);
  Value(Set set);
  Value(Ref<Object> object);

  /// A template, so that no pointer turns into a boolean.
  template <std::same_as<bool> T>
  [[gnu::always_inline]] Value(T boolean) : Value(Kind::kBoolean, {.integer = boolean}) {}

  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T integer)
      : Value(std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>{integer}) {}

  template <class T>
    requires std::is_enum_v<T>
  Value(T code) : Value(static_cast<std::underlying_type_t<T>>(code)) {}

  template <std::derived_from<Object> T>
  Value(const Ref<T>& object) : Value(Ref<Object>(object)) {}

  template <class T>
  Value(const std::optional<T>& optional) : Value(optional ? Value(*optional) : Value()) {}

  template <class T>
  Value(const std::vector<T>& elements)
      : Value(Array(std::vector<Value>(elements.begin(), elements.end()))) {}

  Value(const Value& other) { constructFrom(other); }
  Value(Value&& other) noexcept { constructFrom(std::move(other)); }
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value() {
    if (!isPlain_) {
      release();
    }
  }

  Kind kind() const { return kind_; }
  bool isPresent() const { return kind_ != Kind::kNone; }
  bool isString() const { return kind() == Kind::kString; }
  /// True for booleans too.
  bool isNumber() const;

  /// Whether it is a number other than zero.
  bool boolValue() const;
  /// Signed and unsigned integers read as each other with their bits kept. A real is cut towards
  /// zero and saturates; not-a-number gives 0.
  std::int64_t integerValue() const;
  std::uint64_t unsignedValue() const;
  double doubleValue() const;
  /// True for an integer above the range of std::int64_t.
  bool isLargeUnsigned() const { return isLargeUnsigned_; }

  /// A copy of the string.
  OptionalString string() const;
  /// A view of the string; empty for any other kind.
  std::string_view text() const {
    if (!isString()) {
      return {};
    }
    return isPlain_ ? std::string_view(plain_.text.characters.data(), plain_.text.size)
                    : data_.text();
  }

  const Data* data() const { return kind_ == Kind::kData ? &data_ : nullptr; }
  const Date* date() const { return kind_ == Kind::kDate ? &plain_.date : nullptr; }
  const Url* url() const { return kind_ == Kind::kUrl ? &url_ : nullptr; }
  const Uuid* uuid() const { return kind_ == Kind::kUuid ? &plain_.uuid : nullptr; }
  const Array* array() const { return kind_ == Kind::kArray ? &array_ : nullptr; }
  const Dictionary* dictionary() const {
    return kind_ == Kind::kDictionary ? &dictionary_ : nullptr;
  }
  const Set* set() const { return kind_ == Kind::kSet ? &set_ : nullptr; }

  /// The object, when it is a T or of a subclass.
  template <std::derived_from<Object> T = Object>
  Ref<T> object() const& {
    return kind_ == Kind::kObject ? castObject<T>(object_) : nullptr;
  }
  /// The same, taken from a value that is about to go.
  template <std::derived_from<Object> T = Object>
  Ref<T> object() && {
    return kind_ == Kind::kObject ? castObject<T>(std::move(object_)) : nullptr;
  }

  /// A dictionary's value for `key`; none for any other kind, so lookups can be chained.
  const Value& operator[](std::string_view key) const;

  /// "String", "Number", "Dictionary" and so on, or a record's class name.
  std::string_view className() const;

  /// The text that `%@` prints: "(null)" for none, a string as it is, 1 or 0 for a boolean, and a
  /// collection over several lines, one element to a line.
  std::string description() const;
  /// The same on one line: control characters are written as escapes.
  std::string oneLineDescription() const;

  /// A total order: by kind, then by content. Integers and reals compare as numbers, but no boolean
  /// equals one; not-a-number equals itself; objects compare by identity.
  friend ORVANE_EXPORT std::weak_ordering operator<=>(const Value& left, const Value& right);
  friend bool operator==(const Value& left, const Value& right) { return (left <=> right) == 0; }

 private:
  template <class T, class Pointer>
  static Ref<T> castObject(Pointer&& object) {
    if constexpr (std::is_same_v<T, Archivable>) {
      Archivable* const record = object ? object->archivable() : nullptr;
      return record != nullptr ? Ref<T>(std::forward<Pointer>(object), record) : nullptr;
    } else if constexpr (std::is_final_v<T>) {
      // Nothing but a T is a T, which is quicker to tell than to cast.
      return object && typeid(*object) == typeid(T)
                 ? std::static_pointer_cast<T>(std::forward<Pointer>(object))
                 : nullptr;
    } else {
      return std::dynamic_pointer_cast<T>(std::forward<Pointer>(object));
    }
  }

  // Most keys and attributes are short, and a large catalogue holds millions of them.
  struct ShortString {
    std::array<char, 23> characters;
    std::uint8_t size;

    /// `text` fits. It is copied as two pieces that may overlap, rather than by a call of
    /// memcpy(), which costs more than the copy for texts this short.
    [[gnu::always_inline]] void assign(std::string_view text) {
      const std::size_t length = text.size();
      size = static_cast<std::uint8_t>(length);
      if (length >= 16) {
        copyPieces<16>(text);
      } else if (length >= 8) {
        copyPieces<8>(text);
      } else if (length >= 4) {
        copyPieces<4>(text);
      } else {
        for (std::size_t at = 0; at < length; ++at) {
          characters[at] = text[at];
        }
      }
    }

    /// Copies the first and the last `Piece` bytes of a `text` of `Piece` to 2 * `Piece` bytes.
    template <std::size_t Piece>
    [[gnu::always_inline]] void copyPieces(std::string_view text) {
      std::array<char, Piece> first;
      std::array<char, Piece> last;
      std::memcpy(first.data(), text.data(), Piece);
      std::memcpy(last.data(), text.data() + text.size() - Piece, Piece);
      std::memcpy(characters.data(), first.data(), Piece);
      std::memcpy(characters.data() + text.size() - Piece, last.data(), Piece);
    }
  };

  /// What owns nothing, and is copied as bytes.
  union Plain {
    std::int64_t integer;
    double real;
    ShortString text;
    Date date;
    Uuid uuid;
  };

  [[gnu::always_inline]] Value(Kind kind, Plain plain) noexcept
      : plain_(plain), kind_(kind), isPlain_(true) {}

  /// Calls `use` with a pointer to the member that holds a value that is not plain.
  template <class Use>
  void withOwningMember(Use use) const;
  /// Copies or moves `other` into a value that owns nothing.
  template <class Other>
  void constructFrom(Other&& other) noexcept {
    kind_ = other.kind_;
    isPlain_ = other.isPlain_;
    isLargeUnsigned_ = other.isLargeUnsigned_;
    if (isPlain_) {
      std::construct_at(&plain_, other.plain_);
    } else {
      constructOwningMember(std::forward<Other>(other));
    }
  }
  void constructOwningMember(const Value& other) noexcept;
  void constructOwningMember(Value&& other) noexcept;
  void holdLongString(std::string_view text);
  void release() noexcept;

  // Not a std::variant, which with this many alternatives makes an indirect call for every copy,
  // move and destruction.
  union {
    Plain plain_;
    Data data_;  // a long string too
    Url url_;
    Array array_;
    Dictionary dictionary_;
    Set set_;
    Ref<Object> object_;
  };
  Kind kind_;
  bool isPlain_ = false;
  bool isLargeUnsigned_ = false;
};

/// One entry of a Dictionary.
struct DictionaryEntry {
  Value key;
  Value value;
};

/// A copy of what an accessor of Value points to: `copyOf(reply["attributes"].dictionary())`.
template <class T>
std::optional<T> copyOf(const T* content) {
  return content != nullptr ? std::optional<T>(*content) : std::nullopt;
}

}  // namespace orvane
