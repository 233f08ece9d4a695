// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of programs until the probe loaded into them reports their first
// frame and the end of their start-up (first_paint_probe.cpp): each is
// started again and again, the programs taking turns, and each run is timed
// from the moment before the process is created to the moment its first
// frame was handed to the X server, and to the moment it was ready for
// input with everything built, then ended. Prints a Markdown table of the
// medians, with the first program's figures against each of the others, and
// the targets set against them.
//
//   startup_bench RUNS [--target=FIGURE:[NAME/]OTHER:LIMIT]...
//   NAME=[VARIABLE=VALUE ]...PROGRAM[:ARGUMENT]...
//
// A program may be given variables of its environment before it, as in the
// shell. A target is a limit of a program's figure (the program NAME, else
// the first) against the program OTHER: FIGURE first-frame or ready (a
// ratio), or memory (MiB more).
//
// The display is the caller's ($DISPLAY); bench/run.sh starts one.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// How long the display is left alone after each run.
constexpr std::chrono::milliseconds kSettle{200};

struct Program {
  std::string name;
  std::string path;
  std::string argument;                  // empty: none
  std::vector<std::string> environment;  // VARIABLE=VALUE, besides the caller's
  std::vector<double> first_frame_ms;
  std::vector<double> ready_ms;
  std::vector<double> cpu_ms;
  std::vector<double> peak_mib;
  int windows = 0;  // top-level widgets built when it was ready
};

struct Sample {
  double first_frame_ms;
  double ready_ms;
  double cpu_ms;
  double peak_mib;
  int windows;
};

enum class Figure { kFirstFrame, kReady, kMemory };

// A limit of a program's figure against another program's.
struct Target {
  Figure figure;
  std::string subject;  // the program's name; empty: the first program
  std::string against;  // the other program's name
  double limit;         // a ratio, or MiB more for memory
};

// FIGURE:[NAME/]OTHER:LIMIT, as --target gives it.
std::optional<Target> ParseTarget(const std::string& text) {
  const std::size_t first = text.find(':');
  const std::size_t last = text.rfind(':');
  if (first == std::string::npos || first == last) return std::nullopt;
  const std::string figure = text.substr(0, first);
  Target target{Figure::kFirstFrame,
                {},
                text.substr(first + 1, last - first - 1),
                std::strtod(text.c_str() + last + 1, nullptr)};
  if (const std::size_t slash = target.against.find('/'); slash != std::string::npos) {
    target.subject = target.against.substr(0, slash);
    target.against.erase(0, slash + 1);
  }
  if (figure == "ready") {
    target.figure = Figure::kReady;
  } else if (figure == "memory") {
    target.figure = Figure::kMemory;
  } else if (figure != "first-frame") {
    return std::nullopt;
  }
  return target;
}

std::int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Reads what `fd` has, waiting for it until the pipe closes or
// `deadline_ns` passes.
std::optional<std::string> ReadSome(int fd, std::int64_t deadline_ns) {
  for (;;) {
    const std::int64_t left_ms = (deadline_ns - MonotonicNs()) / 1'000'000;
    if (left_ms <= 0) return std::nullopt;
    pollfd waiting{fd, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(left_ms)) <= 0) continue;
    char buffer[256];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(got));
  }
}

