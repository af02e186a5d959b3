// Seats the persons of "enemy.inp" by depth-first search, persons in
// increasing order, cells in row-major order, and writes the first complete
// seating to "enemy.out".  Without one it says "not found" between two reads
// of a character.  With --in or --out it works on the paths given, reads no
// standard input and tells the outcome by its exit status.
#include "seatsolver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "cli.h"
#include "cpus.h"
#include "search.h"
#include "solver_limits.h"
#include "textio.h"

namespace {

// The first seating of the instance, when there is one.
std::optional<Grid> solve(const Instance& instance) {
  prepare(instance, default_search_threads());
  return first_seating();
}

// The instance at path, or its refusal printed on standard output.
std::optional<Instance> read_or_refuse(const char* path) {
  std::variant<Instance, Refusal> read = read_instance(path, solver_limits);
  if (const Refusal* refusal = std::get_if<Refusal>(&read)) {
    put(out, refusal->line.c_str());
    endl(out);
    return std::nullopt;
  }
  return std::get<Instance>(read);
}

// The seating written to path; when that fails, says so on standard output.
bool write_or_say(const char* path, const Instance& instance, const Grid& seating) {
  if (write_seating(path, instance, seating)) return true;
  put(out, path);
  put(out, " cannot be written");
  endl(out);
  return false;
}

// The name that --version prints and the --help text (cli.h).
const Program program{"seatsolver",
                      "usage: seatsolver [--in INSTANCE] [--out SEATING]\n"
                      "Seats the persons of an instance so that no one sits beside an enemy, writes\n"
                      "the first seating and prints nothing.\n"
                      "  seatsolver             \"enemy.inp\" to \"enemy.out\" in the current directory.\n"
                      "                         Without a seating it reads a character from standard\n"
                      "                         input, prints \"not found\", reads another and leaves\n"
                      "                         \"enemy.out\" as it was: at a terminal press Enter twice,\n"
                      "                         in scripts give it </dev/null.  Status 0 always.\n"
                      "  --in INSTANCE, --in=INSTANCE\n"
                      "                         the instance instead of \"enemy.inp\"\n"
                      "  --out SEATING, --out=SEATING\n"
                      "                         the seating instead of \"enemy.out\"\n"
                      "    with either: no standard input is read; status 0 a seating written,\n"
                      "    1 \"not found\" (SEATING left as it was), 2 bad usage, an instance it\n"
                      "    cannot read or refuses, or a seating it cannot write\n"
                      "  --                     ends the options; other arguments are ignored\n"
                      "  seatsolver --help, -h   this text\n"
                      "  seatsolver --version    the version\n"
                      "An unknown option: this usage's first line on standard error, status 2.\n"
                      "See man seatsolver.\n"};

// Exit statuses of the script mode.
constexpr int status_written = 0, status_not_found = 1, status_refused = 2;

// The run on the named files, the outcome told by the status.
int run_script(const Paths& paths) {
  std::optional<Instance> instance = read_or_refuse(paths.instance);
  if (!instance) return status_refused;
  std::optional<Grid> seating = solve(*instance);
  if (!seating) {
    put(out, "not found\n");
    return status_not_found;
  }
  return write_or_say(paths.seating, *instance, *seating) ? status_written : status_refused;
}

}  // namespace

int default_search_threads() {
  if (const char* text = std::getenv("SEATSOLVER_THREADS")) {
    char* end = nullptr;
    long n = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && n >= 1 && n <= max_search_threads) return static_cast<int>(n);
  }
  int cpus = usable_cpus();
  if (cpus <= 0) cpus = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cpus, 1, default_search_cap);
}

int seatsolver_main(int argc, char** argv) {
  ignore_closed_pipe();
  if (Asked asked = asked_alone(argc, argv); asked != Asked::nothing) return print_asked(program, asked);
  Paths paths;
  CommandRefusal refusal = read_options(argc, argv, paths);
  if (refusal.wrong != Wrong::nothing) return tell_refusal(program, refusal);
  if (paths.named) return run_script(paths);
  std::optional<Instance> instance = read_or_refuse(paths.instance);
  if (!instance) return 0;
  if (std::optional<Grid> seating = solve(*instance)) {
    write_or_say(paths.seating, *instance, *seating);
    return 0;
  }
  get();
  put(out, "not found\n");
  get();
  return 0;
}
