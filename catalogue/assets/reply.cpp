#include "catalogue/assets/reply.h"

#include "catalogue/support/log.h"
#include "platform/archive/encoded.h"

namespace orvane {

std::optional<Dictionary> ArchivedDictionary::readFrom(const Value& reply) const {
  const Data* data = reply[key].data();
  if (data == nullptr) {
    ORVANE_LOG_INFO(catalogueLog(), missingRecord);
    return std::nullopt;
  }
  Ref<Error> error;
  const auto encoded = Encoded::open(*data, &error);
  if (!encoded && damagedRecord) {
    ORVANE_LOG_ERROR(catalogueLog(), *damagedRecord, error);
    return std::nullopt;
  }
  const Value root = encoded ? encoded->decode(allowed()) : Value();
  if (root.dictionary() == nullptr) {
    ORVANE_LOG_INFO(catalogueLog(), root.isPresent() ? notADictionaryRecord : noRootRecord);
  }
  return copyOf(root.dictionary());
}

const Array* assetsIn(const Dictionary& catalog) {
  const Array* assets = catalog["assetsToFrameWork"].array();
  if (assets == nullptr) {
    ORVANE_LOG_INFO(catalogueLog(), "attributes is nil");
  }
  return assets;
}

}  // namespace orvane
