#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/catalogue/support/results.h"
#include "orvane/platform/object/value.h"

namespace orvane {

inline constexpr std::string_view kRepositoryRoot = "/System/Library/DavodiD2";

/// Where a fixed path of the repository lies for this process. Every such path passes through here.
std::string getRepositoryPath(std::string_view path);

/// Whether text from the daemon may be part of a file's name: it holds no "/" and no NUL.
bool isSafeInFileName(std::string_view text);

/// The folder of an asset's data. Assets that came with the operating system lie in fixed places,
/// and all others under `defaultRepository`. None, with a log record, when something is missing or
/// the type or the identifier is not safe in a file's name.
std::optional<Url> getLocalUrlFromTypeAndIdGivenDefaultRepoWithPurpose(
    const OptionalString& assetType, const OptionalString& assetId, ZVAssetState state,
    const OptionalString& defaultRepository = std::nullopt, const Value& purpose = {});

}  // namespace orvane
