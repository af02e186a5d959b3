/*
 * Holds the one instance of the search's shared state and hands each thread its own failed-state
 * table, allocated through self on first request.
 */
#include "state.h"

#include <cstdlib>
#include <type_traits>

// In the namespace of each version of the search (isa.h).

Fixed fixed;
Drive drive;
Worker lead;
thread_local SEATSEARCH_CONSTINIT Worker* self = nullptr;

static_assert(std::is_trivially_copyable_v<FailedTable> && std::is_trivially_destructible_v<FailedTable>,
              "a table lives in zeroed memory from calloc, which is an empty table");

// The calling thread must have set self before this, since it starts out null in every thread.
FailedTable* failures() {
  Worker& w = *self;
  if (!w.table_tried) {
    w.table_tried = true;
    w.table = static_cast<FailedTable*>(std::calloc(1, sizeof(FailedTable)));
  }
  return w.table;
}
