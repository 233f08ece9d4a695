// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Faults the sanitizer build must report, one per mode; ctest expects each
// report (tests/system/CMakeLists.txt). If LeakSanitizer cannot run here (it
// needs to stop the process's threads, which some containers forbid), the
// leak canary fails instead of letting every test pass unchecked.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

int* volatile kept = nullptr;

int Leak() {
  // Reachable no more once the pointer is dropped: a leak of our own code,
  // which no suppression may hide.
  kept = new int[16]();
  kept = nullptr;
  return 0;
}

int UseAfterFree() {
  // volatile: the optimiser may not drop the allocation with the read.
  int* volatile values = new int[4]();
  delete[] values;
  return values[2];
}

int Overflow(int n) {
  int big = std::numeric_limits<int>::max() - 1;
  return big + n;  // signed overflow for n > 1
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (std::strcmp(argv[1], "leak") == 0) return Leak();
  if (std::strcmp(argv[1], "use-after-free") == 0) return UseAfterFree();
  if (std::strcmp(argv[1], "overflow") == 0) return Overflow(argc + 1) > 0 ? 0 : 1;
  return 2;
}
