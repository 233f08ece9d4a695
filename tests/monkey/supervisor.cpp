// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "supervisor.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sstream>
#include <thread>

#include "shrink.h"

// Declared here so that posix_spawn hands each child the supervisor's own environment unchanged.
extern char** environ;

namespace myslemer::monkey {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr clamps to the text's size, so a prefix longer than the text compares unequal instead of
  // throwing.
  return text.substr(0, prefix.size()) == prefix;
}

// The views point into the caller's storage, so that string must outlive them. A trailing newline
// adds no empty line: "a\nb\n" gives {"a", "b"}. An empty line in the middle is kept.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The value of `key=` in a "stats" line, 0 when missing.
long StatValue(std::string_view line, std::string_view key) {
  // The leading space anchors the key at a word start. In "stats actions=12 lives=3", the key
  // "lives" yields 3. strtol stops at the first non-digit, so the text after the number is
  // ignored.
  const std::string pattern = " " + std::string(key) + "=";
  const std::size_t at = line.find(pattern);
  if (at == std::string_view::npos) return 0;
  // The rest of the line is copied into a std::string because a string_view need not be
  // null-terminated.
  return std::strtol(std::string(line.substr(at + pattern.size())).c_str(), nullptr, 10);
}

struct Totals {
  long actions = 0;
  long lives = 0;
  long quiz_displays = 0;
  long about_displays = 0;
  long results = 0;
  // Sums the counters over every "stats" line of one child's output. A key missing from a line
  // adds 0.
  void Add(std::string_view output) {
    for (std::string_view line : Lines(output)) {
      if (!StartsWith(line, "stats ")) continue;
      actions += StatValue(line, "actions");
      lives += StatValue(line, "lives");
      quiz_displays += StatValue(line, "quiz");
      about_displays += StatValue(line, "about");
      results += StatValue(line, "results");
    }
  }
};

// The lines of a report worth showing with a finding: the finding itself and
// a sanitizer's report, cut to a readable length.
std::string Excerpt(const std::string& output) {
  std::string excerpt;
  int kept = 0;
  bool in_report = false;
  for (std::string_view line : Lines(output)) {
    // "do" and "stats" lines are dropped even inside a sanitizer report.
    if (StartsWith(line, "do ") || StartsWith(line, "stats ")) continue;
    if (line.find("ERROR:") != std::string_view::npos ||
        line.find("runtime error:") != std::string_view::npos) {
      // in_report never resets, so every line after the first report line is kept.
      in_report = true;
    }
    if (in_report || StartsWith(line, "finding ") ||
        line.find("terminate") != std::string_view::npos) {
      // At most 60 lines are shown; the 61st ends the excerpt.
      if (++kept > 60) break;
      excerpt += "    | ";
      excerpt += line;
      excerpt += '\n';
    }
  }
  return excerpt;
}

// Paired in ShrinkFailure with the candidate list, fed on the child's standard input.
std::vector<std::string> ReplayArguments() { return {"--replay", "-"}; }

}  // namespace

// A "finding" line wins over a sanitizer report, which wins over hang, exception, signal and exit
// status, in that order.
std::string ChildRun::Signature() const {
  for (std::string_view line : Lines(output)) {
    if (StartsWith(line, "finding ")) {
      // 8 is the length of "finding ". Only the text before the first ':' is kept, so the details
      // after it may vary between runs without changing the signature.
      line.remove_prefix(8);
      return std::string(line.substr(0, line.find(':')));
    }
  }
  for (std::string_view line : Lines(output)) {
    std::size_t at = line.find("ERROR: ");
    if (at != std::string_view::npos && line.find("Sanitizer") != std::string_view::npos) {
      // "==1==ERROR: AddressSanitizer: heap-use-after-free on address ...":
      // the tool and the kind of error.
      std::string_view rest = line.substr(at + 7);
      // For the example above, tool is "AddressSanitizer:" and kind is "heap-use-after-free". The
      // result is "AddressSanitizer heap-use-after-free".
      std::istringstream words{std::string(rest)};
      std::string tool;
      std::string kind;
      words >> tool >> kind;
      if (!tool.empty() && tool.back() == ':') tool.pop_back();
      // Leak reports drop the second word, so every leak shares one signature.
      if (tool == "LeakSanitizer") return tool;
      return tool + " " + kind;
    }
    at = line.find(": runtime error: ");
    if (at != std::string_view::npos) {
      // The text before ": runtime error: " is the source location, so each UB site is its own
      // signature.
      return "UndefinedBehaviorSanitizer at " + std::string(line.substr(0, at));
    }
  }
  // A killed run's SIGKILL is not recorded (see the end of RunChild), so a hang reads as "hang",
  // not as a signal.
  if (timed_out) return "hang";
  if (output.find("terminate called") != std::string::npos) return "uncaught exception";
  if (signal != 0) return "signal " + std::to_string(signal);
  // A failed pipe or spawn leaves exit_code at -1, giving "exit -1".
  if (exit_code != 0) return "exit " + std::to_string(exit_code);
  return {};
}

