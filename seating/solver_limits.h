// The instances seatsolver takes; its reader refuses any beyond them, naming
// these values, and the search's tables are sized for them (cellset.h).
#pragma once

#include "seating.h"

constexpr Limits solver_limits{11, 11, 21};  // 11 x 11, at most 21 enemies a person
static_assert(fits_model(solver_limits));
