// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "invariants.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <sstream>

#include "core/question_bank.h"
#include "core/quiz_run.h"
#include "ui/shell/application_object.h"
#include "ui/windows/about_window.h"
#include "ui/windows/question_page.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/result_page.h"
#include "ui/windows/start_window.h"
#include "ui/windows/window_set.h"

namespace myslemer::monkey {
namespace {

// Gives a widget's class name for finding details, with a button's text added in quotes (e.g.
// QPushButton "Далее"), or "none" for a null widget.
std::string Name(const QWidget* widget) {
  if (!widget) return "none";
  std::string name = widget->metaObject()->className();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    name += " \"" + button->text().toStdString() + "\"";
  }
  return name;
}

// Makes one pass over a WindowSet: each Check method appends its breaches to violations_, and Run
// hands the whole list back.
class Checker {
 public:
  explicit Checker(const WindowSet& program) : program_(program) {}

  // Every check runs even after one fails, so one state can produce several violations. The driver
  // names its finding after the first one, which makes this call order matter.
  std::vector<Violation> Run() {
    CheckSelections();
    CheckPages();
    CheckResult();
    CheckWindows();
    CheckFocus();
    // Moving the list out leaves nothing worth reusing; CheckInvariants builds a fresh Checker for
    // each call.
    return std::move(violations_);
  }

 private:
  template <typename... Parts>
  void Add(const char* invariant, const Parts&... parts) {
    // Left fold over the parts: Add("x", "question ", 3, ": option ", 2) gives the details
    // "question 3: option 2".
    std::ostringstream details;
    (details << ... << parts);
    violations_.push_back({invariant, details.str()});
  }

  void CheckSelections() {
    const QuizWindow& quiz = program_.Quiz();
    for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
      const QuestionPage* page = quiz.Page(k);
      const int selected = quiz.Run().Selection(k);
      std::string checked;
      int checked_count = 0;
      for (int i = 1; i <= page->OptionCount(); ++i) {
        if (page->OptionButton(i)->isChecked()) {
          ++checked_count;
          checked += ' ' + std::to_string(i);
        }
      }
      // Every question page must have exactly one checked option, and it must be the run's
      // selection. For example, checked " 2 4" fails on the count, and a lone " 3" fails when the
      // run selects 2.
      if (checked_count != 1 || !page->OptionButton(selected)->isChecked()) {
        Add("selection-shown", "question ", k, ": the run selects option ", selected,
            ", checked:", checked.empty() ? std::string(" none") : checked);
      }
    }
  }

  // The visible pages of the quiz window, 1 to 19 or the result page.
  std::vector<int> VisiblePages() const {
    const QuizWindow& quiz = program_.Quiz();
    std::vector<int> visible;
    for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
      // isVisibleTo(&quiz) asks whether the page would show within the quiz window. It works even
      // while the window itself is hidden, so stacked pages are caught between displays too.
      if (quiz.Page(k)->isVisibleTo(&quiz)) visible.push_back(k);
    }
    if (quiz.Result()->isVisibleTo(&quiz)) visible.push_back(QuizRun::kResultPage);
    return visible;
  }

  void CheckPages() {
    const QuizWindow& quiz = program_.Quiz();
    const std::vector<int> visible = VisiblePages();
    std::string list;
    for (int k : visible) list += ' ' + std::to_string(k);
    // Holds whether or not the quiz window is on the screen; the checks below need it shown.
    if (visible.size() > 1) Add("one-visible-page", "visible pages:", list);
    if (!quiz.isVisible()) return;
    const int current = quiz.Run().CurrentPage();
    if (visible.size() != 1 || visible.front() != current) {
      Add("current-page-shown", "the run is on page ", current,
          ", visible:", list.empty() ? std::string(" none") : list);
    }
    const std::string caption = quiz.windowTitle().toStdString();
    // The window title must follow the run's page, not just the visible page.
    if (caption != quiz.Run().PageCaption()) {
      Add("current-page-shown", "caption \"", caption, "\" on page ", current);
    }
  }

  void CheckResult() {
    const QuizWindow& quiz = program_.Quiz();
    if (!quiz.Result()->isVisibleTo(&quiz)) return;
    // Counted from what the pages show, not from the run.
    int errors = 0;
    // An error is a page whose keyed option is unchecked. If the run's score diverges from the
    // checked buttons, this recount exposes it.
    for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
      if (!quiz.Page(k)->OptionButton(QuestionBank::QuestionAt(k).keyed_option)->isChecked()) {
        ++errors;
      }
    }
    const std::string count = quiz.Result()->ErrorCountLabel()->text().toStdString();
    const std::string verdict = quiz.Result()->VerdictLabel()->text().toStdString();
    // The label must match this text exactly, spaces included.
    const std::string expected_count = "Количество ошибок: " + std::to_string(errors);
    const std::string expected_verdict(Verdict(errors));
    if (count != expected_count || verdict != expected_verdict) {
      Add("result-score", "the pages show ", errors, " errors; the result page says \"", count,
          "\", \"", verdict, "\"");
    }
  }

  void CheckWindows() {
    const ApplicationObject& application = program_.Application();
    const ShellWindow* modal = application.ModalWindow();
    const std::array<const ShellWindow*, 3> windows = {&program_.Start(), &program_.Quiz(),
                                                       &program_.About()};
    for (const ShellWindow* window : windows) {
      // With no modal display, all three windows are enabled; during one, only the modal window
      // is.
      const bool should_be_enabled = modal == nullptr || modal == window;
      if (window->isEnabled() != should_be_enabled) {
        Add("enabled-state", window->windowTitle().toStdString(), " is ",
            window->isEnabled() ? "enabled" : "disabled", " while the modal window is ",
            modal ? modal->windowTitle().toStdString() : std::string("none"));
      }
    }
    if (modal && !modal->isVisible()) {
      Add("modal-window-shown", "the modal display of ", modal->windowTitle().toStdString(),
          " runs with the window hidden");
    }
    if (!program_.Start().isVisible()) Add("start-window-shown", "the start window is hidden");
  }

  void CheckFocus() {
    const QWidget* focus = QApplication::focusWidget();
    // Reported only when the focused widget is hidden inside a window that is shown; no focus, or
    // focus in a hidden window, passes.
    if (!focus || !focus->window()->isVisible() || focus->isVisible()) return;
    Add("focus-visible", "the hidden ", Name(focus), " in ",
        focus->window()->windowTitle().toStdString(), " has the focus");
  }

  const WindowSet& program_;
  std::vector<Violation> violations_;
};

}  // namespace

// Checks only the program's state at the moment of the call. Whether a violation counts is left to
// the caller.
std::vector<Violation> CheckInvariants(const WindowSet& program) { return Checker(program).Run(); }

}  // namespace myslemer::monkey
