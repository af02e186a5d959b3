// The search's version for every CPU of the architecture (isa.h).
#include "isa.h"

namespace seatsearch::baseline {
#include "search_sources.h"
}  // namespace seatsearch::baseline
