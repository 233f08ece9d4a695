// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the monkey does to the program, one action at a time, and how an
// action is written down: one line of text that a replay reads back, so a
// failure can be reproduced and shrunk from its printed action list.
#ifndef MYSLEMER_TESTS_MONKEY_ACTION_H_
#define MYSLEMER_TESTS_MONKEY_ACTION_H_

#include <QPoint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace myslemer::monkey {

// The windows an action can aim at: the taskbar entry and the three windows.
enum class Target { kEntry, kStart, kQuiz, kAbout };

enum class Kind {
  kClick,       // one click of the left button at `pos` of the window
  kRightClick,  // one click of the right button at `pos` of the window
  kBurst,       // `count` clicks at `pos` with no event processing in between
  kDrag,        // press at `pos`, move by `delta`, release
  kKey,         // one key with modifiers, pressed and released in the focus window
  kKeyRepeat,   // a held key: `count` presses (auto-repeated), then the release
  kActivate,    // the window manager activates the window (a click on it, the taskbar)
  kWmClose,     // the window manager's Close for the window (spontaneous)
  kPostClose,   // a close request queued to the window, as the program's buttons do
  kMinimize,    // the window manager minimizes the window
  kRestore,     // the taskbar entry is restored (the target is always the entry)
  // Assistive technology at work, through Qt's accessibility interface: the
  // Toggle action of the window's `count`-th radio button, or the Press
  // action of its `count`-th push button, in creation order, shown or not.
  kToggle,
  kPress,
};

struct Action {
  Kind kind = Kind::kClick;
  Target target = Target::kStart;
  QPoint pos;                          // kClick, kBurst, kDrag: in window coordinates
  QPoint delta;                        // kDrag
  QKeyCombination key{Qt::Key_Space};  // kKey, kKeyRepeat
  int count = 1;                       // kBurst, kKeyRepeat, kToggle, kPress

  friend bool operator==(const Action& a, const Action& b) {
    return a.kind == b.kind && a.target == b.target && a.pos == b.pos && a.delta == b.delta &&
           a.key == b.key && a.count == b.count;
  }
};

// One line, e.g. "click quiz 155 222", "key Ctrl+A", "wmclose entry".
std::string Format(const Action& action);
// The inverse of Format; nothing for a line that is not an action.
std::optional<Action> Parse(std::string_view line);

// Lines of Format, one per action.
std::string FormatList(const std::vector<Action>& actions);

}  // namespace myslemer::monkey

#endif  // MYSLEMER_TESTS_MONKEY_ACTION_H_
