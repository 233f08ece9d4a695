// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <memory>

#include "invariants.h"
#include "ui/kit/sizing_border.h"
#include "ui/shell/application_object.h"
#include "ui/shell/taskbar_entry.h"
#include "ui/windows/about_window.h"
#include "ui/windows/question_page.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/result_page.h"
#include "ui/windows/start_window.h"
#include "ui/windows/window_set.h"

namespace myslemer::monkey {
namespace {

// The exit code with which the monkey itself stops an event loop.
constexpr int kMonkeyExit = 77;
// A broken invariant may be a state the program passes through on its way
// somewhere (a window hidden just before its close request is taken). It
// counts only if it is still there after this many rounds of the event loop
// with nothing done.
constexpr int kSettleRounds = 20;
// Input timestamps, in milliseconds: far enough apart between actions that
// two clicks of different actions never make a double click. Qt takes them
// as int, so they wrap every million actions or so (at most one false double
// click each time).
constexpr int kActionGap = 1000;
constexpr long long kTimeWrap = 1'000'000'000;
long long input_time = 0;
// The Press action of a push button clicks it as an animated click does,
// 100 ms later; the next action waits that long and a little more.
constexpr int kAnimatedClickMs = 150;

QWidget* WidgetOf(const WindowSet& program, Target target) {
  switch (target) {
    case Target::kEntry:
      return &program.Entry();
    case Target::kStart:
      return &program.Start();
    case Target::kQuiz:
      return &program.Quiz();
    case Target::kAbout:
      return &program.About();
  }
  return nullptr;
}

void SendMouse(QWindow* window, QPoint pos, QEvent::Type type, Qt::MouseButtons state,
               Qt::MouseButton button) {
  input_time = (input_time + 1) % kTimeWrap;
  qt_handleMouseEvent(window, pos, window->mapToGlobal(pos), state, button, type, {},
                      static_cast<int>(input_time));
}

// Press and release at `pos`; a press soon after another one at the same
// spot makes Qt report a double click, as it would for a person.
void MouseClick(QWindow* window, QPoint pos, Qt::MouseButton button) {
  SendMouse(window, pos, QEvent::MouseButtonPress, button, button);
  SendMouse(window, pos, QEvent::MouseButtonRelease, Qt::NoButton, button);
}

// The window's `index`-th button of type T (1 and up, wrapping around), in
// creation order, shown or not; nothing when the window has none.
template <class T>
T* NthButton(QWidget* window, int index) {
  const QList<T*> buttons = window->findChildren<T*>();
  if (buttons.isEmpty()) return nullptr;
  return buttons[(index - 1) % buttons.size()];
}

// Does what assistive technology does: runs the named action of the
// control's accessibility interface.
void DoAccessibleAction(QWidget* control, const QString& name) {
  if (!control) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
  QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
  if (actions && actions->actionNames().contains(name)) actions->doAction(name);
}

// The text a key types, for the keys the monkey presses.
QString KeyText(QKeyCombination key) {
  if (key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)) return {};
  const int code = key.key();
  if (code == Qt::Key_Space) return QStringLiteral(" ");
  if (code == Qt::Key_Return || code == Qt::Key_Enter) return QStringLiteral("\r");
  if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9)) {
    return QString(QChar(code)).toLower();
  }
  return {};
}

