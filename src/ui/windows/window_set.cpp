// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/window_set.h"

#include <QPushButton>
#include <QStackedWidget>

#include "ui/kit/gradient_panel.h"
#include "ui/kit/question_box.h"
#include "ui/screen_reader/screen_reader.h"
#include "ui/shell/application_object.h"
#include "ui/shell/first_frame.h"
#include "ui/shell/taskbar_entry.h"
#include "ui/windows/about_window.h"
#include "ui/windows/question_page.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/result_page.h"
#include "ui/windows/start_window.h"

namespace myslemer {
namespace {

using screen_reader::Role;

// The taskbar entry "test", the first object of the set. Screen readers ask
// for a widget's interface as soon as the widget exists, so what each kind
// of widget is to them is told first.
std::unique_ptr<TaskbarEntry> BuildEntry() {
  screen_reader::Treat(StartWindow::staticMetaObject, Role::kFrame);
  screen_reader::Treat(QuizWindow::staticMetaObject, Role::kDialog);
  screen_reader::Treat(AboutWindow::staticMetaObject, Role::kDialog);
  // The stack of pages is no more than where the pages stand.
  screen_reader::Treat(QStackedWidget::staticMetaObject, Role::kLayoutOnly,
                       &QuizWindow::staticMetaObject);
  screen_reader::Treat(QuestionPage::staticMetaObject, Role::kPanel);
  screen_reader::Treat(ResultPage::staticMetaObject, Role::kPanel);
  // The about window's lines stand on its gradient.
  screen_reader::Treat(GradientPanel::staticMetaObject, Role::kPanel,
                       &AboutWindow::staticMetaObject);
  screen_reader::Treat(QuestionBox::staticMetaObject, Role::kQuestionText);
  return std::make_unique<TaskbarEntry>(QStringLiteral("test"));
}

}  // namespace

using WindowRole = ApplicationObject::WindowRole;

WindowSet::WindowSet()
    : entry_(BuildEntry()),
      application_(std::make_unique<ApplicationObject>(entry_.get())),
      start_window_(new StartWindow(entry_.get())),
      visibility_reporter_(screen_reader::ReportVisibility()) {
  application_->AddWindow(start_window_, WindowRole::kMain);
  screen_reader::DescribeFrame(start_window_, StartWindow::ShownTexts());
  // Wired from the start: a click, however early, finds the windows built
  // (Show), and they are built here if not.
  QObject::connect(start_window_->StartButton(), &QPushButton::clicked, start_window_,
                   [this] { OpenQuiz(); });
  QObject::connect(start_window_->AboutButton(), &QPushButton::clicked, start_window_,
                   [this] { OpenAbout(); });
}

WindowSet::~WindowSet() {
  // The rules go before the windows they rule, and so do the reports of
  // what the windows show: the windows hide as they are destroyed.
  visibility_reporter_.reset();
  application_.reset();
}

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
  quiz_window_ = new QuizWindow(entry_.get());
  application_->AddWindow(quiz_window_, WindowRole::kOwned);
  QObject::connect(quiz_window_, &QuizWindow::PageComing, quiz_window_, &screen_reader::NamePanel);
  QObject::connect(quiz_window_, &QuizWindow::ChoiceShown, quiz_window_,
                   &screen_reader::DescribeChoice);
  QObject::connect(quiz_window_, &QuizWindow::ChoiceMade, quiz_window_,
                   &screen_reader::PresentChoice);

  about_window_ = new AboutWindow(entry_.get());
  application_->AddWindow(about_window_, WindowRole::kOwned);
  screen_reader::NamePanel(about_window_->Backdrop(), AboutWindow::ShownTexts());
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
  // A pass begins only where the window can be shown.
  if (application_->Ending() || application_->ModalWindow()) return;
  quiz_window_->BeginPass();
  application_->ShowModal(quiz_window_);
}

void WindowSet::OpenAbout() {
  BuildRemainingWindows();
  application_->ShowModal(about_window_);
}

}  // namespace myslemer
