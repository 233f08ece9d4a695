// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's floor: one empty window the size of the start window, shown
// the way the program shows its start window.
// `bare_window text` puts one line of text on it, the floor of any window
// that draws text: the font configuration is read only then.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
#ifdef Q_OS_LINUX
  // As the program does on Linux (src/ui/shell/window_system_x11.cpp).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
#endif
  QApplication application(argc, argv);
  QWidget window;
  window.resize(360, 288);
  if (argc > 1 && std::strcmp(argv[1], "text") == 0) {
    auto* label = new QLabel(QString::fromUtf8("ГЕНИЙ"), &window);
    label->setGeometry(42, 3, 268, 50);
  }
  window.show();
  return QApplication::exec();
}