// Presses the modifiers, then the key, and releases them in reverse order,
// letting the event loop run after each, as QTest::keyClick does. Unlike
// QTest, it stops when the window goes away on the way (a context menu
// closed by its own shortcut is deleted at once).
void KeyClick(QWindow* focus_window, QKeyCombination key) {
  const QPointer<QWindow> window = focus_window;
  struct Modifier {
    Qt::KeyboardModifier flag;
    Qt::Key key;
  };
  constexpr std::array<Modifier, 3> kModifiers = {{{Qt::ShiftModifier, Qt::Key_Shift},
                                                   {Qt::ControlModifier, Qt::Key_Control},
                                                   {Qt::AltModifier, Qt::Key_Alt}}};
  const Qt::KeyboardModifiers all = key.keyboardModifiers();
  const QString text = KeyText(key);
  const auto send = [&window](QEvent::Type type, int code, Qt::KeyboardModifiers modifiers,
                              const QString& typed) {
    if (!window) return;
    qt_handleKeyEvent(window, type, code, modifiers, typed);
    QCoreApplication::processEvents();
  };
  Qt::KeyboardModifiers held;
  for (const Modifier& m : kModifiers) {
    if (!(all & m.flag)) continue;
    send(QEvent::KeyPress, m.key, held, {});
    held |= m.flag;
  }
  send(QEvent::KeyPress, key.key(), held, text);
  send(QEvent::KeyRelease, key.key(), held, text);
  for (auto m = kModifiers.rbegin(); m != kModifiers.rend(); ++m) {
    if (!(all & m->flag)) continue;
    send(QEvent::KeyRelease, m->key, held, {});
    held &= ~m->flag;
  }
}

}  // namespace

void Perform(WindowSet& program, const Action& action) {
  QWidget* widget = WidgetOf(program, action.target);
  input_time = (input_time + kActionGap) % kTimeWrap;
  switch (action.kind) {
    case Kind::kClick:
    case Kind::kRightClick:
    case Kind::kBurst:
    case Kind::kDrag: {
      if (!widget->isVisible() || !widget->windowHandle()) return;
      // Through the window, so the click reaches the child under the point
      // and a disabled window ignores it, as with a real mouse. Once
      // started, the clicks of a burst are all delivered, even if the first
      // one hides the window: they were queued before it went.
      const QPointer<QWindow> window = widget->windowHandle();
      if (action.kind == Kind::kDrag) {
        SendMouse(window, action.pos, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 2 && window; ++step) {
          SendMouse(window, action.pos + action.delta * step / 2, QEvent::MouseMove, Qt::LeftButton,
                    Qt::NoButton);
        }
        if (window) {
          SendMouse(window, action.pos + action.delta, QEvent::MouseButtonRelease, Qt::NoButton,
                    Qt::LeftButton);
        }
        return;
      }
      const Qt::MouseButton button =
          action.kind == Kind::kRightClick ? Qt::RightButton : Qt::LeftButton;
      const int clicks = action.kind == Kind::kBurst ? action.count : 1;
      for (int i = 0; i < clicks && window; ++i) MouseClick(window, action.pos, button);
      return;
    }
    case Kind::kKey:
      KeyClick(QGuiApplication::focusWindow(), action.key);
      return;
    case Kind::kKeyRepeat: {
      const QPointer<QWindow> window = QGuiApplication::focusWindow();
      if (!window) return;
      // A held key: the first press, auto-repeated release and press pairs,
      // the final release; nothing runs in between.
      const int code = action.key.key();
      const Qt::KeyboardModifiers modifiers = action.key.keyboardModifiers();
      const QString text = KeyText(action.key);
      qt_handleKeyEvent(window, QEvent::KeyPress, code, modifiers, text, false);
      for (int i = 1; i < action.count && window; ++i) {
        qt_handleKeyEvent(window, QEvent::KeyRelease, code, modifiers, text, true);
        if (window) qt_handleKeyEvent(window, QEvent::KeyPress, code, modifiers, text, true);
      }
      if (window) qt_handleKeyEvent(window, QEvent::KeyRelease, code, modifiers, text, false);
      return;
    }
    case Kind::kActivate:
      if (widget->isVisible()) widget->activateWindow();
      return;
    case Kind::kWmClose:
      // The window manager offers Close only for a window on the screen. Its
      // request reaches the platform window, which hands the widget a
      // spontaneous close event. (QWindow::close() would not do: it closes
      // from inside the program, and the widget sees a close it asked for.)
      if (widget->isVisible() && widget->windowHandle()) {
        QCloseEvent close;
        QCoreApplication::sendEvent(widget->windowHandle(), &close);
      }
      return;
    case Kind::kPostClose:
      RequestClose(widget);
      return;
    case Kind::kMinimize:
      if (!widget->isVisible()) return;
      if (action.target == Target::kEntry) {
        widget->showMinimized();
      } else if (widget->windowHandle()) {
        widget->windowHandle()->showMinimized();
      }
      return;
    case Kind::kRestore:
      program.Entry().showNormal();
      return;
    case Kind::kToggle:
      DoAccessibleAction(NthButton<QRadioButton>(widget, action.count),
                         QAccessibleActionInterface::toggleAction());
      return;
    case Kind::kPress:
      DoAccessibleAction(NthButton<QPushButton>(widget, action.count),
                         QAccessibleActionInterface::pressAction());
      return;
  }
}

