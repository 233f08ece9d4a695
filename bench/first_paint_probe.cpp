// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loaded into a Qt program with LD_PRELOAD, prints one line to standard
// output once the program's first real window has been painted and its
// frame handed to the screen:
//   first-paint <ms> ms after process start, monotonic <ns> ns
// <ms> is measured from the process start time the kernel keeps (to its clock
// tick, 10 ms), <ns> is CLOCK_MONOTONIC at that moment, for a caller that
// noted the clock when it started the process. The program itself carries
// nothing of it: the probe joins through Qt's start-up hook.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// Watches every widget for the first paint event of a window larger than a
// pixel (the program's taskbar entry is one pixel and paints nothing worth
// waiting for); the window itself gets none where opaque children cover it
// whole. The frame is handed to the screen right after the window's widgets
// have painted, in the same pass; a zero timer fires once that pass has
// ended.
class FirstPaintProbe : public QObject {
 public:
  FirstPaintProbe() : QObject(qApp) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || painted_) return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget && widget->window()->width() > 1 && widget->window()->height() > 1) {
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

  bool painted_ = false;
};

void InstallFirstPaintProbe() { new FirstPaintProbe; }

// Runs in QCoreApplication's constructor.
Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintProbe)

}  // namespace
}  // namespace myslemer
