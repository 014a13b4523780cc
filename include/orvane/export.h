#pragma once

/// Marks a class, function or constant that liborvane.so exports. Everything else is hidden.
#define ORVANE_EXPORT __attribute__((visibility("default")))

/// Keeps a private member function of an exported class out of the library's symbols. Not for one
/// that an inline function calls.
#define ORVANE_HIDDEN __attribute__((visibility("hidden")))

/// Open and close a block of exported functions and constants with C linkage, so that their
/// symbols are their plain names. Their parameters and results are the library's C++ types, on
/// purpose: clang's warning that a result is not a C type is off inside the block, and only there.
#ifdef __clang__
#define ORVANE_EXTERN_C_BEGIN      \
  _Pragma("clang diagnostic push") \
      _Pragma("clang diagnostic ignored \"-Wreturn-type-c-linkage\"") extern "C" {
#define ORVANE_EXTERN_C_END \
  }                         \
  _Pragma("clang diagnostic pop")
#else
#define ORVANE_EXTERN_C_BEGIN extern "C" {
#define ORVANE_EXTERN_C_END }
#endif
