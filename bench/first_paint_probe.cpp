// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loaded into a Qt program with LD_PRELOAD, prints two lines to standard
// output:
//   first-frame <ms> ms after process start, monotonic <ns> ns
//   ready <ms> ms after process start, monotonic <ns> ns, <n> windows
// first-frame: the program's first real window has been painted and its
// frame handed to the X server. ready: the event that painted it has been
// handled, with everything the program did right after it, and the event
// loop is free to take input; <n> is the number of top-level widgets built
// by then, hidden ones included. <ms> is measured from the process start
// time the kernel keeps (to its clock tick, 10 ms), <ns> is CLOCK_MONOTONIC
// at that moment, for a caller that noted the clock when it started the
// process.
//
// With MYSLEMER_PROBE_END_AT=first-frame or =ready the process ends at once
// at that point (with _exit, so that nothing more runs): a profiler then
// counts exactly the start-up up to it (bench/profile.sh).
//
// The program itself carries nothing of it: the probe joins through Qt's
// start-up hook, and it sees the frame leave by standing in for libxcb's
// xcb_flush, which Qt's X11 backing store calls once it has written a frame.
#include <dlfcn.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace myslemer {
namespace {

std::int64_t ClockNs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Milliseconds since the kernel started this process, or -1 where unknown.
double MsSinceProcessStart() {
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
}

// Prints one report line, and ends the process there when asked to.
void Report(const char* point, const std::string& tail) {
  const std::int64_t monotonic_ns = ClockNs(CLOCK_MONOTONIC);
  std::printf("%s %.1f ms after process start, monotonic %lld ns%s\n", point, MsSinceProcessStart(),
              static_cast<long long>(monotonic_ns), tail.c_str());
  std::fflush(stdout);
  const char* end_at = std::getenv("MYSLEMER_PROBE_END_AT");
  if (end_at && std::strcmp(end_at, point) == 0) _exit(0);
}

std::thread::id main_thread;
// Set once a window larger than a pixel has painted; its frame is the next
// one flushed.
bool frame_painted = false;
bool frame_reported = false;

void ReportReady() {
  Report("ready", ", " + std::to_string(QApplication::topLevelWidgets().size()) + " windows");
}

// Called on the main thread right after libxcb has sent what Qt wrote.
void FrameFlushed() {
  if (!frame_painted || frame_reported) return;
  frame_reported = true;
  Report("first-frame", "");
  // Posted events are taken once the event being handled, the one that
  // painted, has returned to the event loop.
  QMetaObject::invokeMethod(qApp, &ReportReady, Qt::QueuedConnection);
}

// Watches every widget for the first paint event of a window larger than a
// pixel (the program's taskbar entry is one pixel and paints nothing worth
// waiting for); the window itself gets none where opaque children cover it
// whole.
class PaintWatch : public QObject {
 public:
  PaintWatch() : QObject(qApp) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget && widget->window()->width() > 1 && widget->window()->height() > 1) {
      frame_painted = true;
      qApp->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

void InstallProbe() {
  main_thread = std::this_thread::get_id();
  new PaintWatch;
}

// Runs in QCoreApplication's constructor.
Q_COREAPP_STARTUP_FUNCTION(InstallProbe)

}  // namespace
}  // namespace myslemer

// Stands in for libxcb's own xcb_flush, which it calls.
extern "C" int xcb_flush(void* connection) {
  using Flush = int (*)(void*);
  static const auto real = reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "xcb_flush"));
  const int result = real(connection);
  if (std::this_thread::get_id() == myslemer::main_thread) myslemer::FrameFlushed();
  return result;
}
