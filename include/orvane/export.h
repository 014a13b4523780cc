#pragma once

/// Marks a class, function or constant that liborvane.so exports. Everything else is hidden.
#define ORVANE_EXPORT __attribute__((visibility("default")))

/// Keeps a private member function of an exported class out of the library's symbols. Not for one
/// that an inline function calls.
#define ORVANE_HIDDEN __attribute__((visibility("hidden")))
