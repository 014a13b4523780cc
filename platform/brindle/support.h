#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "orvane/platform/log/log.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// The core of the software-update support library. Safe on any thread.
class Brindle {
 public:
  static Brindle& sharedCore();

  /// Chooses the log subsystem of this library's own records, for the whole process.
  void useDomain(std::string domain);
  Log log() const;

  /// False when either is absent.
  static bool stringIsEqual(const OptionalString& left, const OptionalString& right);

  static std::string safeSummaryForDictionary(const Dictionary& dictionary);

 private:
  Brindle() = default;

  mutable std::mutex mutex_;
  std::string domain_ = "com.torvex.Brindle";
};

/// An absent value or key stores nothing.
inline void setSafeObject(Dictionary& dictionary, Value value, Value key) {
  dictionary.set(std::move(key), std::move(value));
}

/// The value under `key` when it is a T or of a subclass.
template <class T>
Ref<T> safeObjectForKey(const Dictionary& dictionary, std::string_view key) {
  return dictionary[key].template object<T>();
}

inline OptionalString safeStringForKey(const Dictionary& dictionary, std::string_view key) {
  return dictionary[key].string();
}

/// 0 for anything but a number.
inline std::int64_t safeIntegerForKey(const Dictionary& dictionary, const Value& key) {
  return dictionary.valueForKey(key).integerValue();
}

/// A collection on one line.
std::string safeSummary(const Value& collection);

/// Domain and code of the error and of those beneath it, on one line; "(null)" for none.
std::string checkedSummary(const Ref<Error>& error);

/// The same with their descriptions.
std::string checkedDescription(const Ref<Error>& error);

}  // namespace orvane
