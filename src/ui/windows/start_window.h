// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_WINDOWS_START_WINDOW_H_
#define MYSLEMER_UI_WINDOWS_START_WINDOW_H_

#include <QStringList>

#include "ui/shell/shell_window.h"

class QLabel;
class QPushButton;

namespace myslemer {

class GradientPanel;
class SizingBorder;

// The caption-less main window: a sizing border around the gradient, the
// banner "ГЕНИЙ / ИЛИ / ИДИОТ", one sentence about the quiz, and the buttons
// Старт, Об авторе and Выход. Выход requests the window's close, which ends
// the program; what Старт and Об авторе open is wired by whoever builds the
// window set.
class StartWindow : public ShellWindow {
  Q_OBJECT

 public:
  // Builds the window, hidden, owned by `owner`.
  explicit StartWindow(QWidget* owner);

  // What the window says, top to bottom: the banner and the sentence.
  static QStringList ShownTexts();

  GradientPanel* Backdrop() const { return backdrop_; }
  QLabel* IdiotLabel() const { return idiot_label_; }
  QLabel* OrLabel() const { return or_label_; }
  QLabel* DescriptionLabel() const { return description_label_; }
  QLabel* GeniusLabel() const { return genius_label_; }
  QPushButton* ExitButton() const { return exit_button_; }
  QPushButton* StartButton() const { return start_button_; }
  QPushButton* AboutButton() const { return about_button_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  SizingBorder* border_;
  GradientPanel* backdrop_;
  QLabel* idiot_label_;
  QLabel* or_label_;
  QLabel* description_label_;
  QLabel* genius_label_;
  QPushButton* exit_button_;
  QPushButton* start_button_;
  QPushButton* about_button_;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_WINDOWS_START_WINDOW_H_
