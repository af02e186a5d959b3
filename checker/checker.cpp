#include "checker.h"

#include <cstdio>
#include <cstring>

namespace checker {
namespace {

// One call of a protocol, its arguments sorted out.
struct Call {
  Protocol protocol;
  const char* input = nullptr;     // the test's input
  const char* answer = nullptr;    // the jury's answer
  const char* output = nullptr;    // the contestant's output; null: standard input
  const char* report = nullptr;    // testlib: the report file; null: none
  bool appes = false;              // testlib: the report in XML
  const char* feedback = nullptr;  // kattis: the feedback directory
  bool scoring = false;            // kattis: the flag "scoring" was given
};

// Whether kattis accepts: full marks, or any marks of a solved answer in a
// scored problem (0 among them: score.txt then says 0).
bool kattis_accepts(const Call& call, Outcome outcome) {
  return outcome == Outcome::accepted || (outcome == Outcome::partial && call.scoring);
}

// The exit status for the outcome in the call's protocol.
int status(const Call& call, Outcome outcome) {
  switch (call.protocol) {
    case Protocol::testlib: {
      static const int codes[] = {0, 7, 1, 2, 3};  // accepted, partial, wrong, presentation, failure
      return codes[static_cast<int>(outcome)];
    }
    case Protocol::kattis:
      return outcome == Outcome::failure ? 1 : kattis_accepts(call, outcome) ? 42 : 43;
    case Protocol::cms:
      return outcome == Outcome::failure ? 1 : 0;
  }
  return 1;
}

// The protocol's arguments, for the usage line.
const char* synopsis(Protocol protocol) {
  switch (protocol) {
    case Protocol::testlib:
      return "--checker testlib INPUT OUTPUT ANSWER [REPORT [-appes]]";
    case Protocol::kattis:
      return "--checker kattis INPUT ANSWER FEEDBACK_DIR [FLAGS...] < OUTPUT";
    case Protocol::cms:
      return "--checker cms INPUT ANSWER OUTPUT [ARGS...]";
  }
  return "";
}

// Sorts the protocol's own arguments into call; false when they are not
// its arguments.
bool sort_out(Protocol protocol, int argc, char** args, Call& call) {
  call.protocol = protocol;
  switch (protocol) {
    case Protocol::testlib:
      if (argc < 3 || argc > 5) return false;
      call.input = args[0];
      call.output = args[1];
      call.answer = args[2];
      if (argc >= 4) call.report = args[3];
      if (argc == 5) {
        if (std::strcmp(args[4], "-appes") != 0 && std::strcmp(args[4], "-APPES") != 0) return false;
        call.appes = true;
      }
      return true;
    case Protocol::kattis:
      if (argc < 3) return false;
      call.input = args[0];
      call.answer = args[1];
      call.feedback = args[2];
      for (int k = 3; k < argc; ++k)
        if (std::strcmp(args[k], "scoring") == 0) call.scoring = true;
      return true;
    case Protocol::cms:
      // The task types pass the three files, and some a further argument
      // (BatchAndOutput: "batch" or "outputonly"); what follows the files
      // tells nothing the check needs.
      if (argc < 3) return false;
      call.input = args[0];
      call.answer = args[1];
      call.output = args[2];
      return true;
  }
  return false;
}

// Every channel of a protocol is written through these two, with LF line
// ends.
bool write_file(const std::string& path, const std::string& text) {
  return ::write_file(path.c_str(), text.c_str(), LineEnd::lf);
}

void line(std::FILE* f, const std::string& text) {
  put(f, text.c_str(), LineEnd::lf);
  endl(f, LineEnd::lf);
}

// The score as a fraction of full marks with one decimal, "0.7".
std::string fraction(int points, int full) {
  int tenths = points * 10 / full;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The message with only bytes that CMS takes: control bytes and those from
// 127 up become '?' (it refuses a message that holds them).
std::string printable(const std::string& message) {
  std::string text = message;
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) c = '?';
  return text;
}

// testlib: the text of the verdict, as its quit functions make it: a
// partial result's points before the message, as quitp() with a whole
// number writes them ("7 O.K.! result = 7").
std::string testlib_text(const Verdict& verdict) {
  std::string points = verdict.outcome == Outcome::partial ? std::to_string(verdict.points) + " " : "";
  return points + verdict.message;
}

// testlib's report in XML, as testlib.h writes it: the outcome, a partial
// result's points as a real number ("7.0"), and the text with & < > "
// escaped and bytes 0..31 made '.'.
std::string appes_report(const Verdict& verdict) {
  static const char* const outcomes[] = {"accepted", "points", "wrong-answer", "presentation-error", "fail"};
  std::string text = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"";
  text += outcomes[static_cast<int>(verdict.outcome)];
  text += "\"";
  if (verdict.outcome == Outcome::partial) text += " points = \"" + std::to_string(verdict.points) + ".0\"";
  text += ">";
  for (char c : testlib_text(verdict)) {
    switch (c) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      case '"': text += "&quot;"; break;
      default: text += static_cast<unsigned char>(c) <= 31 ? '.' : c;
    }
  }
  return text + "</result>\n";
}

// testlib: without a report file, the verdict's words and its text on
// standard error; with one, the text alone (or the XML report with -appes)
// in the file, and standard error as testlib leaves it then: an empty line
// and a pointer to the file.  A report that cannot be written makes the
// check a judge failure, told on standard error in testlib's words.
int tell_testlib(const Call& call, const Verdict& verdict) {
  static const char* const prefixes[] = {"ok ", "points ", "wrong answer ", "wrong output format ", "FAIL "};
  std::string text = testlib_text(verdict);
  if (!call.report) {
    line(stderr, prefixes[static_cast<int>(verdict.outcome)] + text);
    return status(call, verdict.outcome);
  }
  if (!write_file(call.report, call.appes ? appes_report(verdict) : text)) {
    line(stderr, "FAIL Can not write to the result file");
    return status(call, Outcome::failure);
  }
  line(stderr, "");
  line(stderr, "See file to check exit message");
  return status(call, verdict.outcome);
}

std::string in_dir(const char* dir, const char* name) {
  std::string path = dir;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + name;
}

// kattis: the message in the judges' and the team's feedback files, the
// score only when accepted in a scored problem.  Without "scoring" a solved
// answer short of full marks is rejected, and its message says why.
int tell_kattis(const Call& call, const Judge& judge, const Verdict& verdict) {
  bool accepted = kattis_accepts(call, verdict.outcome);
  std::string full = std::to_string(judge.full);
  std::string text = verdict.message;
  if (verdict.outcome == Outcome::partial && !accepted) text += "; accepted only with " + full + " of " + full;
  text += "\n";
  bool written = write_file(in_dir(call.feedback, "judgemessage.txt"), text);
  if (verdict.outcome != Outcome::failure)
    written = written && write_file(in_dir(call.feedback, "teammessage.txt"), text);
  if (accepted && call.scoring)
    written = written && write_file(in_dir(call.feedback, "score.txt"), std::to_string(verdict.points) + "\n");
  if (!written) {
    line(stderr, std::string(call.feedback) + " cannot be written");
    return status(call, Outcome::failure);
  }
  if (verdict.outcome == Outcome::failure) line(stderr, verdict.message);
  return status(call, verdict.outcome);
}

// cms: the score alone on standard output, the message on standard error.
int tell_cms(const Call& call, const Judge& judge, const Verdict& verdict) {
  if (verdict.outcome != Outcome::failure) line(out, fraction(verdict.points, judge.full));
  line(stderr, printable(verdict.message));
  return status(call, verdict.outcome);
}

int tell(const Call& call, const Judge& judge, const Verdict& verdict) {
  switch (call.protocol) {
    case Protocol::testlib:
      return tell_testlib(call, verdict);
    case Protocol::kattis:
      return tell_kattis(call, judge, verdict);
    case Protocol::cms:
      return tell_cms(call, judge, verdict);
  }
  return 1;
}

// The verdict once the rest of the contestant's output is looked at: a
// verdict that gives marks, to an output that goes on after the answer, is
// a presentation error, in testlib's own words there.  Other verdicts
// stand, as testlib's checkers look for more only when they accept.
Verdict after_the_answer(const Call& call, const Verdict& verdict, In& contestant) {
  bool marks = verdict.outcome == Outcome::accepted || verdict.outcome == Outcome::partial;
  if (!marks || look(contestant) < 0) return verdict;
  std::string text = "Extra information in the output file";
  if (call.protocol != Protocol::testlib) text += " after the answer: " + shown(word(contestant));
  return {Outcome::presentation, 0, text};
}

}  // namespace

