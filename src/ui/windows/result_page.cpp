// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/result_page.h"

#include <QLabel>
#include <QPushButton>

namespace myslemer {
namespace {

constexpr FontSpec kResultFont{Face::kCourier, 21, true};
constexpr Qt::Alignment kLeft = Qt::AlignLeft;

}  // namespace

const char ResultPage::kHeadingText[] = "Результат:";

namespace {

// In creation order; on the page they read from the top: question count,
// error count, heading, verdict.
const LabelRow kHeading{ResultPage::kHeadingText,
                        {24, 120, 297, 22},
                        LabelKind::kSingleLine,
                        kLeft,
                        kResultFont,
                        std::nullopt};
// Until a pass is scored the count has only its label.
const LabelRow kErrorCount{kErrorCountLabel.data(),
                           {24, 56, 297, 22},
                           LabelKind::kSingleLine,
                           kLeft,
                           kResultFont,
                           std::nullopt};
// Its text comes with the question bank's size.
const LabelRow kQuestionCount{nullptr, {24, 24, 297, 22}, LabelKind::kSingleLine,
                              kLeft,   kResultFont,       std::nullopt};
// 49 pixels hold two lines of the font: the longest verdicts wrap once.
const LabelRow kVerdict{"Label22", {24, 144, 297, 49}, LabelKind::kWordWrap,
                        kLeft,     kResultFont,        std::nullopt};

}  // namespace

ResultPage::ResultPage(QRect geometry, QWidget* parent)
    : Panel(QColor::fromRgb(color::kQuizPage), geometry, parent) {
  result_heading_ = AddLabel(this, kHeading);
  error_count_label_ = AddLabel(this, kErrorCount);
  question_count_label_ =
      AddLabel(this, kQuestionCount, QString::fromStdString(QuestionCountText()));
  verdict_label_ = AddLabel(this, kVerdict);
  close_button_ = AddButton(this, "Закрыть", {139, 210, 75, 25}, std::nullopt);
}

void ResultPage::ShowResult(const QuizResult& result) {
  error_count_label_->setText(QString::fromStdString(result.count_text));
  verdict_label_->setText(QString::fromStdString(result.verdict_text));
}

QStringList ResultPage::ShownTexts(const QuizResult& result) {
  return {QString::fromStdString(QuestionCountText()), QString::fromStdString(result.count_text),
          QString::fromUtf8(kHeadingText), QString::fromStdString(result.verdict_text)};
}

}  // namespace myslemer
