/*
 * Turns argv into stored option values, a list of what was given and at most one refusal. The
 * builders describe an option by its kind, its limits and a pointer to the caller's variable;
 * read_command_line() matches arguments against those descriptions, and take() checks a value and
 * writes it through the pointer. A refusal carries its message, if it has one, to tell_refusal(),
 * which prints that or the usage line. The variables pointed to must outlive the reading.
 */
#include "cli.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "textio.h"

Asked asked_alone(int argc, char** argv) {
  if (argc != 2) return Asked::nothing;
  const char* arg = argv[1];
  if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) return Asked::help;
  if (std::strcmp(arg, "--version") == 0) return Asked::version;
  return Asked::nothing;
}

int print_asked(const Program& program, Asked asked) {
  if (asked == Asked::help) {
    put(out, program.usage);
  } else if (asked == Asked::version) {
    put(out, program.name);
    put(out, " " PROGRAM_VERSION "\n");
  }
  std::fflush(out);
  return 0;
}

namespace cli_options {

// Leaves the limits at 0 and the words null; the builders for numbers and words must fill those
// in, since take() relies on them.
Option make(const char* name, Takes takes, Into into, std::string needs, std::string bad) {
  return Option{name, takes, into, 0, 0, nullptr, std::move(needs), std::move(bad), false};
}

// Whether arg names the option: a flag exactly, an option with a value
// alone or before "=".
bool names(const char* arg, const Option& option) {
  // A matching prefix is not enough: for "--inn" against "--in" the next character is 'n', neither
  // the end nor "=", so it is another name. A flag does not match with "=", which makes
  // "--status=1" an unknown option.
  std::size_t n = std::strlen(option.name);
  if (std::strncmp(arg, option.name, n) != 0) return false;
  return arg[n] == 0 || (arg[n] == '=' && option.takes != Takes::nothing);
}

// The line that tells a missing or bad value, empty when the usage line
// tells it.
std::string value_message(const Option& o, Wrong wrong, const char* value) {
  if (o.needs.empty()) return "";
  std::string name = o.name;
  if (wrong == Wrong::missing) return name + " needs " + o.needs;
  std::string bad = o.bad;
  if (bad.empty() && o.takes == Takes::whole)
    bad = "not a whole number from " + std::to_string(o.least) + " to " + std::to_string(o.most);
  else if (bad.empty())
    bad = "needs " + o.needs;
  return name + " " + value + ": " + bad;
}

// Reads text as the option's value and stores it; false when it is not one.
// The number is the whole number or the word's index, for Given.
bool take(const Option& option, const char* text, std::uint64_t& number) {
  // Flags, paths and decimals leave this 0 for Given.
  number = 0;
  double real = 0;
  switch (option.takes) {
    case Takes::nothing:
      if (bool* const* into = std::get_if<bool*>(&option.into)) **into = true;
      return true;
    case Takes::path:  // an empty one was told as missing
      if (const char** const* into = std::get_if<const char**>(&option.into)) **into = text;
      return true;
    case Takes::word:
      // Stops at the matching word, leaving its index in number, or at the null that ends the
      // list, which means no match.
      for (; option.words[number]; ++number)
        if (std::strcmp(text, option.words[number]) == 0) break;
      if (!option.words[number]) return false;
      break;
    case Takes::whole:
      if (!whole_number(text, option.least, option.most, number)) return false;
      break;
    case Takes::decimal:
      if (!decimal_number(text, static_cast<double>(option.most), real)) return false;
      if (double* const* into = std::get_if<double*>(&option.into)) **into = real;
      return true;
  }
  // The variant holds one destination, so at most one of these two stores; with std::monostate
  // neither does, and the number reaches the program through Given alone.
  if (std::uint64_t* const* into = std::get_if<std::uint64_t*>(&option.into)) **into = number;
  // An int option's range, checked above, is an int's.
  if (int* const* into = std::get_if<int*>(&option.into)) **into = static_cast<int>(number);
  return true;
}

}  // namespace cli_options

Option flag(const char* name, bool& into) { return cli_options::make(name, Takes::nothing, &into, "", ""); }

Option path(const char* name, const char*& into, std::string needs) {
  return cli_options::make(name, Takes::path, &into, std::move(needs), "");
}

Option word(const char* name, const char* const* words, int& into, std::string needs, std::string bad) {
  Option o = cli_options::make(name, Takes::word, &into, std::move(needs), std::move(bad));
  o.words = words;
  return o;
}

Option whole(const char* name, std::uint64_t least, std::uint64_t most, std::uint64_t& into, std::string needs,
             std::string bad) {
  Option o = cli_options::make(name, Takes::whole, &into, std::move(needs), std::move(bad));
  o.least = least;
  o.most = most;
  return o;
}

Option whole(const char* name, int least, int most, int& into, std::string needs, std::string bad) {
  Option o = cli_options::make(name, Takes::whole, &into, std::move(needs), std::move(bad));
  // Neither limit may be negative: converted, it would become a huge unsigned number.
  o.least = static_cast<std::uint64_t>(least);
  o.most = static_cast<std::uint64_t>(most);
  return o;
}

