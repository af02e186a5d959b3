/*
 * Turns a validator command line into an exit status. run_named picks the protocol, sets Polygon's
 * arguments aside and hands the rest to read_flags, which writes each value through its Flag into
 * the bounds the task's check uses. Only when that succeeds does fault_of run the check over
 * standard input. An empty string means success at both steps, and the protocol then decides the
 * status and the prefix of the message.
 */
#include "validator.h"

#include <cstring>

#include "textio.h"

namespace validator {
namespace {

enum class Protocol { kattis, testlib };

// Statuses of the two protocols, and of a validator called wrongly.
constexpr int kattis_valid = 42, kattis_invalid = 43, testlib_valid = 0, testlib_invalid = 3, bad_flags = 2;

// One line and its LF alone, as the contest systems read their channels,
// flushed.
void lf_line(std::FILE* f, const std::string& text) {
  put(f, (text + "\n").c_str(), LineEnd::lf);
  std::fflush(f);
}

// Polygon's arguments: each takes a value, which changes nothing here.
bool polygon_argument(const char* arg) { return std::strcmp(arg, "--testset") == 0 || std::strcmp(arg, "--group") == 0; }

// The lengths 10 and 8 take in the "=", so "--group=2" matches and "--groups" does not.
bool polygon_argument_with_value(const char* arg) {
  return std::strncmp(arg, "--testset=", 10) == 0 || std::strncmp(arg, "--group=", 8) == 0;
}

// The keys of the task's flags, for a message: "max_rows, max_cols".
std::string keys(const Task& task) {
  std::string text;
  for (const Flag& flag : task.flags) text += (text.empty() ? "" : ", ") + std::string(flag.key);
  return text;
}

}  // namespace

// Values are stored as they are read, so bounds set before a later bad flag stay changed.
std::string read_flags(const Task& task, const std::vector<const char*>& args) {
  std::vector<bool> given(task.flags.size(), false);
  // Keys stand at even places; with an odd count the last key has no value, which the k + 1 test
  // below catches before args[k + 1] is read.
  for (std::size_t k = 0; k < args.size(); k += 2) {
    std::size_t f = 0;
    while (f < task.flags.size() && std::strcmp(args[k], task.flags[f].key) != 0) ++f;
    if (f == task.flags.size())
      return std::string("unknown flag ") + args[k] + " (the flags are " + keys(task) + ")";
    const Flag& flag = task.flags[f];
    std::string range = "a whole number from " + std::to_string(flag.least) + " to " + std::to_string(flag.most);
    if (given[f]) return std::string(flag.key) + " given twice";
    given[f] = true;
    if (k + 1 == args.size()) return std::string(flag.key) + " needs " + range;
    std::uint64_t value;
    // The casts need bounds of zero or more: a negative least would become a huge unsigned number.
    if (!whole_number(args[k + 1], static_cast<std::uint64_t>(flag.least), static_cast<std::uint64_t>(flag.most),
                      value))
      return std::string(flag.key) + " " + args[k + 1] + ": not " + range;
    *flag.into = static_cast<std::int64_t>(value);
  }
  // Asked only after the last pair, since min_rows 6 conflicts with max_rows 5 in whichever order
  // they come.
  return task.conflict ? task.conflict() : "";
}

std::string fault_of(const Task& task, std::FILE* file) {
  Strict in;
  in.file = file;
  task.check(in);
  return in.fault;
}

int run_named(const Task& task, const Program& program, int argc, char** argv) {
  Protocol protocol;
  if (argc < 3) return usage_error(program);
  if (std::strcmp(argv[2], "kattis") == 0)
    protocol = Protocol::kattis;
  else if (std::strcmp(argv[2], "testlib") == 0)
    protocol = Protocol::testlib;
  else
    return usage_error(program);
  std::vector<const char*> flags;
  for (int k = 3; k < argc; ++k) {
    // A last "--group" without a value falls through to the flags and is refused there as unknown.
    if (protocol == Protocol::testlib && polygon_argument(argv[k]) && k + 1 < argc)
      ++k;  // and its value
    else if (protocol != Protocol::testlib || !polygon_argument_with_value(argv[k]))
      flags.push_back(argv[k]);
  }
  std::string wrong = read_flags(task, flags);
  if (!wrong.empty()) {
    lf_line(stderr, std::string(program.name) + ": " + wrong);
    return bad_flags;
  }
  std::string fault = fault_of(task, stdin);
  bool valid = fault.empty();
  if (protocol == Protocol::kattis) {
    if (!valid) lf_line(stderr, fault);
    return valid ? kattis_valid : kattis_invalid;
  }
  if (!valid) lf_line(stderr, "FAIL " + fault);
  return valid ? testlib_valid : testlib_invalid;
}

}  // namespace validator
