#pragma once

#include "autoasset/records/channel.h"

namespace orvane::sets {

/// The set client's queues and its connection to the service.
Channel& channel();

/// Names the set neither in its errors nor in its log records of failure.
extern const Voice kVoice;
/// Names the set in both.
extern const Voice kSetNamingVoice;
/// For the operations of the class.
extern const Voice kClassVoice;

}  // namespace orvane::sets
