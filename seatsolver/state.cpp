#include "state.h"

#include <cstring>
#include <type_traits>

namespace seatsearch {

Fixed fixed;
Node node;
Scratch scratch;
FailTable<tuning::fail_slots, tuning::fail_words, tuning::fail_probes, tuning::fail_walk> failed;

static_assert(std::is_trivially_copyable_v<Fixed> && std::is_trivially_copyable_v<Node>,
              "reset_state() clears them byte by byte");

void reset_state() {
  std::memset(&fixed, 0, sizeof fixed);
  std::memset(&node, 0, sizeof node);
  failed.forget();
}

}  // namespace seatsearch
