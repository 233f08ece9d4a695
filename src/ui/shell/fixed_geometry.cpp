// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/fixed_geometry.h"

#include <QEvent>
#include <QWidget>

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
  // Only what the window system reports: the window's own requests are
  // told at once, before the manager has answered them.
  if (watched != window_ || !event->spontaneous()) return false;
  const QEvent::Type type = event->type();
  if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::WindowStateChange) {
    return false;
  }
  // Qt has taken the new geometry and state before it sends these events.
  const bool large = window_->windowState() & kLargeStates;
  const QRect geometry = window_->geometry();
  const bool as_fixed = !large && geometry.size() == size_;
  if (large || geometry.size() != size_) {
    if (!disturbed_) restores_ = 0;
    disturbed_ = true;
  } else if (disturbed_ && (!place_ || geometry.topLeft() == *place_)) {
    disturbed_ = false;
  }
  // A place counts while the window stands in its frame: a manager that
  // takes the frame away on its way to full screen (fluxbox) first moves
  // the client by the frame's width, at its fixed size.
  const bool framed = window_->frameGeometry() != geometry;
  if (disturbed_) {
    QueueRestore();
  } else if (type == QEvent::Move && as_fixed && framed && window_->isVisible()) {
    place_ = geometry.topLeft();
  }
  return false;
}

void FixedGeometry::QueueRestore() {
  if (restore_queued_) return;
  restore_queued_ = true;
  // Once the event that told of the change has been handled everywhere.
  QMetaObject::invokeMethod(this, &FixedGeometry::Restore, Qt::QueuedConnection);
}

void FixedGeometry::Restore() {
  restore_queued_ = false;
  if (!disturbed_) return;
  if (restores_++ >= kMostRestores) {
    disturbed_ = false;
    return;
  }
  if (window_->windowState() & kLargeStates) {
    // The manager answers with the window's normal geometry, which comes
    // back here if it is not the window's own.
    window_->setWindowState(window_->windowState() & ~kLargeStates);
    return;
  }
  window_->setGeometry(QRect(place_.value_or(window_->geometry().topLeft()), size_));
}

}  // namespace myslemer