int RandomActions::Below(int bound) {
  return std::uniform_int_distribution<int>(0, bound - 1)(random_);
}

std::optional<Action> RandomActions::Next(const WindowSet& program) {
  if (left_ <= 0) return std::nullopt;
  --left_;
  const std::array<Target, 3> windows = {Target::kStart, Target::kQuiz, Target::kAbout};
  std::vector<Target> shown;
  for (Target t : windows) {
    if (WidgetOf(program, t)->isVisible()) shown.push_back(t);
  }
  // The start window is always there; should it not be, aim at it anyway
  // (the action then does nothing and the invariants say why).
  if (shown.empty()) shown.push_back(Target::kStart);
  const auto pick_shown = [&] {
    return shown[static_cast<std::size_t>(Below(static_cast<int>(shown.size())))];
  };

  // A point inside a control of the window, more often a button than
  // anything else; or anywhere in the window.
  const auto point_in = [&](Target target, bool controls_only) {
    const QWidget* window = WidgetOf(program, target);
    std::vector<const QWidget*> buttons;
    std::vector<const QWidget*> others;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
      if (!child->isVisibleTo(window)) continue;
      (qobject_cast<const QAbstractButton*>(child) ? buttons : others).push_back(child);
    }
    const std::vector<const QWidget*>& from =
        !buttons.empty() && (controls_only || others.empty() || Below(3) != 0) ? buttons : others;
    if (from.empty()) return QPoint(Below(window->width()), Below(window->height()));
    const QWidget* child = from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))];
    const QPoint inside(Below(child->width()), Below(child->height()));
    const QPoint pos = child->mapTo(window, inside);
    return QPoint(std::clamp(pos.x(), 0, window->width() - 1),
                  std::clamp(pos.y(), 0, window->height() - 1));
  };

  struct KeyRow {
    QKeyCombination key;
    int weight;
  };
  static const std::array<KeyRow, 22> kKeys = {{
      {Qt::Key_Space, 8},
      {Qt::Key_Return, 2},
      {Qt::Key_Enter, 1},
      {Qt::Key_Escape, 2},
      {Qt::Key_Tab, 2},
      {Qt::Key_Backtab, 1},
      {Qt::Key_Left, 1},
      {Qt::Key_Right, 1},
      {Qt::Key_Up, 1},
      {Qt::Key_Down, 1},
      {Qt::Key_A, 1},
      {Qt::Key_Z, 1},
      {Qt::Key_1, 1},
      {Qt::Key_Home, 1},
      {Qt::Key_End, 1},
      {Qt::Key_PageDown, 1},
      {Qt::Key_F1, 1},
      {Qt::Key_Menu, 1},
      {Qt::CTRL | Qt::Key_A, 1},
      {Qt::CTRL | Qt::Key_C, 1},
      {Qt::ALT | Qt::Key_F4, 1},
      {Qt::SHIFT | Qt::Key_Tab, 1},
  }};
  const auto pick_key = [&] {
    int total = 0;
    for (const KeyRow& row : kKeys) total += row.weight;
    int roll = Below(total);
    for (const KeyRow& row : kKeys) {
      if (roll < row.weight) return row.key;
      roll -= row.weight;
    }
    return kKeys.front().key;
  };

  Action action;
  int roll = Below(1000);
  // Close requests end the program when they reach the start window or the
  // taskbar entry. Every other seed is a patient one: it sends a fifth of
  // them and clicks instead, so that its passes get finished.
  if (roll >= 975 && patient_ && Below(5) != 0) roll = Below(430);
  if (roll < 15) {
    // Any option of the quiz window, on whatever page, shown or not.
    action.kind = Kind::kToggle;
    action.target = Target::kQuiz;
    action.count = 1 + Below(60);
  } else if (roll < 17) {
    // Any push button of a window; each Press costs the next action a wait.
    action.kind = Kind::kPress;
    action.target = static_cast<Target>(1 + Below(3));
    action.count = 1 + Below(25);
  } else if (roll < 430) {
    action.kind = Kind::kClick;
    action.target = pick_shown();
    action.pos = point_in(action.target, false);
  } else if (roll < 560) {
    action.kind = Kind::kClick;
    action.target = pick_shown();
    const QWidget* window = WidgetOf(program, action.target);
    action.pos = QPoint(Below(window->width()), Below(window->height()));
  } else if (roll < 640) {
    action.kind = Kind::kBurst;
    action.target = pick_shown();
    action.pos = point_in(action.target, true);
    action.count = 2 + Below(3);
  } else if (roll < 655) {
    action.kind = Kind::kRightClick;
    action.target = pick_shown();
    action.pos = point_in(action.target, false);
  } else if (roll < 835) {
    action.kind = Kind::kKey;
    action.key = pick_key();
  } else if (roll < 870) {
    action.kind = Kind::kKeyRepeat;
    action.key = Below(3) == 0 ? QKeyCombination(Qt::Key_Return) : QKeyCombination(Qt::Key_Space);
    action.count = 2 + Below(4);
  } else if (roll < 890) {
    // The start window's own border sizes it.
    action.kind = Kind::kDrag;
    action.target = Target::kStart;
    const QWidget* window = WidgetOf(program, action.target);
    const int edge = Below(4);
    const int along_x = Below(window->width());
    const int along_y = Below(window->height());
    const int depth = Below(SizingBorder::kWidth);
    const std::array<QPoint, 4> points = {
        QPoint(along_x, depth), QPoint(along_x, window->height() - 1 - depth),
        QPoint(depth, along_y), QPoint(window->width() - 1 - depth, along_y)};
    action.pos = points[static_cast<std::size_t>(edge)];
    action.delta = QPoint(Below(81) - 40, Below(81) - 40);
  } else if (roll < 945) {
    action.kind = Kind::kActivate;
    action.target = Below(4) == 0 ? Target::kEntry : pick_shown();
  } else if (roll < 960) {
    action.kind = Kind::kMinimize;
    action.target = Below(2) == 0 ? Target::kEntry : Target::kStart;
  } else if (roll < 975) {
    action.kind = Kind::kRestore;
    action.target = Target::kEntry;
  } else if (roll < 993) {
    action.kind = Kind::kWmClose;
    action.target = Below(3) == 0 ? Target::kEntry : pick_shown();
  } else {
    action.kind = Kind::kPostClose;
    action.target = static_cast<Target>(Below(4));
  }
  return action;
}

