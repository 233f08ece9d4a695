// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_SHELL_FIRST_FRAME_H_
#define MYSLEMER_UI_SHELL_FIRST_FRAME_H_

#include <functional>

class QWidget;

namespace myslemer {

// Runs `then` once, right after the shown top-level `window` has painted its
// first frame and handed it to the windowing system: inside the handling of
// the event that painted it, before the event loop takes any other event, so
// that no click or key can come in between. Call it after `window->show()`
// and before the event loop runs again.
void RunAfterFirstFrame(QWidget* window, std::function<void()> then);

}  // namespace myslemer

#endif  // MYSLEMER_UI_SHELL_FIRST_FRAME_H_
