#include "catalogue/support/naming.h"

#include <string_view>

#include "catalogue/support/log.h"
#include "catalogue/support/validation.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

constexpr std::string_view purposeIgnoredCharacterSet() { return R"(;'"\/@?%*|<>.{})"; }

}  // namespace

OptionalString normalizedAssetType(const OptionalString& assetType) {
  if (!assetType) {
    ORVANE_LOG_INFO(catalogueLog(), "Could not create normalized asset type");
    return std::nullopt;
  }
  return replacingCharacters(*assetType, ".", "_");
}

OptionalString normalizePurpose(const Value& purpose) {
  if (!purpose.isPresent()) {
    return std::nullopt;
  }
  const std::string stripped =
      replacingCharacters(purpose.text(), purposeIgnoredCharacterSet(), "");
  return isWellFormedPurpose(stripped) ? stripped : "";
}

OptionalString purposeDirectoryName(const Value& purpose) {
  if (!purpose.isPresent()) {
    return std::nullopt;
  }
  return formatText("purpose_%@", normalizePurpose(purpose));
}

std::string assembleTaskDescriptorWithPurposeAndAutoAssetJobID(const OptionalString& normalizedType,
                                                               const OptionalString& assetId,
                                                               const Value& purpose,
                                                               const OptionalString& jobId) {
  std::string descriptor = formatText("%@.%@", normalizedType, assetId);
  if (const OptionalString normalizedPurpose = normalizePurpose(purpose)) {
    descriptor.append(".").append(*normalizedPurpose);
  }
  if (jobId && jobId->find('.') != std::string::npos) {
    ORVANE_LOG_ERROR(
        catalogueLog(),
        "{assembleTaskDescriptorWithPurposeAndAutoAssetJobID} invalid autoAssetJobID(ignored):%{public}@",
        jobId);
  } else if (jobId) {
    descriptor.append(".").append(*jobId);
  }
  return descriptor;
}

std::string assembleTaskDescriptorWithPurpose(const OptionalString& normalizedType,
                                              const OptionalString& assetId, const Value& purpose) {
  return assembleTaskDescriptorWithPurposeAndAutoAssetJobID(normalizedType, assetId, purpose,
                                                            std::nullopt);
}

std::string stringWithoutNewlines(const Value& object) {
  return replacingCharacters(object.description(), "\n", " ");
}

}  // namespace orvane
