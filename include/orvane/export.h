#pragma once

/// Marks a class, function or constant that liborvane.so exports. Everything else is hidden.
#define ORVANE_EXPORT __attribute__((visibility("default")))
