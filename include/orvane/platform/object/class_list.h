#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/export.h"
#include "orvane/platform/object/value.h"

namespace orvane {

class Archivable;
class ClassList;

/// What a decoder knows of a record class. Classes are told apart by name.
struct Class {
  std::string_view name;
  Ref<Archivable> (*create)();
  const ClassList& (*subclasses)();
};

/// Stands for booleans, integers and reals in a ClassList.
struct Number {};

/// An allow-list: the kinds and record classes that a decoder may build.
class ORVANE_EXPORT ClassList {
 public:
  void add(Value::Kind kind);
  /// Adds the class and all its subclasses.
  void add(const Class& recordClass);
  void add(const ClassList& other);

  bool admits(Value::Kind kind) const { return (kinds_ & bit(kind)) != 0; }
  /// The admitted class of that name, or null.
  const Class* find(std::string_view className) const;

  /// Adds a record class, Number, Null, std::string, or one of the types that Value holds.
  template <class T>
  void add() {
    if constexpr (std::same_as<T, Number>) {
      add(Value::Kind::kBoolean);
      add(Value::Kind::kInteger);
      add(Value::Kind::kReal);
    } else if constexpr (std::same_as<T, Url>) {
      add(Value::Kind::kUrl);
    } else if constexpr (std::derived_from<T, Object>) {
      add(T::staticClass());
    } else {
      add(Value(T()).kind());
    }
  }

 private:
  static std::uint32_t bit(Value::Kind kind) { return 1U << static_cast<unsigned>(kind); }

  std::uint32_t kinds_ = 0;
  std::vector<const Class*> classes_;
};

/// The list of the given types, made once: `classes<Array, std::string, ZVAutoAssetSelector>()`.
template <class... Types>
const ClassList& classes() {
  static const ClassList& list = *[] {
    auto* made = new ClassList;
    (made->add<Types>(), ...);
    return made;
  }();
  return list;
}

/// Data, date, string, number, array and dictionary.
ORVANE_EXPORT const ClassList& propertyListClasses();

/// The property-list kinds with URL and null: what a dictionary of attributes may hold.
ORVANE_EXPORT const ClassList& attributeClasses();

}  // namespace orvane
