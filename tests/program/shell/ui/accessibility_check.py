"""What a screen reader finds in the keypad window, read through AT-SPI.

Run by accessibility_test.sh with the program connected to a simulated keypad on which
key "5" plays Mute, key F1 sends Ctrl+C, STEP3 is active and two profiles exist:
  accessibility_check.py
Waits until the window shows the keypad connected and its map read, then checks the window's
role, the names of the groups and buttons, the keys' names and descriptions, the STEP buttons as
radio buttons with the active one checked, the status line's versions and the profile list.
Prints every problem found and exits 1 when there is one.
"""

import re
import sys
import time

import pyatspi

PROGRAM = "VARNELKEYPAD"
KEY_NAMES = ["F1", "F2", "F3", "F4", "NUM", "/", "*", "-", "+", "ENTER", "1", "2", "3", "4",
             "5", "6", "7", "8", "9", "0", "DEL"]
# What the keypad was given before the program started.
ASSIGNED = {"Key 5": "Mute", "Key F1": "Ctrl+C"}
ACTIVE_STEP = "Step 3"
PROFILES = ["Profile0", "Profile1"]
WINDOW_BUTTONS = ["Minimise", "OK", "Macro", "Web site", "Open profile folder", "Add profile",
                  "Delete profile", "Rename profile", "Copy profile", "Save to profile",
                  "Export profile", "Reset profile"]
BUTTON_ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
                pyatspi.ROLE_RADIO_BUTTON}
# Connected, nothing held and nothing to tell: the two versions, each said with whose it is.
STATUS_CONNECTED = re.compile(r"Program \d+\.\d+, firmware \d+\.\d+")
LIST_ROLES = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX}
CONNECT_SECONDS = 15


def walk(node):
    """Every accessible object under `node`, itself first."""
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def program_application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == PROGRAM:
            return app
    return None


def program_window():
    app = program_application()
    if app is not None:
        for window in app:
            if window is not None and window.name == PROGRAM:
                return window
    return None


def by_name(window, roles):
    return {node.name: node for node in walk(window) if node.getRole() in roles}


def checked(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_CHECKED) or states.contains(pyatspi.STATE_PRESSED)


def status_text(window):
    for node in walk(window):
        if node.name == "Status":
            return node.description
    return None


def connected_and_read(window):
    """The status line no longer says DISCONNECTED! and the assigned keys show their functions."""
    status = status_text(window)
    if status is None or "DISCONNECTED" in status:
        return False
    buttons = by_name(window, BUTTON_ROLES)
    return all(name in buttons and buttons[name].description == function
               for name, function in ASSIGNED.items())


def wait_until_connected():
    deadline = time.monotonic() + CONNECT_SECONDS
    window = None
    while time.monotonic() < deadline:
        window = program_window()
        if window is not None and connected_and_read(window):
            return window
        time.sleep(0.2)
    print(f"the window did not show the keypad connected and its map read in {CONNECT_SECONDS} s")
    if window is None:
        print(f"no accessible application named {PROGRAM} with a window of that name")
    else:
        print(f"status line says: {status_text(window)!r}")
        dump(window)
    sys.exit(1)


def dump(window):
    for node in walk(window):
        print(f"  {node.getRoleName()}: {node.name!r} {node.description!r}")


def check_window_and_groups(window, problems):
    if window.getRole() != pyatspi.ROLE_FRAME:
        problems.append(f"the window is a {window.getRoleName()}, not a frame")
    for node in walk(window):
        if node.childCount > 0 and not node.name.strip():
            problems.append(f"a {node.getRoleName()} holding {node.childCount} objects has no name")


def check_buttons_named(window, problems):
    for node in walk(window):
        if node.getRole() not in BUTTON_ROLES:
            continue
        name = node.name.strip()
        # A name of one character ("_", "X") says nothing about what the button does.
        if len(name) < 2 or not any(c.isalpha() for c in name):
            problems.append(f"a {node.getRoleName()} has no name that says what it is: {name!r}")


def check_keys(window, problems):
    buttons = by_name(window, BUTTON_ROLES)
    for key in KEY_NAMES:
        name = f"Key {key}"
        if name not in buttons:
            problems.append(f"no button named {name!r}")
            continue
        description = buttons[name].description
        expected = ASSIGNED.get(name, "Unassigned")
        if description != expected:
            problems.append(f"{name!r} is described {description!r}, expected {expected!r}")


def check_steps(window, problems):
    buttons = by_name(window, BUTTON_ROLES)
    for step in range(1, 9):
        name = f"Step {step}"
        if name not in buttons:
            problems.append(f"no button named {name!r}")
            continue
        if buttons[name].getRole() != pyatspi.ROLE_RADIO_BUTTON:
            problems.append(f"{name!r} is a {buttons[name].getRoleName()}, not a radio button")
        if checked(buttons[name]) != (name == ACTIVE_STEP):
            problems.append(f"{name!r} is {'' if checked(buttons[name]) else 'not '}shown checked;"
                            f" the keypad is on {ACTIVE_STEP}")


def check_status(window, problems):
    status = status_text(window)
    if not STATUS_CONNECTED.fullmatch(status or ""):
        problems.append(f"the status line says {status!r}, expected the program's and the"
                        " firmware's versions by name")


def check_window_buttons(window, problems):
    buttons = by_name(window, BUTTON_ROLES)
    for name in WINDOW_BUTTONS:
        if name not in buttons:
            problems.append(f"no button named {name!r}")


def check_profile_list(window, problems):
    lists = by_name(window, LIST_ROLES)
    if "Profiles" not in lists:
        problems.append("no list named 'Profiles'")
        return
    items = [node.name for node in walk(lists["Profiles"])
             if node.getRole() == pyatspi.ROLE_LIST_ITEM]
    if items != PROFILES:
        problems.append(f"the profile list holds {items}, expected {PROFILES}")


def main():
    window = wait_until_connected()
    problems = []
    for check in (check_window_and_groups, check_buttons_named, check_keys, check_steps,
                  check_status, check_window_buttons, check_profile_list):
        check(window, problems)
    for problem in problems:
        print("FAILED:", problem)
    if problems:
        print("--- the window's tree")
        dump(window)
        return 1
    print(f"accessibility check passed: {sum(1 for _ in walk(window))} objects")
    return 0


if __name__ == "__main__":
    sys.exit(main())
