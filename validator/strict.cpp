#include "strict.h"

namespace validator {
namespace {

int peek_byte(Strict& in) {
  if (in.ahead == -2) {
    int c = std::getc(in.file);
    in.ahead = c == EOF ? -1 : c;
  }
  return in.ahead;
}

void take_byte(Strict& in) {
  if (in.ahead >= 0) in.ahead = -2;
}

// The bytes that end a token: the separators and the bytes taken for them
// by mistake.  Any other byte belongs to the token, and a token of other
// bytes than digits is shown whole.
bool ends_token(int c) { return c < 0 || c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The most bytes of a token a message shows.
constexpr std::size_t shown_bytes = 20;

// A token as read: the bytes up to the one that ends it.
struct Token {
  std::string shown;       // its first shown_bytes bytes
  bool cut = false;        // it held more than those
  bool digits = true;      // every byte is a decimal digit
  std::int64_t value = 0;  // its digits' value, given up above value_cap
};

// A value above every bound: past it a number's digits count only as "too large".
constexpr std::int64_t value_cap = INT64_MAX / 10 - 9;

// Takes the token ahead, up to the byte that ends it.
Token take_token(Strict& in) {
  Token token;
  for (int c = peek_byte(in); !ends_token(c); c = peek_byte(in)) {
    token.digits = token.digits && c >= '0' && c <= '9';
    if (token.digits && token.value <= value_cap) token.value = token.value * 10 + (c - '0');
    if (token.shown.size() < shown_bytes)
      token.shown += static_cast<char>(c);
    else
      token.cut = true;
    take_byte(in);
  }
  return token;
}

// A token as a message shows it: in quotes, bytes outside printable ASCII as
// \xNN, and "..." after shown_bytes when it was longer.
std::string quoted(const Token& token) {
  static const char hex[] = "0123456789abcdef";
  std::string text = "\"";
  for (char ch : token.shown) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      text += ch;
    } else {
      text += "\\x";
      text += hex[c >> 4];
      text += hex[c & 15];
    }
  }
  return text + (token.cut ? "...\"" : "\"");
}

// What stands where a separator or a token was expected: the separator, the
// end, or the token there, which is taken.
std::string what_stands(Strict& in) {
  switch (peek_byte(in)) {
    case -1: return "the end of the input";
    case ' ': return "a space";
    case '\n': return "a line end";
    case '\r': return "CR (byte 13)";
    case '\t': return "a tab";
  }
  return quoted(take_token(in));
}

std::string where(const Strict& in) { return "line " + std::to_string(in.line); }

std::string where_token(const Strict& in, const std::string& what) {
  return where(in) + ", token " + std::to_string(in.token) + " (" + what + ")";
}

// "line L, after token T" or "line L, at its start": where a separator stands.
std::string where_between(const Strict& in) {
  return where(in) + (in.token == 0 ? ", at its start" : ", after token " + std::to_string(in.token));
}

void fail(Strict& in, const std::string& line) {
  if (sound(in)) in.fault = line;
}

// One separator byte: a space or a line end.
void separator(Strict& in, int expected, const char* name) {
  if (!sound(in)) return;
  if (peek_byte(in) == expected) {
    take_byte(in);
    return;
  }
  std::string at = where_between(in);
  fail(in, at + ": expected " + name + ", read " + what_stands(in));
}

}  // namespace

std::int64_t number(Strict& in, const std::string& what, std::int64_t least, std::int64_t most) {
  if (!sound(in)) return least;
  ++in.token;
  std::string expected = ": expected a number from " + std::to_string(least) + " to " + std::to_string(most);
  if (ends_token(peek_byte(in))) {
    fail(in, where_token(in, what) + expected + ", read " + what_stands(in));
    return least;
  }
  Token token = take_token(in);
  if (!token.digits)
    fail(in, where_token(in, what) + expected + ", read " + quoted(token));
  else if (token.shown.size() > 1 && token.shown[0] == '0')
    fail(in, where_token(in, what) + expected + " without leading zeros, read " + quoted(token));
  else if (token.cut || token.value < least || token.value > most)
    fail(in, where_token(in, what) + expected + ", read " + (token.cut ? quoted(token) : token.shown));
  else
    return token.value;
  return least;
}

void space(Strict& in) { separator(in, ' ', "a space"); }

void line_end(Strict& in) {
  separator(in, '\n', "a line end (LF)");
  if (!sound(in)) return;
  ++in.line;
  in.token = 0;
}

void end(Strict& in) {
  if (!sound(in) || peek_byte(in) < 0) return;
  std::string at = where(in);
  fail(in, at + ": expected the end of the input, read " + what_stands(in));
}

void refuse(Strict& in, const std::string& what, const std::string& expected, const std::string& read) {
  fail(in, where_token(in, what) + ": expected " + expected + ", read " + read);
}

void refuse(Strict& in, const std::string& line) { fail(in, line); }

}  // namespace validator
