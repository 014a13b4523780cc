#pragma once

#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/value.h"
#include "tests/fuzz/harness.h"

namespace orvane::fuzz {

/// Admits every kind and every record.
const ClassList& everyClass();

/// A random value that `allowed` admits, rich in extremes and in texts that mean something to the
/// library. None when it admits nothing.
Value sampleValue(const ClassList& allowed, Random& random);

/// A record with a sample under each key that its class asks for when it is decoded.
Value sampleRecord(const Class& recordClass, Random& random);

}  // namespace orvane::fuzz
