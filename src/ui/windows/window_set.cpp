// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/window_set.h"

#include <QPushButton>

#include "ui/shell/application_object.h"
#include "ui/windows/about_window.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/start_window.h"

namespace myslemer {

// The start window is built first, which makes it the main window.
WindowSet::WindowSet()
    : application_(std::make_unique<ApplicationObject>(QStringLiteral("test"))),
      start_window_(BuildStartWindow(application_.get())),
      quiz_window_(BuildQuizWindow(application_.get())),
      about_window_(BuildAboutWindow(application_.get())) {
  QObject::connect(start_window_->StartButton(), &QPushButton::clicked, quiz_window_,
                   &QuizWindow::OpenQuiz);
  QObject::connect(start_window_->AboutButton(), &QPushButton::clicked, about_window_,
                   &AboutWindow::OpenAbout);
}

WindowSet::~WindowSet() = default;

void WindowSet::Show() {
  application_->ShowTaskbarEntry();
  start_window_->show();
  start_window_->activateWindow();
}

}  // namespace myslemer
