// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The monkey's hands: performs actions on a running WindowSet, in-process, on
// whatever platform the QApplication runs (the offscreen one in the tests),
// and checks the invariants (invariants.h) after each of them.
//
// The actions run from zero-time timers, one timer per action, inside the
// program's own event loop. When the program ends (Выход, a close
// request to the start window or to the taskbar entry), the next actions go
// to a fresh WindowSet; when the actions run out, the monkey asks the program
// to end through the taskbar entry's Close and expects exit code 0.
#ifndef MYSLEMER_TESTS_MONKEY_DRIVER_H_
#define MYSLEMER_TESTS_MONKEY_DRIVER_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "action.h"

namespace myslemer {
class WindowSet;
}

namespace myslemer::monkey {

// Where actions come from: a seeded generator or a recorded list.
class ActionSource {
 public:
  virtual ~ActionSource() = default;
  // The next action, chosen for the program as it stands; nothing once the
  // run is over.
  virtual std::optional<Action> Next(const WindowSet& program) = 0;
};

// `count` random actions, the same ones for the same seed and the same
// program behaviour.
class RandomActions : public ActionSource {
 public:
  RandomActions(std::uint64_t seed, long count)
      : random_(seed), left_(count), patient_(seed % 2 == 0) {}
  std::optional<Action> Next(const WindowSet& program) override;

 private:
  int Below(int bound);
  std::mt19937_64 random_;
  long left_;
  bool patient_;
};

// The actions of a list, in order.
class ListedActions : public ActionSource {
 public:
  explicit ListedActions(std::vector<Action> actions) : actions_(std::move(actions)) {}
  std::optional<Action> Next(const WindowSet&) override;

 private:
  std::vector<Action> actions_;
  std::size_t next_ = 0;
};

struct Stats {
  long actions = 0;
  int lives = 0;          // programs started
  int quiz_displays = 0;  // modal displays of the quiz window
  int about_displays = 0;
  int results = 0;  // result pages reached
};

struct Finding {
  std::string kind;  // e.g. "invariant one-visible-page", "exit-code", "no-end"
  std::string details;
};

struct Outcome {
  std::vector<Action> performed;  // in the order they were started
  std::optional<Finding> finding;
  Stats stats;
};

struct DriveOptions {
  // Runs on every fresh WindowSet once it is shown and built, before the
  // first action; tests plant faults here.
  std::function<void(WindowSet&)> on_new_program;
  // Runs just before each action is performed.
  std::function<void(const Action&)> on_action;
  // How long the program may take to end once asked.
  int end_deadline_ms = 5000;
};

// Runs the actions of `source` on fresh Programs until it runs dry or a
// finding stops the run. Needs a QApplication.
Outcome Drive(ActionSource& source, const DriveOptions& options = {});

// Performs one action on `program`, as a person or the window manager would.
// An action aimed at a window that is not on the screen does nothing.
void Perform(WindowSet& program, const Action& action);

}  // namespace myslemer::monkey

#endif  // MYSLEMER_TESTS_MONKEY_DRIVER_H_
