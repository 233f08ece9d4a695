// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paint_counter.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace myslemer {

// Filtering on the application sees the events of every object, so one counter covers all windows.
PaintCounter::PaintCounter() { qApp->installEventFilter(this); }

PaintCounter::~PaintCounter() { qApp->removeEventFilter(this); }

WindowPaints PaintCounter::Of(const QWidget* window) const {
  const auto found = windows_.find(window);
  // Uses find rather than operator[] so asking about a window that never painted returns zero
  // counts without adding an entry.
  return found == windows_.end() ? WindowPaints{} : found->second.counts;
}

int PaintCounter::OtherWindowsPainted(const QWidget* window) const {
  return static_cast<int>(std::count_if(windows_.begin(), windows_.end(), [window](const auto& w) {
    return w.first != window && w.second.counts.widget_paints > 0;
  }));
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event) {
  const QWidget* painting = nullptr;
  if (event->type() == QEvent::Paint) {
    if (auto* widget = qobject_cast<QWidget*>(watched)) {
      painting = widget->window();
      Window& window = windows_[painting];
      // A pass begins when the last filtered event was not a paint of this window: paint events of
      // A, A, B, A count two passes for A and one for B.
      if (painting != painting_window_) ++window.counts.passes;
      const int paints = ++window.paints_per_widget[widget];
      ++window.counts.widget_paints;
      window.counts.most_paints_of_one_widget =
          std::max(window.counts.most_paints_of_one_widget, paints);
    }
  } else if (event->type() == QEvent::ChildAdded) {
    ++children_added_;
  }
  // Any other event, ChildAdded included, leaves this null and so ends the current run.
  painting_window_ = painting;
  return false;
}

void SettleEvents(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    QCoreApplication::sendPostedEvents();
    // processEvents returns false when it found nothing to handle, which ends the loop early.
    if (!QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) break;
  }
}

}  // namespace myslemer
