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

using WindowRole = ApplicationObject::WindowRole;

WindowSet::WindowSet()
    : application_(BuildApplication()), start_window_(new StartWindow(application_.get())) {
  application_->AddWindow(start_window_, WindowRole::kMain);
  // Wired from the start: a click, however early, finds the windows built
  // (Show), and they are built here if not.
  QObject::connect(start_window_->StartButton(), &QPushButton::clicked, start_window_,
                   [this] { OpenQuiz(); });
  QObject::connect(start_window_->AboutButton(), &QPushButton::clicked, start_window_,
                   [this] { OpenAbout(); });
}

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

void WindowSet::BuildRemainingWindows() {
  if (quiz_window_) return;
  quiz_window_ = new QuizWindow(application_.get());
  application_->AddWindow(quiz_window_, WindowRole::kOwned);
  PresentOnEveryShow(quiz_window_);
  about_window_ = new AboutWindow(application_.get());
  application_->AddWindow(about_window_, WindowRole::kOwned);
  PresentOnEveryShow(about_window_);
}

QuizWindow& WindowSet::Quiz() const {
  if (!quiz_window_) qFatal("the quiz window is asked for before it is built");
  return *quiz_window_;
}

AboutWindow& WindowSet::About() const {
  if (!about_window_) qFatal("the about window is asked for before it is built");
  return *about_window_;
}

void WindowSet::OpenQuiz() {
  BuildRemainingWindows();
  quiz_window_->BeginPass();
  application_->ShowModal(quiz_window_);
}

void WindowSet::OpenAbout() {
  BuildRemainingWindows();
  application_->ShowModal(about_window_);
}

}  // namespace myslemer