std::optional<Action> ListedActions::Next(const WindowSet&) {
  if (next_ >= actions_.size()) return std::nullopt;
  return actions_[next_++];
}

namespace {

// One program's life under the monkey: from Show until the program ends.
class Life {
 public:
  Life(WindowSet& program, ActionSource& source, const DriveOptions& options, Outcome& outcome)
      : program_(program), source_(source), options_(options), outcome_(outcome) {}

  // Runs the program's event loop until the program ends. Returns false
  // once the source has run dry or a finding stopped the run.
  bool Run() {
    QObject* context = &program_.Application();
    QTimer::singleShot(0, context, [this] { Step(); });
    const int code = QApplication::exec();
    if (outcome_.finding) return false;
    if (code != 0) {
      outcome_.finding =
          Finding{"exit-code", "the program ended with exit code " + std::to_string(code)};
      return false;
    }
    if (!program_.Application().Ending()) {
      outcome_.finding = Finding{"unasked-end", "the event loop ended, the program did not"};
      return false;
    }
    return !source_dry_;
  }

 private:
  void Schedule(int delay_ms = 0) {
    QTimer::singleShot(delay_ms, &program_.Application(), [this] { Step(); });
  }

  void Stop(Finding finding) {
    outcome_.finding = std::move(finding);
    QCoreApplication::exit(kMonkeyExit);
  }

