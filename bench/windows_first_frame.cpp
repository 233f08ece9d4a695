// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The first frame of Windows programs, seen from outside as a person sees
// it: from just before the process is created to the moment the middle of
// its window's client area shows something else than the desktop did
// there. The programs take turns, run after run, and each is ended once
// seen. Prints a Markdown table: the median and the quartiles of each, and
// each one's median against the first program's.
//
//   windows_first_frame RUNS NAME=PROGRAM[:ARGUMENT]...
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Program {
  std::string name;
  std::wstring command;
  std::vector<double> first_frames_ms;
};

std::wstring Widen(const std::string& text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length - 1));
  return wide;
}

// The process's visible window that is larger than a taskbar entry.
HWND ShownWindow(DWORD process_id) {
  struct Search {
    DWORD process_id;
    HWND found;
  } search{process_id, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        RECT rect{};
        if (owner != s->process_id || !IsWindowVisible(window) || !GetClientRect(window, &rect) ||
            rect.right < 50 || rect.bottom < 50) {
          return TRUE;
        }
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Milliseconds until the program's first frame, or a negative number if it
// showed none within ten seconds.
double FirstFrame(const std::wstring& command) {
  HDC screen = GetDC(nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring line = command;
  const auto start = std::chrono::steady_clock::now();
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ReleaseDC(nullptr, screen);
    return -1;
  }
  double elapsed = -1;
  COLORREF desktop = CLR_INVALID;
  POINT middle{};
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    if (HWND window = desktop == CLR_INVALID ? ShownWindow(process.dwProcessId) : nullptr) {
      RECT client{};
      GetClientRect(window, &client);
      middle = {client.right / 2, client.bottom / 2};
      ClientToScreen(window, &middle);
      // The desktop there is the colour of the screen's corner: the
      // program's window covers the middle as soon as it is mapped.
      desktop = GetPixel(screen, 0, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    if (desktop != CLR_INVALID && GetPixel(screen, middle.x, middle.y) != desktop) {
      elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
      break;
    }
    Sleep(1);
  }
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  ReleaseDC(nullptr, screen);
  // Until the screen shows the desktop again.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return elapsed;
}

double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const double position = q * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(position);
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: windows_first_frame RUNS NAME=PROGRAM[:ARGUMENT]...\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  std::vector<Program> programs;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) return 2;
    std::string path = argument.substr(equals + 1);
    std::string extra;
    // A colon after the drive letter's belongs to the path.
    if (const std::size_t colon = path.find(':', 2); colon != std::string::npos) {
      extra.assign(1, ' ').append(path, colon + 1);
      path.resize(colon);
    }
    programs.push_back({argument.substr(0, equals), Widen("\"" + path + "\"" + extra), {}});
  }
  // One unmeasured start each: Wine's and the disk's first time.
  for (const Program& program : programs) FirstFrame(program.command);
  for (int run = 0; run < runs; ++run) {
    for (Program& program : programs) {
      const double ms = FirstFrame(program.command);
      if (ms >= 0) program.first_frames_ms.push_back(ms);
    }
  }
  std::printf("| program | first frame, median | quartiles | against %s |\n",
              programs.front().name.c_str());
  std::printf("|---|---|---|---|\n");
  const double reference = programs.front().first_frames_ms.empty()
                               ? 0
                               : Quantile(programs.front().first_frames_ms, 0.5);
  for (const Program& program : programs) {
    if (program.first_frames_ms.empty()) {
      std::printf("| %s | no frame seen | | |\n", program.name.c_str());
      continue;
    }
    const double median = Quantile(program.first_frames_ms, 0.5);
    std::printf("| %s | %.0f ms | %.0f to %.0f ms | x %.2f |\n", program.name.c_str(), median,
                Quantile(program.first_frames_ms, 0.25), Quantile(program.first_frames_ms, 0.75),
                reference > 0 ? median / reference : 0.0);
  }
  return 0;
}
