#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "orvane/export.h"
#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/coder.h"
#include "orvane/platform/object/object.h"

namespace orvane {

/// An object that can travel in a keyed archive. Derive from Record rather than from this.
class ORVANE_EXPORT Archivable : public Object {
 public:
  virtual const Class& dynamicClass() const = 0;

  /// Hands every archived member to `coder`, for encoding and for decoding alike. A decoded record
  /// is default-constructed and then comes here; no initialiser runs.
  virtual void code(Coder& coder) = 0;

 private:
  Archivable* archivable() final { return this; }
};

namespace detail {

/// The name of T without its namespaces, cut out of the compiler's "[with T = orvane::Name]".
template <class T>
consteval auto unqualifiedName() {
  const std::string_view signature = __PRETTY_FUNCTION__;
  const auto end = signature.rfind(']');
  const auto start = signature.find_last_of(": ", end) + 1;
  return signature.substr(start, end - start);
}

}  // namespace detail

/// The base of the archivable class T, which is archived under its C++ name. T must be
/// default-constructible. A record with subclasses names them in a static `subclasses()` of its
/// own, and they derive from `Record<Subclass, T>`.
template <class T, class Base = Archivable>
class ORVANE_EXPORT Record : public Base {
 public:
  static const Class& staticClass() {
    static constexpr Class kClass{
        .name = detail::unqualifiedName<T>(),
        .create = &create,
        .subclasses = &T::subclasses,
    };
    return kClass;
  }

  static const ClassList& subclasses() { return classes<>(); }

  const Class& dynamicClass() const override { return staticClass(); }

  /// The record's `summary()`, or its class name when it has none.
  std::string description() const override {
    if constexpr (requires(const T& record) { record.summary(); }) {
      return static_cast<const T&>(*this).summary();
    } else {
      return std::string(staticClass().name);
    }
  }

 private:
  static Ref<Archivable> create() { return std::make_shared<T>(); }
};

}  // namespace orvane
