#include "seating_kit.h"

#include <cstring>
#include <regex>

#include "scratch.h"

namespace testkit {

void reset_model() {
  M = N = 0;
  std::memset(e, 0, sizeof e);
  clear_grid();
}

void clear_grid() { std::memset(t, 0, sizeof t); }

void stage(const std::string& text) {
  put_file("enemy.inp", text);
  reset_model();
}

void load(const std::string& text) {
  stage(text);
  input();
}

std::string grid_text(int rows, int cols, const std::function<int(int, int)>& cell, const char* line_end) {
  std::string s;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) s += std::to_string(cell(i, j)) + " ";
    s += line_end;
  }
  return s;
}

std::string grid(const char* line_end) {
  return grid_text(M, N, [](int i, int j) { return t[i][j]; }, line_end);
}

namespace {

// The refusals' regular expression with this model's limits.
std::string refusal_pattern() {
  std::string rows = std::to_string(Mmax), cols = std::to_string(Nmax), persons = std::to_string(Mmax * Nmax),
              enemies = std::to_string(ne);
  return R"(enemy\.inp: (?:(-?\d+) (?:rows, at most )" + rows + "|columns, at most " + cols + "|cells, at most " +
         persons + R"()|person (-?\d+)(?:, at least 0|, at most )" + persons +
         R"(| lists -?\d+ enemies, at (?:least 0|most )" + enemies + R"()| has \d+ enemies, at most )" + enemies +
         R"())\r\n)";
}

}  // namespace

bool is_refusal(const std::string& output) {
  // Never destroyed: a fuzzer exits from anywhere, even during a match.
  static const std::regex& refused = *new std::regex(refusal_pattern());
  return output == "enemy.inp cannot be read\r\n" || std::regex_match(output, refused);
}

}  // namespace testkit
