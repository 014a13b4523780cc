#include "orvane/platform/object/object.h"

#include <atomic>

namespace orvane {
namespace {

constinit std::atomic<std::uint64_t> nextIdentity = 1;

}  // namespace

Object::Object() : identity_(nextIdentity.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() = default;

}  // namespace orvane
