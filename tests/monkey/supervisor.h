// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The monkey's campaign: runs each seed in a child process of its own (so a
// crash, a sanitizer report, a leak or a hang is caught like a broken
// invariant), and shrinks every failure to the shortest action list that
// still fails the same way, by replaying candidate lists in fresh children.
#ifndef MYSLEMER_TESTS_MONKEY_SUPERVISOR_H_
#define MYSLEMER_TESTS_MONKEY_SUPERVISOR_H_

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "action.h"

namespace myslemer::monkey {

// What a child run printed and how it ended.
struct ChildRun {
  std::string output;  // standard output and error, interleaved
  int exit_code = -1;  // when it exited
  int signal = 0;      // when a signal ended it
  bool timed_out = false;

  bool Passed() const { return !timed_out && signal == 0 && exit_code == 0; }
  // What went wrong, stable across runs of the same fault: the broken
  // invariant, the sanitizer's error kind, the signal, "hang"; empty when
  // the run passed.
  std::string Signature() const;
  // The actions the child started, read back from its "do" lines.
  std::vector<Action> Actions() const;
};

// Runs `program` with `arguments`, feeding it `input`, for at most
// `timeout`; a child still running then is killed.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& input, std::chrono::milliseconds timeout);

struct CampaignOptions {
  std::string self;  // the monkey executable, started for each child
  std::vector<std::uint64_t> seeds;
  long actions_per_seed = 300;
  int jobs = 1;
  int shrink_budget = 400;  // replays per finding
  std::chrono::milliseconds child_timeout{120000};
};

// Runs every seed; prints one line per seed, each finding with its seed and
// shortest action list, and the totals. Returns the number of findings.
int RunCampaign(const CampaignOptions& options);

// Shrinks `actions`, which fail with `signature`, by replaying them in
// children; prints the shortest list and returns it.
std::vector<Action> ShrinkFailure(const CampaignOptions& options, std::vector<Action> actions,
                                  const std::string& signature);

}  // namespace myslemer::monkey

#endif  // MYSLEMER_TESTS_MONKEY_SUPERVISOR_H_
