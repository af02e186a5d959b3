#include "textio.h"


#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// The standard streams carry bytes as they are: the line ends are written
// (CR LF) and read (CR dropped, byte 26 the end) by this code alone.
#if defined(_WIN32)
// The C runtime there opens them in text mode, which would turn each LF
// into CR LF and stop reading at byte 26: binary mode before any use.
bool binary_streams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  return true;
}
#else
bool binary_streams() { return true; }
#endif

// Set while the program starts, before main: every program writes through
// this file, so it is always linked in.
const bool streams_are_binary = binary_streams();

void fill(In& in) {
  in.pos = 0;
  in.len = 0;
  if (!in.f) {
    in.ended = true;
    return;
  }
  in.len = static_cast<int>(std::fread(in.buf, 1, sizeof in.buf, in.f));
  if (in.len == 0) in.ended = true;
}

// Next byte of the data, CR dropped, or -1 once the data has ended.
int peek(In& in) {
  for (;;) {
    if (in.ended) return -1;
    if (in.pos == in.len) {
      fill(in);
      continue;
    }
    unsigned char b = in.buf[in.pos];
    if (b == 13) {
      ++in.pos;
      continue;
    }
    if (b == 26) {
      in.ended = true;
      return -1;
    }
    return b;
  }
}

void take(In& in) { ++in.pos; }

bool space(int c) { return c == ' ' || (c >= 9 && c <= 13); }

int digit(int c, unsigned base) {
  int d = c >= '0' && c <= '9'   ? c - '0'
          : c >= 'a' && c <= 'z' ? c - 'a' + 10
          : c >= 'A' && c <= 'Z' ? c - 'A' + 10
                                 : 99;
  return d < static_cast<int>(base) ? d : -1;
}

enum Got { value, bad, none };  // a number; no digit where one must be; no token at all

// Takes up to word_max bytes of the word that stands at in, up to white
// space or the end of the data, after the bytes already taken of it.
std::string rest_of_word(In& in, std::string taken) {
  for (int c = peek(in); c >= 0 && !space(c) && taken.size() < word_max; c = peek(in)) {
    taken += static_cast<char>(c);
    take(in);
  }
  return taken;
}

// A token that is no number, after its sign (0: none) and taken.
Got refuse(In& in, char sign, const char* taken) {
  in.refused = true;
  in.taken = (sign ? std::string(1, sign) : std::string()) + taken;
  return bad;
}

Got token(In& in, std::uint32_t& v) {
  if (in.failed) return none;
  int c = peek(in);
  for (; space(c); c = peek(in)) take(in);
  if (c < 0) return none;
  bool minus = c == '-';
  char sign = 0;  // the sign taken, for a token refused after it
  if (c == '+' || c == '-') {
    sign = static_cast<char>(c);
    take(in);
    c = peek(in);
  }
  unsigned base = 10;
  v = 0;
  if (c == '0') {
    take(in);
    c = peek(in);
    if (c == 'x' || c == 'X') {
      take(in);
      base = 16;
      if (digit(peek(in), base) < 0) return refuse(in, sign, c == 'x' ? "0x" : "0X");
    } else if (digit(c, 8) >= 0) {
      base = 8;
    } else {
      return value;  // a lone 0; the next character stays unread
    }
  } else if (digit(c, 10) < 0) {
    return refuse(in, sign, "");
  }
  for (int d; (d = digit(peek(in), base)) >= 0; take(in)) v = v * base + static_cast<unsigned>(d);
  if (minus) v = 0u - v;
  return value;
}

}  // namespace

bool open(In& in, const char* path) {
  in.f = std::fopen(path, "rb");
  in.failed = false;
  in.refused = false;
  in.ended = false;
  fill(in);
  // A directory opens on some systems but cannot be read.
  if (in.f && std::ferror(in.f)) close(in);
  if (!in.f) in.failed = true;
  return in.f != nullptr;
}

bool open_stdin(In& in) {
  in.f = stdin;
  in.borrowed = true;
  in.failed = false;
  in.refused = false;
  in.ended = false;
  fill(in);
  return true;
}

In::~In() { close(*this); }

void close(In& in) {
  if (in.f && !in.borrowed) std::fclose(in.f);
  in.f = nullptr;
  in.borrowed = false;
  in.ended = true;
  in.pos = in.len = 0;
}

bool read(In& in, std::int16_t& v) {
  std::uint32_t u;
  Got got = token(in, u);
  if (got == value) v = static_cast<std::int16_t>(static_cast<std::uint16_t>(u));
  in.failed = in.failed || got != value;
  return !in.failed;
}

bool read(In& in, std::int32_t& v) {
  std::uint32_t u;
  Got got = token(in, u);
  if (got == value) v = static_cast<std::int32_t>(u);
  if (got == bad) v = 0;
  in.failed = in.failed || got != value;
  return !in.failed;
}

int look(In& in) {
  int c = peek(in);
  for (; space(c); c = peek(in)) take(in);
  return c;
}

std::string word(In& in) {
  look(in);
  return rest_of_word(in, "");
}

std::string refused_word(In& in) {
  if (!in.refused) return "";
  // The read stopped at the byte after what it took: white space there, or
  // the end, ends the token.
  int c = peek(in);
  return c < 0 || space(c) ? in.taken : rest_of_word(in, in.taken);
}

std::FILE* out = stdout;

void put(std::FILE* f, const char* s, LineEnd end) {
  for (; *s; ++s) {
    if (*s == '\n' && end == LineEnd::crlf) std::putc('\r', f);
    std::putc(*s, f);
  }
}

void put(std::FILE* f, std::int32_t v) {
  char digits[12];
  int n = 0;
  // Work on the magnitude unsigned so that INT32_MIN needs no special case.
  std::uint32_t u = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
  do digits[n++] = static_cast<char>('0' + u % 10); while (u /= 10);
  if (v < 0) std::putc('-', f);
  while (n) std::putc(digits[--n], f);
}

int get() {
  static const int unbuffered = std::setvbuf(stdin, nullptr, _IONBF, 0);  // before the first read
  static bool ended = false;
  (void)unbuffered;
  std::fflush(out);
  for (int c; !ended && (c = std::getchar()) != EOF;) {
    if (c == 26) break;
    if (c != 13) return c;
  }
  ended = true;
  return -1;
}

void endl(std::FILE* f, LineEnd end) {
  put(f, "\n", end);
  std::fflush(f);
}

