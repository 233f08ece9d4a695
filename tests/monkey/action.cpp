// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "action.h"

#include <QKeySequence>
#include <QString>
#include <array>
#include <charconv>
#include <sstream>

namespace myslemer::monkey {
namespace {

// Maps each kind to the first word of its text line. Format looks the word up by kind and Parse by
// word, so every kind needs exactly one row, with a word no other row uses.
struct KindName {
  Kind kind;
  std::string_view name;
};
constexpr std::array<KindName, 13> kKindNames = {{
    {Kind::kClick, "click"},
    {Kind::kRightClick, "rclick"},
    {Kind::kBurst, "burst"},
    {Kind::kDrag, "drag"},
    {Kind::kKey, "key"},
    {Kind::kKeyRepeat, "repeat"},
    {Kind::kActivate, "activate"},
    {Kind::kWmClose, "wmclose"},
    {Kind::kPostClose, "close"},
    {Kind::kMinimize, "minimize"},
    {Kind::kRestore, "restore"},
    {Kind::kToggle, "toggle"},
    {Kind::kPress, "press"},
}};

// Indexed by the Target's underlying value in both directions, so the order of these words must
// follow the order of Target's enumerators.
constexpr std::array<std::string_view, 4> kTargetNames = {"entry", "start", "quiz", "about"};

std::string_view NameOf(Kind kind) {
  for (const KindName& row : kKindNames) {
    if (row.kind == kind) return row.name;
  }
  return "?";
}

std::string_view NameOf(Target target) { return kTargetNames[static_cast<std::size_t>(target)]; }

// PortableText keeps the key name independent of the locale, and it is the same form KeyNamed
// reads back.
std::string KeyName(QKeyCombination key) {
  return QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
}

// Splits on spaces, tabs and CR, so a line ending in CR LF parses like one without, and runs of
// separators give no empty words: "click start  10 20\r" gives four words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be a decimal int: "12x" stops early and is refused. A value beyond the range
// of int makes from_chars report an error, and that is refused too.
std::optional<int> Number(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<Target> TargetNamed(std::string_view word) {
  for (std::size_t i = 0; i < kTargetNames.size(); ++i) {
    if (kTargetNames[i] == word) return static_cast<Target>(i);
  }
  return std::nullopt;
}

// Accepts only a word that names exactly one key combination with a known key; a sequence of
// several keys is refused.
std::optional<QKeyCombination> KeyNamed(std::string_view word) {
  const QKeySequence sequence =
      QKeySequence::fromString(QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())),
                               QKeySequence::PortableText);
  if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) return std::nullopt;
  return sequence[0];
}

}  // namespace

// Writes the kind's word followed by that kind's fields, in the order and number of words that
// Parse expects for the same kind.
std::string Format(const Action& action) {
  std::ostringstream out;
  out << NameOf(action.kind);
  switch (action.kind) {
    case Kind::kClick:
    case Kind::kRightClick:
      out << ' ' << NameOf(action.target) << ' ' << action.pos.x() << ' ' << action.pos.y();
      break;
    case Kind::kBurst:
      out << ' ' << NameOf(action.target) << ' ' << action.pos.x() << ' ' << action.pos.y() << ' '
          << action.count;
      break;
    case Kind::kDrag:
      out << ' ' << NameOf(action.target) << ' ' << action.pos.x() << ' ' << action.pos.y() << ' '
          << action.delta.x() << ' ' << action.delta.y();
      break;
    case Kind::kKey:
      out << ' ' << KeyName(action.key);
      break;
    case Kind::kKeyRepeat:
      out << ' ' << KeyName(action.key) << ' ' << action.count;
      break;
    case Kind::kActivate:
    case Kind::kWmClose:
    case Kind::kPostClose:
    case Kind::kMinimize:
      out << ' ' << NameOf(action.target);
      break;
    // Restore carries no target word; Parse sets its target to Target::kEntry.
    case Kind::kRestore:
      break;
    case Kind::kToggle:
    case Kind::kPress:
      out << ' ' << NameOf(action.target) << ' ' << action.count;
      break;
  }
  return out.str();
}

// Returns nothing for a blank line, an unknown first word, a wrong number of words or any field
// that does not read. Fields the kind does not use keep the Action's default values.
std::optional<Action> Parse(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  if (words.empty()) return std::nullopt;
  Action action;
  bool known = false;
  for (const KindName& row : kKindNames) {
    if (row.name == words[0]) {
      action.kind = row.kind;
      known = true;
    }
  }
  if (!known) return std::nullopt;
  // The number of words each kind takes, its name included.
  const auto expect = [&words](std::size_t count) { return words.size() == count; };
  const auto target = [&words, &action](std::size_t i) {
    const std::optional<Target> t = TargetNamed(words[i]);
    if (t) action.target = *t;
    return t.has_value();
  };
  const auto point = [&words](std::size_t i, QPoint& p) {
    const std::optional<int> x = Number(words[i]);
    const std::optional<int> y = Number(words[i + 1]);
    if (x && y) p = QPoint(*x, *y);
    return x && y;
  };
  // A count must be above zero, so "repeat Tab 0" is refused.
  const auto count = [&words, &action](std::size_t i) {
    const std::optional<int> n = Number(words[i]);
    if (n && *n > 0) action.count = *n;
    return n && *n > 0;
  };
  const auto key = [&words, &action](std::size_t i) {
    const std::optional<QKeyCombination> k = KeyNamed(words[i]);
    if (k) action.key = *k;
    return k.has_value();
  };
  bool ok = false;
  // Each case checks the word count first, and && stops at the first false, so the helpers never
  // index past the end of words.
  switch (action.kind) {
    case Kind::kClick:
    case Kind::kRightClick:
      ok = expect(4) && target(1) && point(2, action.pos);
      break;
    case Kind::kBurst:
      ok = expect(5) && target(1) && point(2, action.pos) && count(4);
      break;
    case Kind::kDrag:
      ok = expect(6) && target(1) && point(2, action.pos) && point(4, action.delta);
      break;
    case Kind::kKey:
      ok = expect(2) && key(1);
      break;
    case Kind::kKeyRepeat:
      ok = expect(3) && key(1) && count(2);
      break;
    case Kind::kActivate:
    case Kind::kWmClose:
    case Kind::kPostClose:
    case Kind::kMinimize:
      ok = expect(2) && target(1);
      break;
    case Kind::kRestore:
      action.target = Target::kEntry;
      ok = expect(1);
      break;
    case Kind::kToggle:
    case Kind::kPress:
      ok = expect(3) && target(1) && count(2);
      break;
  }
  if (!ok) return std::nullopt;
  return action;
}

// Writes one Format line per action, each ended by '\n'; an empty list gives an empty string.
std::string FormatList(const std::vector<Action>& actions) {
  std::string text;
  for (const Action& action : actions) {
    text += Format(action);
    text += '\n';
  }
  return text;
}

}  // namespace myslemer::monkey
