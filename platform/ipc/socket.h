#pragma once

#include <sys/un.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "orvane/platform/object/error.h"
#include "platform/system/descriptor.h"

namespace orvane {

/// What serviceSocketPath() gives, as an address.
std::optional<sockaddr_un> serviceAddress(std::string_view serviceName);

/// A socket, or an error, or neither when the service is there but too busy to take a client now.
struct ConnectAttempt {
  Descriptor socket;
  Ref<Error> error;
};

/// Never blocks. With `isPrivileged` it fails unless the service is run by root, or by the caller's
/// own user when `ORVANE_ROOT` is set.
ConnectAttempt connectToService(std::string_view serviceName, bool isPrivileged);

enum class Blocking : bool { kNo, kYes };

/// @name Transfers
/// Each returns how many bytes it moved, which is 0 when it would have to block, or none when the
/// stream has ended. Signals do not cut them short, and they raise none. Neither is a point at
/// which a thread may be cancelled.
/// @{
std::optional<std::size_t> sendSome(const Descriptor& socket, std::span<const std::uint8_t> bytes,
                                    Blocking blocking);
std::optional<std::size_t> receiveSome(const Descriptor& socket, std::span<std::uint8_t> buffer,
                                       Blocking blocking);
/// @}

/// Whether a read would not block: bytes have come, or the stream has ended or failed.
bool hasInput(const Descriptor& socket);

/// Ends the stream both ways and wakes the threads blocked on it. What has already arrived can
/// still be read. Unlike closing, this is safe while another thread uses the descriptor.
void shutDown(const Descriptor& socket);

}  // namespace orvane
