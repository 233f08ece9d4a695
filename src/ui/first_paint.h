// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MYSLEMER_UI_FIRST_PAINT_H_
#define MYSLEMER_UI_FIRST_PAINT_H_

class QWidget;

namespace myslemer {

// The environment variable that asks for the report; any value but empty or
// "0" asks.
inline constexpr char kReportFirstPaintVariable[] = "MYSLEMER_REPORT_FIRST_PAINT";

// When MYSLEMER_REPORT_FIRST_PAINT asks for it, prints one line to standard
// output once `window` has been painted and its frame handed to the screen
// for the first time:
//   first-paint <ms> ms after process start, monotonic <ns> ns
// <ms> is measured from the process start time the kernel keeps (to its clock
// tick, 10 ms), <ns> is CLOCK_MONOTONIC at that moment, for a caller that
// noted the clock when it started the process. Does nothing otherwise.
// Call it before `window` is first shown.
void ReportFirstPaintWhenAsked(QWidget* window);

}  // namespace myslemer

#endif  // MYSLEMER_UI_FIRST_PAINT_H_
