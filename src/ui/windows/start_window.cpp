// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/start_window.h"

#include <QLabel>
#include <QPushButton>

#include "ui/kit/controls.h"
#include "ui/kit/gradient_panel.h"
#include "ui/kit/sizing_border.h"

namespace myslemer {
namespace {

constexpr QSize kOuterSize(360, 288);

constexpr FontSpec kBannerFont{Face::kCourier, 60, true};
constexpr FontSpec kButtonFont{Face::kMsSansSerif, 10, false};
constexpr Qt::Alignment kCentred = Qt::AlignHCenter;

// In creation order. The banner's 50-pixel bands are lower than its 60-pixel
// font on purpose: the bottom of each character cell is cut off.
const LabelRow kIdiot{"ИДИОТ",  {42, 99, 268, 50}, LabelKind::kWordWrap,
                      kCentred, kBannerFont,       color::kBanner};
const LabelRow kOr{"ИЛИ",    {42, 51, 268, 50}, LabelKind::kWordWrap,
                   kCentred, kBannerFont,       color::kBanner};
const LabelRow kDescription{
    "Этот тест полушутя, полусерьезно предлагают в Калифорнийском университете.",
    {32, 168, 289, 57},
    LabelKind::kWordWrap,
    kCentred,
    FontSpec{Face::kCourier, 17, true},
    color::kGradientTop};
const LabelRow kGenius{"ГЕНИЙ",  {42, 3, 268, 50}, LabelKind::kWordWrap,
                       kCentred, kBannerFont,      color::kBanner};

}  // namespace

StartWindow::StartWindow(QWidget* owner)
    : ShellWindow(owner, QString::fromUtf8("Мыслемер"), kOuterSize, Frame::kNone) {
  border_ = new SizingBorder(this);
  // Creation order decides the first focus: Выход is the first control that
  // can take it.
  backdrop_ = new GradientPanel(QColor::fromRgb(color::kGradientTop),
                                QColor::fromRgb(color::kGradientBottom), this);
  backdrop_->setGeometry(border_->Inside());
  idiot_label_ = AddLabel(backdrop_, kIdiot);
  or_label_ = AddLabel(backdrop_, kOr);
  description_label_ = AddLabel(backdrop_, kDescription);
  genius_label_ = AddLabel(backdrop_, kGenius);
  exit_button_ = AddButton(backdrop_, "Выход", {264, 247, 75, 25}, kButtonFont);
  start_button_ = AddButton(backdrop_, "Старт", {104, 247, 75, 25}, kButtonFont);
  about_button_ = AddButton(backdrop_, "Об авторе", {184, 247, 75, 25}, kButtonFont);

  connect(exit_button_, &QPushButton::clicked, this, [this] { RequestClose(this); });

  CenterOnScreen();
}

QStringList StartWindow::ShownTexts() {
  QStringList texts;
  for (const LabelRow* row : {&kGenius, &kOr, &kIdiot, &kDescription}) {
    texts << QString::fromUtf8(row->text);
  }
  return texts;
}

void StartWindow::resizeEvent(QResizeEvent* event) {
  // The gradient fills the client area at every size; the controls stay
  // where they are, cut off where the window is smaller.
  border_->setGeometry(rect());
  backdrop_->setGeometry(border_->Inside());
  ShellWindow::resizeEvent(event);
}

}  // namespace myslemer
