// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What must hold whenever the program has settled, whatever was done to it.
#ifndef MYSLEMER_TESTS_MONKEY_INVARIANTS_H_
#define MYSLEMER_TESTS_MONKEY_INVARIANTS_H_

#include <string>
#include <vector>

namespace myslemer {
class WindowSet;
}

namespace myslemer::monkey {

struct Violation {
  std::string invariant;  // a short stable name, e.g. "one-visible-page"
  std::string details;    // what was seen
};

// Every rule broken by the program as it stands, in a fixed order; empty
// when all hold. Meant for a running program that is not ending.
//
// - selection-shown: every page has exactly one checked option, the run's
//   selection for that question;
// - one-visible-page: at most one page of the quiz window is visible in it;
// - current-page-shown: while the quiz window is shown, its visible page is
//   the run's current page and its caption is that page's caption;
// - result-score: a shown result counts exactly the questions whose checked
//   option is not the keyed one, and gives that count's verdict;
// - enabled-state: while a modal display runs only its window is enabled;
//   otherwise every window is;
// - modal-window-shown: the window of a running modal display is visible;
// - start-window-shown: the start window is always visible;
// - focus-visible: a visible window never leaves the focus on a hidden
//   control.
std::vector<Violation> CheckInvariants(const WindowSet& program);

}  // namespace myslemer::monkey

#endif  // MYSLEMER_TESTS_MONKEY_INVARIANTS_H_
