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

void load(const std::string& text, Limits limits) {
  stage(text);
  input(limits);
}

std::string grid(const char* line_end) {
  return grid_text(M, N, [](int i, int j) { return t[i][j]; }, line_end);
}

namespace {

// The refusals' regular expression under these limits.
std::string refusal_pattern(Limits limits) {
  std::string rows = std::to_string(limits.rows), cols = std::to_string(limits.cols),
              persons = std::to_string(cells(limits)), enemies = std::to_string(limits.enemies);
  return R"(enemy\.inp: (?:(-?\d+) (?:rows, at most )" + rows + "|columns, at most " + cols + "|cells, at most " +
         persons + R"()|person (-?\d+)(?:, at least 0|, at most )" + persons +
         R"(| lists -?\d+ enemies, at (?:least 0|most )" + enemies + R"()| has \d+ enemies, at most )" + enemies +
         R"())\r\n)";
}

}  // namespace

bool is_refusal(const std::string& output, Limits limits) {
  // The pattern of the limits asked last, built again only when they change.
  // Never destroyed: a fuzzer exits from anywhere, even during a match.
  static std::regex& refused = *new std::regex;
  static Limits built{-1, -1, -1};
  if (limits.rows != built.rows || limits.cols != built.cols || limits.enemies != built.enemies) {
    refused = std::regex(refusal_pattern(limits));
    built = limits;
  }
  return output == "enemy.inp cannot be read\r\n" || std::regex_match(output, refused);
}

}  // namespace testkit