std::vector<Action> ChildRun::Actions() const {
  std::vector<Action> actions;
  for (std::string_view line : Lines(output)) {
    if (!StartsWith(line, "do ")) continue;
    // Lines that Parse rejects are skipped without notice.
    if (std::optional<Action> action = Parse(line.substr(3))) actions.push_back(*action);
  }
  return actions;
}

ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& input, std::chrono::milliseconds timeout) {
  ChildRun run;
  int in[2];
  int out[2];
  // O_CLOEXEC keeps the spare pipe ends out of the child. The dup2 copies to descriptors 0, 1 and
  // 2 do not carry the flag.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    run.output = std::string("pipe: ") + std::strerror(errno);
    return run;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, in[0], 0);
  posix_spawn_file_actions_adddup2(&files, out[1], 1);
  // Standard output and error share one pipe, so the two streams interleave in the order they were
  // written.
  posix_spawn_file_actions_adddup2(&files, out[1], 2);
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // posix_spawn wants mutable char*. `words` must stay alive until the spawn returns.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns the error number itself rather than setting errno, hence
  // strerror(spawned).
  const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  // The parent must drop its copies of the child's ends, or read would never see end of file.
  close(in[0]);
  close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    run.output = "spawn " + program + ": " + std::strerror(spawned);
    return run;
  }

  // Feed the input and read the output until the child closes it.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::size_t written = 0;
  int to_child = in[1];
  if (input.empty()) {
    // With nothing to feed, the child sees end of file on its input at once.
    close(to_child);
    to_child = -1;
  } else {
    // A non-blocking write never stalls the loop. This lets output keep draining while a child
    // that blocks writing to a full pipe would otherwise deadlock against a parent blocked writing
    // input.
    fcntl(to_child, F_SETFL, O_NONBLOCK);
  }
  char buffer[65536];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timed_out = true;
      // The child is only killed here; waitpid below reaps it.
      kill(pid, SIGKILL);
      break;
    }
    pollfd fds[2] = {{out[0], POLLIN, 0}, {to_child, POLLOUT, 0}};
    // Once input is done, only the output is polled. The poll waits at most the time left before
    // the deadline.
    const int ready = poll(fds, to_child >= 0 ? 2 : 1, static_cast<int>(left.count()));
    // EINTR retries; any other poll error stops reading.
    if (ready < 0 && errno != EINTR) break;
    if (to_child >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = write(to_child, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // Partial writes advance `written`. A write error or a complete write closes the input.
      if (n < 0 || written == input.size()) {
        close(to_child);
        to_child = -1;
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      // 0 is end of file, once every writer of the pipe has closed it.
      if (n <= 0) break;
      run.output.append(buffer, static_cast<std::size_t>(n));
    }
  }
  if (to_child >= 0) close(to_child);
  close(out[0]);
  int status = 0;
  // waitpid is retried when a signal interrupts it.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  // exit_code stays -1 for a signalled child.
  if (WIFSIGNALED(status) && !run.timed_out) run.signal = WTERMSIG(status);
  return run;
}

