// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/quiz_window.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "ui/kit/looks.h"
#include "ui/shell/application_object.h"
#include "ui/windows/accessibility.h"
#include "ui/windows/question_page.h"
#include "ui/windows/result_page.h"

namespace myslemer {
namespace {

constexpr QSize kOuterSize(327, 272);
// Every page stands 16 pixels left of the client area, as on the original:
// its left 16 pixels are never seen, and each control sits 16 pixels left of
// its page position.
constexpr QRect kPageGeometry(-16, 0, 335, 245);

bool IsArrow(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

QuizWindow::QuizWindow(ApplicationObject* owner)
    : ShellWindow(owner, QString::fromUtf8("Вопросы"), kOuterSize, Frame::kTitled), owner_(owner) {
  RemoveCloseCommand();
  SetBackground(QColor::fromRgb(color::kQuizPage));

  for (int page : kBuildOrder) {
    if (page == 0) {
      result_page_ = new ResultPage(kPageGeometry, this);
      connect(result_page_->CloseButton(), &QPushButton::clicked, this, &QuizWindow::CloseClick);
      GuardControlsOf(result_page_);
      continue;
    }
    auto* question_page = new QuestionPage(page, kPageGeometry, this);
    pages_[static_cast<std::size_t>(page - 1)] = question_page;
    for (int i = 1; i <= question_page->OptionCount(); ++i) {
      QRadioButton* option = question_page->OptionButton(i);
      // Whatever checks an option (a click, Space, an assistive
      // technology's toggle) chooses it; a click on the option already
      // checked changes nothing but still moves the focus on.
      connect(option, &QRadioButton::toggled, this, [this, page, i](bool checked) {
        if (checked) OptionClick(page, i);
      });
      connect(option, &QRadioButton::clicked, this, [this, page, i] { OptionClick(page, i); });
    }
    if (page < QuestionBank::QuestionCount()) {
      connect(question_page->NextButton(), &QPushButton::clicked, this,
              [this, page] { NextClick(page); });
    } else {
      connect(question_page->NextButton(), &QPushButton::clicked, this, &QuizWindow::ShowResult);
    }
    GuardControlsOf(question_page);
  }

  CenterOnScreen();
  FixSize();
}

QuestionPage* QuizWindow::Page(int question) const {
  return pages_.at(static_cast<std::size_t>(question - 1));
}

void QuizWindow::OpenQuiz() {
  run_.BeginPass();
  setWindowTitle(QString::fromStdString(run_.PageCaption()));
  // A close request that ended the last display in mid-pass left that
  // pass's page shown: every page but page 1 is hidden.
  result_page_->hide();
  for (QuestionPage* page : pages_) {
    if (page != Page(1)) page->hide();
  }
  Page(1)->show();
  PresentPage(Page(1));
  owner_->ShowModal(this);
}

void QuizWindow::OptionClick(int question, int option) {
  PresentChoice(Page(question));
  if (run_.CurrentPage() != question) {
    // Only the current page takes a choice: an option of another page,
    // checked by some road other than the keyboard and the mouse, goes back
    // to the run's selection.
    Page(question)->OptionButton(run_.Selection(question))->setChecked(true);
    return;
  }
  // The radio button has already checked itself and unchecked its siblings.
  run_.SelectOption(question, option);
  Page(question)->NextButton()->setFocus(Qt::OtherFocusReason);
}

void QuizWindow::NextClick(int question) {
  if (run_.CurrentPage() != question) return;
  run_.Advance();
  Page(question)->hide();
  Page(question + 1)->show();
  setWindowTitle(QString::fromStdString(run_.PageCaption()));
  PresentPage(Page(question + 1));
  KeepFocusVisible();
}

void QuizWindow::ShowResult() {
  if (run_.CurrentPage() != QuestionBank::QuestionCount()) return;
  run_.Advance();
  setWindowTitle(QString::fromStdString(run_.PageCaption()));
  // Both texts are written before the page shows, so the texts of an
  // earlier pass are never seen.
  result_page_->ShowResult(*run_.Result());
  Page(QuestionBank::QuestionCount())->hide();
  result_page_->show();
  PresentPage(result_page_);
  KeepFocusVisible();
}

void QuizWindow::CloseClick() {
  if (run_.CurrentPage() != QuizRun::kResultPage || !isVisible()) return;
  Dismiss();
}

void QuizWindow::GuardControlsOf(QWidget* page) {
  for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->focusPolicy() != Qt::NoFocus) control->installEventFilter(this);
  }
}

bool QuizWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
    return ShellWindow::eventFilter(watched, event);
  }
  const auto* control = static_cast<QWidget*>(watched);
  // A control on a hidden page may still be reached by a key for a moment;
  // it must never react to one.
  if (!control->isVisibleTo(this)) return true;
  // On radio buttons the arrow keys would move the focus and the check.
  return type == QEvent::KeyPress && qobject_cast<const QRadioButton*>(control) &&
         IsArrow(static_cast<QKeyEvent*>(event)->key());
}

QuizWindow* BuildQuizWindow(ApplicationObject* owner) {
  auto* window = new QuizWindow(owner);
  owner->AddWindow(window);
  return window;
}

}  // namespace myslemer
