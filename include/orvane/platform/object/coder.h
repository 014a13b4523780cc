#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "orvane/export.h"
#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// A record's fields as the binary writer encoded them, for a record that sends the same ones often
/// to keep and hand over again. Only that writer reads it.
struct EncodedFields {
  std::vector<std::uint8_t> bytes;
  std::size_t count = 0;   ///< of fields
  std::size_t values = 0;  ///< items in them, which the writer counts against its limits
  std::size_t levels = 0;  ///< collections and records nested in them, at most
};

/// Carries a record's fields to or from an archive, so that the record lists its keys once.
///
/// Encoding leaves an absent member out and changes nothing. Decoding assigns every member: a
/// missing key gives 0, false or none, and so does a value that is refused because it, or anything
/// in it, is outside the key's allow-list. Where no list is given, it is the member's own type.
class ORVANE_EXPORT Coder {
 public:
  Coder(const Coder&) = delete;
  Coder& operator=(const Coder&) = delete;

  bool isDecoding() const { return isDecoding_; }

  /// From here on, a refused value of this record fails the whole decode.
  void failOnRefusal() { failsOnRefusal_ = true; }

  void field(std::string_view key, bool& member);
  void field(std::string_view key, std::int32_t& member);
  void field(std::string_view key, std::int64_t& member);
  /// Archived as the signed integer with the same bits.
  void field(std::string_view key, std::uint64_t& member);
  void field(std::string_view key, double& member);
  void field(std::string_view key, OptionalString& member);
  void field(std::string_view key, std::optional<Data>& member);
  void field(std::string_view key, std::optional<Date>& member);
  void field(std::string_view key, std::optional<Url>& member);
  void field(std::string_view key, std::optional<Uuid>& member);
  void field(std::string_view key, std::optional<std::vector<std::string>>& member);
  void field(std::string_view key, std::optional<Array>& member, const ClassList& allowed);
  void field(std::string_view key, std::optional<Dictionary>& member, const ClassList& allowed);
  void field(std::string_view key, Value& member, const ClassList& allowed);

  /// A double that is archived with single precision.
  void floatField(std::string_view key, double& member);

  /// A dictionary of which a refused entry is left out while the others are kept.
  void entries(std::string_view key, Dictionary& member, const ClassList& allowed);

  /// Encoding only: writes `fields` as they stand and returns true. A writer of another kind, or
  /// one that would cross a limit with them, returns false, and the record then hands its fields
  /// over one by one.
  virtual bool encodeFields(const EncodedFields& fields);

  template <class T>
    requires std::is_enum_v<T>
  void field(std::string_view key, T& member) {
    auto code = static_cast<std::int64_t>(member);
    field(key, code);
    if (isDecoding()) {
      member = static_cast<T>(code);
    }
  }

  template <class T>
  void field(std::string_view key, Ref<T>& member) {
    if (isDecoding()) {
      member = decode(key, classes<T>()).template object<T>();
    } else {
      encode(key, member);
    }
  }

  /// Null elements are left out, since a reader would refuse the whole list for one of them. So a
  /// decoded list holds none.
  template <class T>
  void field(std::string_view key, std::optional<std::vector<Ref<T>>>& member) {
    if (!isDecoding()) {
      if (member) {
        std::vector<Value> records(member->begin(), member->end());
        std::erase_if(records, [](const Value& record) { return !record.isPresent(); });
        encode(key, Array(std::move(records)));
      }
      return;
    }
    member.reset();
    if (const auto array = decodeArrayOf(Value::Kind::kObject, key, classes<Array, T>())) {
      member.emplace().reserve(array->size());
      for (const Value& element : *array) {
        member->push_back(element.object<T>());
      }
    }
  }

 protected:
  explicit Coder(bool isDecoding) : isDecoding_(isDecoding) {}
  virtual ~Coder();

  /// Writes `value` under `key`, unless it is absent.
  virtual void encode(std::string_view key, const Value& value);
  /// What encode() does for a string, for a writer that can write it without making a Value.
  virtual void encodeText(std::string_view key, const OptionalString& text);
  /// What encode() does for a flag or number, for a writer that can write it straight away.
  virtual void encodeNumber(std::string_view key, const Value& number);
  /// The value under `key`; none when it is missing, or refused, which calls refuse().
  virtual Value decode(std::string_view key, const ClassList& allowed);
  virtual Dictionary decodeEntries(std::string_view key, const ClassList& allowed);
  /// Sets `member` to what decode() gives for a list of strings alone, for a reader that can make
  /// the string in place without making a Value first.
  virtual void decodeString(std::string_view key, OptionalString& member);
  /// What decode() gives for Number's allow-list, for a reader that can read a flag or number
  /// straight from its archive.
  virtual Value decodeNumber(std::string_view key);
  /// @name What a member of each kind reads of decodeNumber(), for a reader that can read the
  /// usual flags and numbers without making a Value for them
  /// @{
  virtual void decodeNumber(std::string_view key, bool& member);
  virtual void decodeNumber(std::string_view key, std::int64_t& member);
  virtual void decodeNumber(std::string_view key, std::uint64_t& member);
  virtual void decodeNumber(std::string_view key, double& member);
  /// @}
  /// Fails the whole decode because of the value under `key`.
  virtual void fail(std::string_view key);

  /// Calls fail() if the record has asked for that.
  void refuse(std::string_view key);

 private:
  /// Encodes `member`, or decodes it through `read`, an accessor of Value.
  template <class T, class Read>
  ORVANE_HIDDEN void carry(std::string_view key, T& member, const ClassList& allowed, Read read);
  /// The same for a flag or number, which `Archived` holds in an archive.
  template <class Archived, class T>
  ORVANE_HIDDEN void carryNumber(std::string_view key, T& member);

  /// The array under `key`. It is refused unless all its elements are of `kind`.
  std::optional<Array> decodeArrayOf(Value::Kind kind, std::string_view key,
                                     const ClassList& allowed);

  bool isDecoding_;
  bool failsOnRefusal_ = false;
};

}  // namespace orvane
