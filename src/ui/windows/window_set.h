// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The user interface, in four rooms:
//   shell/          what every window stands on: the TaskbarEntry (the
//                   program's one taskbar entry "test", owner of every
//                   window), the ApplicationObject (the rules of the window
//                   set: the main window, the modal display, what a close
//                   request means, minimizing as one), the ShellWindow every
//                   window is built on (its size, focus rules and traits),
//                   and what is written straight to X11;
//   kit/            the small toolkit: labels, buttons, answer options, the
//                   gradient panel, the question box, the sizing border, and
//                   the program's own looks (style, palette, fonts);
//   windows/        the start, quiz and about windows, the quiz window's
//                   pages, and the WindowSet below, the one composer;
//   screen_reader/  what screen readers hear beyond Qt's own interfaces.
//
// Flow: main() builds the WindowSet and runs Qt's event loop. The WindowSet
// builds the taskbar entry and the ApplicationObject, then the start window,
// and, right after the start window's first frame, the quiz and about
// windows (first_frame.h). Старт begins a pass in the quiz window and shows
// it with ApplicationObject::ShowModal, which disables the other windows and
// returns at once; Об авторе shows the about window the same way. A window's
// own button dismisses it (hides it, then queues a close request); when the
// event loop takes the request the display ends and the start window takes
// input again. A close request to the start window, or the taskbar entry's
// Close, ends the program with exit code 0. The quiz window drives its pages
// from the one QuizRun of the core (src/core), which scores the pass. The
// windows know only their own controls and say through signals what they
// show; the WindowSet passes that on to the screen-reader layer.
#ifndef MYSLEMER_UI_WINDOWS_WINDOW_SET_H_
#define MYSLEMER_UI_WINDOWS_WINDOW_SET_H_

#include <QObject>
#include <memory>

namespace myslemer {

class AboutWindow;
class ApplicationObject;
class QuizWindow;
class StartWindow;
class TaskbarEntry;

// The whole window set and the one place that composes it: it builds the
// taskbar entry and the application object, then the start window, the quiz
// window and the about window, in that order, takes each into the
// application object's set, and wires what one window does to another and
// what screen readers hear of each. The windows know only their own
// controls; none of them sees the application object or the screen-reader
// layer. Every window lives until the set is destroyed.
//
// The quiz and about windows are built after the start window has shown its
// first frame, so that the user sees the program sooner, and before the event
// loop takes any input, so nothing can reach a window of the set before all
// of them exist (Show).
class WindowSet {
 public:
  // Builds the taskbar entry, the application object and the start window,
  // the main window, with Старт and Об авторе wired.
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

  TaskbarEntry& Entry() const { return *entry_; }
  ApplicationObject& Application() const { return *application_; }
  StartWindow& Start() const { return *start_window_; }
  // The quiz and about windows; built (BuildRemainingWindows) first.
  QuizWindow& Quiz() const;
  AboutWindow& About() const;

 private:
  // What Старт and Об авторе do: show the window modally, after a quiz
  // window has begun a pass.
  void OpenQuiz();
  void OpenAbout();

  // The owner of every window; destroyed last, with them.
  std::unique_ptr<TaskbarEntry> entry_;
  std::unique_ptr<ApplicationObject> application_;
  StartWindow* start_window_;
  QuizWindow* quiz_window_ = nullptr;
  AboutWindow* about_window_ = nullptr;
  // Tells screen readers of what the windows show and hide.
  std::unique_ptr<QObject> visibility_reporter_;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_WINDOWS_WINDOW_SET_H_
