// The instance families: seatgen writes them, the benchmark times the
// searches on them, the tests take their instances from them.
#pragma once

#include <string>
#include <vector>

#include "draws.h"
#include "instance_text.h"

// Every generator lists a pair by its higher-numbered person.  An
// instance's text is text(in), with a record for every person.

// Every person's enemies, index p for person p, each pair counted at both
// of its persons (a pair listed by both, twice).
std::vector<int> degrees(const DrawnInstance& in);

// Whether every row stays within the capacity once the lists are completed.
bool fits_capacity(const DrawnInstance& in);

// Each pair of persons enemies with the given chance, listed by either one.
DrawnInstance random_pairs(int rows, int cols, double chance, Draws& rng);
// Each person an enemy of the next d numbers.
DrawnInstance next_d(int rows, int cols, int d);
// The k highest-numbered persons all enemies of one another, and each other
// pair enemies with the given chance: the contradiction shows only late.
DrawnInstance hostile_group(int rows, int cols, int k, double chance, Draws& rng);
// k persons who are enemies of everyone but `spare` others drawn at random.
DrawnInstance haters(int rows, int cols, int k, int spare, Draws& rng);
// Every person with at most d enemies: the union of d / 2 random cycles
// through all, where two cycles may share a pair.
DrawnInstance regular(int rows, int cols, int d, Draws& rng);
// Every person with exactly d enemies (d even, below the persons): the first
// of up to `draws` unions of regular() that shares no pair, or else the
// persons in a random cyclic order, each an enemy of the d / 2 nearest on
// either side, mixed by random switches that keep every count.
DrawnInstance exactly_regular(int rows, int cols, int d, int draws, Draws& rng);

// Random pairs at the given chance, drawn again until every row is within
// seatsolver's limit (solver_limits.enemies), at most `tries` times; the
// last one drawn is returned either way, named "dense".
DrawnInstance dense(int rows, int cols, double chance, int tries, Draws& rng);
// Random pairs near the threshold where seatings stop existing, on 20 to 36
// cells, each pair hostile with a chance of 0.68 to 0.75 and every row within
// seatsolver's limit (solver_limits.enemies): the search's hardest instances.  count
// instances, the grids and chances taken in turn.
std::vector<DrawnInstance> dense_threshold(int count, Draws& rng);
// Each person an enemy of the next 8 to 10 numbers, on every grid from 6 x 6
// to 11 x 11.
std::vector<DrawnInstance> chains();
