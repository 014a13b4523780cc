#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// A failure: a domain, a code within it, and user information. Immutable.
class ORVANE_EXPORT Error final : public Record<Error> {
 public:
  /// @name Keys of the user information
  /// @{
  static constexpr std::string_view kLocalizedDescriptionKey = "LocalizedDescription";
  static constexpr std::string_view kDescriptionKey = "Description";
  static constexpr std::string_view kDebugDescriptionKey = "DebugDescription";
  static constexpr std::string_view kUnderlyingErrorKey = "UnderlyingError";
  /// @}

  /// The domain whose codes are error numbers of the system.
  static constexpr std::string_view kPosixDomain = "PosixErrorDomain";

  static Ref<Error> make(std::string_view domain, std::int64_t code, Dictionary userInfo = {});

  /// An error of kPosixDomain, described as `what`, a colon and the system's text.
  static Ref<Error> fromErrno(int errorNumber, std::string_view what);

  const std::string& domain() const { return domain_; }
  std::int64_t code() const { return code_; }
  const Dictionary& userInfo() const { return userInfo_; }

  Ref<Error> underlyingError() const;

  /// The first of the three descriptions that is there; else a text made of domain and code.
  std::string localizedDescription() const;

  /// Domain, code and user information, on one line.
  std::string description() const override;

 private:
  void code(Coder& coder) override;

  std::string domain_;
  std::int64_t code_ = 0;
  Dictionary userInfo_;
};

}  // namespace orvane
