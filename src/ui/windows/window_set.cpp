// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/window_set.h"

#include <QPushButton>

#include "ui/shell/application_object.h"
#include "ui/shell/first_frame.h"
#include "ui/windows/about_window.h"
#include "ui/windows/accessibility.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/start_window.h"

namespace myslemer {
namespace {

// The taskbar entry "test", the first object of the set. Screen readers ask
// for a window's interface as soon as it exists, so the set's own interfaces
// come first.
std::unique_ptr<ApplicationObject> BuildApplication() {
  InstallAccessibility();
  return std::make_unique<ApplicationObject>(QStringLiteral("test"));
}

}  // namespace

// The start window is built first, which makes it the main window.
WindowSet::WindowSet()
    : application_(BuildApplication()), start_window_(BuildStartWindow(application_.get())) {}

WindowSet::~WindowSet() = default;

void WindowSet::Show() {
  application_->ShowTaskbarEntry();
  start_window_->show();
  start_window_->activateWindow();
  // The start window is on the screen once its first frame is: the other
  // windows (the quiz window's twenty pages most of all) would only delay
  // that frame. They are built right after it, within the handling of the
  // event that painted it, which ends before the event loop takes any
  // input: a click on Старт or Об авторе, however early, finds them built.
  RunAfterFirstFrame(start_window_, [this] { BuildRemainingWindows(); });
}

QuizWindow& WindowSet::Quiz() const {
  BuildRemainingWindows();
  return *quiz_window_;
}

AboutWindow& WindowSet::About() const {
  BuildRemainingWindows();
  return *about_window_;
}

void WindowSet::BuildRemainingWindows() const {
  if (quiz_window_) return;
  quiz_window_ = BuildQuizWindow(application_.get());
  about_window_ = BuildAboutWindow(application_.get());
  QObject::connect(start_window_->StartButton(), &QPushButton::clicked, quiz_window_,
                   &QuizWindow::OpenQuiz);
  QObject::connect(start_window_->AboutButton(), &QPushButton::clicked, about_window_,
                   &AboutWindow::OpenAbout);
}

}  // namespace myslemer
