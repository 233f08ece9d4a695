// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of programs until their first paint, which the probe loaded into
// them reports (first_paint_probe.cpp):
// each is started again and again, the programs taking turns, and each run
// is timed from the moment before the process is created to the moment its
// first frame was handed to the screen, then ended. Prints a Markdown table
// of the medians, with the first program's figures against the second's;
// further programs are shown beside them.
//
//   startup_bench RUNS NAME=PROGRAM[:ARGUMENT] NAME=PROGRAM[:ARGUMENT]...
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
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Program {
  std::string name;
  std::string path;
  std::string argument;  // empty: none
  std::vector<double> startup_ms;
  std::vector<double> cpu_ms;
  std::vector<double> peak_mib;
};

struct Sample {
  double startup_ms;
  double cpu_ms;
  double peak_mib;
};

std::int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Reads from `fd` until a whole line has come, the pipe closes or
// `deadline_ns` passes.
std::optional<std::string> ReadLine(int fd, std::int64_t deadline_ns) {
  std::string text;
  while (text.find('\n') == std::string::npos) {
    const std::int64_t left_ms = (deadline_ns - MonotonicNs()) / 1'000'000;
    if (left_ms <= 0) return std::nullopt;
    pollfd waiting{fd, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(left_ms)) <= 0) continue;
    char buffer[256];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text.substr(0, text.find('\n'));
}

double Ms(const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

// One start of the program, until its first paint.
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
    // The probe that reports the first paint (first_paint_probe.cpp).
    setenv("LD_PRELOAD", MYSLEMER_FIRST_PAINT_PROBE, 1);
    if (program.argument.empty()) {
      execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    } else {
      execl(path.c_str(), path.c_str(), program.argument.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  close(out[1]);
  const std::optional<std::string> line = ReadLine(out[0], started_ns + 20'000'000'000);
  close(out[0]);
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);

  // "first-paint <ms> ms after process start, monotonic <ns> ns"
  const char* marker = "monotonic ";
  const std::size_t at = line ? line->find(marker) : std::string::npos;
  if (at == std::string::npos) {
    std::fprintf(stderr, "startup_bench: %s reported no first paint\n", path.c_str());
    return std::nullopt;
  }
  const long long painted_ns = std::strtoll(line->c_str() + at + std::strlen(marker), nullptr, 10);
  return Sample{double(painted_ns - started_ns) / 1e6, Ms(usage.ru_utime) + Ms(usage.ru_stime),
                double(usage.ru_maxrss) / 1024.0};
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
  if (argc < 4 || std::atoi(argv[1]) < 1) {
    std::fprintf(stderr, "usage: %s RUNS NAME=PROGRAM[:ARGUMENT] NAME=PROGRAM[:ARGUMENT]...\n",
                 argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<Program> programs;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "startup_bench: %s is not NAME=PROGRAM\n", argv[i]);
      return 2;
    }
    const std::string program = arg.substr(eq + 1);
    const std::size_t colon = program.find(':');
    programs.push_back({arg.substr(0, eq),
                        program.substr(0, colon),
                        colon == std::string::npos ? "" : program.substr(colon + 1),
                        {},
                        {},
                        {}});
  }

  // One unmeasured start each fills the file cache; then they take turns,
  // each round in the other order, so neither always follows the other.
  for (Program& p : programs) {
    if (!RunOnce(p)) return 1;
  }
  for (int round = 0; round < runs; ++round) {
    for (std::size_t k = 0; k < programs.size(); ++k) {
      Program& p = programs[round % 2 ? programs.size() - 1 - k : k];
      const std::optional<Sample> sample = RunOnce(p);
      if (!sample) return 1;
      p.startup_ms.push_back(sample->startup_ms);
      p.cpu_ms.push_back(sample->cpu_ms);
      p.peak_mib.push_back(sample->peak_mib);
    }
  }

  const Program& a = programs[0];
  const Program& b = programs[1];
  const double startup_ratio = Median(a.startup_ms) / Median(b.startup_ms);
  const double memory_difference = Median(a.peak_mib) - Median(b.peak_mib);
  // One table row: the figure of each program, then the comparison.
  const auto row = [&programs](const char* label, auto figure, const std::string& comparison) {
    std::printf("| %s |", label);
    for (const Program& p : programs) std::printf(" %s |", figure(p).c_str());
    std::printf(" %s |\n", comparison.c_str());
  };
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

  std::printf("| median of %d runs each |", runs);
  for (const Program& p : programs) std::printf(" %s |", p.name.c_str());
  std::printf(" %s against %s |\n|---|", a.name.c_str(), b.name.c_str());
  for (std::size_t i = 0; i <= programs.size(); ++i) std::printf("---:|");
  std::printf("\n");
  row(
      "start-up: process start to first painted frame",
      [&](const Program& p) { return ms(Median(p.startup_ms)); }, format("x %.2f", startup_ratio));
  row(
      "start-up, 10th to 90th percentile",
      [&](const Program& p) {
        return ms(Quantile(p.startup_ms, 0.1)) + " to " + ms(Quantile(p.startup_ms, 0.9));
      },
      "");
  row(
      "CPU time (user + system) to first paint",
      [&](const Program& p) { return ms(Median(p.cpu_ms)); },
      format("x %.2f", Median(a.cpu_ms) / Median(b.cpu_ms)));
  row(
      "peak resident memory",
      [&](const Program& p) { return format("%.1f MiB", Median(p.peak_mib)); },
      format("%+.1f MiB", memory_difference));
  std::printf(
      "\nTargets: start-up at most x 1.20 of the %s's (%s: x %.2f); peak memory at "
      "most 6 MiB above it (%s: %+.1f MiB).\n",
      b.name.c_str(), startup_ratio <= 1.2 ? "met" : "NOT MET", startup_ratio,
      memory_difference <= 6.0 ? "met" : "NOT MET", memory_difference);
  return 0;
}
