#include "package.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "splitmix.h"
#include "suite.h"
#include "textio.h"

namespace problempackage {
namespace {

using u64 = std::uint64_t;

// 64 bits of the text: FNV-1a from `basis`, then SplitMix64's finaliser,
// which spreads every input bit over the result.
u64 hash64(const std::string& text, u64 basis) {
  u64 h = basis;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3;
  }
  return splitmix_mix(h);
}

std::string hex(u64 v, int digits) {
  std::string s(static_cast<std::size_t>(digits), '0');
  for (int k = digits - 1; k >= 0; --k, v >>= 4) s[static_cast<std::size_t>(k)] = "0123456789abcdef"[v & 15];
  return s;
}

// A paragraph shown as it stands: every line begins with four spaces.
bool fixed(const std::string& paragraph) {
  std::size_t at = 0;
  while (at < paragraph.size()) {
    if (paragraph.compare(at, 4, "    ") != 0) return false;
    std::size_t end = paragraph.find('\n', at);
    at = end == std::string::npos ? paragraph.size() : end + 1;
  }
  return !paragraph.empty();
}

// Markdown's marks in plain text written as text: a backslash before each
// (M\*N, not an emphasis beginning at the star).
std::string markdown_escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (std::string_view("\\`*_[]<>#").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string markdown(const Package& p) {
  std::string text;
  for (const Section& s : p.statement) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on
    // "literal" + std::string&& at -O2 and above.
    if (!s.title.empty()) {
      if (!text.empty()) text += '\n';
      text += "## ";
      text += markdown_escaped(s.title);
      text += '\n';
    }
    for (const std::string& paragraph : s.paragraphs) {
      if (!text.empty()) text += '\n';
      text += fixed(paragraph) ? paragraph : markdown_escaped(paragraph);
      text += '\n';
    }
  }
  return text;
}

// LaTeX's special characters written as text.
std::string tex_escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\textbackslash{}"; break;
      case '~': out += "\\textasciitilde{}"; break;
      case '^': out += "\\textasciicircum{}"; break;
      case '#': case '$': case '%': case '&': case '_': case '{': case '}': out += '\\'; out += c; break;
      case '<': case '>': out += '$'; out += c; out += '$'; break;  // in text, a font may have other glyphs there
      default: out += c;
    }
  }
  return out;
}

std::string latex(const Package& p) {
  // Appended piece by piece, as in markdown().
  std::string text = "\\problemname{";
  text += tex_escaped(p.name);
  text += "}\n";
  for (const Section& s : p.statement) {
    if (!s.title.empty()) {
      text += "\n\\section*{";
      text += tex_escaped(s.title);
      text += "}\n";
    }
    for (const std::string& paragraph : s.paragraphs) {
      if (fixed(paragraph)) {
        text += "\n\\begin{verbatim}\n";
        text += paragraph;
        text += "\n\\end{verbatim}\n";
      } else {
        text += '\n';
        text += tex_escaped(paragraph);
        text += '\n';
      }
    }
  }
  return text;
}

// The tests of one group as data/GROUP/NN.in and NN.ans.
void add_tests(std::vector<File>& out, const std::string& group, const std::vector<Test>& tests) {
  for (std::size_t k = 0; k < tests.size(); ++k) {
    std::string base = "data/" + group + "/" + testset::test_name(k + 1, tests.size());
    out.push_back({base + ".in", tests[k].in});
    out.push_back({base + ".ans", tests[k].ans});
  }
}

// What the problem's tests and submissions say of its identity: its name,
// its scoring and every file of data/, so that another test set, or the
// same one scored another way, is another problem.
std::string identity(const Package& p) {
  std::string text = p.name + "\n" + (p.scoring.scored ? "scored " + std::to_string(p.scoring.full) : "pass-fail") + "\n";
  for (const std::vector<Test>* group : {&p.samples, &p.secret})
    for (const Test& t : *group) text += t.in + "\n" + t.ans + "\n";
  return text;
}

}  // namespace

std::string uuid_of(const std::string& text) {
  u64 high = hash64(text, 0xcbf29ce484222325), low = hash64(text, 0x84222325cbf29ce4);
  high = (high & ~u64{0xf000}) | 0x8000;                  // the version, 8
  low = (low & ~(u64{3} << 62)) | (u64{2} << 62);         // the variant, 10 in the top bits
  std::string h = hex(high, 16), l = hex(low, 16);
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + l.substr(0, 4) + "-" + l.substr(4);
}

