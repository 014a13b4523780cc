#include "platform/system/descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace orvane {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  const Descriptor previous(std::exchange(number_, std::exchange(other.number_, -1)));
  return *this;
}

Descriptor::~Descriptor() {
  if (isOpen()) {
    const int savedErrno = errno;
    close();
    errno = savedErrno;
  }
}

int Descriptor::close() {
  if (!isOpen()) {
    return 0;
  }
  // Linux frees the number even when the call is interrupted, so it must not be repeated.
  return ::close(std::exchange(number_, -1)) == 0 || errno == EINTR ? 0 : errno;
}

}  // namespace orvane
