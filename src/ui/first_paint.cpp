// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#ifdef __linux__
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#endif

namespace myslemer {
namespace {

std::int64_t ClockNs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Milliseconds since the kernel started this process, or -1 where unknown.
double MsSinceProcessStart() {
#ifdef __linux__
  std::ifstream stat_file("/proc/self/stat");
  std::string stat;
  std::getline(stat_file, stat);
  // The command name in parentheses may hold spaces; the fields after it
  // are plain numbers, and the start time is the 20th of them.
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return -1;
  std::istringstream fields(stat.substr(name_end + 2));
  std::string field;
  for (int i = 0; i < 20 && fields >> field; ++i) {
  }
  const double start_s = std::strtod(field.c_str(), nullptr) / double(sysconf(_SC_CLK_TCK));
  // The start time counts from boot, suspended time included.
  return (double(ClockNs(CLOCK_BOOTTIME)) / 1e9 - start_s) * 1e3;
#else
  return -1;
#endif
}

// Watches the window's widgets for the first paint event: the window itself
// gets none where opaque children cover it whole. The frame is handed to the
// screen right after the window's widgets have painted, in the same pass; a
// zero timer fires once that pass has ended.
class FirstPaintProbe : public QObject {
 public:
  explicit FirstPaintProbe(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || painted_) return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget && widget->window() == window_) {
      painted_ = true;
      qApp->removeEventFilter(this);
      QTimer::singleShot(0, this, &FirstPaintProbe::Report);
    }
    return false;
  }

 private:
  void Report() {
    const std::int64_t monotonic_ns = ClockNs(CLOCK_MONOTONIC);
    std::printf("first-paint %.1f ms after process start, monotonic %lld ns\n",
                MsSinceProcessStart(), static_cast<long long>(monotonic_ns));
    std::fflush(stdout);
    deleteLater();
  }

  QWidget* window_;
  bool painted_ = false;
};

}  // namespace

void ReportFirstPaintWhenAsked(QWidget* window) {
  const char* asked = std::getenv(kReportFirstPaintVariable);
  if (!asked || !*asked || std::strcmp(asked, "0") == 0) return;
  new FirstPaintProbe(window);
}

}  // namespace myslemer
