// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/question_box.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>

namespace myslemer {

QuestionBox::QuestionBox(const QString& text, QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  // The edit box's one-pixel margin around its text, inside the border.
  setMargin(1);
  // A label with a frame indents its text by half an "x" unless told not to.
  setIndent(0);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextFormat(Qt::PlainText);
  setText(text);
  setCursor(Qt::IBeamCursor);
}

bool QuestionBox::MakeSelectable() {
  constexpr Qt::TextInteractionFlags kSelectable =
      Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
  if (textInteractionFlags() == kSelectable) return false;
  // From now on the box takes the focus by a click, as a selectable label
  // does (the windows have no Tab navigation).
  setTextInteractionFlags(kSelectable);
  return true;
}

void QuestionBox::contextMenuEvent(QContextMenuEvent* event) {
  // QLabel has a context menu only for links. This is the menu of Qt's
  // read-only text widgets: Copy and Select All, worded, named and with the
  // icons as they have them; Ctrl+C and Ctrl+A are the label's own.
  MakeSelectable();
  const auto entry = [](const char* text, QKeySequence::StandardKey key) {
    QString item = QCoreApplication::translate("QWidgetTextControl", text);
    if (!QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) {
      item += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    }
    return item;
  };
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(entry("&Copy", QKeySequence::Copy), this, [this] {
    // The label's text document separates lines with U+2029.
    QString selected = selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QGuiApplication::clipboard()->setText(selected);
  });
  copy->setEnabled(hasSelectedText());
  copy->setObjectName(QStringLiteral("edit-copy"));
  copy->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
  menu->addSeparator();
  QAction* select_all = menu->addAction(entry("Select All", QKeySequence::SelectAll), this, [this] {
    setSelection(0, static_cast<int>(text().size()));
  });
  select_all->setObjectName(QStringLiteral("select-all"));
  select_all->setIcon(QIcon::fromTheme(QStringLiteral("edit-select-all")));
  menu->popup(event->globalPos());
  event->accept();
}

void QuestionBox::focusInEvent(QFocusEvent* event) {
  MakeSelectable();
  QLabel::focusInEvent(event);
}

void QuestionBox::mousePressEvent(QMouseEvent* event) {
  // The first press finds the box without a focus policy yet; it takes the
  // focus as later presses do.
  if (MakeSelectable()) setFocus(Qt::MouseFocusReason);
  QLabel::mousePressEvent(event);
}

}  // namespace myslemer
