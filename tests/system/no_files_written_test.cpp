// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program writes no files and uses no network: the real binary runs
// under strace through the screenshot tour (scripts/screenshots.sh: Xvfb,
// openbox and a session bus of the tour's own, a pass with nothing changed,
// a pass with every keyed option, the about window, then Выход), and every
// call that could write to the file system, open a socket or start a
// program is judged.
//
// A few such calls are made by the libraries on the program's behalf and
// are allowed by name, each with its reason (kAllowed below); everything
// else fails the test. What was allowed is printed with the result.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One system call as strace printed it, its two halves joined when another
// thread's call came in between.
struct Call {
  int pid = 0;
  std::string name;
  std::string args;    // between the parentheses
  std::string result;  // after " = "
};

std::vector<Call> ParseTrace(const std::string& text) {
  std::vector<Call> calls;
  std::map<int, Call> pending;
  std::istringstream lines(text);
  std::string line;
  static const std::regex kResumed(R"(^(\d+)\s+<\.\.\. (\w+) resumed>(.*?)\)\s+=\s+(.*)$)");
  static const std::regex kUnfinished(R"(^(\d+)\s+(\w+)\((.*) <unfinished \.\.\.>$)");
  static const std::regex kWhole(R"(^(\d+)\s+(\w+)\((.*)\)\s+=\s+(.*)$)");
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_match(line, m, kResumed)) {
      const int pid = std::stoi(m[1]);
      Call call = pending.count(pid) ? pending[pid] : Call{pid, m[2], {}, {}};
      pending.erase(pid);
      call.args += m[3];
      call.result = m[4];
      calls.push_back(call);
    } else if (std::regex_match(line, m, kUnfinished)) {
      pending[std::stoi(m[1])] = Call{std::stoi(m[1]), m[2], m[3], {}};
    } else if (std::regex_match(line, m, kWhole)) {
      calls.push_back(Call{std::stoi(m[1]), m[2], m[3], m[4]});
    }
  }
  for (auto& [pid, call] : pending) calls.push_back(call);  // cut off by the end
  return calls;
}

