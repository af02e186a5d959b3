// A short fingerprint of a text, for tests that keep expected outputs as a
// table instead of the outputs themselves.
#pragma once

#include <cstdint>
#include <string_view>

namespace testkit {

// FNV-1a, 64 bits, over the bytes of s.
constexpr std::uint64_t digest(std::string_view s) {
  std::uint64_t h = 0xcbf29ce484222325;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  return h;
}

}  // namespace testkit
