// The single files of one task (the judge's output and input validators,
// the solver's submission), which a generator carries to write them into
// its problem packages.  The build writes the definition from the files it
// generates (embed_sources.cmake), so the generator holds the same bytes.
#pragma once

#include <string>
#include <string_view>

// The text of the single file NAME ("seatjudge-kattis.cpp"); empty when the
// program carries no file of that name.
std::string single_source(std::string_view name);