std::vector<Action> ShrinkFailure(const CampaignOptions& options, std::vector<Action> actions,
                                  const std::string& signature) {
  std::printf("  shrinking %zu actions (failure: %s)...\n", actions.size(), signature.c_str());
  std::fflush(stdout);
  // Holds the most recent replay that reproduced the failure. Its output is excerpted at the end.
  ChildRun last_failure;
  const std::function<bool(const std::vector<Action>&)> fails =
      [&](const std::vector<Action>& candidate) {
        ChildRun run =
            RunChild(options.self, ReplayArguments(), FormatList(candidate), options.child_timeout);
        // Only the same signature counts, so a candidate that fails differently is rejected.
        const bool same = run.Signature() == signature;
        if (same) last_failure = std::move(run);
        return same;
      };
  // This first replay checks that the failure reproduces and sets last_failure before shrinking.
  if (!fails(actions)) {
    std::printf(
        "  the recorded actions do not fail again the same way when replayed alone;\n"
        "  the full list follows.\n");
    for (const Action& action : actions) std::printf("    %s\n", Format(action).c_str());
    return actions;
  }
  const ShrinkResult<Action> shrunk = Shrink(std::move(actions), fails, options.shrink_budget);
  std::printf("  shortest action list found (%zu actions, %d replays%s):\n", shrunk.items.size(),
              shrunk.tries, shrunk.complete ? ", 1-minimal" : ", budget spent");
  for (const Action& action : shrunk.items) std::printf("    %s\n", Format(action).c_str());
  std::printf("  what the last failing replay reported:\n%s", Excerpt(last_failure.output).c_str());
  std::printf("  replay it with: %s --replay FILE (the list above, one action a line)\n",
              options.self.c_str());
  std::fflush(stdout);
  return shrunk.items;
}

int RunCampaign(const CampaignOptions& options) {
  struct Failure {
    std::uint64_t seed;
    ChildRun run;
  };
  std::vector<Failure> failures;
  Totals totals;
  std::mutex mutex;
  // Each seed index is handed out exactly once across all threads; indices past the end make a
  // worker return.
  std::atomic<std::size_t> next{0};
  const auto worker = [&] {
    while (true) {
      const std::size_t i = next++;
      if (i >= options.seeds.size()) return;
      const std::uint64_t seed = options.seeds[i];
      // The child runs outside the lock, so children of different workers run in parallel.
      ChildRun run = RunChild(options.self,
                              {"--run-seed", std::to_string(seed), "--actions",
                               std::to_string(options.actions_per_seed)},
                              {}, options.child_timeout);
      // The lock guards failures, totals and whole output lines.
      const std::lock_guard<std::mutex> lock(mutex);
      if (run.Passed()) {
        Totals one;
        one.Add(run.output);
        totals.Add(run.output);
        std::printf("seed %llu: %ld actions, %ld lives, %ld quiz displays, %ld results: ok\n",
                    static_cast<unsigned long long>(seed), one.actions, one.lives,
                    one.quiz_displays, one.results);
      } else {
        const std::vector<Action> performed = run.Actions();
        // A failed run prints no usable stats, so only its recorded actions are counted.
        totals.actions += static_cast<long>(performed.size());
        std::printf("seed %llu: FAILED after %zu actions: %s\n",
                    static_cast<unsigned long long>(seed), performed.size(),
                    run.Signature().c_str());
        // Failures are kept in completion order, not seed order.
        failures.push_back({seed, std::move(run)});
      }
      std::fflush(stdout);
    }
  };
  std::vector<std::thread> workers;
  // A jobs value below 1 runs one worker.
  for (int j = 0; j < std::max(1, options.jobs); ++j) workers.emplace_back(worker);
  for (std::thread& t : workers) t.join();

  // Shrinking runs only after all workers have joined, one finding at a time.
  for (const Failure& failure : failures) {
    std::printf("FINDING with seed %llu:\n%s", static_cast<unsigned long long>(failure.seed),
                Excerpt(failure.run.output).c_str());
    ShrinkFailure(options, failure.run.Actions(), failure.run.Signature());
  }
  std::printf(
      "monkey: %zu seeds, %ld actions, %ld programs started, %ld quiz displays, %ld results, "
      "%ld about displays; findings: %zu\n",
      options.seeds.size(), totals.actions, totals.lives, totals.quiz_displays, totals.results,
      totals.about_displays, failures.size());
  std::fflush(stdout);
  // 0 means every seed passed.
  return static_cast<int>(failures.size());
}

}  // namespace myslemer::monkey
