#include "state.h"

#include <cstring>
#include <type_traits>

namespace seatsearch {

Fixed fixed;
thread_local constinit Node node{};
thread_local constinit Scratch scratch{};
FailedTable failed;
thread_local constinit FailedTable* table = &failed;

static_assert(std::is_trivially_copyable_v<Fixed> && std::is_trivially_copyable_v<Node>,
              "reset_state() clears them byte by byte");

void reset_state() {
  std::memset(&fixed, 0, sizeof fixed);
  std::memset(&node, 0, sizeof node);
  table->forget();
}

}  // namespace seatsearch
