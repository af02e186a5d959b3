#include "textio.h"

#include <gtest/gtest.h>

#include <new>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <io.h>
#endif

#include "scratch.h"

namespace {

// Each test process in a directory of its own: the files below keep their
// names from test to test.
const testkit::Scratch directory("textio_test");

std::string scratch(const std::string& bytes) {
  std::string path = "textio_in";
  testkit::put_file(path.c_str(), bytes);
  return path;
}

// One read: its width, the value the target holds before it, and what the
// target holds afterwards and whether the stream is still good.
struct Step {
  int width;
  std::int32_t before, after;
  bool ok;
};

struct Case {
  std::string bytes;
  std::vector<Step> steps;
};

class Reader : public testing::TestWithParam<Case> {};

TEST_P(Reader, ReadsTokensByTheRules) {
  const Case& c = GetParam();
  In in;
  ASSERT_TRUE(open(in, scratch(c.bytes).c_str()));
  for (std::size_t k = 0; k < c.steps.size(); ++k) {
    const Step& s = c.steps[k];
    std::int32_t got;
    bool ok;
    if (s.width == 16) {
      std::int16_t v = static_cast<std::int16_t>(s.before);
      ok = read(in, v);
      got = v;
    } else {
      std::int32_t v = s.before;
      ok = read(in, v);
      got = v;
    }
    EXPECT_EQ(got, s.after) << "read " << k;
    EXPECT_EQ(ok, s.ok) << "read " << k;
  }
  close(in);
}

const std::string cr = "\r", ctrlz = "\x1a";

INSTANTIATE_TEST_SUITE_P(
    Tokens, Reader,
    testing::Values(
        // white space of every kind, signs, bases
        Case{" \t\n\v\f\r12 -7 +5", {{16, 0, 12, true}, {16, 0, -7, true}, {16, 0, 5, true}}},
        Case{"010 0x1A 0X1a -0x10 0", {{16, 0, 8, true}, {16, 0, 26, true}, {16, 0, 26, true},
                                       {16, 0, -16, true}, {16, 9, 0, true}}},
        // a lone 0 leaves the next character unread
        Case{"08 019", {{16, 5, 0, true}, {16, 5, 8, true}, {16, 5, 1, true}, {16, 5, 9, true}}},
        Case{"0z", {{16, 5, 0, true}, {16, 5, 5, false}}},
        // digits stop at the first non-digit of the base, which stays unread
        Case{"12abc", {{32, 0, 12, true}, {32, 7, 0, false}}},
        Case{"0x1fg", {{32, 0, 31, true}, {16, 7, 7, false}}},
        // end of file ends the digits without failing; the next read fails, storing nothing
        Case{"42", {{16, 0, 42, true}, {16, 3, 3, false}, {32, 3, 3, false}}},
        // no digit where one is required: 16-bit unchanged, 32-bit set to 0, sticky
        Case{"x 5", {{16, 3, 3, false}, {16, 3, 3, false}}},
        Case{"x", {{32, 3, 0, false}, {32, 3, 3, false}}},
        Case{"- 5", {{16, 3, 3, false}}},
        Case{"+-5", {{32, 3, 0, false}}},
        Case{"0xg", {{32, 3, 0, false}}},
        Case{"-", {{16, 3, 3, false}}},
        Case{"-", {{32, 3, 0, false}}},
        Case{"0x", {{32, 3, 0, false}}},
        // data that ends before the token stores nothing
        Case{"", {{32, 3, 3, false}}},
        Case{" \n\t", {{16, 3, 3, false}}},
        // 32-bit wrap-around, then negation; 16-bit targets take the low 16 bits
        Case{"4294967297 2147483648 -2147483648 0xffffffff", {{32, 0, 1, true}, {32, 0, INT32_MIN, true},
                                                             {32, 0, INT32_MIN, true}, {32, 0, -1, true}}},
        Case{"32768 65537 -32769 99999999999", {{16, 0, -32768, true}, {16, 0, 1, true},
                                                 {16, 0, 32767, true}, {16, 0, -6145, true}}},
        // CR is dropped wherever it stands; byte 26 ends the data
        Case{"1" + cr + "2 0" + cr + "x" + cr + "f", {{16, 0, 12, true}, {16, 0, 15, true}}},
        Case{"7" + ctrlz + "8", {{16, 0, 7, true}, {16, 4, 4, false}}},
        Case{ctrlz + "8", {{32, 4, 4, false}}},
        Case{"-" + ctrlz + "8", {{32, 4, 0, false}}}));

TEST(Reader, UnopenableFileFailsEveryRead) {
  std::string dir = "textio_dir";
  std::filesystem::create_directories(dir);
  for (const std::string& path : {dir, std::string("no such file")}) {
    In in;
    EXPECT_FALSE(open(in, path.c_str())) << path;
    std::int16_t v16 = 3;
    std::int32_t v32 = 4;
    EXPECT_FALSE(read(in, v16));
    EXPECT_FALSE(read(in, v32));
    EXPECT_EQ(v16, 3);
    EXPECT_EQ(v32, 4);
    close(in);
  }
}

TEST(Reader, TokensSpanningBufferRefills) {
  std::string bytes(5000, ' ');
  bytes += std::string(10000, '0') + "7 ";  // leading 0 then octal zeros, crossing refills
  bytes += std::string(6000, '\r') + "123";
  In in;
  ASSERT_TRUE(open(in, scratch(bytes).c_str()));
  std::int32_t v = 0;
  EXPECT_TRUE(read(in, v));
  EXPECT_EQ(v, 7);
  EXPECT_TRUE(read(in, v));
  EXPECT_EQ(v, 123);
  close(in);
}

// The files this process holds open: on Windows those of the C runtime's
// descriptors, which fopen takes.
int open_files() {
#if defined(_WIN32)
  int open = 0;
  for (int fd = 0; fd < 2048; ++fd) open += _get_osfhandle(fd) != -1;
  return open;
#else
  auto fds = std::filesystem::directory_iterator("/proc/self/fd");
  return static_cast<int>(std::distance(begin(fds), end(fds)));
#endif
}

// A run that ends by an exception (memory that cannot be had) closes the
// files it opened as the exception leaves their scopes.
TEST(In, ClosesItsFileWhenItLeavesScope) {
  std::string path = scratch("1 2");
  int before = open_files();
  bool caught = false;
  try {
    In in;
    ASSERT_TRUE(open(in, path.c_str()));
    EXPECT_EQ(open_files(), before + 1);
    throw std::bad_alloc();
  } catch (const std::bad_alloc&) {
    caught = true;
  }
  EXPECT_TRUE(caught);
  EXPECT_EQ(open_files(), before);
  {
    In in;
    open(in, path.c_str());
  }
  EXPECT_EQ(open_files(), before);
}

std::string written(void (*write)(std::FILE*)) {
  std::string path = "textio_out";
  std::FILE* f = create(path.c_str());
  write(f);
  EXPECT_TRUE(closed(f));
  std::string bytes;
  f = std::fopen(path.c_str(), "rb");
  for (int c; (c = std::fgetc(f)) != EOF;) bytes += static_cast<char>(c);
  std::fclose(f);
  return bytes;
}

TEST(Writer, LineEndsAreCrLfAndNumbersPlainDecimal) {
  EXPECT_EQ(written([](std::FILE* f) {
              put(f, "a\nb\n\n");
              put(f, 0);
              put(f, " ");
              put(f, -12);
              put(f, " ");
              put(f, INT32_MIN);
              put(f, " ");
              put(f, INT32_MAX);
              endl(f);
            }),
            "a\r\nb\r\n\r\n0 -12 -2147483648 2147483647\r\n");
  // The checker modes' channels: LF as it is, CR as it is too.
  EXPECT_EQ(written([](std::FILE* f) {
              put(f, "a\nb\r\n\n", LineEnd::lf);
              endl(f, LineEnd::lf);
            }),
            "a\nb\r\n\n\n");
}

// After the first failed read, refused_word() gives the token that stopped
// it, what the read took of it (a sign, "0x") included, up to white space,
// byte 26 or word_max bytes, CR dropped; nothing when the data ended.
TEST(Reader, RefusedWordIsTheTokenThatStoppedTheRead) {
  struct Row {
    std::string bytes;
    int numbers;  // read before the failure
    std::string word;
  } rows[] = {{"1 2 NOT FOUND", 2, "NOT"},
              {"-x 5", 0, "-x"},
              {"+-5", 0, "+-5"},
              {"0xg1\n", 0, "0xg1"},
              {"0X 5", 0, "0X"},
              {"- 5", 0, "-"},
              {"1\r\n\tw\ro\rrd\x1a more", 1, "word"},
              {"7 " + std::string(30, 'z'), 1, std::string(word_max, 'z')},
              {std::string("\0\xff 1", 4), 0, std::string("\0\xff", 2)},
              {"1 2 \r\n ", 2, ""},
              {"", 0, ""}};
  for (const Row& row : rows) {
    In in;
    ASSERT_TRUE(open(in, scratch(row.bytes).c_str()));
    std::int16_t v = 0;
    int numbers = 0;
    while (read(in, v)) ++numbers;
    EXPECT_EQ(numbers, row.numbers) << row.bytes;
    EXPECT_EQ(refused_word(in), row.word) << row.bytes;
  }
}

// word() takes the next word, up to word_max bytes, and gives nothing at the
// end of the data.
TEST(Reader, WordTakesTheNextWord) {
  In in;
  ASSERT_TRUE(open(in, scratch(" not\r\n\tfo\rund " + std::string(30, 'y') + " \x1a z").c_str()));
  EXPECT_EQ(word(in), "not");
  EXPECT_EQ(word(in), "found");
  EXPECT_EQ(word(in), std::string(word_max, 'y'));
  EXPECT_EQ(word(in), std::string(30 - word_max, 'y'));
  EXPECT_EQ(word(in), "");
}

// look() peeks past white space without taking the token, and works on a
// stream whose reads have failed.
TEST(Reader, LookLeavesTheTokenForTheRead) {
  In in;
  ASSERT_TRUE(open(in, scratch("  \n 12 word").c_str()));
  EXPECT_EQ(look(in), '1');
  std::int16_t v = 0;
  EXPECT_TRUE(read(in, v));
  EXPECT_EQ(v, 12);
  EXPECT_FALSE(read(in, v));
  EXPECT_EQ(look(in), 'w');
  EXPECT_EQ(word(in), "word");
}

}  // namespace
