// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's binary carries the hardening of cmake/Hardening.cmake, read
// from its ELF headers with readelf: a position-independent executable, full
// RELRO, and the stack protector's and _FORTIFY_SOURCE's checks linked in.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

namespace {

// What `readelf -W <what> <program>` prints; empty when it cannot run.
std::string ReadElf(const std::string& what) {
  const std::string command = "readelf -W " + what + " '" MYSLEMER_PROGRAM "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  if (!pipe) return output;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
    output.append(buffer.data(), n);
  return output;
}

struct Check {
  const char* what;     // what the check means
  const char* section;  // readelf's option for the part of the headers to read
  const char* pattern;  // a line of that part that proves it (ECMAScript regex)
};

// One row per property; each names the line of readelf's output it needs.
constexpr Check kChecks[] = {
    {"a position-independent executable: ELF type DYN", "-h", R"(Type:\s+DYN\b)"},
    {"a PIE, not a shared library: DF_1_PIE", "-d", R"(\(FLAGS_1\)\s+Flags:.*\bPIE\b)"},
    {"full RELRO: symbols bound at start-up (DF_1_NOW)", "-d", R"(\(FLAGS_1\)\s+Flags:.*\bNOW\b)"},
    {"full RELRO: the BIND_NOW flag", "-d", R"(\(FLAGS\)\s+.*\bBIND_NOW\b)"},
    {"full RELRO: a GNU_RELRO segment", "-l", R"(^\s*GNU_RELRO\s)"},
    {"the stack protector: __stack_chk_fail imported", "--dyn-syms",
     R"(\bUND\s+__stack_chk_fail\b)"},
    {"_FORTIFY_SOURCE: a checked libc function (__*_chk) imported", "--dyn-syms",
     R"(\bUND\s+__\w+_chk@)"},
};

TEST(Hardening, TheProgramBinaryCarriesEveryProtection) {
  for (const Check& check : kChecks) {
    const std::string output = ReadElf(check.section);
    ASSERT_FALSE(output.empty()) << "readelf printed nothing for " << MYSLEMER_PROGRAM;
    EXPECT_TRUE(std::regex_search(output, std::regex(check.pattern, std::regex::multiline)))
        << check.what << ": no line matches /" << check.pattern << "/ in readelf " << check.section
        << " of " << MYSLEMER_PROGRAM;
  }
}

TEST(Hardening, NothingIsLeftWritableAndExecutable) {
  // No text relocations (they would make code pages writable) and a
  // non-executable stack.
  const std::string dynamic = ReadElf("-d");
  EXPECT_EQ(dynamic.find("TEXTREL"), std::string::npos) << dynamic;
  const std::string segments = ReadElf("-l");
  EXPECT_TRUE(std::regex_search(segments, std::regex(R"(GNU_STACK(\s+\S+){5}\s+RW\s)")))
      << "the stack segment is not RW only:\n"
      << segments;
}

}  // namespace
