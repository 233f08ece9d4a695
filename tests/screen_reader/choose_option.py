#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Chooses an option of the quiz page on the screen as assistive technology
does, through the accessibility bus: `choose_option.py N` runs the Toggle
action of the N-th option from the top, then waits until the option reports
itself checked. Exits 1 when there is no such option or it never becomes
checked."""

import sys
import time

import pyatspi


def showing_options(root):
    """The radio buttons on the screen under `root`, top to bottom."""
    options = pyatspi.findAllDescendants(
        root, lambda x: x is not None and x.getRole() == pyatspi.ROLE_RADIO_BUTTON
        and x.getState().contains(pyatspi.STATE_SHOWING))
    return sorted(options, key=lambda x: x.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y)


def main():
    wanted = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != "myslemer":
            continue
        for window in app:
            if window.getRole() != pyatspi.ROLE_DIALOG:
                continue
            if not window.getState().contains(pyatspi.STATE_SHOWING):
                continue
            options = showing_options(window)
            if not 1 <= wanted <= len(options):
                continue
            option = options[wanted - 1]
            actions = option.queryAction()
            names = [actions.getName(i) for i in range(actions.nActions)]
            actions.doAction(names.index("Toggle"))
            for _ in range(600):
                if option.getState().contains(pyatspi.STATE_CHECKED):
                    return 0
                time.sleep(0.05)
    print("choose_option: option %d never became checked" % wanted, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
