// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_WINDOWS_ABOUT_WINDOW_H_
#define MYSLEMER_UI_WINDOWS_ABOUT_WINDOW_H_

#include <QStringList>

#include "ui/shell/shell_window.h"

class QLabel;
class QPushButton;

namespace myslemer {

class GradientPanel;

// Three lines about the program's makers on the start window's gradient, and
// Выход, the only way back to the start window.
class AboutWindow : public ShellWindow {
  Q_OBJECT

 public:
  // Each line is a fixed prefix followed by its value.
  static const char kAuthorText[];
  static const char kEmailText[];
  static const char kHomePageText[];

  // Builds the window, hidden, owned by `owner`. Выход dismisses it.
  explicit AboutWindow(QWidget* owner);

  // The three lines, top to bottom.
  static QStringList ShownTexts();

  GradientPanel* Backdrop() const { return backdrop_; }
  QLabel* HomePageLabel() const { return home_page_label_; }
  QLabel* EmailLabel() const { return email_label_; }
  QLabel* AuthorLabel() const { return author_label_; }
  QPushButton* ExitButton() const { return exit_button_; }

 private:
  GradientPanel* backdrop_;
  QLabel* home_page_label_;
  QLabel* email_label_;
  QLabel* author_label_;
  QPushButton* exit_button_;
};

}  // namespace myslemer

#endif  // MYSLEMER_UI_WINDOWS_ABOUT_WINDOW_H_