// The first quoted string of a call's arguments: the path it names.
std::string FirstPath(const std::string& args) {
  static const std::regex kQuoted(R"re("((?:[^"\\]|\\.)*)")re");
  std::smatch m;
  return std::regex_search(args, m, kQuoted) ? m[1].str() : std::string();
}

// The socket path of a connect's address; abstract sockets start with '@'.
std::string SocketPath(const std::string& args) {
  static const std::regex kPath(R"re(sun_path=(@?)"((?:[^"\\]|\\.)*)")re");
  std::smatch m;
  return std::regex_search(args, m, kPath) ? m[1].str() + m[2].str() : std::string();
}

std::string Family(const std::string& args) {
  static const std::regex kFamily(R"((?:sa_family=)?\b(AF_\w+))");
  std::smatch m;
  return std::regex_search(args, m, kFamily) ? m[1].str() : std::string();
}

// The paths the program's run depends on: its user's, and the session bus
// the tour gave it.
struct Context {
  std::string runtime_fallback;  // Qt's runtime directory without XDG_RUNTIME_DIR
  std::string session_bus;       // the D-Bus session bus socket; empty if none
};

// The socket of a D-Bus address: unix:path=/run/user/1000/bus, or
// unix:abstract=/tmp/dbus-x,guid=... (abstract sockets start with '@').
std::string BusSocket(const std::string& address) {
  static const std::regex kBus(R"((?:^|;)unix:(?:[^;]*,)?(path|abstract)=([^,;]+))");
  std::smatch m;
  if (!std::regex_search(address, m, kBus)) return {};
  return (m[1] == "abstract" ? "@" : "") + m[2].str();
}

Context TheTour(const std::string& bus_address) {
  Context context;
  const passwd* user = getpwuid(geteuid());
  context.runtime_fallback =
      std::filesystem::temp_directory_path().string() + "/runtime-" + (user ? user->pw_name : "");
  context.session_bus = BusSocket(bus_address);
  return context;
}

enum class Judgement { kIrrelevant, kAllowed, kForbidden };

struct Verdict {
  Judgement judgement = Judgement::kIrrelevant;
  std::string why;
};

// The calls the libraries make for the program that are allowed, each named
// with its reason. Nothing of the program's own is among them.
Verdict Judge(const Call& call, const Context& context, bool first_exec) {
  const std::string& n = call.name;
  const std::string path = FirstPath(call.args);
  const auto allowed = [](std::string why) { return Verdict{Judgement::kAllowed, std::move(why)}; };
  const auto forbidden = [&](const std::string& what) {
    return Verdict{Judgement::kForbidden, what + ": " + n + "(" + call.args + ") = " + call.result};
  };
  if (n == "open" || n == "openat" || n == "openat2" || n == "creat") {
    static const std::regex kWriting(R"(\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND)\b)");
    if (n != "creat" && !std::regex_search(call.args, kWriting)) return {};
    if (path == "/dev/null") return allowed("the null device");
    return forbidden("a file opened for writing");
  }
  if (n == "mkdir" || n == "mkdirat" || n == "chmod" || n == "fchmodat") {
    // QStandardPaths makes (and fixes the mode of) Qt's runtime directory
    // under /tmp when XDG_RUNTIME_DIR is not set, as on a bare X server; a
    // desktop session sets it. Nothing is ever written into it.
    if (path == context.runtime_fallback) {
      return allowed("Qt's runtime directory " + path + " (XDG_RUNTIME_DIR unset)");
    }
    return forbidden("a directory made or changed");
  }
  if (n == "rename" || n == "renameat" || n == "renameat2" || n == "unlink" || n == "unlinkat" ||
      n == "rmdir" || n == "link" || n == "linkat" || n == "symlink" || n == "symlinkat" ||
      n == "truncate" || n == "mknod" || n == "mknodat") {
    return forbidden("the file system changed");
  }
  if (n == "socket") {
    if (Family(call.args) == "AF_UNIX") return {};
    return forbidden("a network socket");
  }
  if (n == "connect") {
    const std::string to = SocketPath(call.args);
    static const std::regex kDisplay(R"(^@?/tmp/\.X11-unix/X\d+$)");
    if (Family(call.args) != "AF_UNIX") return forbidden("a network connection");
    if (std::regex_match(to, kDisplay)) return allowed("the X display " + to);
    // getpwuid() asks glibc's name-service cache daemon, where one runs.
    if (to == "/var/run/nscd/socket" || to == "/run/nscd/socket") {
      return allowed("glibc's user lookup through nscd");
    }
    // Qt's accessibility bridge (AT-SPI) asks the session bus whether a
    // screen reader runs; without it no screen reader could read the program.
    if (!context.session_bus.empty() && to == context.session_bus) {
      return allowed("the D-Bus session bus, for accessibility");
    }
    return forbidden("a connection to another program");
  }
  if (n == "bind" || n == "listen" || n == "accept" || n == "accept4") {
    return forbidden("a socket that waits for others");
  }
  if (n == "execve" || n == "execveat") {
    if (first_exec) return allowed("the program itself");
    // Among them libdbus's dbus-launch, which starts a session bus where
    // none was given: the tour gives one.
    return forbidden("another program started");
  }
  return {};
}

struct Judged {
  std::vector<std::string> forbidden;
  std::map<std::string, int> allowed;  // reason, count
};

Judged JudgeAll(const std::vector<Call>& calls, const Context& context) {
  Judged judged;
  bool first_exec = true;
  for (const Call& call : calls) {
    const Verdict v = Judge(call, context, first_exec && call.name == "execve");
    if (call.name == "execve") first_exec = false;
    if (v.judgement == Judgement::kForbidden) judged.forbidden.push_back(v.why);
    if (v.judgement == Judgement::kAllowed) ++judged.allowed[v.why];
  }
  return judged;
}

// --- The judge itself, on lines strace prints ---------------------------------

TEST(TraceJudge, TellsWritesAndSocketsFromEverythingElse) {
  Context context;
  context.runtime_fallback = "/tmp/runtime-someone";
  context.session_bus = "/run/user/1000/bus";
  const struct {
    const char* line;
    Judgement expected;
  } cases[] = {
      {R"(7 openat(AT_FDCWD, "/usr/share/fonts/x.ttf", O_RDONLY|O_CLOEXEC) = 5)",
       Judgement::kIrrelevant},
      {R"(7 openat(AT_FDCWD, "/home/u/.cache/fontconfig/a.cache-8", O_RDWR|O_CREAT|O_TRUNC, 0666) = 6)",
       Judgement::kForbidden},
      {R"(7 openat(AT_FDCWD, "/home/u/.config/myslemer.conf", O_WRONLY|O_CREAT|O_CLOEXEC, 0644) = -1 EACCES (Permission denied))",
       Judgement::kForbidden},
      {R"(7 open("/tmp/x", O_APPEND) = 3)", Judgement::kForbidden},
      {R"(7 creat("/tmp/x", 0644) = 3)", Judgement::kForbidden},
      {R"(8 openat(AT_FDCWD, "/dev/null", O_RDWR) = 3)", Judgement::kAllowed},
      {R"(7 mkdir("/tmp/runtime-someone", 0700) = 0)", Judgement::kAllowed},
      {R"(7 mkdir("/home/u/.local/share/myslemer", 0700) = 0)", Judgement::kForbidden},
      {R"(7 unlink("/tmp/.X0-lock") = 0)", Judgement::kForbidden},
      {R"(7 renameat2(AT_FDCWD, "/tmp/a", AT_FDCWD, "/tmp/b", RENAME_NOREPLACE) = 0)",
       Judgement::kForbidden},
      {R"(7 socket(AF_UNIX, SOCK_STREAM|SOCK_CLOEXEC, 0) = 3)", Judgement::kIrrelevant},
      {R"(7 socket(AF_INET6, SOCK_DGRAM|SOCK_CLOEXEC, IPPROTO_IP) = 9)", Judgement::kForbidden},
      {R"(7 connect(3, {sa_family=AF_UNIX, sun_path=@"/tmp/.X11-unix/X100"}, 22) = 0)",
       Judgement::kAllowed},
      {R"(7 connect(3, {sa_family=AF_UNIX, sun_path="/tmp/.X11-unix/X0"}, 110) = 0)",
       Judgement::kAllowed},
      {R"(7 connect(6, {sa_family=AF_UNIX, sun_path="/var/run/nscd/socket"}, 110) = -1 ENOENT (No such file or directory))",
       Judgement::kAllowed},
      {R"(7 connect(6, {sa_family=AF_UNIX, sun_path="/run/user/1000/bus"}, 110) = 0)",
       Judgement::kAllowed},
      {R"(7 connect(6, {sa_family=AF_UNIX, sun_path="/run/user/1000/pulse/native"}, 110) = 0)",
       Judgement::kForbidden},
      // Another bus than the one given: a desktop's accessibility bus.
      {R"(7 connect(6, {sa_family=AF_UNIX, sun_path="/run/user/1000/at-spi/bus_0"}, 110) = 0)",
       Judgement::kForbidden},
      {R"(7 connect(9, {sa_family=AF_INET, sin_port=htons(443), sin_addr=inet_addr("1.2.3.4")}, 16) = 0)",
       Judgement::kForbidden},
      {R"(7 bind(3, {sa_family=AF_UNIX, sun_path="/tmp/sock"}, 110) = 0)", Judgement::kForbidden},
      {R"(8 execve("/usr/bin/dbus-launch", ["dbus-launch", "--autolaunch"], 0x1 /* 3 vars */) = -1 ENOENT (No such file or directory))",
       Judgement::kForbidden},
      {R"(8 execve("/usr/bin/dbus-launch", ["dbus-launch", "--autolaunch"], 0x1 /* 3 vars */) = 0)",
       Judgement::kForbidden},
      {R"(8 execve("/bin/sh", ["sh", "-c", "x"], 0x1 /* 3 vars */) = 0)", Judgement::kForbidden},
  };
  for (const auto& c : cases) {
    const std::vector<Call> calls = ParseTrace(c.line);
    ASSERT_EQ(calls.size(), 1u) << c.line;
    EXPECT_EQ(Judge(calls[0], context, false).judgement, c.expected) << c.line;
  }
}

TEST(TraceJudge, JoinsCallsThatAnotherThreadInterrupted) {
  const std::vector<Call> calls = ParseTrace(
      "7 openat(AT_FDCWD, \"/tmp/x\", O_WRONLY|O_CREAT <unfinished ...>\n"
      "9 read(3, \"\", 10) = 0\n"
      "7 <... openat resumed>, 0644) = 4\n"
      "7 +++ exited with 0 +++\n");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].name, "openat");
  EXPECT_EQ(calls[1].args, "AT_FDCWD, \"/tmp/x\", O_WRONLY|O_CREAT, 0644");
  EXPECT_EQ(calls[1].result, "4");
  EXPECT_EQ(JudgeAll(calls, Context{}).forbidden.size(), 1u);
}

TEST(TraceJudge, AllowsNoSessionBusWhereNoneWasGiven) {
  const std::vector<Call> calls =
      ParseTrace(R"(7 connect(6, {sa_family=AF_UNIX, sun_path="/run/user/1000/bus"}, 110) = 0)");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(Judge(calls[0], TheTour(""), false).judgement, Judgement::kForbidden);
  EXPECT_EQ(Judge(calls[0], TheTour("unix:path=/run/user/1000/bus"), false).judgement,
            Judgement::kAllowed);
}

TEST(TraceJudge, FindsTheSocketOfABusAddress) {
  const struct {
    const char* address;
    const char* socket;
  } cases[] = {
      {"unix:path=/tmp/tour/session-bus", "/tmp/tour/session-bus"},
      {"unix:path=/run/user/1000/bus,guid=0123abcd", "/run/user/1000/bus"},
      {"unix:abstract=/tmp/dbus-Xyz,guid=0123abcd", "@/tmp/dbus-Xyz"},
      {"unix:guid=0123abcd,path=/tmp/b", "/tmp/b"},
      {"tcp:host=localhost,port=1234;unix:path=/tmp/b", "/tmp/b"},
      {"disabled:", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(BusSocket(c.address), c.socket) << c.address;
}

// --- The program under strace ---------------------------------------------------

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class TracedTour : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/myslemer-trace-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    scratch_ = made;
    trace_file_ = scratch_ + "/trace";
    const std::string wrapper = scratch_ + "/traced-program";
    {
      // The tour starts "the program"; this one notes the session bus the
      // tour gave it and is the program under strace, following every thread
      // and child, with the calls that matter.
      std::ofstream out(wrapper);
      out << "#!/bin/sh\nprintf '%s' \"$DBUS_SESSION_BUS_ADDRESS\" > '" << scratch_
          << "/bus-address'\nexec '" MYSLEMER_STRACE "' -f -q -e signal=none -o '" << trace_file_
          << "' -e trace=open,openat,openat2,creat,mkdir,mkdirat,chmod,fchmodat,rename,renameat,"
             "renameat2,unlink,unlinkat,rmdir,link,linkat,symlink,symlinkat,truncate,mknod,mknodat,"
             "socket,connect,bind,listen,accept,accept4,execve,execveat '" MYSLEMER_PROGRAM
             "' \"$@\"\n";
    }
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
    // The wrapper does not live beside the build's tests, so the tour is told
    // where the answer key comes from.
    const std::string command =
        "TOUR_LOG='" + scratch_ +
        "/program.log' QUESTION_TABLE='" MYSLEMER_QUESTION_TABLE "' '" MYSLEMER_TOUR "' '" +
        wrapper + "' '" + scratch_ + "/shots' > '" + scratch_ + "/tour.log' 2>&1";
    tour_status_ = std::system(command.c_str());
    trace_ = ReadWhole(trace_file_);
    tour_log_ = ReadWhole(scratch_ + "/tour.log");
    bus_address_ = ReadWhole(scratch_ + "/bus-address");
  }

  static void TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }

  static inline std::string scratch_;
  static inline std::string trace_file_;
  static inline std::string trace_;
  static inline std::string tour_log_;
  static inline std::string bus_address_;  // DBUS_SESSION_BUS_ADDRESS as the program got it
  static inline int tour_status_ = -1;
};

TEST_F(TracedTour, TheTourRanToTheEndAndTheProgramExitedWithZero) {
  EXPECT_TRUE(WIFEXITED(tour_status_) && WEXITSTATUS(tour_status_) == 0)
      << "the tour failed (status " << tour_status_ << "):\n"
      << tour_log_;
  EXPECT_NE(tour_log_.find("7-about-window.png"), std::string::npos) << tour_log_;
  // The program's own process is the first in the trace; its end is the
  // last line about it.
  static const std::regex kExit(R"((^|\n)(\d+) \+\+\+ exited with (\d+) \+\+\+)");
  std::smatch first;
  ASSERT_TRUE(std::regex_search(trace_, first, std::regex(R"(^(\d+) )"))) << "no trace";
  std::string exit_code;
  for (auto it = std::sregex_iterator(trace_.begin(), trace_.end(), kExit);
       it != std::sregex_iterator(); ++it) {
    if ((*it)[2] == first[1]) exit_code = (*it)[3];
  }
  // strace ends with its tracee's exit status, which the tour waits for and
  // checked above; the trace's own exit line of a threaded process is
  // sometimes left out, and then that status stands for it.
  if (!exit_code.empty()) {
    EXPECT_EQ(exit_code, "0") << "the program's process did not exit with 0";
  }
}

TEST_F(TracedTour, NoFileWrittenAndNoSocketButTheDisplays) {
  const std::vector<Call> calls = ParseTrace(trace_);
  ASSERT_GT(calls.size(), 10u) << "strace recorded almost nothing:\n" << trace_;
  // The tour's own bus, the same on every machine: without one, libdbus
  // would start one where dbus-x11 is installed, or the program would meet
  // the user's desktop.
  const Context context = TheTour(bus_address_);
  EXPECT_FALSE(context.session_bus.empty())
      << "the tour gave the program no session bus: \"" << bus_address_ << "\"";
  const Judged judged = JudgeAll(calls, context);
  std::string forbidden;
  for (const std::string& why : judged.forbidden) forbidden += "  " + why + "\n";
  EXPECT_TRUE(judged.forbidden.empty()) << judged.forbidden.size() << " forbidden calls:\n"
                                        << forbidden;
  bool display = false;
  std::printf("Allowed calls made by the libraries for the program:\n");
  for (const auto& [why, count] : judged.allowed) {
    std::printf("  %3d x %s\n", count, why.c_str());
    display = display || why.starts_with("the X display");
  }
  EXPECT_TRUE(display) << "the program never connected to the display: was it traced?";
}

}  // namespace
