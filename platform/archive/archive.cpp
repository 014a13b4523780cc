#include "orvane/platform/archive/archive.h"

#include <utility>
#include <vector>

#include "platform/archive/encoded.h"
#include "platform/archive/encoder.h"

namespace orvane {

std::optional<Data> archive(const Value& root, Ref<Error>* error) {
  std::vector<std::uint8_t> bytes;
  if (!appendEncoded(bytes, root, error)) {
    return std::nullopt;
  }
  return Data(std::move(bytes));
}

Value unarchive(const Data& data, const ClassList& allowed, Ref<Error>* error) {
  const std::optional<Encoded> root = Encoded::open(data, error);
  return root ? root->decode(allowed, error) : Value();
}

}  // namespace orvane