double Ms(const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

// The monotonic clock in a report line of the probe, "<point> <ms> ms after
// process start, monotonic <ns> ns[, <n> windows]", if the line is one.
std::optional<long long> ReportedNs(const std::optional<std::string>& line, const char* point) {
  if (!line || line->rfind(std::string(point) + ' ', 0) != 0) return std::nullopt;
  const char* marker = "monotonic ";
  const std::size_t at = line->find(marker);
  if (at == std::string::npos) return std::nullopt;
  return std::strtoll(line->c_str() + at + std::strlen(marker), nullptr, 10);
}

// One start of the program, until it is ready.
std::optional<Sample> RunOnce(const Program& program) {
  const std::string& path = program.path;
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  const std::int64_t started_ns = MonotonicNs();
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDERR_FILENO);
    // The probe that reports the first frame and the end of start-up
    // (first_paint_probe.cpp).
    setenv("LD_PRELOAD", MYSLEMER_FIRST_PAINT_PROBE, 1);
    unsetenv("MYSLEMER_PROBE_END_AT");
    for (const std::string& variable : program.environment) {
      const std::size_t eq = variable.find('=');
      setenv(variable.substr(0, eq).c_str(), variable.substr(eq + 1).c_str(), 1);
    }
    if (program.argument.empty()) {
      execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    } else {
      execl(path.c_str(), path.c_str(), program.argument.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  close(out[1]);
  const std::int64_t deadline_ns = started_ns + 20'000'000'000;
  std::string pending;
  const auto next_line = [&]() -> std::optional<std::string> {
    while (pending.find('\n') == std::string::npos) {
      const std::optional<std::string> more = ReadSome(out[0], deadline_ns);
      if (!more) return std::nullopt;
      pending += *more;
    }
    const std::size_t end = pending.find('\n');
    std::string line = pending.substr(0, end);
    pending.erase(0, end + 1);
    return line;
  };
  const std::optional<std::string> first_line = next_line();
  const std::optional<std::string> ready_line = next_line();
  close(out[0]);
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  // The X server and the window manager clear the ended program's windows
  // away after it has gone; the next run starts once they are done, so that
  // no program's figures carry the work that the one before it left behind.
  std::this_thread::sleep_for(kSettle);

  const std::optional<long long> frame_ns = ReportedNs(first_line, "first-frame");
  const std::optional<long long> ready_ns = ReportedNs(ready_line, "ready");
  if (!frame_ns || !ready_ns) {
    std::fprintf(stderr,
                 "startup_bench: %s reported no first frame and end of start-up (it printed "
                 "\"%s\" and \"%s\"; wait status %d)\n",
                 path.c_str(), first_line.value_or("").c_str(), ready_line.value_or("").c_str(),
                 status);
    return std::nullopt;
  }
  const std::size_t comma = ready_line->rfind(", ");
  const int windows = comma == std::string::npos ? 0 : std::atoi(ready_line->c_str() + comma + 2);
  return Sample{double(*frame_ns - started_ns) / 1e6, double(*ready_ns - started_ns) / 1e6,
                Ms(usage.ru_utime) + Ms(usage.ru_stime), double(usage.ru_maxrss) / 1024.0, windows};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * double(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
  std::vector<Program> programs;
  std::vector<Target> targets;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--target=", 0) == 0) {
      const std::optional<Target> target = ParseTarget(arg.substr(std::strlen("--target=")));
      if (!target) {
        std::fprintf(stderr, "startup_bench: %s is not --target=FIGURE:[NAME/]OTHER:LIMIT\n",
                     argv[i]);
        return 2;
      }
      targets.push_back(*target);
      continue;
    }
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "startup_bench: %s is not NAME=PROGRAM\n", argv[i]);
      return 2;
    }
    Program p;
    p.name = arg.substr(0, eq);
    // The words before the program that set a variable, as in the shell.
    std::string program = arg.substr(eq + 1);
    for (std::size_t space; (space = program.find(' ')) != std::string::npos &&
                            program.substr(0, space).find('=') != std::string::npos;) {
      p.environment.push_back(program.substr(0, space));
      program.erase(0, space + 1);
    }
    const std::size_t colon = program.find(':');
    p.path = program.substr(0, colon);
    if (colon != std::string::npos) p.argument = program.substr(colon + 1);
    programs.push_back(p);
  }
  if (runs < 1 || programs.size() < 2) {
    std::fprintf(stderr,
                 "usage: %s RUNS [--target=FIGURE:[NAME/]OTHER:LIMIT]... "
                 "NAME=[VARIABLE=VALUE ]...PROGRAM[:ARGUMENT]...\n",
                 argv[0]);
    return 2;
  }

  // One unmeasured start each fills the file cache; then they take turns,
  // each round in the other order, so that none always follows another.
  for (Program& p : programs) {
    if (!RunOnce(p)) return 1;
  }
  for (int round = 0; round < runs; ++round) {
    for (std::size_t k = 0; k < programs.size(); ++k) {
      Program& p = programs[round % 2 ? programs.size() - 1 - k : k];
      const std::optional<Sample> sample = RunOnce(p);
      if (!sample) return 1;
      p.first_frame_ms.push_back(sample->first_frame_ms);
      p.ready_ms.push_back(sample->ready_ms);
      p.cpu_ms.push_back(sample->cpu_ms);
      p.peak_mib.push_back(sample->peak_mib);
      p.windows = sample->windows;
    }
  }

  const auto ms = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", value);
    return std::string(text);
  };
  const auto format = [](const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return std::string(text);
  };
  const Program& a = programs[0];
  // One table row: the figure of each program, then the first program's
  // against each of the others.
  const auto row = [&programs](const char* label, auto figure, auto comparison) {
    std::printf("| %s |", label);
    for (const Program& p : programs) std::printf(" %s |", figure(p).c_str());
    for (std::size_t i = 1; i < programs.size(); ++i) {
      std::printf(" %s |", comparison(programs[i]).c_str());
    }
    std::printf("\n");
  };

  std::printf("| median of %d runs each |", runs);
  for (const Program& p : programs) std::printf(" %s |", p.name.c_str());
  for (std::size_t i = 1; i < programs.size(); ++i) {
    std::printf(" %s against %s |", a.name.c_str(), programs[i].name.c_str());
  }
  std::printf("\n|---|");
  for (std::size_t i = 1; i < 2 * programs.size(); ++i) std::printf("---:|");
  std::printf("\n");
  const auto frame_ratio_of = [](const Program& subject, const Program& p) {
    return Median(subject.first_frame_ms) / Median(p.first_frame_ms);
  };
  const auto frame_ratio = [&](const Program& p) { return frame_ratio_of(a, p); };
  // Ready against the other's first frame where it builds one window: a
  // bare window has nothing more to build, its start-up ends with its first
  // frame. Against another start-up of the program, ready against ready.
  const auto builds_more = [](const Program& p) { return p.windows > 1; };
  const auto ready_ratio_of = [&](const Program& subject, const Program& p) {
    return Median(subject.ready_ms) / Median(builds_more(p) ? p.ready_ms : p.first_frame_ms);
  };
  const auto ready_ratio = [&](const Program& p) { return ready_ratio_of(a, p); };
  const auto ready_label = [&](const Program& p) {
    return builds_more(p) ? "" : " of its first frame";
  };
  row(
      "first frame: process start to its first frame handed to the X server",
      [&](const Program& p) { return ms(Median(p.first_frame_ms)); },
      [&](const Program& p) { return format("x %.2f", frame_ratio(p)); });
  row(
      "first frame, 10th to 90th percentile",
      [&](const Program& p) {
        return ms(Quantile(p.first_frame_ms, 0.1)) + " to " + ms(Quantile(p.first_frame_ms, 0.9));
      },
      [](const Program&) { return std::string(); });
  row(
      "ready: everything built, the event loop free to take input",
      [&](const Program& p) { return ms(Median(p.ready_ms)); },
      [&](const Program& p) { return format("x %.2f", ready_ratio(p)) + ready_label(p); });
  row(
      "CPU time (user + system) until ready",
      [&](const Program& p) { return ms(Median(p.cpu_ms)); },
      [&](const Program& p) { return format("x %.2f", Median(a.cpu_ms) / Median(p.cpu_ms)); });
  row(
      "peak resident memory until ready",
      [&](const Program& p) { return format("%.1f MiB", Median(p.peak_mib)); },
      [&](const Program& p) {
        return format("%+.1f MiB", Median(a.peak_mib) - Median(p.peak_mib));
      });
  row(
      "windows built when ready", [](const Program& p) { return std::to_string(p.windows); },
      [](const Program&) { return std::string(); });

  // The targets, one sentence for each pair of programs they are set on. A
  // ratio is judged as it is shown, to two decimals.
  const auto verdict = [](double figure, double limit) {
    return std::round(figure * 100) / 100 <= limit ? "met" : "NOT MET";
  };
  const auto named = [&programs](const std::string& name) -> const Program* {
    for (const Program& p : programs) {
      if (p.name == name) return &p;
    }
    return nullptr;
  };
  std::vector<std::pair<const Program*, const Program*>> pairs;
  for (const Target& target : targets) {
    const Program* subject = target.subject.empty() ? &a : named(target.subject);
    const Program* against = named(target.against);
    if (!subject || !against) {
      std::fprintf(stderr, "startup_bench: a target names a program not run: %s/%s\n",
                   target.subject.c_str(), target.against.c_str());
      return 2;
    }
    if (std::find(pairs.begin(), pairs.end(), std::pair(subject, against)) == pairs.end()) {
      pairs.emplace_back(subject, against);
    }
  }
  for (const auto& [subject, against] : pairs) {
    std::string sentence;
    for (const Target& target : targets) {
      if ((target.subject.empty() ? &a : named(target.subject)) != subject ||
          named(target.against) != against) {
        continue;
      }
      if (!sentence.empty()) sentence += ", ";
      switch (target.figure) {
        case Figure::kFirstFrame: {
          const double ratio = frame_ratio_of(*subject, *against);
          sentence += format("first frame at most x %.2f", target.limit) + " (" +
                      verdict(ratio, target.limit) + format(": x %.2f)", ratio);
          break;
        }
        case Figure::kReady: {
          const double ratio = ready_ratio_of(*subject, *against);
          sentence += format("everything built at most x %.2f", target.limit) +
                      ready_label(*against) + " (" + verdict(ratio, target.limit) +
                      format(": x %.2f)", ratio);
          break;
        }
        case Figure::kMemory: {
          const double difference = Median(subject->peak_mib) - Median(against->peak_mib);
          sentence += format("peak memory at most %.0f MiB above it", target.limit) + " (" +
                      verdict(difference, target.limit) + format(": %+.1f MiB)", difference);
          break;
        }
      }
    }
    std::printf("\nTargets of %s against %s: %s.\n", subject->name.c_str(), against->name.c_str(),
                sentence.c_str());
  }
  return 0;
}
