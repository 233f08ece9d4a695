// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the benchmarks and the paint-count test watch while a click is
// handled: which windows repaint, how often, and whether anything is created.
#ifndef MYSLEMER_BENCH_PAINT_COUNTER_H_
#define MYSLEMER_BENCH_PAINT_COUNTER_H_

#include <QObject>
#include <map>

class QWidget;

namespace myslemer {

// The counts of one top-level window.
struct WindowPaints {
  // Repaints of the window: runs of paint events of its widgets with no
  // other event between them. Qt paints a window's dirty widgets in one such
  // run and hands the frame to the screen once at its end.
  int passes = 0;
  // Paint events of the window and its widgets, and the most any one of them
  // got.
  int widget_paints = 0;
  int most_paints_of_one_widget = 0;
};

// Counts paint events per top-level window and objects given a parent, for
// the whole application, from construction to destruction.
class PaintCounter : public QObject {
 public:
  PaintCounter();
  ~PaintCounter() override;

  // The counts of `window` (zero where it never painted).
  WindowPaints Of(const QWidget* window) const;
  // Windows other than `window` that painted at all.
  int OtherWindowsPainted(const QWidget* window) const;
  // Objects that were given a parent: every widget, timer or animation
  // created as a child.
  int ChildrenAdded() const { return children_added_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Window {
    WindowPaints counts;
    std::map<const QObject*, int> paints_per_widget;
  };
  std::map<const QWidget*, Window> windows_;
  // The window whose paint event came last, while no other event followed.
  const QWidget* painting_window_ = nullptr;
  int children_added_ = 0;
};

// Runs the event loop's pending work, posted events and repaints included,
// until a round finds nothing more to do (at most `rounds` rounds).
void SettleEvents(int rounds = 8);

}  // namespace myslemer

#endif  // MYSLEMER_BENCH_PAINT_COUNTER_H_
