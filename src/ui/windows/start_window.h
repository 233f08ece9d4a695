// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_WINDOWS_START_WINDOW_H_
#define MYSLEMER_UI_WINDOWS_START_WINDOW_H_

#include "ui/shell/shell_window.h"

class QLabel;
class QPushButton;

namespace myslemer {

class ApplicationObject;
class GradientPanel;

// The caption-less main window: the gradient, the banner "ГЕНИЙ / ИЛИ /
// ИДИОТ", one sentence about the quiz, and the buttons Старт, Об авторе and
// Выход. Closing it ends the program.
class StartWindow : public ShellWindow {
  Q_OBJECT

 public:
  explicit StartWindow(QWidget* owner);

  GradientPanel* Backdrop() const { return backdrop_; }
  QLabel* IdiotLabel() const { return idiot_label_; }
  QLabel* OrLabel() const { return or_label_; }
  QLabel* DescriptionLabel() const { return description_label_; }
  QLabel* GeniusLabel() const { return genius_label_; }
  QPushButton* ExitButton() const { return exit_button_; }
  QPushButton* StartButton() const { return start_button_; }
  QPushButton* AboutButton() const { return about_button_; }

 private:
  GradientPanel* backdrop_;
  QLabel* idiot_label_;
  QLabel* or_label_;
  QLabel* description_label_;
  QLabel* genius_label_;
  QPushButton* exit_button_;
  QPushButton* start_button_;
  QPushButton* about_button_;
};

// Builds the start window, hidden, into `owner`'s window set, whose main
// window it is when built first. Старт and Об авторе are wired to the other
// windows by whoever builds those.
StartWindow* BuildStartWindow(ApplicationObject* owner);

}  // namespace myslemer

#endif  // MYSLEMER_UI_WINDOWS_START_WINDOW_H_
