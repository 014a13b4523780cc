#pragma once

// Registrations under one message name add up, so the client classes may connect in any order.

namespace orvane::control {

/// Covers the control messages, and also those of the sets and the set summaries.
void registerControlAllowlists();

void registerSetControlAllowlists();

}  // namespace orvane::control
