#pragma once

#include <functional>
#include <vector>

#include "orvane/platform/object/value.h"
#include "platform/ipc/frame.h"

namespace orvane::fuzz {

/// Something that a client does, which sends a request or a few and returns all that it gives:
/// results, errors and what it leaves in its handle.
struct ClientCall {
  const char* name;
  std::function<Array()> call;
};

/// @name The calls of each client class, one or two for each family of operations
/// They are made for the assets of standin::greetings().
/// @{
/// Those of the auto-asset, set and control clients, which judge the records of a reply.
const std::vector<ClientCall>& autoAssetCalls();
/// Those of the catalogue and of the push controller.
const std::vector<ClientCall>& otherCalls();
/// @}

/// Makes `call` against the stand-in's services, and returns the frames that passed: the client's
/// as its service read them, and the service's as it wrote them, in the order of their passing.
std::vector<Frame> framesOf(const ClientCall& call);

}  // namespace orvane::fuzz