std::string problem_yaml(const Package& p) {
  bool legacy = p.format == Format::legacy;
  std::string y;
  if (!legacy) y += p.format == Format::v2025_09 ? "problem_format_version: 2025-09\n" : "problem_format_version: 2023-07-draft\n";
  y += "name: " + p.name + "\n";
  y += "uuid: " + uuid_of(identity(p)) + "\n";
  if (p.scoring.scored) y += "type: scoring\n";
  y += "license: cc by-sa\n";
  y += "rights_owner: " + p.rights_owner + "\n";
  // The legacy version has its output validator named here; 2023-07 takes
  // the one in output_validator/, and a scored problem's scores from it.
  if (legacy) y += p.scoring.scored ? "validation: custom score\n" : "validation: custom\n";
  y += "limits:\n";
  // The legacy version has no fixed time limit: a system sets it from the
  // accepted submissions' times.
  if (!legacy) y += "  time_limit: " + std::to_string(p.time_limit) + "\n";
  y += "  code: " + std::to_string(p.code_limit) + "\n";
  return y;
}

std::string statement_text(const Package& p) { return p.format == Format::v2023_07 ? markdown(p) : latex(p); }

std::vector<File> files(const Package& p) {
  bool legacy = p.format == Format::legacy;
  std::vector<File> out;
  out.push_back({"problem.yaml", problem_yaml(p)});
  const char* statement = legacy ? "problem_statement/problem.en.tex"
                         : p.format == Format::v2025_09 ? "statement/problem.en.tex" : "statement/problem.en.md";
  out.push_back({statement, statement_text(p)});
  // The flags of the output validator, and the scoring: the root group
  // passes its results to the default grader, which takes the secret
  // group's alone (ignore_sample, which needs on_reject: continue), the
  // sum of its tests' scores within the range.  The flag ignore_sample
  // may stand at the root alone: the groups below set their own grader
  // flags, and repeat the validator's for systems that read a group's own
  // file alone.
  std::string flags = p.output_validator_flags.empty() ? "" : "output_validator_flags: " + p.output_validator_flags + "\n";
  std::string root = flags;
  if (p.scoring.scored) {
    root += "on_reject: continue\ngrader_flags: ignore_sample\n";
    root += "range: 0 " + std::to_string(p.scoring.full * static_cast<long long>(p.secret.size())) + "\n";
  }
  if (p.format == Format::v2025_09) {
    // 2025-09's settings of every test, in the file of its own name: the
    // validator's arguments, among them whether it tells letters' cases
    // apart, which tools that try outputs of their own need to know.
    std::string args = p.output_validator_flags.empty() ? "" : p.output_validator_flags + ", ";
    if (p.case_sensitive) args += "case_sensitive, ";
    if (!args.empty()) out.push_back({"data/test_group.yaml", "output_validator_args: [" + args.substr(0, args.size() - 2) + "]\n"});
  } else if (!root.empty()) {
    out.push_back({"data/testdata.yaml", root});
  }
  if (p.scoring.scored && p.format != Format::v2025_09) {
    out.push_back({"data/sample/testdata.yaml", flags + "grader_flags: ''\n"});
    out.push_back({"data/secret/testdata.yaml", flags + "grader_flags: ''\n"});
  }
  add_tests(out, "sample", p.samples);
  add_tests(out, "secret", p.secret);
  out.push_back({"input_validators/" + p.input_validator.file, p.input_validator.source});
  out.push_back({(legacy ? "output_validators/" : "output_validator/") + p.output_validator.file, p.output_validator.source});
  for (const Submission& s : p.submissions) out.push_back({"submissions/" + s.verdict + "/" + s.program.file, s.program.source});
  out.push_back({"summary.txt", p.summary});
  return out;
}

std::string write(const Package& p, const std::string& dir) {
  if (p.scoring.scored && !scorable(p.format))
    return std::string("a scored problem is not written in the format ") + format_names[static_cast<int>(p.format)];
  for (const Submission& s : p.submissions)
    if (s.program.source.size() > static_cast<std::size_t>(p.code_limit) * 1024)
      return "submissions/" + s.verdict + "/" + s.program.file + " is larger than the code limit, " +
             std::to_string(p.code_limit) + " KiB";
  std::error_code ignored;  // what matters is whether the directory stands there afterwards
  for (const File& f : files(p)) {
    std::filesystem::path path = std::filesystem::path(dir) / f.path;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!write_file(path.string().c_str(), f.text.c_str(), LineEnd::lf)) return path.string() + " cannot be written";
  }
  return "";
}

}  // namespace problempackage
