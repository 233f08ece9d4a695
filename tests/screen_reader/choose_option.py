#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Chooses an option of the quiz page on the screen as assistive technology
does, through the accessibility bus, and goes on with the Дальше it held from
before the choice: `choose_option.py N` takes Дальше's accessible object,
runs the Toggle action of the N-th option from the top, waits until the
option reports itself checked and prints "checked"; then, once a line comes
on standard input, presses Дальше through the object it took before the
choice and waits until that page has left the screen. Exits 1, saying why,
when there is no such option, it never becomes checked, or the held object
no longer works."""

import sys
import time

import pyatspi


def showing(obj):
    return obj is not None and obj.getState().contains(pyatspi.STATE_SHOWING)


def showing_of_role(root, role):
    """The objects of `role` on the screen under `root`, top to bottom."""
    found = pyatspi.findAllDescendants(root, lambda x: x is not None and x.getRole() == role
                                       and showing(x))
    return sorted(found, key=lambda x: x.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y)


def wait_until(condition):
    for _ in range(600):
        if condition():
            return True
        time.sleep(0.05)
    return False


def run_action(obj, name):
    actions = obj.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    actions.doAction(names.index(name))


def quiz_page(wanted):
    """Дальше and the option `wanted` of the quiz page on the screen."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != "myslemer":
            continue
        for window in app:
            if window.getRole() != pyatspi.ROLE_DIALOG or not showing(window):
                continue
            options = showing_of_role(window, pyatspi.ROLE_RADIO_BUTTON)
            buttons = [b for b in showing_of_role(window, pyatspi.ROLE_PUSH_BUTTON)
                       if b.name == "Дальше"]
            if buttons and 1 <= wanted <= len(options):
                return buttons[0], options[wanted - 1]
    return None, None


def main():
    wanted = int(sys.argv[1])
    next_button, option = quiz_page(wanted)
    if option is None:
        print("no option %d on a page on the screen" % wanted, flush=True)
        return 1
    run_action(option, "Toggle")
    if not wait_until(lambda: option.getState().contains(pyatspi.STATE_CHECKED)):
        print("option %d never became checked" % wanted, flush=True)
        return 1
    print("checked", flush=True)
    sys.stdin.readline()
    try:
        run_action(next_button, "Press")
    except Exception as error:  # the object died under the client's hands
        print("the held Дальше could not be pressed: %s" % error, file=sys.stderr)
        return 1
    if not wait_until(lambda: not showing(next_button)):
        print("the held Дальше was pressed and its page stayed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
