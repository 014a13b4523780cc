/*
 * Packs objects into messages as archives and reads them back, and makes messages fit for the log.
 * addObjectToMessage() stores an archive with its length under a second key, and
 * getObjectFromMessageLogIfDesired() reads that pair; the other readers need just the key of the
 * data. Each reader decodes against a list of allowed classes and answers with an empty result
 * when something is missing, damaged or of the wrong kind, so callers learn the reason from the
 * log alone.
 */
#include "catalogue/channel/envelope.h"

#include <utility>

#include "catalogue/support/log.h"
#include "orvane/platform/archive/archive.h"
#include "orvane/platform/object/predicate.h"
#include "platform/archive/encoded.h"

namespace orvane {
namespace {

/// The root of the archive under `key`, when its class has the name `expectedClass`.
Value getLoadClassFromMessage(const Value& message, std::string_view key,
                              std::string_view expectedClass, const ClassList& allowed) {
  if (key.empty()) {
    ORVANE_LOG_INFO(catalogueLog(), "load key is invalid skipping: %{public}@", key);
    return {};
  }
  const Data* data = message[key].data();
  if (data == nullptr) {
    ORVANE_LOG_INFO(catalogueLog(), "load rawData is null skipping: %{public}@", key);
    return {};
  }
  Value object = unarchive(*data, allowed);
  if (!object.isPresent()) {
    ORVANE_LOG_INFO(catalogueLog(), "load object is null skipping: %{public}@", key);
    return {};
  }
  // The name must match exactly, so an archive that decodes well but has another root is still
  // turned away.
  if (object.className() != expectedClass) {
    ORVANE_LOG_INFO(catalogueLog(), "load object is not a %{public}@: %{public}@", expectedClass,
                    key);
    return {};
  }
  return object;
}

// Builds a copy, going down through arrays and dictionaries, and leaves the message itself as it
// was. A "tokenValue" of any kind becomes "<redacted>", and three bytes of data under another key
// become "<3 bytes>".
Value redacted(const Value& value) {
  if (const Data* data = value.data()) {
    return formatText("<%lu bytes>", data->size());
  }
  if (const Array* array = value.array()) {
    Array shown;
    for (const Value& element : *array) {
      shown.append(redacted(element));
    }
    return shown;
  }
  if (const Dictionary* dictionary = value.dictionary()) {
    Dictionary shown;
    for (const auto& [key, entry] : *dictionary) {
      // Decided by the key before the entry is looked at, so nothing nested below a secret key is
      // shown either.
      const bool isSecret = key == "tokenValue" || key == "OrvaneBrainUpdateOptionHux";
      shown.set(key, isSecret ? "<redacted>" : redacted(entry));
    }
    return shown;
  }
  return value;
}

}  // namespace

bool addObjectToMessage(const Value& object, Dictionary* message, const char* lengthKey,
                        const char* dataKey) {
  if (!object.isPresent() || message == nullptr || lengthKey == nullptr || dataKey == nullptr) {
    ORVANE_LOG_INFO(catalogueLog(), "Orvane addObjectToMessage has nil parameter");
    return false;
  }
  // Archived before the message is touched, so a failure leaves it without a length that has no
  // data.
  std::optional<Data> data = archive(object);
  if (!data) {
    return false;
  }
  // The length has to be taken before the next line moves the data away.
  message->set(lengthKey, static_cast<double>(data->size()));
  message->set(dataKey, std::move(*data));
  return true;
}

Value getObjectFromMessageLogIfDesired(const Value& message, std::string_view lengthKey,
                                       std::string_view dataKey, const ClassList& allowed,
                                       bool shouldLog) {
  // False for not-a-number too.
  const bool hasObject = message[lengthKey].doubleValue() >= 1;
  if (!hasObject) {
    return {};
  }
  const Data* data = message[dataKey].data();
  if (data == nullptr) {
    ORVANE_LOG_INFO(catalogueLog(), "Failed to get key: %{public}s due to not beinng present",
                    dataKey);
    return {};
  }
  Ref<Error> error;
  // Opening is a step of its own because it yields the error that describes the damage.
  const std::optional<Encoded> encoded = Encoded::open(*data, &error);
  if (encoded) {
    return encoded->decode(allowed);
  }
  if (shouldLog) {
    ORVANE_LOG_INFO(
        catalogueLog(),
        "getObjectFromMessage: could not decode object for key: %{public}s error: %{public}@",
        dataKey, error);
  }
  return {};
}

std::optional<Dictionary> getLoadDictionaryFromMessage(const Value& message, std::string_view key) {
  // The dictionary belongs to a temporary that ends with this statement, so it is copied out here.
  return copyOf(
      getLoadClassFromMessage(message, key, "Dictionary", propertyListClasses()).dictionary());
}

Ref<Error> getLoadErrorFromMessage(const Value& message, std::string_view key) {
  return getLoadClassFromMessage(message, key, "Error", _getV1DecodeClasses()).object<Error>();
}

// Null has three causes: no data, an archive that does not open, and a root that is not an error.
// Each logs its own line, as the caller cannot tell them apart.
Ref<Error> createErrorFromMessage(const Value& reply) {
  const Data* data = reply["Error"].data();
  if (data == nullptr) {
    ORVANE_LOG_INFO(catalogueLog(), "createErrorFromMessage: data is nil ");
    return nullptr;
  }
  Ref<Error> damage;
  const std::optional<Encoded> encoded = Encoded::open(*data, &damage);
  if (!encoded) {
    ORVANE_LOG_INFO(catalogueLog(),
                    "createErrorFromMessage: unarchiver cannot be created: %{public}@", damage);
    return nullptr;
  }
  Ref<Error> error = encoded->decode(_getV1DecodeClasses()).object<Error>();
  if (error) {
    ORVANE_LOG_INFO(catalogueLog(),
                    "createErrorFromMessage: Successfully created error: %{public}@", error);
  } else {
    ORVANE_LOG_INFO(catalogueLog(), "createErrorFromMessage: created object was not an error");
  }
  return error;
}

const ClassList& _getV1DecodeClasses() {
  static const auto& list = *[] {
    // Extends a copy, so the list that attributeClasses() gives is not changed. The static runs
    // this once, even with several threads, and the list is never destroyed.
    auto* made = new ClassList(attributeClasses());
    made->add(classes<Predicate, Set, Error>());
    return made;
  }();
  return list;
}

std::string redactedDescription(const Dictionary& message) {
  return redacted(message).oneLineDescription();
}

}  // namespace orvane
