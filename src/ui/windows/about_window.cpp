// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/about_window.h"

#include <QLabel>
#include <QPushButton>

#include "ui/kit/controls.h"
#include "ui/kit/gradient_panel.h"

namespace myslemer {
namespace {

constexpr QSize kOuterSize(284, 251);
constexpr FontSpec kLineFont{Face::kCourier, 17, true};

}  // namespace

// The three texts are static members, so ShownTexts can give them without building a window.
const char AboutWindow::kAuthorText[] = "Делал: ИИ-разработчики";
const char AboutWindow::kEmailText[] = "E-mail: через трекер задач";
const char AboutWindow::kHomePageText[] = "HP: README в репозитории";

namespace {

// In creation order; on the screen the author line stands on top.
const LabelRow kHomePage{AboutWindow::kHomePageText,
                         {16, 146, 249, kLabelHeight},
                         LabelKind::kSingleLine,
                         Qt::AlignLeft,
                         kLineFont,
                         std::nullopt};
// The labels stand at y 24 (author), 120 (e-mail) and 146 (home page), so the screen order differs
// from the order they are created in.
const LabelRow kEmail{AboutWindow::kEmailText,
                      {16, 120, 249, kLabelHeight},
                      LabelKind::kSingleLine,
                      Qt::AlignLeft,
                      kLineFont,
                      std::nullopt};
// A centred label wraps at word boundaries.
const LabelRow kAuthor{AboutWindow::kAuthorText,
                       {16, 24, 249, kLabelHeight},
                       LabelKind::kWordWrap,
                       Qt::AlignHCenter,
                       FontSpec{Face::kMsSansSerif, 21, true},
                       std::nullopt};

}  // namespace

AboutWindow::AboutWindow(QWidget* owner)
    : ShellWindow(owner, QString::fromUtf8("Об авторе"), kOuterSize, Frame::kTitled) {
  RemoveCloseCommand();
  // The backdrop spans the whole client rect() and parents every label and the button. The
  // accessibility factory names a GradientPanel whose parent is an AboutWindow by the texts it
  // shows, so this window's lines are read through the backdrop.
  backdrop_ = new GradientPanel(QColor::fromRgb(color::kGradientTop),
                                QColor::fromRgb(color::kGradientBottom), this);
  backdrop_->setGeometry(rect());
  // The lines never change: they are written once, here.
  home_page_label_ = AddLabel(backdrop_, kHomePage);
  email_label_ = AddLabel(backdrop_, kEmail);
  author_label_ = AddLabel(backdrop_, kAuthor);
  exit_button_ = AddButton(backdrop_, "Выход", {192, 192, 75, 25}, std::nullopt);

  // With the close command removed above, this connection is the window's only way to dismiss
  // itself.
  connect(exit_button_, &QPushButton::clicked, this, &AboutWindow::Dismiss);

  CenterOnScreen();
  FixSize();
}

// Order matches the labels' tops (24, 120, 146), so it equals what the window reads top to bottom.
QStringList AboutWindow::ShownTexts() {
  return {QString::fromUtf8(kAuthorText), QString::fromUtf8(kEmailText),
          QString::fromUtf8(kHomePageText)};
}

}  // namespace myslemer
