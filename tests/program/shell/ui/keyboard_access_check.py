"""The keypad window worked from the keyboard alone, as a screen reader user meets it.

Run by accessibility_test.sh after accessibility_check.py, on the same program and keypad:
  keyboard_access_check.py WINDOW_ID
WINDOW_ID is the keypad window's X window. The keyboard goes to the window (xdotool, no window
manager); then a key's menu opened with Shift+F10 and another's with the Menu key shows its items
and sub-menus by name, and Escape closes it and gives the focus back to the key; KEYBOARD, chosen
with Down and Return, opens the on-screen keyboard with its keys named, where the real "a" checks
"A" and then unchecks it, and Escape leaves it with the key unchanged; Rename profile, pressed
with Space, opens the profile name dialog with its field and buttons named, and Escape closes
it. Menus are found as a screen reader finds them, through the events they send. Every step
waits for what it expects, with a time-out. Prints what failed and exits 1.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from accessibility_check import (LIST_ROLES, PROGRAM, dump, program_application, program_window,
                                 walk)

# The key menu of a keypad without macros: its items in order, with the items of those that are
# sub-menus.
KEY_MENU = [
    ("Reset", None),
    ("KEYBOARD", None),
    ("MOUSE", ["LEFT", "RIGHT", "MIDDLE"]),
    ("MULTIMEDIA", ["Web", "Search", "E-Mail", "Media", "VOLUME DOWN", "MUTE", "VOLUME UP",
                    "CALCULATOR"]),
    ("MACRO", ["MACRO STOP"]),
]
# Which key's menu is opened with which keys.
MENU_OPENINGS = [("Key 5", "shift+F10"), ("Key F1", "Menu")]
# The key whose KEYBOARD command opens the on-screen keyboard, on which the real "a" (X keycode
# 38, whatever the layout) is pressed twice and then left without a choice.
PICKER_KEY = "Key 9"
PICKER_DIALOG = "Keyboard"
PICKER_BUTTONS = ["OK", "Close"]
REAL_A = "38"
PICKED_A = "A"
PICKER_KEY_ROLES = {pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_PUSH_BUTTON}
RENAME_BUTTON = "Rename profile"
RENAME_DIALOG = "Rename profile"
NAME_FIELD = "New name"
DIALOG_BUTTONS = ["OK", "Cancel"]
TEXT_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}
MENU_ROLES = {pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU}
WAIT_SECONDS = 10
POLL_SECONDS = 0.05


class Failed(Exception):
    pass


class Events:
    """The program's focus and showing events, as they arrive."""

    KINDS = ("object:state-changed:focused", "object:state-changed:showing")

    def __init__(self):
        self.seen = []
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self.seen.append, kind)

    @staticmethod
    def pump():
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def clear(self):
        self.pump()
        self.seen.clear()

    def wait_for(self, what, matches, seconds=WAIT_SECONDS):
        """The first event since the last clear() for which `matches` is true."""
        deadline = time.monotonic() + seconds
        checked = 0
        while True:
            self.pump()
            for event in self.seen[checked:]:
                try:
                    if matches(event):
                        return event
                except GLib.Error:
                    pass  # its object has gone since
            checked = len(self.seen)
            if time.monotonic() > deadline:
                raise Failed(f"{what}: nothing in {seconds} s")
            time.sleep(POLL_SECONDS)


def wait_until(what, condition, seconds=WAIT_SECONDS):
    deadline = time.monotonic() + seconds
    while True:
        Events.pump()
        try:
            result = condition()
        except GLib.Error:
            result = None  # an object asked about went away meanwhile
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failed(f"{what}: not within {seconds} s")
        time.sleep(POLL_SECONDS)


def press(keys):
    subprocess.run(["xdotool", "key", keys], check=True)


def has_state(node, state):
    return node.getState().contains(state)


def gone(node):
    """The object no longer exists or is no longer on screen."""
    try:
        return not has_state(node, pyatspi.STATE_SHOWING)
    except GLib.Error:
        return True


