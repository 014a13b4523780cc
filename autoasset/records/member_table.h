#pragma once

#include "orvane/platform/object/coder.h"

namespace orvane {

/// Hands `coder` each member of `record` that a row of `table` names by its `member` and `key`.
template <class Owner, class Table>
void codeAll(Coder& coder, Owner& record, const Table& table) {
  for (const auto& row : table) {
    coder.field(row.key, record.*row.member);
  }
}

}  // namespace orvane
