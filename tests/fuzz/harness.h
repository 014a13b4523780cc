#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/platform/object/data.h"

namespace orvane::fuzz {

using Random = std::minstd_rand;

/// @name What each fuzz target defines
/// They run beneath an empty `ORVANE_ROOT` that has the same path in every process, with every log
/// record formatted and then dropped.
/// @{

/// Sets up what run() needs, and returns the inputs to start from.
std::vector<Data> prepare();

/// A variation of `input`.
std::string mutate(std::string_view input, Random& random);

/// Feeds one input to the library.
void run(const Data& input);
/// @}

/// Ends the process with a finding unless `holds`.
void require(bool holds, const char* expectation);

}  // namespace orvane::fuzz