def named(root, name, roles):
    for node in walk(root):
        if node.name == name and node.getRole() in roles:
            return node
    raise Failed(f"nothing named {name!r} in {root.name!r}")


def check_buttons_named(root, names, problems):
    for name in names:
        try:
            named(root, name, {pyatspi.ROLE_PUSH_BUTTON})
        except Failed as failure:
            problems.append(str(failure))


def give_window_the_keyboard(window_id):
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
    window = program_window()
    wait_until("the keypad window active", lambda: has_state(window, pyatspi.STATE_ACTIVE))
    return window


def focus(node):
    wait_until(f"{node.name!r} enabled", lambda: has_state(node, pyatspi.STATE_ENABLED))
    node.queryComponent().grabFocus()
    wait_until(f"{node.name!r} focused", lambda: has_state(node, pyatspi.STATE_FOCUSED))


def wait_for_events_to_flow(events, window):
    """The program sends events once it has heard that someone listens, which takes a moment:
    moves the focus between two keys until the move is heard."""
    first, second = (named(window, name, {pyatspi.ROLE_PUSH_BUTTON}) for name in ("Key 1", "Key 2"))
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        for key in (first, second):
            events.clear()
            focus(key)
            try:
                events.wait_for("", lambda e: e.detail1 == 1 and e.source.name == key.name, 0.5)
                return
            except Failed:
                pass
        if time.monotonic() > deadline:
            raise Failed(f"no focus event from {PROGRAM} in {WAIT_SECONDS} s")


def menu_items(menu):
    """The menu's items as (name, sub-menu or None), names without the spaces around them."""
    items = []
    for index in range(menu.childCount):
        item = menu.getChildAtIndex(index)
        if item is None or item.getRole() != pyatspi.ROLE_MENU_ITEM:
            continue
        submenu = item.getChildAtIndex(0) if item.childCount == 1 else None
        items.append((item.name.strip(), submenu))
    return items


def check_key_menu(menu, opened_on, problems):
    shown = menu_items(menu)
    names = [name for name, _ in shown]
    expected = [name for name, _ in KEY_MENU]
    if names != expected:
        problems.append(f"{opened_on}'s menu holds {names}, expected {expected}")
        return
    for (name, submenu), (_, expected_items) in zip(shown, KEY_MENU):
        if expected_items is None:
            if submenu is not None:
                problems.append(f"{opened_on}'s menu item {name!r} opens a sub-menu")
            continue
        if submenu is None or submenu.getRole() not in MENU_ROLES:
            problems.append(f"{opened_on}'s menu item {name!r} opens no sub-menu")
            continue
        items = [item for item, _ in menu_items(submenu)]
        if items != expected_items:
            problems.append(f"{opened_on}'s {name} sub-menu holds {items}, expected"
                            f" {expected_items}")


def open_key_menu(events, key, keys):
    """Opens `key`'s menu with `keys` and gives the menu."""
    focus(key)
    events.clear()
    press(keys)
    return events.wait_for(
        f"{key.name}'s menu opened with {keys}",
        lambda e: e.type.startswith("object:state-changed:showing") and e.detail1 == 1
        and e.source.getRole() in MENU_ROLES).source


def choose_from_menu(events, menu, name):
    """Moves down the open menu to the item `name` and presses Return on it."""
    for _ in range(menu.childCount):
        events.clear()
        press("Down")
        item = events.wait_for(f"a menu item highlighted on the way to {name}",
                               lambda e: e.type.startswith("object:state-changed:focused")
                               and e.detail1 == 1 and e.source.getRole() == pyatspi.ROLE_MENU_ITEM
                               ).source
        if item.name.strip() == name:
            if not has_state(item, pyatspi.STATE_ENABLED):
                raise Failed(f"the menu item {name!r} is disabled")
            press("Return")
            return
    raise Failed(f"no menu item {name!r} reached with Down")


