#pragma once

#include <ostream>

#include "orvane/platform/archive/archive.h"
#include "orvane/platform/object/value.h"

namespace orvane {

inline void PrintTo(const Value& value, std::ostream* out) { *out << value.oneLineDescription(); }
inline void PrintTo(const Array& array, std::ostream* out) { PrintTo(Value(array), out); }
inline void PrintTo(const Set& set, std::ostream* out) { PrintTo(Value(set), out); }
inline void PrintTo(const Url& url, std::ostream* out) { PrintTo(Value(url), out); }
inline void PrintTo(const Dictionary& dictionary, std::ostream* out) {
  PrintTo(Value(dictionary), out);
}

namespace test {

/// What `record` is after being archived and decoded.
template <class T>
Ref<T> roundTrip(const Ref<T>& record) {
  return unarchive<T>(archive(record).value());
}

}  // namespace test
}  // namespace orvane