Option whole(const char* name, std::uint64_t least, std::uint64_t most, std::string needs) {
  Option o = cli_options::make(name, Takes::whole, std::monostate{}, std::move(needs), "");
  o.least = least;
  o.most = most;
  return o;
}

Option decimal(const char* name, std::uint64_t most, double& into, std::string needs, std::string bad) {
  Option o = cli_options::make(name, Takes::decimal, &into, std::move(needs), std::move(bad));
  o.most = most;
  return o;
}

Option repeating(Option option) {
  option.repeats = true;
  return option;
}

// Each value is stored as soon as it is read, so after a refusal the variables of earlier options
// are already changed; look at the refusal before using them.
CommandLine read_command_line(int argc, char** argv, const std::vector<Option>& options, const Operands& operands) {
  CommandLine line;
  std::vector<bool> seen(options.size(), false);  // seen[i]: options[i] given already
  bool ended = false;                             // past "--": every argument an operand
  // Missing and bad values need a non-null option, as their message is made from it.
  auto refused = [&line](Wrong wrong, const char* arg, const Option* option, const char* value) {
    line.refusal.wrong = wrong;
    line.refusal.arg = arg;
    if (option) line.refusal.option = option->name;
    if (wrong == Wrong::missing || wrong == Wrong::bad)
      line.refusal.message = cli_options::value_message(*option, wrong, value);
    return line;
  };
  for (int k = 1; k < argc; ++k) {
    const char* arg = argv[k];
    // "--" separates options from operands, so only a program with operands takes it.
    if (!ended && operands.most > 0 && std::strcmp(arg, "--") == 0) {
      ended = true;
      continue;
    }
    // With single_dash, "-x" counts as an option, and so does a lone "-" unless dash_alone is set;
    // without it only a second dash makes one. After "--", or when it is empty, an argument is an
    // operand.
    bool option_like = !ended && arg[0] == '-' &&
                       (operands.single_dash ? arg[1] != 0 || !operands.dash_alone : arg[1] == '-');
    if (!option_like) {
      if (line.operands.size() >= operands.most) return refused(Wrong::unknown, arg, nullptr, nullptr);
      line.operands.push_back(arg);
      continue;
    }
    std::size_t i = 0;
    while (i < options.size() && !cli_options::names(arg, options[i])) ++i;
    if (i == options.size()) return refused(Wrong::unknown, arg, nullptr, nullptr);
    const Option& option = options[i];
    if (seen[i] && !option.repeats) return refused(Wrong::repeated, arg, &option, nullptr);
    seen[i] = true;
    const char* value = nullptr;
    if (option.takes != Takes::nothing) {
      const char* eq = std::strchr(arg, '=');
      // The next argument is taken as the value whatever it looks like, and ++k keeps it from
      // being read again: "--seed --rows" gives --seed the value "--rows".
      value = eq ? eq + 1 : k + 1 < argc ? argv[++k] : nullptr;
      // An empty path is no path: told as a missing one.
      if (!value || (option.takes == Takes::path && !*value)) return refused(Wrong::missing, arg, &option, nullptr);
    }
    std::uint64_t number = 0;
    if (!cli_options::take(option, value, number)) return refused(Wrong::bad, arg, &option, value);
    line.given.push_back(Given{i, number});
  }
  return line;
}

int tell_refusal(const Program& program, const CommandRefusal& refusal) {
  return refusal.message.empty() ? usage_error(program) : tell(program, refusal.message, 2);
}

int usage_error(const Program& program) {
  std::string first(program.usage, std::strcspn(program.usage, "\n"));
  put(stderr, (first + "\n").c_str());
  return 2;
}

int tell(const Program& program, const std::string& line, int status) {
  put(stderr, (std::string(program.name) + ": " + line + "\n").c_str());
  return status;
}

void ignore_closed_pipe() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

// Any text but an empty one resets value, even one that is then refused, so value means something
// only after true.
bool whole_number(const char* text, std::uint64_t least, std::uint64_t most, std::uint64_t& value) {
  if (!*text) return false;
  value = 0;
  for (; *text; ++text) {
    if (*text < '0' || *text > '9') return false;
    std::uint64_t digit = static_cast<std::uint64_t>(*text - '0');
    // Testing before multiplying keeps value from overflowing, and digit > most comes first
    // because most - digit would otherwise wrap. With most 10, "11" reaches value 1 and digit 1: 1
    // > (10 - 1) / 10 = 0, so it is refused.
    if (digit > most || value > (most - digit) / 10) return false;  // value * 10 + digit > most
    value = value * 10 + digit;
  }
  return value >= least;
}

bool decimal_number(const char* text, double most, double& value) {
  const char* c = text;
  // Moves c past a run of digits; false when there are none, which refuses both ".5" and "1.".
  auto digits = [&c] {
    const char* start = c;
    while (*c >= '0' && *c <= '9') ++c;
    return c > start;
  };
  if (!digits()) return false;
  if (*c == '.') {
    ++c;
    if (!digits()) return false;
  }
  if (*c) return false;
  // The text is known to be plain digits by now; strtod alone would also take leading spaces,
  // signs, exponents, "inf" and hexadecimal.
  double read = std::strtod(text, nullptr);
  if (read > most) return false;
  value = read;
  return true;
}
