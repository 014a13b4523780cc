#pragma once

#include <string>
#include <string_view>

#include "tests/fuzz/harness.h"

namespace orvane::fuzz {

/// One of libFuzzer's own mutations, which draw on its dictionary and on the comparisons it has
/// seen.
std::string mutateBytes(std::string_view bytes);

/// Changes, replaces, repeats or removes one item inside an archive, or inside an archive that it
/// holds as data, and keeps the lengths around it true. Now and then, and for anything that is not
/// well-formed, it is mutateBytes().
std::string mutateArchive(std::string_view bytes, Random& random);

}  // namespace orvane::fuzz
