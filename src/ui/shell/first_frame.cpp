// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/first_frame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace myslemer {
namespace {

// A top-level widget paints while its window handles the expose event that
// the windowing system sends once the window is on the screen: Qt paints
// the exposed region and flushes the frame to the screen within that one
// event. The hook takes that event over: it lets the window handle it, and
// then runs its task before returning to the event loop, which meanwhile
// takes nothing else, input included.
class FirstFrameHook final : public QObject {
 public:
  FirstFrameHook(QWindow* handle, std::function<void()> then)
      : QObject(handle), then_(std::move(then)) {
    handle->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Expose) return QObject::eventFilter(watched, event);
    auto* handle = static_cast<QWindow*>(watched);
    // The window's own handling, as the event loop would have run it.
    handle->removeEventFilter(this);
    watched->event(event);
    if (!handle->isExposed()) {
      // Taken off the screen again before it could paint: the first frame is
      // still to come.
      handle->installEventFilter(this);
      return true;
    }
    deleteLater();
    then_();
    return true;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

void RunAfterFirstFrame(QWidget* window, std::function<void()> then) {
  QWindow* handle = window->windowHandle();
  if (!handle) {
    // Never shown: no frame to wait for.
    then();
    return;
  }
  new FirstFrameHook(handle, std::move(then));
}

}  // namespace myslemer
