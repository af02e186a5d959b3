#include "seating_kit.h"

#include <regex>
#include <stdexcept>
#include <variant>

#include "scratch.h"

namespace testkit {

void stage(const std::string& text) { put_file("enemy.inp", text); }

Instance load(const std::string& text, Limits limits) {
  stage(text);
  std::variant<Instance, Refusal> read = read_instance("enemy.inp", limits);
  if (const Refusal* refusal = std::get_if<Refusal>(&read)) throw std::runtime_error(refusal->line);
  return std::get<Instance>(read);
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