def check_key_menus(events, window, problems):
    for key_name, keys in MENU_OPENINGS:
        key = named(window, key_name, {pyatspi.ROLE_PUSH_BUTTON})
        menu = open_key_menu(events, key, keys)
        check_key_menu(menu, key_name, problems)
        press("Escape")
        wait_until(f"{key_name}'s menu closed by Escape", lambda: gone(menu))
        wait_until(f"the focus back on {key_name} after Escape",
                   lambda: has_state(key, pyatspi.STATE_FOCUSED))


def check_keyboard_picker(events, window, problems):
    app = program_application()
    key = named(window, PICKER_KEY, {pyatspi.ROLE_PUSH_BUTTON})
    function = key.description
    choose_from_menu(events, open_key_menu(events, key, "shift+F10"), "KEYBOARD")
    picker = wait_until(f"the {PICKER_DIALOG!r} dialog opened from KEYBOARD",
                        lambda: open_dialog(app, PICKER_DIALOG))
    keys = [node for node in walk(picker) if node.getRole() in PICKER_KEY_ROLES]
    unnamed = sum(1 for node in keys if not node.name.strip())
    if unnamed:
        problems.append(f"{unnamed} of the {PICKER_DIALOG!r} dialog's {len(keys)} buttons have no"
                        " name")
    check_buttons_named(picker, PICKER_BUTTONS, problems)
    picked = named(picker, PICKED_A, PICKER_KEY_ROLES)
    for pressed in (True, False):
        press(REAL_A)
        wait_until(f"{PICKED_A!r} {'' if pressed else 'un'}checked by the real key",
                   lambda: has_state(picked, pyatspi.STATE_CHECKED) == pressed)
    press("Escape")
    wait_until(f"the {PICKER_DIALOG!r} dialog closed by Escape",
               lambda: open_dialog(app, PICKER_DIALOG) is None)
    if key.description != function:
        problems.append(f"{PICKER_KEY} became {key.description!r} though the keyboard was left"
                        " without a choice")


def open_dialog(app, title):
    for node in app:
        if node is not None and node.name == title and node.getRole() == pyatspi.ROLE_DIALOG:
            return node
    return None


def check_profile_name_dialog(_events, window, problems):
    app = program_application()
    focus(named(window, RENAME_BUTTON, {pyatspi.ROLE_PUSH_BUTTON}))
    press("space")
    dialog = wait_until(f"the {RENAME_DIALOG!r} dialog opened with Space",
                        lambda: open_dialog(app, RENAME_DIALOG))
    field = named(dialog, NAME_FIELD, TEXT_ROLES)
    wait_until(f"the {NAME_FIELD!r} field focused", lambda: has_state(field, pyatspi.STATE_FOCUSED))
    selected = [node.name for node in walk(named(window, "Profiles", LIST_ROLES))
                if node.getRole() == pyatspi.ROLE_LIST_ITEM
                and has_state(node, pyatspi.STATE_SELECTED)]
    text = field.queryText().getText(0, -1)
    if [text] != selected:
        problems.append(f"the {NAME_FIELD!r} field holds {text!r}, the profile selected is"
                        f" {selected}")
    check_buttons_named(dialog, DIALOG_BUTTONS, problems)
    press("Escape")
    wait_until(f"the {RENAME_DIALOG!r} dialog closed by Escape",
               lambda: open_dialog(app, RENAME_DIALOG) is None)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    events = Events()
    problems = []
    window = None
    try:
        window = give_window_the_keyboard(sys.argv[1])
        wait_for_events_to_flow(events, window)
        for check in (check_key_menus, check_keyboard_picker, check_profile_name_dialog):
            # Without a window manager nothing gives the window the keyboard back when a dialog
            # of its own closes.
            give_window_the_keyboard(sys.argv[1])
            check(events, window, problems)
    except Failed as failure:
        problems.append(str(failure))
    for problem in problems:
        print("FAILED:", problem)
    if problems:
        if window is not None:
            print("--- the window's tree")
            dump(window)
        return 1
    print("keyboard access check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
