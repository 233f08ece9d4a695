// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_BENCH_SHOWN_PROGRAM_H_
#define MYSLEMER_BENCH_SHOWN_PROGRAM_H_

#include <memory>
#include <vector>

#include "paint_counter.h"
#include "ui/windows/window_set.h"

namespace myslemer {

class QuizWindow;

// The window set as start-up leaves it, after Старт: the quiz window shown
// over the start window on page 1 of a fresh run. Every pass needs a new
// ShownProgram.
class ShownProgram {
 public:
  ShownProgram();
  ~ShownProgram();

  WindowSet& Windows() const { return *program_; }
  QuizWindow& Quiz() const;
  // The page the quiz window is on: 1 to 19, or 20 for the result page.
  int CurrentPage() const;
  // Clicks Дальше on the current question page and lets the window repaint.
  void ClickNext() const;

 private:
  std::unique_ptr<WindowSet> program_;
};

// What one Дальше did.
struct ClickCounts {
  int page = 0;       // the page it was clicked on
  WindowPaints quiz;  // the quiz window's repaints
  int other_windows_painted = 0;
  int children_added = 0;   // objects that got a parent
  int widgets_created = 0;  // widgets alive after the click less before
};

// Clicks Дальше on each of the nineteen pages of a fresh pass and counts
// what each click did.
std::vector<ClickCounts> CountPass();

}  // namespace myslemer

#endif  // MYSLEMER_BENCH_SHOWN_PROGRAM_H_
