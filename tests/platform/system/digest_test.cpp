/*
 * Hashes "abc" with SHA-1 and SHA-256, in one call and in pieces, and holds both results against
 * the published digest.
 */
#include "platform/system/digest.h"

#include <gtest/gtest.h>

#include "orvane/platform/object/data.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

TEST(Digest, MatchesThePublishedVectorsWholeAndInParts) {
  const std::pair<DigestAlgorithm, std::string_view> cases[] = {
      {DigestAlgorithm::kSha1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {DigestAlgorithm::kSha256,
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
  };
  for (const auto& [algorithm, expected] : cases) {
    const Digest whole = digestOf(algorithm, Data("abc").bytes());
    EXPECT_EQ(hexText(whole.bytes()), expected);

    Digester digester(algorithm);
    digester.update(Data("a").bytes());
    // An empty piece must leave the running state as it is, or the result would differ from the
    // whole.
    digester.update({});
    digester.update(Data("bc").bytes());
    EXPECT_EQ(digester.finish(), whole);
  }
}

}  // namespace
}  // namespace orvane
