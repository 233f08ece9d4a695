// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_WINDOWS_WINDOW_SET_H_
#define MYSLEMER_UI_WINDOWS_WINDOW_SET_H_

#include <memory>

namespace myslemer {

class AboutWindow;
class ApplicationObject;
class QuizWindow;
class StartWindow;

// The whole window set, built once in its fixed order: the application
// object (the taskbar entry "test"), then the start window, the quiz window
// and the about window. Every window lives until the set is destroyed.
//
// The quiz and about windows are built after the start window has shown its
// first frame, so that the user sees the program sooner; they are built
// before the event loop takes any input, so nothing can reach a window of
// the set before all of them exist (Show).
class WindowSet {
 public:
  // Builds the application object and the start window.
  WindowSet();
  ~WindowSet();

  // Shows the taskbar entry and the start window, which takes the focus.
  // The quiz and about windows are built, in that order, right after the
  // start window's first frame has gone to the screen, within the handling
  // of the event that painted it.
  void Show();

  ApplicationObject& Application() const { return *application_; }
  StartWindow& Start() const { return *start_window_; }
  // The quiz and about windows, built now if their time has not come yet.
  QuizWindow& Quiz() const;
  AboutWindow& About() const;

 private:
  // Builds the quiz and about windows and wires the start window's buttons
  // to them, once.
  void BuildRemainingWindows() const;

  std::unique_ptr<ApplicationObject> application_;
  StartWindow* start_window_;
  // Built later than the rest of the set, but before any input.
  mutable QuizWindow* quiz_window_ = nullptr;
  mutable AboutWindow* about_window_ = nullptr;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_WINDOWS_WINDOW_SET_H_
