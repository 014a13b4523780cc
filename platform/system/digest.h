#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace orvane {

enum class DigestAlgorithm : std::uint8_t { kSha1, kSha256 };

/// A finished digest. The storage past `size` is zero.
struct Digest {
  std::array<std::uint8_t, 32> storage{};
  std::size_t size = 0;

  std::span<const std::uint8_t> bytes() const { return {storage.data(), size}; }
  bool operator==(const Digest&) const = default;
};

Digest digestOf(DigestAlgorithm algorithm, std::span<const std::uint8_t> bytes);

/// A digest over several runs of bytes. It allocates nothing.
class Digester {
 public:
  explicit Digester(DigestAlgorithm algorithm);

  void update(std::span<const std::uint8_t> bytes);
  Digest finish();

 private:
  DigestAlgorithm algorithm_;
  alignas(std::uint64_t) std::array<std::byte, 128> context_;
};

}  // namespace orvane
