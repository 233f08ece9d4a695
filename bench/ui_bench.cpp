// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Google Benchmark figures of the windows on Qt's offscreen platform:
// building each window, one Дальше, the result page and a whole pass of
// nineteen Дальше, each click with the repaint it causes. Before the figures
// it counts, click by click, what a pass repaints and creates. Prints
// Markdown: bench/run.sh puts the output into docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/question_bank.h"
#include "shown_program.h"
#include "support/offscreen_screen.h"
#include "ui/kit/looks.h"
#include "ui/shell/taskbar_entry.h"
#include "ui/windows/about_window.h"
#include "ui/windows/question_page.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/start_window.h"

namespace myslemer {
namespace {

constexpr int kQuestions = QuestionBank::QuestionCount();

// Builds one window under a fresh owner; the owner is made and destroyed
// with the clock stopped.
void BuildWindow(benchmark::State& state, const std::function<QWidget*(TaskbarEntry*)>& build) {
  for (auto _ : state) {
    state.PauseTiming();
    auto owner = std::make_unique<TaskbarEntry>(QStringLiteral("test"));
    state.ResumeTiming();
    benchmark::DoNotOptimize(build(owner.get()));
    state.PauseTiming();
    owner.reset();
    SettleEvents();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BuildWindow, Start, [](TaskbarEntry* o) -> QWidget* {
  return new StartWindow(o);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildWindow, Quiz, [](TaskbarEntry* o) -> QWidget* {
  return new QuizWindow(o);
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildWindow, About, [](TaskbarEntry* o) -> QWidget* {
  return new AboutWindow(o);
})->Unit(benchmark::kMicrosecond);

// What main() does after the QApplication: the whole window set built, the
// start window shown and painted.
void BuildAndShowProgram(benchmark::State& state) {
  for (auto _ : state) {
    auto program = std::make_unique<WindowSet>();
    program->Show();
    SettleEvents();
    state.PauseTiming();
    program.reset();
    SettleEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BuildAndShowProgram)->Unit(benchmark::kMicrosecond);

// Дальше on pages 1 to 18; a new pass, with the clock stopped, after page 18.
void NextClick(benchmark::State& state) {
  std::unique_ptr<ShownProgram> shown;
  for (auto _ : state) {
    if (!shown || shown->CurrentPage() == kQuestions) {
      state.PauseTiming();
      shown.reset();
      shown = std::make_unique<ShownProgram>();
      state.ResumeTiming();
    }
    shown->ClickNext();
  }
}
BENCHMARK(NextClick)->Unit(benchmark::kMicrosecond);

// Дальше on page 19: the result is scored and its page shown.
void ShowResult(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto shown = std::make_unique<ShownProgram>();
    while (shown->CurrentPage() < kQuestions) shown->ClickNext();
    state.ResumeTiming();
    shown->ClickNext();
    state.PauseTiming();
    shown.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(ShowResult)->Unit(benchmark::kMicrosecond)->Iterations(100);

// Nineteen Дальше, page 1 to the result page.
void WholePass(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto shown = std::make_unique<ShownProgram>();
    state.ResumeTiming();
    for (int page = 1; page <= kQuestions; ++page) shown->ClickNext();
    state.PauseTiming();
    shown.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(WholePass)->Unit(benchmark::kMicrosecond)->Iterations(100);

// One table row per benchmark: the median of its repetitions, with the
// iterations each repetition ran.
class MarkdownReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override {
    std::printf(
        "| benchmark | wall time | CPU time | repetitions x iterations |\n|---|---:|---:|---:|\n");
    return true;
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        std::printf("| %s | failed: %s | | |\n", run.benchmark_name().c_str(),
                    run.error_message.c_str());
        continue;
      }
      if (run.run_type == Run::RT_Iteration) {
        iterations_ = run.iterations;
        // Single runs are shown only when no median follows.
        if (run.repetitions > 1) continue;
      } else if (run.aggregate_name != "median") {
        continue;
      }
      std::printf("| %s | %.1f %s | %.1f %s | %lld x %lld |\n", run.run_name.function_name.c_str(),
                  run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit),
                  run.GetAdjustedCPUTime(), benchmark::GetTimeUnitString(run.time_unit),
                  static_cast<long long>(run.repetitions), static_cast<long long>(iterations_));
    }
    std::fflush(stdout);
  }

 private:
  benchmark::IterationCount iterations_ = 0;
};

void PrintPassCounts() {
  std::printf(
      "| page | quiz window repaints | its widgets painted | most paints of one widget | "
      "other windows painted | objects given a parent | widgets created |\n"
      "|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const ClickCounts& c : CountPass()) {
    std::printf("| %d | %d | %d | %d | %d | %d | %d |\n", c.page, c.quiz.passes,
                c.quiz.widget_paints, c.quiz.most_paints_of_one_widget, c.other_windows_painted,
                c.children_added, c.widgets_created);
  }
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace
}  // namespace myslemer

int main(int argc, char** argv) {
  const QTemporaryDir config_dir;
  myslemer::ChooseOffscreenScreen(config_dir);
  myslemer::KeepDesktopThemeOut();
  QApplication application(argc, argv);
  if (const std::string failed = myslemer::ConfigureLooks(); !failed.empty()) {
    std::fputs(failed.c_str(), stderr);
    return 1;
  }

  // Five repetitions and their medians unless the command line says otherwise.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  args.insert(args.begin() + 1, repetitions.data());
  int arg_count = static_cast<int>(args.size());
  benchmark::Initialize(&arg_count, args.data());
  if (benchmark::ReportUnrecognizedArguments(arg_count, args.data())) return 1;

  myslemer::PrintPassCounts();
  myslemer::MarkdownReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
