#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "catalogue/channel/envelope.h"
#include "catalogue/channel/send.h"
#include "orvane/catalogue/commands/maintenance.h"
#include "orvane/platform/archive/archive.h"

namespace orvane {
namespace {

constexpr std::int64_t kUndecodableReply = 900;
constexpr std::int64_t kNoBrainInfo = 901;

/// An option travels under its own key.
struct Option {
  const char* key;
  /// What is sent for an option that is present; none leaves it out.
  Value (*convert)(const Value& option);
};

Value asData(const Value& option) { return copyOf(option.data()); }
Value asString(const Value& option) { return option.string(); }
Value asFlag(const Value& option) { return option.boolValue(); }
Value asPresence(const Value& /*option*/) { return true; }

Value asPropertyList(const Value& option) {
  const std::optional<Data> data = archive(option);
  return data ? unarchive(*data, propertyListClasses()) : Value();
}

constexpr Option kUpdateOptions[] = {
    {"OrvaneBrainUpdateOptionSSO", asData},
    {"OrvaneBrainUpdateOptionHux", asString},
    {"OrvaneBrainUpdateOptionNonBlocking", asFlag},
    {"OrvaneBrainUpdateOptionDiscretionary", asFlag},
    {"OrvaneBrainUpdateOptionRelaunch", asFlag},
    {"OrvaneBrainUpdateOptionPurgeOnly", asPresence},
};

constexpr Option kBundleOptions[] = {
    {"SecureOrvaneBundleOptionPath", asString},
    {"SecureOrvaneBundleOptionScpParametersOverride", asPropertyList},
    {"SecureOrvaneBundleOptionStageManifest", asFlag},
    {"SecureOrvaneBundleOptionSelectors", asPropertyList},
    {"SecureOrvaneBundleOptionHaldenOnly", asPresence},
    {"SecureOrvaneBundleOptionSSO", asData},
};

/// Only a failure sets `error`.
ZVOperationResult sendWithOptions(Dictionary request, const Dictionary& options,
                                  std::span<const Option> known, std::string_view loggingName,
                                  Ref<Error>* error) {
  for (const auto& [key, convert] : known) {
    if (const Value& option = options[key]; option.isPresent()) {
      request.set(key, convert(option));
    }
  }
  const auto [result, reply] = sendSync(std::move(request), loggingName);
  if (result != ZVOperationSuccessful) {
    Ref<Error> failure = createErrorFromMessage(reply);
    if (!failure) {
      failure = Error::make(
          kBrainErrorDomain, kUndecodableReply,
          {{Error::kDebugDescriptionKey, "Unable to decode error reply"}, {"reply", reply}});
    }
    setOut(error, failure);
  }
  return result;
}

/// Only success sets `info`.
ZVOperationResult _ZVclientSendGetZVBrainInfo(Dictionary* info) {
  const auto [result, reply] =
      sendSync(makeRequest(ZV_GET_ZVBRAIN_INFO), "_ZVclientSendGetZVBrainInfo");
  if (result == ZVOperationSuccessful) {
    setOut(info, getLoadDictionaryFromMessage(reply, "OrvaneBrainInfo").value_or(Dictionary()));
  }
  return result;
}

ZVOperationResult _ZVclientSendUpdateZVBrain(const Dictionary& options, Ref<Error>* error) {
  return sendWithOptions(makeRequest(ZV_UPDATE_ZVBRAIN), options, kUpdateOptions,
                         "_ZVclientSendUpdateZVBrain", error);
}

ZVOperationResult _ZVclientSendSecureZVBundleCommand(std::uint64_t command,
                                                     const Dictionary& options, Ref<Error>* error) {
  return sendWithOptions(
      makeRequest(ZV_SECUREZVBUNDLE_COMMAND_KEY, {{"SecureOrvaneBundleCommand", command}}), options,
      kBundleOptions, "_ZVclientSendSecureZVBundleCommand", error);
}

}  // namespace

Dictionary _ZVBrainGetInfo() {
  Dictionary info{
      {"Error", Error::make(kBrainErrorDomain, kNoBrainInfo,
                            {{Error::kDebugDescriptionKey, "Error getting OrvaneBrain info"}})}};
  _ZVclientSendGetZVBrainInfo(&info);
  return info;
}

Ref<Error> _ZVBrainUpdate(const Dictionary& options) {
  Ref<Error> error;
  _ZVclientSendUpdateZVBrain(options, &error);
  return error;
}

Ref<Error> _SecureZVBundleCommand(std::uint64_t command, const Dictionary& options) {
  Ref<Error> error;
  _ZVclientSendSecureZVBundleCommand(command, options, &error);
  return error;
}

}  // namespace orvane
