// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/program.h"

#include <QPushButton>

#include "ui/about_window.h"
#include "ui/application_object.h"
#include "ui/quiz_window.h"
#include "ui/start_window.h"

namespace myslemer {

// Builds the application object first and then each window on it, so application_ must be declared
// before the windows, since members are initialized in declaration order. The start window's Start
// button opens the quiz, and its About button opens the about window.
Program::Program()
    : application_(std::make_unique<ApplicationObject>(QStringLiteral("test"))),
      start_window_(BuildStartWindow(application_.get())),
      quiz_window_(BuildQuizWindow(application_.get())),
      about_window_(BuildAboutWindow(application_.get())) {
  QObject::connect(start_window_->StartButton(), &QPushButton::clicked, quiz_window_,
                   &QuizWindow::OpenQuiz);
  QObject::connect(start_window_->AboutButton(), &QPushButton::clicked, about_window_,
                   &AboutWindow::OpenAbout);
}

Program::~Program() = default;

// Shows the taskbar entry, then the start window, and brings that window to the front.
void Program::Show() {
  application_->ShowTaskbarEntry();
  start_window_->show();
  start_window_->activateWindow();
}

}  // namespace myslemer
