#include "orvane/platform/object/class_list.h"

#include <algorithm>

namespace orvane {

void ClassList::add(Value::Kind kind) { kinds_ |= bit(kind); }

void ClassList::add(const Class& recordClass) {
  if (find(recordClass.name) == nullptr) {
    add(Value::Kind::kObject);
    classes_.push_back(&recordClass);
    add(recordClass.subclasses());
  }
}

void ClassList::add(const ClassList& other) {
  kinds_ |= other.kinds_;
  for (const Class* recordClass : other.classes_) {
    add(*recordClass);
  }
}

const Class* ClassList::find(std::string_view className) const {
  const auto found = std::ranges::find(classes_, className, &Class::name);
  return found != classes_.end() ? *found : nullptr;
}

const ClassList& propertyListClasses() {
  return classes<Data, Date, std::string, Number, Array, Dictionary>();
}

const ClassList& attributeClasses() {
  return classes<Data, Date, std::string, Number, Array, Dictionary, Url, Null>();
}

}  // namespace orvane
