#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/export.h"

namespace orvane {

/// An immutable run of bytes. Copies and slices share one buffer.
class ORVANE_EXPORT Data {
 public:
  Data() = default;
  explicit Data(std::span<const std::uint8_t> bytes);
  explicit Data(std::string_view bytes);
  /// Takes the buffer over without copying it.
  explicit Data(std::vector<std::uint8_t>&& bytes);

  Data(const Data&) = default;
  Data(Data&& other) noexcept
      : bytes_(std::move(other.bytes_)), size_(std::exchange(other.size_, 0)) {}
  Data& operator=(const Data&) = default;
  Data& operator=(Data&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }
  ~Data() = default;

  /// White space is skipped; anything else that is not Base64 gives none.
  static std::optional<Data> fromBase64(std::string_view text);

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::span<const std::uint8_t> bytes() const { return {bytes_.get(), size_}; }
  /// The same bytes as characters, whatever their encoding.
  std::string_view text() const { return {reinterpret_cast<const char*>(bytes_.get()), size_}; }

  /// A range that lies within this data. It keeps the whole buffer alive.
  Data slice(std::size_t offset, std::size_t size) const;

  /// Without line breaks.
  std::string base64() const;

  bool operator==(const Data& other) const { return text() == other.text(); }

 private:
  std::shared_ptr<const std::uint8_t> bytes_;
  std::size_t size_ = 0;
};

}  // namespace orvane
