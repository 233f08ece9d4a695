// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/quiz_window.h"

#include <QPushButton>

#include "ui/kit/looks.h"
#include "ui/windows/accessibility.h"
#include "ui/windows/question_page.h"
#include "ui/windows/result_page.h"

namespace myslemer {
namespace {

constexpr QSize kOuterSize(327, 272);
// Every page stands 16 pixels left of the client area, as on the original,
// and reaches its right and bottom edges: its left 16 pixels are never seen,
// and each control sits 16 pixels left of its page position.
constexpr int kPageOverhang = 16;

}  // namespace

QuizWindow::QuizWindow(QWidget* owner)
    : ShellWindow(owner, QString::fromUtf8("Вопросы"), kOuterSize, Frame::kTitled) {
  RemoveCloseCommand();
  SetBackground(QColor::fromRgb(color::kQuizPage));

  const QRect page_geometry = rect().adjusted(-kPageOverhang, 0, 0, 0);
  for (int page : kBuildOrder) {
    if (page == 0) {
      result_page_ = new ResultPage(page_geometry, this);
      connect(result_page_->CloseButton(), &QPushButton::clicked, this, &QuizWindow::CloseClick);
      continue;
    }
    auto* question_page = new QuestionPage(page, page_geometry, this);
    pages_[static_cast<std::size_t>(page - 1)] = question_page;
    for (int i = 1; i <= question_page->OptionCount(); ++i) {
      AnswerOption* option = question_page->OptionButton(i);
      // Whatever checks an option (a click, Space, an assistive
      // technology's toggle) chooses it; a click on the option already
      // checked changes nothing but still moves the focus on.
      connect(option, &AnswerOption::toggled, this, [this, page, i](bool checked) {
        if (checked) OptionClick(page, i);
      });
      connect(option, &AnswerOption::clicked, this, [this, page, i] { OptionClick(page, i); });
    }
    if (page < QuestionBank::QuestionCount()) {
      connect(question_page->NextButton(), &QPushButton::clicked, this,
              [this, page] { NextClick(page); });
    } else {
      connect(question_page->NextButton(), &QPushButton::clicked, this, &QuizWindow::ShowResult);
    }
  }

  CenterOnScreen();
  FixSize();
}

QuestionPage* QuizWindow::Page(int question) const {
  return pages_.at(static_cast<std::size_t>(question - 1));
}

void QuizWindow::BeginPass() {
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
}

// The controls of a page that is not showing can still be reached, by a key
// sent to them or by an assistive technology's action; the reactions below
// act only for the page the run is on, so such a control does nothing.

void QuizWindow::OptionClick(int question, int option) {
  PresentChoice(Page(question));
  if (run_.CurrentPage() != question) {
    // Only the current page takes a choice: an option of another page goes
    // back to the run's selection.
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

}  // namespace myslemer