  void Step() {
    // Once the program is ending every loop unwinds; nothing more to do.
    if (program_.Application().Ending()) return;
    // A person's next action comes after the program has done what the
    // last one queued (its close requests): first those, then one more
    // round. Bursts are what happens when the program lags behind.
    if (!caught_up_) {
      caught_up_ = true;
      QCoreApplication::sendPostedEvents();
      return Schedule();
    }
    caught_up_ = false;
    const std::vector<Violation> violations = CheckInvariants(program_);
    if (!violations.empty()) {
      if (++unsettled_rounds_ < kSettleRounds) return Schedule();
      std::string details;
      for (const Violation& v : violations) details += v.invariant + ": " + v.details + "; ";
      details.resize(details.size() - 2);
      return Stop(Finding{"invariant " + violations.front().invariant, details});
    }
    unsettled_rounds_ = 0;
    Count();
    if (source_dry_) return;
    std::optional<Action> action = source_.Next(program_);
    if (!action) {
      // Asked to end, the program must end, with exit code 0.
      source_dry_ = true;
      QTimer::singleShot(options_.end_deadline_ms, &program_.Application(), [this] {
        Stop(Finding{"no-end", "the program was asked to end and did not"});
      });
      Action close;
      close.kind = Kind::kWmClose;
      close.target = Target::kEntry;
      Perform(program_, close);
      return;
    }
    // The next step is queued first. After a Press it waits for the click
    // the Press brings, so that a replay clicks in the same order.
    Schedule(action->kind == Kind::kPress ? kAnimatedClickMs : 0);
    outcome_.performed.push_back(*action);
    ++outcome_.stats.actions;
    if (options_.on_action) options_.on_action(*action);
    Perform(program_, *action);
  }

  // Counts the displays and results that were reached.
  void Count() {
    const ShellWindow* modal = program_.Application().ModalWindow();
    if (modal != last_modal_ && modal == &program_.Quiz()) ++outcome_.stats.quiz_displays;
    if (modal != last_modal_ && modal == &program_.About()) ++outcome_.stats.about_displays;
    last_modal_ = modal;
    const QuizWindow& quiz = program_.Quiz();
    const bool result_shown = quiz.isVisible() && quiz.Result()->isVisibleTo(&quiz);
    if (result_shown && !result_shown_) ++outcome_.stats.results;
    result_shown_ = result_shown;
  }

  WindowSet& program_;
  ActionSource& source_;
  const DriveOptions& options_;
  Outcome& outcome_;
  int unsettled_rounds_ = 0;
  bool caught_up_ = false;
  bool source_dry_ = false;
  const ShellWindow* last_modal_ = nullptr;
  bool result_shown_ = false;
};

}  // namespace

Outcome Drive(ActionSource& source, const DriveOptions& options) {
  Outcome outcome;
  bool more = true;
  while (more) {
    auto program = std::make_unique<WindowSet>();
    ++outcome.stats.lives;
    program->Show();
    if (!QTest::qWaitForWindowActive(&program->Start())) {
      outcome.finding = Finding{"start-up", "the start window did not become active"};
      break;
    }
    program->BuildRemainingWindows();
    if (options.on_new_program) options.on_new_program(*program);
    more = Life(*program, source, options, outcome).Run();
    program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return outcome;
}

}  // namespace myslemer::monkey
