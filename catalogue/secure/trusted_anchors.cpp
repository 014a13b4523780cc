// The only file that the settings of the trust service reach, so that a test can link it with a
// command runner of its own.

#include <mutex>

#include "catalogue/support/log.h"
#include "orvane/catalogue/secure/third_party_compatibility.h"
#include "platform/archive/property_list.h"
#include "platform/system/child_process.h"
#include "platform/system/process.h"
#include "platform/system/root.h"

namespace orvane {
namespace {

constexpr std::string_view kRunner = ORVANE_COMMAND_RUNNER;
constexpr std::string_view kPolicyKey = ORVANE_SIGNING_POLICY;
constexpr std::string_view kAnchorsPath =
    "/var/protected/vouchd/private/ConstrainedTestAnchors.plist";

using Stream = ChildProcess::Stream;

/// Has the runner start `command` on the list of anchors. Null, with a log record, on failure.
std::unique_ptr<ChildProcess> runOnAnchors(const char* command, Stream input, Stream output,
                                           std::string_view verb) {
  Ref<Error> error;
  auto runner = ChildProcess::start({.program = std::string(kRunner),
                                     .arguments = {command, rootedPath(kAnchorsPath)},
                                     .input = input,
                                     .output = output},
                                    &error);
  if (!runner) {
    ORVANE_LOG_ERROR(catalogueLog(), "Failed to launch %@ to %@ trusted anchors. %@", kRunner, verb,
                     error);
  }
  return runner;
}

/// Empty when the list is missing or damaged. None when there is no telling what it holds.
std::optional<Dictionary> readAnchors() {
  const auto runner = runOnAnchors("/bin/cat", Stream::kNullDevice, Stream::kPipe, "get");
  if (!runner) {
    return std::nullopt;
  }
  Ref<Error> error;
  const std::optional<Data> output = runner->readOutput(&error);
  if (const int status = runner->wait(); status != 0) {
    ORVANE_LOG_INFO(catalogueLog(), "Getting trusted anchors failed with status: %d", status);
    // A status that was lost is no sign of a bad list, and no reason to replace a good one.
    return status == ChildProcess::kUnknownStatus ? std::nullopt : std::optional(Dictionary());
  }
  const Value anchors = output ? decodePropertyList(*output, &error) : Value();
  if (anchors.dictionary() == nullptr) {
    ORVANE_LOG_ERROR(catalogueLog(),
                     "Unable to parse existing trusted anchors to property list, will replace: %@",
                     error);
    return Dictionary();
  }
  return *anchors.dictionary();
}

bool writeAnchors(const Dictionary& anchors) {
  Ref<Error> error;
  const std::optional<Data> xml = encodePropertyList(anchors, &error);
  if (!xml) {
    ORVANE_LOG_ERROR(catalogueLog(), "Unable to turn trusted anchors into Data. %@", error);
    return false;
  }
  const auto runner = runOnAnchors("/usr/bin/tee", Stream::kPipe, Stream::kNullDevice, "set");
  if (!runner) {
    return false;
  }
  if (!runner->writeInput(*xml, &error)) {
    ORVANE_LOG_ERROR(catalogueLog(), "Unable to to write trusted anchors to pipe. %@", error);
    return false;
  }
  if (!runner->closeInput(&error)) {
    ORVANE_LOG_ERROR(catalogueLog(),
                     "Unable to to write trusted anchors because pipe failed to close. %@", error);
    return false;
  }
  if (const int status = runner->wait(); status != 0) {
    ORVANE_LOG_ERROR(catalogueLog(), "Setting trusted anchors through %@ failed with status: %d",
                     kRunner, status);
    return false;
  }
  ORVANE_LOG_INFO(catalogueLog(),
                  "Successfully wrote out trusted anchors, vouchd will be bounced.");
  return true;
}

/// Adds the certificate to the policy's authorities; without one, clears them.
bool __addTrustedSigningCertificateAuthority(const std::optional<Data>& certificate) {
  if (!isInternalBuild()) {
    ORVANE_LOG_INFO(catalogueLog(), "This operation may only performed on Torvex Internal.");
    return false;
  }

  static auto& mutex = *new std::mutex;
  const std::lock_guard lock(mutex);
  std::optional<Dictionary> anchors = readAnchors();
  if (!anchors) {
    return false;
  }
  Array authorities;
  if (certificate) {
    ORVANE_LOG_INFO(catalogueLog(), "Requested to set trusted 3P CA Data");
    authorities = copyOf((*anchors)[kPolicyKey].array()).value_or(Array());
    authorities.append(certificate->base64());
  } else {
    ORVANE_LOG_INFO(catalogueLog(), "Requested to clear trusted 3P CA Data");
  }
  anchors->set(kPolicyKey, authorities);
  return writeAnchors(*anchors);
}

}  // namespace

bool ZVThirdPartyCompatibility::addTrustedSigningCertificateAuthority(const Data& certificate) {
  return __addTrustedSigningCertificateAuthority(certificate);
}

bool ZVThirdPartyCompatibility::clearAllTrustedSigningCertificateAuthorities() {
  return __addTrustedSigningCertificateAuthority(std::nullopt);
}

}  // namespace orvane
