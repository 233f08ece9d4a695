// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/quiz_window.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QStackedWidget>
#include <utility>

#include "ui/kit/looks.h"
#include "ui/windows/question_page.h"
#include "ui/windows/result_page.h"

namespace myslemer {
namespace {

constexpr QSize kOuterSize(327, 272);
// Every page stands 16 pixels left of the client area, as on the original,
// and reaches its right and bottom edges: its left 16 pixels are never seen,
// and each control sits 16 pixels left of its page position.
constexpr int kPageOverhang = 16;

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QuizWindow::QuizWindow(QWidget* owner)
    : ShellWindow(owner, QString::fromUtf8("Вопросы"), kOuterSize, Frame::kTitled),
      pages_(new QStackedWidget(this)) {
  RemoveCloseCommand();
  SetBackground(QColor::fromRgb(color::kQuizPage));

  pages_->setGeometry(rect().adjusted(-kPageOverhang, 0, 0, 0));
  const QRect page_geometry(QPoint(0, 0), pages_->size());
  // The stack shows the first page added, page 1, until a pass moves on.
  for (int page : kBuildOrder) {
    if (page == 0) {
      result_page_ = new ResultPage(page_geometry, pages_);
      pages_->addWidget(result_page_);
      connect(result_page_->CloseButton(), &QPushButton::clicked, this, &QuizWindow::CloseClick);
      continue;
    }
    auto* question_page = new QuestionPage(page, page_geometry, pages_);
    pages_->addWidget(question_page);
    question_pages_[static_cast<std::size_t>(page - 1)] = question_page;
    connect(question_page->Options(), &QButtonGroup::idPressed, this,
            [this] { choice_told_ = false; });
    connect(question_page->Options(), &QButtonGroup::idToggled, this,
            [this, page](int option, bool checked) {
              if (checked) FollowCheck(page, option);
            });
    connect(question_page->Options(), &QButtonGroup::idClicked, this,
            [this, page] { OptionClick(page); });
    connect(question_page->NextButton(), &QPushButton::clicked, this,
            [this, page] { NextClick(page); });
  }

  CenterOnScreen();
  FixSize();
}

QuestionPage* QuizWindow::Page(int question) const {
  return question_pages_.at(static_cast<std::size_t>(question - 1));
}

void QuizWindow::BeginPass() {
  run_.BeginPass();
  ShowCurrentPage();
}

void QuizWindow::ShowCurrentPage() {
  const int page = run_.CurrentPage();
  const QString caption = FromStd(run_.PageCaption());
  setWindowTitle(caption);
  QWidget* shown = nullptr;
  QStringList texts = {caption};
  if (page == QuizRun::kResultPage) {
    shown = result_page_;
    texts << ResultPage::ShownTexts(*run_.Result());
  } else {
    shown = Page(page);
    texts << QuestionPage::ShownTexts(page);
  }
  // What the page says is in place before the focus comes into it: a page
  // that comes in place of the one holding the focus takes it on, to its
  // own first control (or the one it last had).
  Q_EMIT PageComing(shown, texts);
  if (page != QuizRun::kResultPage) {
    Q_EMIT ChoiceShown(Page(page)->NextButton(), ChosenOption(page));
  }
  // QStackedLayout turns the stack's updates off around a switch and on
  // again after it, and turning them on repaints the stack and every widget
  // in it besides what the switch repaints: the incoming page would be
  // painted twice in one frame. Marked off beforehand (the attribute alone,
  // which repaints nothing), the stack's updates are left alone by the
  // layout, and only the incoming page, which covers the whole stack, is
  // repainted.
  pages_->setAttribute(Qt::WA_UpdatesDisabled);
  pages_->setCurrentWidget(shown);
  pages_->setAttribute(Qt::WA_UpdatesDisabled, false);
}

// The controls of a page that is not showing can still be reached, by a key
// sent to them or by an assistive technology's action; the reactions below
// act only for the page the run is on, so such a control does nothing.

void QuizWindow::FollowCheck(int question, int option) {
  if (run_.CurrentPage() != question) {
    // Only the current page takes a choice: an option of another page goes
    // back to the run's selection.
    Page(question)->OptionButton(run_.Selection(question))->setChecked(true);
    return;
  }
  run_.SelectOption(question, option);
  Q_EMIT ChoiceMade(Page(question)->NextButton(), ChosenOption(question));
  choice_told_ = true;
}

void QuizWindow::OptionClick(int question) {
  // The option has checked itself, and the run has followed it; a click on
  // the option already chosen changes nothing, yet is a choice too, and
  // moves the focus on.
  if (run_.CurrentPage() != question) return;
  if (!std::exchange(choice_told_, false)) {
    Q_EMIT ChoiceMade(Page(question)->NextButton(), ChosenOption(question));
  }
  Page(question)->NextButton()->setFocus(Qt::OtherFocusReason);
}

void QuizWindow::NextClick(int question) {
  if (run_.CurrentPage() != question) return;
  run_.Advance();
  // After the last question: both texts are written before the page shows,
  // so the texts of an earlier pass are never seen.
  if (run_.CurrentPage() == QuizRun::kResultPage) result_page_->ShowResult(*run_.Result());
  ShowCurrentPage();
}

void QuizWindow::CloseClick() {
  if (run_.CurrentPage() != QuizRun::kResultPage || !isVisible()) return;
  Dismiss();
}

QString QuizWindow::ChosenOption(int question) const {
  const Question& shown = QuestionBank::QuestionAt(question);
  return FromUtf8(shown.options[static_cast<std::size_t>(run_.Selection(question) - 1)]);
}

}  // namespace myslemer
