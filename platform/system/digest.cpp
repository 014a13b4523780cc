#include "platform/system/digest.h"

#include <nettle/nettle-meta.h>
#include <nettle/sha1.h>
#include <nettle/sha2.h>

namespace orvane {
namespace {

const nettle_hash& hashOf(DigestAlgorithm algorithm) {
  return algorithm == DigestAlgorithm::kSha1 ? nettle_sha1 : nettle_sha256;
}

}  // namespace

Digest digestOf(DigestAlgorithm algorithm, std::span<const std::uint8_t> bytes) {
  Digester digester(algorithm);
  digester.update(bytes);
  return digester.finish();
}

Digester::Digester(DigestAlgorithm algorithm) : algorithm_(algorithm) {
  static_assert(sizeof(sha1_ctx) <= sizeof(context_) && sizeof(sha256_ctx) <= sizeof(context_));
  hashOf(algorithm_).init(context_.data());
}

void Digester::update(std::span<const std::uint8_t> bytes) {
  // An empty span may hold a null pointer, which Nettle would hand to memcpy().
  if (!bytes.empty()) {
    hashOf(algorithm_).update(context_.data(), bytes.size(), bytes.data());
  }
}

Digest Digester::finish() {
  const nettle_hash& hash = hashOf(algorithm_);
  Digest digest{.size = hash.digest_size};
  hash.digest(context_.data(), digest.size, digest.storage.data());
  return digest;
}

}  // namespace orvane
