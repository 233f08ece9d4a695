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

// The whole window set and the one place that composes it: it builds the
// application object (the taskbar entry "test"), then the start window, the
// quiz window and the about window, in that order, takes each into the
// application object's set, and wires what one window does to another.
// The windows know only their own controls; none of them sees the
// application object. Every window lives until the set is destroyed.
//
// The quiz and about windows are built after the start window has shown its
// first frame, so that the user sees the program sooner, and before the event
// loop takes any input, so nothing can reach a window of the set before all
// of them exist (Show).
class WindowSet {
 public:
  // Builds the application object and the start window, the main window,
  // with Старт and Об авторе wired.
  WindowSet();
  ~WindowSet();
  WindowSet(const WindowSet&) = delete;
  WindowSet& operator=(const WindowSet&) = delete;

  // Shows the taskbar entry and the start window, which takes the focus.
  // The quiz and about windows are built right after the start window's
  // first frame has gone to the screen, within the handling of the event
  // that painted it.
  void Show();

  // Builds the quiz and about windows, in that order, unless they are built;
  // Show has it done at its time, and code that needs the windows earlier
  // may call it.
  void BuildRemainingWindows();

  ApplicationObject& Application() const { return *application_; }
  StartWindow& Start() const { return *start_window_; }
  // The quiz and about windows; built (BuildRemainingWindows) first.
  QuizWindow& Quiz() const;
  AboutWindow& About() const;

 private:
  // What Старт and Об авторе do: show the window modally, after a quiz
  // window has begun a pass. They return when the display has ended.
  void OpenQuiz();
  void OpenAbout();

  std::unique_ptr<ApplicationObject> application_;
  StartWindow* start_window_;
  QuizWindow* quiz_window_ = nullptr;
  AboutWindow* about_window_ = nullptr;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_WINDOWS_WINDOW_SET_H_
