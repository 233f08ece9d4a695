// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/fixed_geometry.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace myslemer {
namespace {

constexpr Qt::WindowStates kLargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;
constexpr int kMostRestores = 8;

}  // namespace

FixedGeometry::FixedGeometry(QWidget* window)
    : QObject(window), window_(window), size_(window->size()) {
  window->installEventFilter(this);
}

bool FixedGeometry::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    // The native window exists once the widget is about to show; it is
    // watched from then on.
    QWindow* native = window_->windowHandle();
    if (event->type() == QEvent::Show && native && native != native_) {
      native_ = native;
      reported_states_ = native->windowStates();
      native->installEventFilter(this);
    }
    return false;
  }
  if (watched != native_) return false;
  const QEvent::Type type = event->type();
  // The native window's state is the one last asked for until the manager
  // reports another; its state change events bring the reported one.
  if (type == QEvent::WindowStateChange) reported_states_ = native_->windowStates();
  if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange) Note();
  return false;
}

void FixedGeometry::Note() {
  // Qt has taken the reported geometry and state before it sends these
  // events.
  const QRect geometry = native_->geometry();
  if (!HasItsSize()) {
    if (!disturbed_) restores_ = 0;
    disturbed_ = true;
  } else if (disturbed_ && (!place_ || geometry.topLeft() == *place_)) {
    disturbed_ = false;
  }
  // A place counts while the window stands in its frame: a manager that
  // takes the frame away on its way to full screen (fluxbox) first moves
  // the client by the frame's width, at its fixed size. Where the window
  // never gets a frame (a compositor that draws its own), every place
  // counts.
  seen_framed_ = seen_framed_ || !native_->frameMargins().isNull();
  if (disturbed_) {
    QueueRestore();
  } else if (StandsInFrame() && native_->isVisible()) {
    place_ = geometry.topLeft();
  }
}

bool FixedGeometry::HasItsSize() const {
  return !(reported_states_ & kLargeStates) && native_->geometry().size() == size_;
}

bool FixedGeometry::StandsInFrame() const {
  return !seen_framed_ || !native_->frameMargins().isNull();
}

void FixedGeometry::QueueRestore() {
  if (restore_queued_) return;
  restore_queued_ = true;
  // Once the event that told of the change has been handled everywhere.
  QMetaObject::invokeMethod(this, &FixedGeometry::Restore, Qt::QueuedConnection);
}

void FixedGeometry::Restore() {
  restore_queued_ = false;
  if (!disturbed_ || !native_) return;
  // On its way back from full screen a manager may report the window
  // before it frames it again; it frames it where it stood and says so
  // then. A request for the place in between crosses the manager's own
  // (openbox then leaves the frame's width between the pointer and the
  // caption in the next drag).
  if (HasItsSize() && !StandsInFrame()) return;
  if (restores_++ >= kMostRestores) {
    disturbed_ = false;
    return;
  }
  if (reported_states_ & kLargeStates) {
    // The manager answers with the window's normal geometry, which comes
    // back here if it is not the window's own.
    native_->setWindowStates(reported_states_ & ~kLargeStates);
    return;
  }
  native_->setGeometry(QRect(place_.value_or(native_->position()), size_));
}

}  // namespace myslemer
