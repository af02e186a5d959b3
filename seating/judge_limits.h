// The instances seatjudge takes; its reader refuses any beyond them, naming
// these values.
#pragma once

#include "seating.h"

constexpr Limits judge_limits{12, 12, 20};  // 12 x 12, at most 20 enemies a person
static_assert(fits_model(judge_limits));