std::string about(const char* role, const std::string& text) { return std::string(role) + ": " + text; }

std::string how_many(int n, const char* thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

std::string shown(const std::string& word) {
  static const char hex[] = "0123456789abcdef";
  const std::size_t longest = 20;  // the bytes shown of a longer word
  for (char c : word) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b <= 32 || b >= 127) return std::string("the byte 0x") + hex[b / 16] + hex[b % 16];
  }
  return "the word " + (word.size() > longest ? word.substr(0, longest) + "..." : word);
}

std::string expected(const std::string& wanted, int read, const std::string& word) {
  std::string text = "expected " + wanted + ", read ";
  if (read > 0) text += std::to_string(read) + " and then ";
  return text + (!word.empty() ? shown(word) : read > 0 ? "nothing more" : "nothing");
}

bool find_protocol(const char* name, Protocol& protocol) {
  static const struct {
    const char* name;
    Protocol protocol;
  } protocols[] = {{"testlib", Protocol::testlib}, {"kattis", Protocol::kattis}, {"cms", Protocol::cms}};
  for (const auto& p : protocols)
    if (std::strcmp(name, p.name) == 0) {
      protocol = p.protocol;
      return true;
    }
  return false;
}

int run(Protocol protocol, const Judge& judge, int argc, char** args) {
  Call call;
  if (!sort_out(protocol, argc, args, call)) {
    // Arguments that are not the protocol's leave no channel to trust but
    // standard error.
    line(stderr, std::string(protocol == Protocol::testlib ? "FAIL " : "") + "usage: " + judge.name + " " +
                     synopsis(protocol));
    return status(call, Outcome::failure);
  }
  In contestant;
  // An output that is missing is not in the format: testlib's reading.
  if (call.output ? !open(contestant, call.output) : !open_stdin(contestant))
    return tell(call, judge, {Outcome::presentation, 0, std::string(contestant_output) + " cannot be read"});
  Files files{call.input, call.answer, contestant};
  return tell(call, judge, after_the_answer(call, judge.check(files), contestant));
}

int run_named(const Judge& judge, const Program& program, int argc, char** argv) {
  Protocol protocol;
  if (argc < 3 || !find_protocol(argv[2], protocol)) return usage_error(program);
  return run(protocol, judge, argc - 3, argv + 3);
}

}  // namespace checker
