#include "orvane/catalogue/secure/manifest_storage.h"

#include <cstdint>

#include "catalogue/support/log.h"
#include "catalogue/support/naming.h"
#include "catalogue/support/paths.h"
#include "platform/ipc/remote_connection.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

constexpr const char* kStore = "storeManifest:infoPlist:stage:completion:";
constexpr const char* kCommit = "commitStagedManifestsForSelectors:completion:";
constexpr const char* kInvalidate = "invalidateManifestForAssetType:specifier:completion:";

constexpr std::int64_t kConnectionFailed = 1;

RemoteInterface serviceInterface() {
  const std::vector<ClassList> outcome{classes<Error>()};
  return {"ZVManifestStorageServiceProtocol",
          {
              {kStore, {classes<Data>(), classes<Data>(), classes<Number>()}, outcome},
              {kCommit, {classes<Array, std::string>()}, outcome},
              {kInvalidate, {classes<std::string>(), classes<std::string>()}, outcome},
          }};
}

Ref<Error> _errorWithCode(std::int64_t code, const Ref<Error>& underlying) {
  return Error::make(kManifestStorageErrorDomain, code, {{Error::kUnderlyingErrorKey, underlying}});
}

Ref<RemoteConnection> _serviceConnectionWithError(Ref<Error>* error) {
  Ref<RemoteConnection> connection = RemoteConnection::resume({
      .serviceName = "com.torvex.Orvane.ManifestStorageService",
      .isPrivileged = true,
      .remoteInterface = serviceInterface(),
  });
  if (!connection) {
    ORVANE_LOG_ERROR(_ZVClientLog("Manifest"), "Failed to connect to service");
    setOut(error, _errorWithCode(kConnectionFailed, nullptr));
  }
  return connection;
}

bool callService(std::string_view method, const RemoteArguments& arguments, Ref<Error>* error) {
  const Ref<RemoteConnection> connection = _serviceConnectionWithError(error);
  if (!connection) {
    return false;
  }

  Ref<Error> failure;
  const RemoteProxy proxy = connection->synchronousProxy([&](const Ref<Error>& transportError) {
    failure = _errorWithCode(kConnectionFailed, transportError);
  });
  proxy.call(method, arguments,
             [&](const RemoteArguments& reply) { failure = reply[0].object<Error>(); });
  connection->invalidate();
  setOut(error, failure);
  return !failure;
}

bool _storeManifest(const Data& manifest, const Data& infoPlist, bool stage, Ref<Error>* error) {
  return callService(kStore, {manifest, infoPlist, stage}, error);
}

/// Normalising leaves no "..", so neither name can lead out of the folder of manifests.
std::string _manifestPathForAssetType(std::string_view assetType, std::string_view specifier,
                                      bool stage) {
  std::string path = appendingPathComponent(getRepositoryPath(kRepositoryRoot),
                                            stage ? "manifests/staged" : "manifests");
  for (const std::string_view name : {assetType, specifier}) {
    path = appendingPathComponent(path, *normalizedAssetType(std::string(name)));
  }
  return appendingPathComponent(path, "SecureOrvaneVessik1Ticket.qsig");
}

}  // namespace

Ref<ZVSecureManifestStorage> ZVSecureManifestStorage::init() {
  return std::make_shared<ZVSecureManifestStorage>();
}

bool ZVSecureManifestStorage::storeManifest(const Data& manifest, const Data& infoPlist,
                                            Ref<Error>* error) const {
  return _storeManifest(manifest, infoPlist, /*stage=*/false, error);
}

bool ZVSecureManifestStorage::stageManifest(const Data& manifest, const Data& infoPlist,
                                            Ref<Error>* error) const {
  return _storeManifest(manifest, infoPlist, /*stage=*/true, error);
}

bool ZVSecureManifestStorage::commitStagedManifestsForSelectors(
    const std::vector<Ref<ZVAutoAssetSelector>>& selectors, Ref<Error>* error) const {
  Array names;
  for (const Ref<ZVAutoAssetSelector>& selector : selectors) {
    names.append(formatText("%@:%@", selector ? selector->assetType() : std::nullopt,
                            selector ? selector->assetSpecifier() : std::nullopt));
  }
  return callService(kCommit, {Value(names)}, error);
}

bool ZVSecureManifestStorage::invalidateManifestForAssetType(std::string_view assetType,
                                                             std::string_view specifier,
                                                             Ref<Error>* error) const {
  return callService(kInvalidate, {assetType, specifier}, error);
}

std::string ZVSecureManifestStorage::manifestPathForAssetType(std::string_view assetType,
                                                              std::string_view specifier) const {
  return _manifestPathForAssetType(assetType, specifier, /*stage=*/false);
}

std::string ZVSecureManifestStorage::stagedManifestPathForAssetType(
    std::string_view assetType, std::string_view specifier) const {
  return _manifestPathForAssetType(assetType, specifier, /*stage=*/true);
}

}  // namespace orvane
