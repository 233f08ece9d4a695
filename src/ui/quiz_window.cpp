// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/quiz_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/application_object.h"
#include "ui/result_page.h"

namespace myslemer {
namespace {

constexpr QSize kOuterSize(327, 272);
constexpr QRgb kPageColor = qRgb(159, 127, 239);
// Every page stands 16 pixels left of the client area, as on the original:
// its left 16 pixels are never seen, and each control sits 16 pixels left of
// its page position.
constexpr QRect kPageGeometry(-16, 0, 335, 245);

// The order in which the pages are built; 0 stands for the result page.
// Within a window the build order is the focus order.
constexpr std::array<int, 20> kBuildOrder = {1,  0,  2,  3,  4,  5,  9, 10, 13, 14,
                                             15, 16, 17, 18, 19, 12, 8, 7,  6,  11};

// What differs from page to page beyond its question.
struct PageRow {
  int option_width;
  int text_box_height;  // question 8 is one long line that wraps into more
  int next_x;
};
constexpr std::array<PageRow, QuestionBank::QuestionCount()> kPageRows = {{
    {257, 65, 134}, {265, 65, 134}, {257, 65, 134}, {257, 65, 134}, {257, 65, 134},
    {257, 65, 134}, {257, 65, 134}, {257, 73, 134}, {257, 65, 134}, {257, 65, 139},
    {257, 65, 139}, {257, 65, 139}, {257, 65, 139}, {257, 65, 139}, {257, 65, 139},
    {257, 65, 139}, {257, 65, 139}, {257, 65, 139}, {257, 65, 139},
}};

// The option rows' tops, by the number of options.
constexpr std::array<int, 2> kTwoOptionTops = {120, 152};
constexpr std::array<int, 3> kThreeOptionTops = {112, 136, 160};

constexpr QPoint kTextBoxPos(40, 8);
constexpr int kTextBoxWidth = 265;
constexpr int kOptionX = 48;
constexpr int kOptionHeight = 22;
constexpr int kNextY = 210;
constexpr QSize kNextSize(75, 25);

const LabelRow kOptionsHeading{"Варианты ответов", {40, 88, 265, 22}, LabelKind::kSingleLine,
                               Qt::AlignLeft,      std::nullopt,      std::nullopt};

// The edit box shows each CR LF as a line break. The break that ends every
// text would only add an empty last line, so it is left out of the display.
QString DisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
  return shown;
}

QPlainTextEdit* AddQuestionTextBox(QWidget* parent, QRect geometry, const std::string& text) {
  auto* box = new QPlainTextEdit(parent);
  box->setGeometry(geometry);
  box->setFont(CellFont({Face::kMsSansSerif, 8}));
  box->setReadOnly(true);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->setWordWrapMode(QTextOption::WordWrap);
  box->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  box->document()->setDocumentMargin(1);
  // The page colour shows through: the box is not filled.
  box->viewport()->setAutoFillBackground(false);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  box->setPalette(palette);
  box->setPlainText(DisplayText(text));
  return box;
}

}  // namespace

QuestionPage::QuestionPage(int question, QWidget* parent)
    : Panel(QColor::fromRgb(kPageColor), kPageGeometry, parent) {
  const Question& q = QuestionBank::QuestionAt(question);
  const PageRow& row = kPageRows[static_cast<std::size_t>(question - 1)];
  if (question != 1) hide();
  options_heading_ = AddLabel(this, kOptionsHeading);
  next_button_ = AddButton(this, "Дальше", {{row.next_x, kNextY}, kNextSize},
                           FontSpec{Face::kMsSansSerif, 10});
  question_text_box_ =
      AddQuestionTextBox(this, {kTextBoxPos, QSize(kTextBoxWidth, row.text_box_height)}, q.text);
  // Screen readers announce the box by this name, then read the question.
  question_text_box_->setAccessibleName(QString::fromUtf8("Вопрос %1").arg(question));
  const int* tops = q.OptionCount() == 2 ? kTwoOptionTops.data() : kThreeOptionTops.data();
  for (int i = 0; i < q.OptionCount(); ++i) {
    auto* option = new QRadioButton(
        QString::fromUtf8(q.options[static_cast<std::size_t>(i)].data(),
                          static_cast<qsizetype>(q.options[static_cast<std::size_t>(i)].size())),
        this);
    option->setGeometry(kOptionX, tops[i], row.option_width, kOptionHeight);
    // The first option built on a page is its selected one.
    option->setChecked(i == 0);
    option_buttons_.push_back(option);
  }
}

QRadioButton* QuestionPage::OptionButton(int option) const {
  return option_buttons_.at(static_cast<std::size_t>(option - 1));
}

QuizWindow::QuizWindow(ApplicationObject* owner)
    : ShellWindow(owner, QString::fromUtf8("Вопросы"), kOuterSize, Frame::kTitled) {
  RemoveCloseCommand();
  SetBackground(QColor::fromRgb(kPageColor));

  for (int page : kBuildOrder) {
    if (page == 0) {
      result_page_ = new ResultPage(kPageGeometry, this);
      continue;
    }
    auto* question_page = new QuestionPage(page, this);
    pages_[static_cast<std::size_t>(page - 1)] = question_page;
    for (int i = 1; i <= question_page->OptionCount(); ++i) {
      connect(question_page->OptionButton(i), &QRadioButton::clicked, this,
              [this, page, i] { OptionClick(page, i); });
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
  Owner()->ShowModal(this);
}

void QuizWindow::OptionClick(int question, int option) {
  // The radio button has already checked itself and unchecked its siblings.
  run_.SelectOption(question, option);
  Page(question)->NextButton()->setFocus(Qt::OtherFocusReason);
}

void QuizWindow::NextClick(int question) {
  run_.Advance();
  Page(question)->hide();
  Page(question + 1)->show();
  setWindowTitle(QString::fromStdString(run_.PageCaption()));
}

void QuizWindow::ShowResult() {
  run_.Advance();
  setWindowTitle(QString::fromStdString(run_.PageCaption()));
  // Both texts are written before the page shows, so the texts of an
  // earlier pass are never seen.
  result_page_->ShowResult(*run_.Result());
  Page(QuestionBank::QuestionCount())->hide();
  result_page_->show();
}

QuizWindow* BuildQuizWindow(ApplicationObject* owner) { return new QuizWindow(owner); }

}  // namespace myslemer
