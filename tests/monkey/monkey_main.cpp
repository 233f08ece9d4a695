// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The monkey: random actions on the running program, in-process, on Qt's
// offscreen platform, with the invariants checked after every action.
//
//   monkey [--seeds 1-12] [--actions 300] [--jobs 1] [--shrink-budget 400]
//          [--timeout-s 120]
//       runs each seed in a child process and prints one line per seed, each
//       finding with its seed and its shortest action list, and the totals;
//       exits 1 when anything was found.
//   monkey --run-seed S --actions N    one seed, in this process
//   monkey --replay FILE               the actions of FILE ("-": standard
//                                      input), one a line, in this process
//   monkey --shrink FILE               shrinks a failing action list
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "driver.h"
#include "supervisor.h"
#include "support/offscreen_screen.h"
#include "ui/kit/looks.h"

namespace {

using myslemer::monkey::Action;

void Usage() {
  std::fprintf(stderr,
               "usage: monkey [--seeds A-B|A,B,...] [--actions N] [--jobs J] [--shrink-budget K]"
               " [--timeout-s T]\n"
               "       monkey --run-seed S --actions N\n"
               "       monkey --replay FILE|-\n"
               "       monkey --shrink FILE|-\n");
}

std::vector<std::uint64_t> ParseSeeds(const std::string& text) {
  std::vector<std::uint64_t> seeds;
  std::istringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    const std::size_t dash = item.find('-');
    const std::uint64_t first = std::stoull(item.substr(0, dash));
    const std::uint64_t last =
        dash == std::string::npos ? first : std::stoull(item.substr(dash + 1));
    for (std::uint64_t s = first; s <= last; ++s) seeds.push_back(s);
  }
  return seeds;
}

std::vector<Action> ReadActions(const std::string& file) {
  std::ifstream opened;
  if (file != "-") {
    opened.open(file);
    if (!opened) {
      std::fprintf(stderr, "monkey: cannot read %s\n", file.c_str());
      std::exit(2);
    }
  }
  std::istream& in = file == "-" ? std::cin : opened;
  std::vector<Action> actions;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    // Lines copied from a report may keep their indentation or "do ".
    std::string_view text(line);
    text.remove_prefix(start);
    if (text.substr(0, 3) == "do ") text.remove_prefix(3);
    const std::optional<Action> action = myslemer::monkey::Parse(text);
    if (!action) {
      std::fprintf(stderr, "monkey: not an action: %s\n", line.c_str());
      std::exit(2);
    }
    actions.push_back(*action);
  }
  return actions;
}

// Runs `source` on the program in this process; prints every action as it
// starts ("do ..."), then a finding or the counts.
int DriveHere(int argc, char** argv, myslemer::monkey::ActionSource& source) {
  // The offscreen platform with the screen the windows were laid out for,
  // unless the environment chose a platform.
  QTemporaryDir config_dir;
  myslemer::ChooseOffscreenScreen(config_dir);
  myslemer::KeepDesktopThemeOut();
  QApplication application(argc, argv);
  if (const std::string failed = myslemer::ConfigureLooks(); !failed.empty()) {
    std::fputs(failed.c_str(), stderr);
    return 1;
  }
  myslemer::monkey::DriveOptions options;
  options.on_action = [](const Action& action) {
    std::printf("do %s\n", myslemer::monkey::Format(action).c_str());
    std::fflush(stdout);
  };
  const myslemer::monkey::Outcome outcome = myslemer::monkey::Drive(source, options);
  if (outcome.finding) {
    std::printf("finding %s: %s\n", outcome.finding->kind.c_str(),
                outcome.finding->details.c_str());
    return 1;
  }
  const myslemer::monkey::Stats& s = outcome.stats;
  std::printf("stats actions=%ld lives=%d quiz=%d about=%d results=%d\n", s.actions, s.lives,
              s.quiz_displays, s.about_displays, s.results);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  myslemer::monkey::CampaignOptions campaign;
  campaign.self = "/proc/self/exe";
  campaign.seeds = {1};
  std::string run_seed;
  std::string replay;
  std::string shrink;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) {
      Usage();
      return 2;
    }
    const std::string value = argv[++i];
    if (flag == "--seeds") {
      campaign.seeds = ParseSeeds(value);
    } else if (flag == "--actions") {
      campaign.actions_per_seed = std::stol(value);
    } else if (flag == "--jobs") {
      campaign.jobs = std::stoi(value);
    } else if (flag == "--shrink-budget") {
      campaign.shrink_budget = std::stoi(value);
    } else if (flag == "--timeout-s") {
      campaign.child_timeout = std::chrono::seconds(std::stoi(value));
    } else if (flag == "--run-seed") {
      run_seed = value;
    } else if (flag == "--replay") {
      replay = value;
    } else if (flag == "--shrink") {
      shrink = value;
    } else {
      Usage();
      return 2;
    }
  }
  // The children get their own path: /proc/self/exe names the running one.
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length > 0) campaign.self.assign(self, static_cast<std::size_t>(length));

  if (!run_seed.empty()) {
    myslemer::monkey::RandomActions source(std::stoull(run_seed), campaign.actions_per_seed);
    return DriveHere(argc, argv, source);
  }
  if (!replay.empty()) {
    myslemer::monkey::ListedActions source(ReadActions(replay));
    return DriveHere(argc, argv, source);
  }
  if (!shrink.empty()) {
    std::vector<Action> actions = ReadActions(shrink);
    const myslemer::monkey::ChildRun run =
        myslemer::monkey::RunChild(campaign.self, {"--replay", "-"},
                                   myslemer::monkey::FormatList(actions), campaign.child_timeout);
    if (run.Passed()) {
      std::printf("monkey: these actions do not fail\n");
      return 0;
    }
    myslemer::monkey::ShrinkFailure(campaign, std::move(actions), run.Signature());
    return 1;
  }
  return myslemer::monkey::RunCampaign(campaign) == 0 ? 0 : 1;
}
