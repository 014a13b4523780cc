#pragma once

#include <string_view>
#include <utility>

#include "orvane/platform/archive/archive.h"
#include "orvane/platform/object/record.h"

namespace orvane::test {

/// Archives like a record of the class T, but with any keys and values at all.
template <class T>
class Forged final : public Archivable {
 public:
  explicit Forged(Dictionary fields) : fields_(std::move(fields)) {}

  const Class& dynamicClass() const override { return T::staticClass(); }
  std::string description() const override { return "forged"; }

  void code(Coder& coder) override {
    for (auto [key, value] : fields_) {
      coder.field(key.text(), value, classes<>());
    }
  }

 private:
  Dictionary fields_;
};

/// What a peer's record of the class T with these keys and values decodes to.
template <class T>
Ref<T> decodedFrom(Dictionary fields) {
  return unarchive<T>(archive(std::make_shared<Forged<T>>(std::move(fields))).value());
}

}  // namespace orvane::test
