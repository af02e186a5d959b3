// The number-token reader on arbitrary bytes, with 16- and 32-bit reads mixed.
//
// Input: 8 bytes whose bits choose the width of each read (bit k % 64: read k
// is 32-bit when set), then the file's bytes.  Every read is compared with a
// reference decode of the same bytes, written over a string of the data
// (CR bytes removed, cut at byte 26): whether it succeeds, what the target
// holds afterwards, and where in the file the next unread byte stands; after
// the first failure, the word refused_word() says stopped it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "textio.h"

namespace {

[[noreturn]] void fail(const char* what, std::size_t k) {
  std::fprintf(stderr, "read %zu: %s\n", k, what);
  std::abort();
}

// The data as the programs see it, with the file offset of every byte and of
// its end (the byte 26 or the end of the file).
struct Data {
  std::string bytes;
  std::vector<long> offset;
};

Data data_of(const std::uint8_t* file, std::size_t size) {
  Data d;
  std::size_t k = 0;
  for (; k < size && file[k] != 26; ++k)
    if (file[k] != 13) {
      d.bytes += static_cast<char>(file[k]);
      d.offset.push_back(static_cast<long>(k));
    }
  d.offset.push_back(static_cast<long>(k));
  return d;
}

enum class Token { value, bad, none };

// One token from d.bytes at at, by the rules of the format: returns its kind
// and value and moves at past it.
Token reference(const Data& d, std::size_t& at, std::uint32_t& v) {
  const std::string& s = d.bytes;
  auto is_space = [](char c) { return c == ' ' || (c >= 9 && c <= 13); };
  while (at < s.size() && is_space(s[at])) ++at;
  if (at == s.size()) return Token::none;
  bool minus = s[at] == '-';
  if (s[at] == '+' || s[at] == '-') ++at;
  auto value_of = [](char c) -> unsigned {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return 99;
  };
  auto has = [&](std::size_t k, unsigned base) { return k < s.size() && value_of(s[k]) < base; };
  unsigned base = 10;
  if (!has(at, 10)) return Token::bad;
  v = 0;
  if (s[at] == '0') {
    if (at + 1 < s.size() && (s[at + 1] == 'x' || s[at + 1] == 'X')) {
      if (!has(at + 2, 16)) return Token::bad;
      base = 16;
      at += 2;
    } else if (has(at + 1, 8)) {
      base = 8;
      at += 1;
    } else {
      at += 1;
      return Token::value;
    }
  }
  while (has(at, base)) v = v * base + value_of(s[at++]);
  if (minus) v = 0u - v;
  return Token::value;
}

// File offset of the next byte the stream will look at.
long next_offset(In& in) { return std::ftell(in.f) - (in.len - in.pos); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  std::uint64_t widths = 0;
  std::size_t head = size < 8 ? size : 8;
  std::memcpy(&widths, input, head);
  const std::uint8_t* file = input + head;
  std::size_t file_size = size - head;

  static const std::string path = [] {
    char name[] = "/tmp/textio_fuzz.XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) std::abort();
    ::close(fd);
    return std::string(name);
  }();
  std::FILE* w = std::fopen(path.c_str(), "wb");
  if (!w || std::fwrite(file, 1, file_size, w) != file_size || std::fclose(w) != 0) std::abort();

  Data d = data_of(file, file_size);
  In in;
  if (!open(in, path.c_str())) fail("a regular file did not open", 0);
  std::size_t at = 0;
  bool failed = false;
  long ended_at = -1;  // the file offset once the data has ended
  std::size_t after_failure = 0;
  for (std::size_t k = 0; after_failure < 3; ++k) {
    bool wide = widths >> (k % 64) & 1;
    std::int32_t before = static_cast<std::int32_t>(0x5a5a5a5au ^ (k * 0x9e3779b9u));
    std::uint32_t v = 0;
    std::size_t start = at;  // where the token begins, after white space
    while (start < d.bytes.size() && (d.bytes[start] == ' ' || (d.bytes[start] >= 9 && d.bytes[start] <= 13))) ++start;
    Token want = failed ? Token::none : reference(d, at, v);
    std::int32_t stored;
    bool ok;
    if (wide) {
      std::int32_t t = before;
      ok = read(in, t);
      stored = t;
    } else {
      std::int16_t t = static_cast<std::int16_t>(before);
      ok = read(in, t);
      stored = t;
      before = static_cast<std::int16_t>(before);
    }
    std::int32_t expected = want == Token::value ? (wide ? static_cast<std::int32_t>(v)
                                                         : static_cast<std::int16_t>(static_cast<std::uint16_t>(v)))
                            : want == Token::bad && wide ? 0
                                                         : before;
    if (ok != (want == Token::value)) fail(ok ? "succeeded where it must fail" : "failed where it must succeed", k);
    if (stored != expected) fail("stored the wrong value", k);
    if (in.failed != !ok) fail("failed flag differs from the result", k);
    if (in.pos < 0 || in.pos > in.len || in.len > static_cast<int>(sizeof in.buf)) fail("buffer indices", k);
    if (ok && next_offset(in) != d.offset[at]) fail("took a different number of bytes", k);
    if (in.ended) {
      if (ended_at >= 0 && std::ftell(in.f) != ended_at) fail("read the file after the data ended", k);
      ended_at = std::ftell(in.f);
      if (ok && at != d.bytes.size()) fail("data ended early", k);
    }
    // The first failure tells what stopped it: the word there, or nothing
    // at the end of the data.
    if (!failed && !ok) {
      std::string word;
      for (std::size_t b = start; want == Token::bad && b < d.bytes.size() && word.size() < word_max; ++b) {
        char c = d.bytes[b];
        if (c == ' ' || (c >= 9 && c <= 13)) break;
        word += c;
      }
      if (refused_word(in) != word) fail("refused_word() is not the word that stopped the read", k);
    }
    failed = failed || !ok;
    after_failure += failed;
  }
  close(in);
  return 0;
}
