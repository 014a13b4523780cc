#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "orvane/export.h"

namespace orvane {

/// A URL or relative reference (RFC 3986), kept as the text it was made from.
///
/// Its copies share that text, which never changes, so copying one takes no memory. A URL that has
/// been moved from is still the same URL.
class ORVANE_EXPORT Url {
 public:
  /// None for an empty text, a character that a URL cannot hold, or a broken percent escape.
  static std::optional<Url> parse(std::string_view text);

  /// The "file" URL of a path, percent-encoded. A directory's ends in "/". A relative path is taken
  /// from the working directory; the file itself is not looked at.
  static Url fileUrl(std::string_view path, bool isDirectory = false);

  Url(const Url&) = default;
  Url& operator=(const Url&) = default;

  const std::string& absoluteString() const { return *text_; }
  bool isFileUrl() const;

  /// The decoded path, without a trailing "/" unless it is the root. "%00" stays as it is, so that
  /// no path is cut short on its way to the kernel.
  std::string path() const;
  std::string lastPathComponent() const;

  /// Adds `component`, percent-encoded, after exactly one "/". Query and fragment are kept.
  Url appendingPathComponent(std::string_view component) const;
  /// The enclosing directory.
  Url deletingLastPathComponent() const;

  bool operator==(const Url& other) const { return *text_ == *other.text_; }

 private:
  explicit Url(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}

  /// Never null.
  std::shared_ptr<const std::string> text_;
};

}  // namespace orvane
