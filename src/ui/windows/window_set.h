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
class WindowSet {
 public:
  WindowSet();
  ~WindowSet();

  // Shows the taskbar entry and the start window, which takes the focus.
  void Show();

  ApplicationObject& Application() const { return *application_; }
  StartWindow& Start() const { return *start_window_; }
  QuizWindow& Quiz() const { return *quiz_window_; }
  AboutWindow& About() const { return *about_window_; }

 private:
  std::unique_ptr<ApplicationObject> application_;
  StartWindow* start_window_;
  QuizWindow* quiz_window_;
  AboutWindow* about_window_;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_WINDOWS_WINDOW_SET_H_
