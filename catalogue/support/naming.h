#pragma once

#include <string>

#include "orvane/platform/object/value.h"

namespace orvane {

/// The type with "_" for each ".", as paths and task descriptors spell it. Logs an absent type.
OptionalString normalizedAssetType(const OptionalString& assetType);

/// The purpose without its punctuation; empty when even that is not well-formed.
OptionalString normalizePurpose(const Value& purpose);

/// "purpose_" and the normalised purpose.
OptionalString purposeDirectoryName(const Value& purpose);

/// The name by which client and daemon know a download: the given parts joined by ".". A job
/// identifier that holds a "." is logged and left out.
std::string assembleTaskDescriptorWithPurposeAndAutoAssetJobID(const OptionalString& normalizedType,
                                                               const OptionalString& assetId,
                                                               const Value& purpose,
                                                               const OptionalString& jobId);
std::string assembleTaskDescriptorWithPurpose(const OptionalString& normalizedType,
                                              const OptionalString& assetId, const Value& purpose);

/// The description of `object` with a blank for each line feed.
std::string stringWithoutNewlines(const Value& object);

}  // namespace orvane
