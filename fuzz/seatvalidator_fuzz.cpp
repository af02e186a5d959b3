// The seating task's input validator on an arbitrary input.  Its verdict
// must be the one this file's own reading of the rules gives (the input
// split at LF into lines and at single spaces into tokens, nothing else
// allowed), and an input it passes must be one that both seating programs'
// lenient reader takes, with the same grid and lists.  A fault is one line.
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "contest_input.h"
#include "harness.h"
#include "judge_limits.h"
#include "seating.h"
#include "solver_limits.h"

namespace {

// The lines of text split at LF and their tokens at single spaces; false
// unless text is lines of tokens of plain decimal numbers below a billion,
// each line ended by LF.
bool tokens_of(std::string_view text, std::vector<std::vector<long>>& lines) {
  if (text.empty() || text.back() != '\n') return false;
  std::vector<long> line;
  std::string token;
  for (char c : text) {
    if (c == ' ' || c == '\n') {
      if (token.empty() || (token.size() > 1 && token[0] == '0') || token.size() > 9) return false;
      line.push_back(std::stol(token));
      token.clear();
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      }
    } else if (c >= '0' && c <= '9') {
      token += c;
    } else {
      return false;
    }
  }
  return true;
}

// Whether the input keeps every rule of the contest input, by its own walk.
bool valid(const std::vector<std::vector<long>>& lines) {
  if (lines.empty() || lines[0].size() != 3) return false;
  long rows = lines[0][0], cols = lines[0][1], records = lines[0][2];
  if (rows < 1 || rows > 11 || cols < 1 || cols > 11) return false;
  long persons = rows * cols;
  if (records < 0 || records > persons || static_cast<long>(lines.size()) != records + 1) return false;
  std::vector<std::vector<long>> lists(persons + 1);
  std::vector<bool> recorded(persons + 1, false);
  for (long r = 1; r <= records; ++r) {
    const std::vector<long>& record = lines[r];
    if (record.size() < 2) return false;
    long p = record[0], count = record[1];
    if (p < 1 || p > persons || recorded[p]) return false;
    recorded[p] = true;
    if (count > 20 || static_cast<long>(record.size()) != count + 2) return false;
    for (long s = 0; s < count; ++s) {
      long q = record[s + 2];
      if (q < 1 || q > persons || q == p) return false;
      for (long t : lists[p])
        if (t == q) return false;
      lists[p].push_back(q);
    }
  }
  // A completed list: the own one and each lower-numbered person naming p.
  for (long p = 1; p <= persons; ++p) {
    long length = static_cast<long>(lists[p].size());
    for (long q = 1; q < p; ++q)
      for (long t : lists[q]) length += t == p;
    if (length > 20) return false;
  }
  return true;
}

// The programs' reader gives the same rows, columns and lists under both
// programs' limits.
void same_as_the_programs(const std::vector<std::vector<long>>& lines, const std::string& text) {
  for (Limits limits : {judge_limits, solver_limits}) {
    std::variant<Instance, Refusal> read = read_instance("input", limits);
    const Instance* instance = std::get_if<Instance>(&read);
    expect(instance != nullptr, "a valid input is refused by a program", text);
    expect(instance->rows == lines[0][0] && instance->cols == lines[0][1], "another grid", text);
    for (std::size_t r = 1; r < lines.size(); ++r) {
      const i16* list = instance->enemies[lines[r][0]];
      for (long s = 0; s < lines[r][1]; ++s) expect(list[s + 1] == lines[r][s + 2], "another list", text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enter_scratch();
  std::string text(reinterpret_cast<const char*>(data), size);
  testkit::put_file("input", text);
  InstanceBounds bounds;
  std::FILE* file = std::fopen("input", "rb");
  expect(file != nullptr, "the input cannot be opened", "");
  std::string fault = validator::fault_of(instance_validator(bounds), file);
  std::fclose(file);
  std::vector<std::vector<long>> lines;
  bool ok = tokens_of(text, lines) && valid(lines);
  expect(fault.empty() == ok, ok ? "a valid input is refused" : "an invalid input passes", fault + "\n" + text);
  if (ok)
    same_as_the_programs(lines, text);
  else
    expect(fault.find_first_of("\r\n") == std::string::npos && (fault.rfind("line ", 0) == 0 || fault.rfind("person ", 0) == 0),
           "the fault is not one line saying where", fault);
  return 0;
}
