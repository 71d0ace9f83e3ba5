#!/usr/bin/python3
"""The race-day job done on the program itself, as a person does it, under a private X server.

The built program is copied with its help page and race template into a program folder of its
own, started under Xvfb and driven with real keyboard and mouse input through xdotool: New Race
(typing the file name into the file dialog), two runners typed into the entry grid, two finish
times stored from the side panel, a third runner typed, Save Race clicked while the editor still
holds the runner's last cell, closing the window, starting again (the race opens by itself),
Generate Report stopped by a mistyped time (the grid stays as it was), Generate Report, a
results page opened from the "Results" page, and closing once the race file was moved away (as a
pulled USB stick): the message's "Save Elsewhere..." saves the race into another file. The race
files are then checked with sqlite3 and the written pages are read.

Usage: race_day.py PROGRAM_FOLDER   (the build folder holding kestrava-pacevane, help.html and
running.dbxx). Everything the run writes goes into one temporary folder, which is kept (with a
screenshot) when a step fails and removed otherwise; with KP_E2E_SCREENSHOTS set to a folder, the
screen before each step is saved there too.

Each step waits for what the program shows: a window with its title, the keyboard in a window, a
field holding what was typed, a file holding the expected rows, the program's end. A wait ends as
soon as its condition holds, however long a busy machine took, and fails only after STEP_SECONDS,
saying what it waited for and what was there instead.
"""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import xserver

PROGRAM = "kestrava-pacevane"
TITLE = "Kestrava Pacevane"
SCREEN = (1280, 1024)
# The longest one wait for the program may take, on the busiest machine; CTest's limit for the whole
# run (tests/e2e/CMakeLists.txt) leaves room for many such waits.
STEP_SECONDS = 60
# How often a wait looks again.
LOOK_SECONDS = 0.1
# The main window's design: the side panel's width on its right, and the side panel's controls
# (left, top, width, height inside the panel; those in the "Race Result Entry" frame moved by the
# frame's place).
PANEL_WIDTH = 200
NEW_RACE = (8, 232, 88, 27)
SAVE_RACE = (8, 266, 184, 27)
GENERATE_REPORT = (8, 300, 184, 27)
RACE_NUMBER = (8 + 12, 60 + 39, 160, 22)
TEN_K = (8 + 12, 60 + 119, 70, 20)
STORE = (8 + 97, 60 + 116, 75, 27)
# A point inside the entry grid's NAME column, below the heading row.
GRID_NAME_COLUMN = (70, 200)
# Where the "Results" page shows the top of its page (left, top, width, height inside the window),
# and a point there right of the links.
RESULTS_PAGE_TOP = (10, 40, 560, 200)
RESULTS_PAGE_EMPTY = (600, 60)
# The colour in which the browser draws a link not followed yet (and its underline).
LINK_BLUE = (0, 0, 238)
RUNNERS = [
    # name, sex, age, special, 5K bib, 10K bib
    ("Ann", "F", "34", "", "101", "201"),
    ("Bob", "M", "41", "", "102", "202"),
    ("Cat", "F", "29", "", "103", ""),
]


class StepFailed(Exception):
    pass


def die_with_this_script():
    """Run in a child before it starts: the child gets SIGTERM when this script ends, however it ends."""
    ctypes.CDLL("libc.so.6").prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def titled(window, title):
    """Whether the window's title is exactly the caption, with nothing added by the window system."""
    return window[1] == title


def is_message(window):
    """Whether the window is one of the program's message boxes, by its caption and its size."""
    return window[1] == TITLE and 100 <= window[4] < 900 and 40 <= window[5] < 600


class Run:
    """One run of the job: the X server, the program folder and the program."""

    def __init__(self, build_folder):
        self.build_folder = build_folder
        self.work = tempfile.mkdtemp(prefix="kp-e2e-")
        self.program_folder = os.path.join(self.work, "program")
        self.race_folder = os.path.join(self.work, "races")
        self.race_file = os.path.join(self.race_folder, "spring.db")
        self.home = os.path.join(self.work, "home")
        self.xvfb = None
        self.program = None
        self.program_log = None
        self.step = "preparing"
        self.started = time.monotonic()
        self.shot_count = 0
        self.env = {}

    # ------------------------------------------------------------ set-up

    def prepare(self):
        tools = ("Xvfb", "xauth", "xdotool", "import", "sqlite3")
        missing = [tool for tool in tools if shutil.which(tool) is None]
        if missing:
            raise StepFailed(f"{', '.join(missing)} not installed: run scripts/install-packages.sh")
        os.makedirs(self.program_folder)
        os.makedirs(self.race_folder)
        os.makedirs(os.path.join(self.home, "runtime"), mode=0o700)
        # The program keeps "last_race.txt" beside itself, so it runs from a folder of its own.
        for name in (PROGRAM, "help.html", "running.dbxx"):
            source = os.path.join(self.build_folder, name)
            if not os.path.exists(source):
                raise StepFailed(f"{source} is missing: build the program first")
            shutil.copy2(source, self.program_folder)
        self.start_x_server()

    def start_x_server(self):
        auth = os.path.join(self.work, "xauthority")
        cookie = os.urandom(16).hex()
        # The server takes every cookie of its file, whatever display an entry names; it chooses a
        # free display itself and says which, so runs side by side never meet on one display.
        subprocess.run(["xauth", "-f", auth, "add", ":0", ".", cookie], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        chosen, told = os.pipe()
        log = open(os.path.join(self.work, "xvfb.log"), "w")
        self.xvfb = subprocess.Popen(
            # Without -noreset the server starts afresh whenever its last client leaves, and a
            # program connecting just then is refused.
            ["Xvfb", "-displayfd", str(told), "-noreset", "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
             "-nolisten", "tcp", "-auth", auth], stdout=log, stderr=subprocess.STDOUT, pass_fds=(told,),
            preexec_fn=die_with_this_script)
        os.close(told)
        said = bytearray()

        def display_said():
            if select.select([chosen], [], [], 0)[0]:
                said.extend(os.read(chosen, 16))
            return said.decode().strip() if said.endswith(b"\n") else None

        number = self.wait_for("the X server to say which display it chose", display_said,
                               lambda: f"it said {bytes(said)!r}")
        os.close(chosen)
        display = f":{number}"
        subprocess.run(["xauth", "-f", auth, "add", display, ".", cookie], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # This script talks to the server too (to close windows, to read the selected text).
        os.environ.update(DISPLAY=display, XAUTHORITY=auth)
        self.env = dict(os.environ)
        self.wait_for(f"the X server on {display} to answer",
                      lambda: self.xdotool("getdisplaygeometry", check=False) or None, lambda: "no answer")

    def program_env(self):
        env = dict(self.env)
        # A real window on the X server, and every file the program's libraries keep (the browser
        # engine's profile, caches) inside the run's folder.
        env.pop("QT_QPA_PLATFORM", None)
        env.update(QT_QPA_PLATFORM="xcb", HOME=self.home, XDG_RUNTIME_DIR=os.path.join(self.home, "runtime"),
                   XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                   XDG_DATA_HOME=os.path.join(self.home, "data"))
        # Xvfb has no graphics acceleration: the browser's pages are composed in software, as on
        # such a machine, and no GL driver is loaded, so that the run is the same whichever driver
        # the machine has installed.
        env["QT_QUICK_BACKEND"] = "software"
        env["QT_XCB_GL_INTEGRATION"] = "none"
        # The browser engine's own code frees some of its objects through a base of another size,
        # which AddressSanitizer reports as a type mismatch; the rest of its checks stay on.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "new_delete_type_mismatch=0"]))
        return env

    # ------------------------------------------------------------ waiting

    def wait_for(self, what, look, seen=None, seconds=STEP_SECONDS):
        """Looks again and again until look() returns something (not None or False), and returns it.
        Fails when the X server or the program ends first, or after the seconds, saying what was
        waited for and what was there instead: seen(), or else the program's windows."""
        deadline = time.monotonic() + seconds
        while True:
            found = look()
            if found is not None and found is not False:
                return found
            self.check_still_running(what)
            if time.monotonic() > deadline:
                instead = seen() if seen is not None else self.screen_now()
                raise StepFailed(f"waited {seconds} s for {what}; instead: {instead}")
            time.sleep(LOOK_SECONDS)

    def check_still_running(self, what):
        if self.xvfb is not None and self.xvfb.poll() is not None:
            raise StepFailed(f"the X server ended with exit code {self.xvfb.returncode} while waiting for {what} "
                             f"(see xvfb.log)")
        if self.program is not None and self.program.poll() is not None:
            raise StepFailed(f"the program ended with exit code {self.program.returncode} while waiting for {what}; "
                             f"its output:\n{self.log_tail()}")

    def screen_now(self):
        shown = ", ".join(f"'{w[1]}' {w[4]}x{w[5]} ({w[0]})" for w in self.windows()) or "none"
        return f"the program's windows: {shown}; the keyboard in window {self.keyboard_window() or 'none'}"

    def wait_for_window(self, what, test):
        return self.wait_for(what, lambda: next((w for w in self.windows() if test(w)), None))

    def wait_for_gone(self, window):
        self.wait_for(f"the window '{window[1]}' ({window[0]}) to close",
                      lambda: all(w[0] != window[0] for w in self.windows()))

    def wait_for_keyboard(self, window):
        self.wait_for(f"the keyboard in the window '{window[1]}' ({window[0]})",
                      lambda: self.keyboard_window() == window[0])

    def wait_for_rows(self, what, path, statement, expected):
        """Waits until the query on the file gives the expected rows."""
        seen = {"rows": "nothing yet"}

        def holds():
            try:
                seen["rows"] = sql(path, statement)
            except StepFailed as failure:
                seen["rows"] = str(failure)
            return seen["rows"] == expected

        self.wait_for(f"{what}: {expected}", holds, lambda: f"it gave {seen['rows']}")

    def wait_for_exit(self):
        self.wait_for("the program to end", lambda: self.program.poll() is not None)
        code = self.program.returncode
        self.program = None
        if code != 0:
            raise StepFailed(f"the program ended with exit code {code}; its output:\n{self.log_tail()}")

    # ------------------------------------------------------------ the program

    def start_program(self):
        if self.program_log is not None:
            self.program_log.close()
        self.program_log = open(os.path.join(self.work, "program.log"), "a")
        # Started in the races' folder, where a file dialog without a folder of its own opens.
        self.program = subprocess.Popen([os.path.join(self.program_folder, PROGRAM)], env=self.program_env(),
                                        cwd=self.race_folder, stdout=self.program_log, stderr=subprocess.STDOUT,
                                        preexec_fn=die_with_this_script)

    def begin(self, step):
        # KP_E2E_SCREENSHOTS names a folder that receives what the screen showed before each step.
        shots = os.environ.get("KP_E2E_SCREENSHOTS")
        if shots and self.xvfb is not None:
            self.shot_count += 1
            shutil.copy(self.screenshot("step.png"), os.path.join(shots, f"{self.shot_count:02d}-before-{step[:40]}.png"))
        self.step = step
        print(f"{time.monotonic() - self.started:5.1f} s  {step}", flush=True)

    def log_tail(self, lines=40):
        with open(os.path.join(self.work, "program.log"), errors="replace") as log:
            return "".join(log.readlines()[-lines:])

    # ------------------------------------------------------------ the screen

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise StepFailed(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def windows(self):
        """The program's windows on the screen: (id, name, x, y, width, height)."""
        if self.program is None:
            return []
        found = []
        # --all: the window must both be the program's and match the name "" (any name), not either.
        for window in self.xdotool("search", "--all", "--onlyvisible", "--pid", str(self.program.pid), "",
                                   check=False).split():
            name = self.xdotool("getwindowname", window, check=False).strip()
            geometry = self.xdotool("getwindowgeometry", "--shell", window, check=False)
            values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
            if "WIDTH" not in values:
                continue
            found.append((window, name, int(values["X"]), int(values["Y"]), int(values["WIDTH"]),
                          int(values["HEIGHT"])))
        return found

    def keyboard_window(self):
        """The window that has the keyboard now."""
        return self.xdotool("getwindowfocus", check=False).strip()

    def main_window(self, title=TITLE):
        return self.wait_for_window(f"the main window titled '{title}'",
                                    lambda w: titled(w, title) and w[4] >= 900 and w[5] >= 600)

    def colours_in(self, window, area):
        """The colours the screen shows in the area (left, top, width, height) of the window."""
        left, top, width, height = area
        raw = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{window[2] + left}+{window[3] + top}",
                              "-depth", "8", "rgb:-"], env=self.env, capture_output=True).stdout
        return {tuple(raw[i:i + 3]) for i in range(0, len(raw) - 2, 3)}

    def click(self, x, y):
        self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", "1")

    def click_in_panel(self, window, control):
        left, top, width, height = control
        self.click(window[2] + window[4] - PANEL_WIDTH + left + width // 2, window[3] + top + height // 2)

    def key(self, window, *keys):
        """Presses the keys once the window has the keyboard: keys pressed before go elsewhere."""
        self.wait_for_keyboard(window)
        self.xdotool("key", "--delay", "30", *keys)

    def type(self, window, text):
        """Types the text once the window has the keyboard."""
        if text:
            self.wait_for_keyboard(window)
            self.xdotool("type", "--delay", "15", text)

    def fill_field(self, window, text):
        """Replaces what the window's focused field holds with the text, and checks what it then holds."""
        self.key(window, "ctrl+a")
        self.type(window, text)
        self.key(window, "ctrl+a")
        held = self.selected_text()
        expect(held == text, f"the field holds '{held}' once '{text}' was typed into it")

    def selected_text(self):
        """The text selected now, as its owner, the window that selected it, answers."""
        with xserver.Connection(self.env["DISPLAY"]) as server:
            server.ask_for_selection()
            return self.wait_for("the program to give the selected text", server.selected_text)

    def close_message(self, box):
        """Presses Enter on a message box, once it has the keyboard, and waits for it to close."""
        self.key(box, "Return")
        self.wait_for_gone(box)

    def answer_file_dialog(self, dialog, name):
        """Types the name into the file dialog's name field and presses Enter: the dialog closes."""
        self.fill_field(dialog, name)
        self.key(dialog, "Return")
        self.wait_for_gone(dialog)

    def close_window(self, window):
        """Asks the window to close, as the close button of its frame does."""
        with xserver.Connection(self.env["DISPLAY"]) as server:
            expect(server.ask_to_close(int(window[0])), f"the window '{window[1]}' could not be asked to close: it is gone")

    def screenshot(self, name):
        path = os.path.join(self.work, name)
        subprocess.run(["import", "-window", "root", path], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        return path

    def finish(self, failed):
        if self.program is not None and self.program.poll() is None:
            self.program.send_signal(signal.SIGTERM)
            try:
                self.program.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()
        if self.xvfb is not None:
            self.xvfb.terminate()
            self.xvfb.wait()
        if self.program_log is not None:
            self.program_log.close()
        if not failed:
            shutil.rmtree(self.work, ignore_errors=True)


# ---------------------------------------------------------------- checks


def sql(path, statement):
    # While the program writes the file, the read waits for the program's transaction to end.
    result = subprocess.run(["sqlite3", "-batch", "-cmd", f".timeout {STEP_SECONDS * 1000}", "-separator", "|", path,
                             statement], capture_output=True, text=True)
    if result.returncode != 0:
        raise StepFailed(f"sqlite3 could not read {path}: {result.stderr.strip()}")
    return result.stdout.splitlines()


def read(path):
    with open(path, encoding="utf-8", errors="replace") as page:
        return page.read()


def first_line(path):
    """The file's first line, None while there is no such file."""
    return read(path).splitlines()[0] if os.path.exists(path) else None


def expect(condition, message):
    if not condition:
        raise StepFailed(message)


# ---------------------------------------------------------------- the job


def first_start(run):
    run.begin("first start: the main window, then the message asking for a race")
    run.start_program()
    box = run.wait_for_window("the message 'Use NEW RACE or OPEN RACE before entering data!'", is_message)
    # The window stands on the screen behind the message: it does not wait for the message's OK.
    shown = [w for w in run.windows() if titled(w, TITLE) and w[4] >= 900 and w[5] >= 600]
    expect(shown, "the message came up before the main window was on the screen")
    window = shown[0]
    # It belongs to the main window, which centres it on itself (not on the screen) and keeps it on top.
    centred = all(abs((box[i] + box[i + 2] // 2) - (window[i] + window[i + 2] // 2)) <= 40 for i in (2, 3))
    expect(centred, f"the message ({box[2]},{box[3]} {box[4]}x{box[5]}) does not stand over the middle of the "
                    f"main window ({window[2]},{window[3]} {window[4]}x{window[5]})")
    run.close_message(box)
    return window


def new_race(run, window):
    run.begin("New Race: typing the file name into the file dialog")
    run.click_in_panel(window, NEW_RACE)
    dialog = run.wait_for_window("the file dialog 'Create New Race File'", lambda w: titled(w, "Create New Race File"))
    # The dialog opens in the races' folder: the name alone is typed. A typed path is at the mercy
    # of the dialog's completion, which may put a folder it found into the text while it is typed.
    run.answer_file_dialog(dialog, os.path.basename(run.race_file))
    window = run.main_window(f"{TITLE} - {run.race_file}")
    expect(os.path.exists(run.race_file), f"New Race made no race file at {run.race_file}")
    return window


def enter_runners(run, window):
    run.begin("typing the runners but the last into the entry grid")
    run.click(window[2] + GRID_NAME_COLUMN[0], window[3] + GRID_NAME_COLUMN[1])
    run.key(window, "ctrl+Home")
    for runner in RUNNERS[:-1]:
        run.key(window, "Home")
        for value in runner:
            run.type(window, value)
            run.key(window, "Tab")
        run.key(window, "Return")


def enter_last_runner(run, window):
    """Types the last runner, leaving the last cell typed in the open editor for Save Race's click."""
    run.begin("typing the last runner without confirming the last cell")
    run.click(window[2] + GRID_NAME_COLUMN[0], window[3] + GRID_NAME_COLUMN[1])
    run.key(window, "ctrl+Home", *["Down"] * (len(RUNNERS) - 1), "Home")
    values = list(RUNNERS[-1])
    while not values[-1]:
        values.pop()
    for value in values[:-1]:
        run.type(window, value)
        run.key(window, "Tab")
    run.type(window, values[-1])


def store_with_enter(run, window, bib, finish_time):
    """Types a bib and a time into the side panel, each confirmed with Enter, as Store does."""
    run.click_in_panel(window, RACE_NUMBER)
    run.type(window, bib)
    run.key(window, "Return")
    run.type(window, finish_time)
    run.key(window, "Return")


def store_times(run, window):
    run.begin("storing a 5K time with Enter and a 10K time with the Store button")
    store_with_enter(run, window, "101", "22:10")
    run.click_in_panel(window, TEN_K)
    run.click_in_panel(window, RACE_NUMBER)
    run.type(window, "201")
    run.key(window, "Return")
    run.type(window, "48:30")
    run.click_in_panel(window, STORE)


def save_race(run, window):
    run.begin("Save Race")
    run.click_in_panel(window, SAVE_RACE)
    last_race = os.path.join(run.program_folder, "last_race.txt")
    run.wait_for(f"last_race.txt beside the program naming {run.race_file}",
                 lambda: first_line(last_race) == run.race_file, lambda: f"it names {first_line(last_race)}")
    # The click on "Save Race" stores the cell still open in the editor before the race is saved.
    run.wait_for_rows("the saved race file's runners", run.race_file,
                      f"SELECT col_1, col_5 FROM runners WHERE idx IN (1, {len(RUNNERS)}) ORDER BY idx",
                      [f"{RUNNERS[0][0]}|{RUNNERS[0][4]}", f"{RUNNERS[-1][0]}|{RUNNERS[-1][4]}"])


def close_program(run, window, what):
    run.begin(f"closing the window {what}")
    run.close_window(window)
    run.wait_for_exit()


def check_saved_race(run):
    run.begin("checking the saved race file with sqlite3")
    rows = sql(run.race_file, "SELECT col_1, col_2, col_3, col_4, col_5, col_6, col_8, col_9 FROM runners "
                              "WHERE idx <= 4 ORDER BY idx")
    expected = ["Ann|F|34||101|201|22:10|48:30", "Bob|M|41||102|202||", "Cat|F|29||103|||", "|||||||"]
    expect(rows == expected, f"the race file's first runners are {rows}, expected {expected}")


def second_start(run):
    run.begin("second start: the race saved last opens by itself")
    run.start_program()
    window = run.main_window(f"{TITLE} - {run.race_file}")
    # No window manager gives the new window the keyboard here, as a desktop does: the script does.
    # A message would come up as the window is shown, and take the keyboard from it.
    run.xdotool("windowfocus", "--sync", window[0])
    run.wait_for_keyboard(window)
    boxes = [w for w in run.windows() if is_message(w)]
    expect(not boxes, f"a message came up although the race opened: {boxes}")
    return window


def report_stopped_by_a_bad_time(run, window):
    """A mistyped 5K time stops Generate Report; the grid is then as before the click."""
    run.begin("Generate Report with Cat's 5K time typed as 25:0O: the error, and the grid as it was")
    store_with_enter(run, window, "103", "25:0O")
    run.click_in_panel(window, GENERATE_REPORT)
    run.close_message(run.wait_for_window("the message naming the bad time", is_message))
    # What the grid holds is what Save Race writes: no placeholder time, no combined time, no mark.
    run.click_in_panel(window, SAVE_RACE)
    run.wait_for_rows("the saved times", run.race_file,
                      "SELECT col_8, col_9, col_10, col_7 FROM runners WHERE idx <= 3 ORDER BY idx",
                      ["22:10|48:30||", "|||", "25:0O|||"])
    run.begin("storing Cat's 5K time as empty again")
    run.click_in_panel(window, RACE_NUMBER)
    run.type(window, "103")
    run.key(window, "Return")
    run.key(window, "Return")


def generate_report(run, window):
    run.begin("Generate Report")
    run.click_in_panel(window, GENERATE_REPORT)
    index = run.race_file + "-index.html"
    pages = {race: run.race_file + f"-{race}_results.html" for race in ("5k", "10k", "15k")}
    run.wait_for("the report's pages", lambda: all(os.path.exists(page) for page in [*pages.values(), index]),
                 lambda: f"the races' folder holds {sorted(os.listdir(run.race_folder))}")
    text = read(index)
    for race in ("5k", "10k", "15k"):
        expect(f'href="spring.db-{race}_results.html" target="_blank"' in text, f"the index page links no {race} page")
    five = read(pages["5k"])
    expect("&nbsp;Ann&nbsp;" in five and "&nbsp;22:10&nbsp;" in five, "the 5K page does not list Ann with 22:10")
    expect("&nbsp;Bob&nbsp;" not in five, "the 5K page lists Bob, who has no 5K time")
    combined = read(pages["15k"])
    expect("&nbsp;01:10:40&nbsp;" in combined, "the 15K page does not show Ann's combined time 01:10:40")
    expect("&nbsp;DNF&nbsp;" in combined, "the 15K page does not mark Bob DNF")


def open_results_page(run, window):
    """The report shows the index page on "Results". A click on the page's empty right side gives
    it the keyboard; Tab reaches the first link (the 15K results), Enter follows it."""
    run.begin("opening a results page from the 'Results' page")
    run.wait_for("the index page's links on the 'Results' page",
                 lambda: LINK_BLUE in run.colours_in(window, RESULTS_PAGE_TOP), lambda: "no link drawn there")
    # The window system gave the main window a new window when the browser engine started in it.
    window = run.main_window(f"{TITLE} - {run.race_file}")
    before = {w[0] for w in run.windows()}
    run.click(window[2] + RESULTS_PAGE_EMPTY[0], window[3] + RESULTS_PAGE_EMPTY[1])
    run.key(window, "Tab", "Return")
    popup = run.wait_for_window("a window with the results page",
                                lambda w: w[0] not in before and titled(w, "Kestrava Race Results"))
    run.begin("closing the results window")
    run.close_window(popup)
    run.wait_for_gone(popup)
    return window


def close_with_the_race_file_gone(run, window):
    """Closing while the race file is gone: the message offers to save the race elsewhere, which
    its default button does; the race then goes into the file named in the save dialog."""
    run.begin("moving the race file away and closing the window: the message that it is gone")
    pulled = os.path.join(run.work, "pulled")
    os.makedirs(pulled)
    shutil.move(run.race_file, pulled)
    run.close_window(window)
    box = run.wait_for_window("the message that the race file is not there", is_message)
    run.begin("choosing 'Save Elsewhere...' with Enter, and the other file in the save dialog")
    run.key(box, "Return")
    dialog = run.wait_for_window("the file dialog 'Save Race To Another File'",
                                 lambda w: titled(w, "Save Race To Another File"))
    # The dialog opens in the folder of the race file, which is still there.
    elsewhere = os.path.join(run.race_folder, "elsewhere.db")
    run.answer_file_dialog(dialog, os.path.basename(elsewhere))
    run.wait_for_exit()
    last_race = first_line(os.path.join(run.program_folder, "last_race.txt"))
    expect(last_race == elsewhere, f"last_race.txt names {last_race}, not the file the race was saved to")
    return elsewhere


def check_report_saved(run, race_file):
    run.begin(f"checking the race file {os.path.basename(race_file)} after the report")
    rows = sql(race_file, "SELECT col_1, col_8, col_9, col_10 FROM runners WHERE idx <= 3 ORDER BY idx")
    expected = ["Ann|22:10|48:30|01:10:40", "Bob|DNF|DNF|DNF", "Cat|DNF||DNF"]
    expect(rows == expected, f"the race file's times after the report are {rows}, expected {expected}")


def check_quiet_output(run):
    """The program's own output holds no report of the browser engine's settings at its start."""
    run.begin("checking that the program wrote no browser engine settings to its output")
    output = read(os.path.join(run.work, "program.log"))
    for dump in ("Init Parameters:", "GL Type:"):
        expect(dump not in output, f"the program's output holds the browser engine's settings ('{dump}')")


def run_job(run, job):
    """Prepares the run, does job(run) and reports: 0 when every step passed, 1 naming the step
    that failed (its screenshot and the run's folder kept)."""
    failed = True
    try:
        run.prepare()
        job(run)
        failed = False
        run.begin("done")
        return 0
    except StepFailed as failure:
        shot = run.screenshot("failure.png") if run.xvfb is not None else None
        print(f"FAILED at step '{run.step}': {failure}", file=sys.stderr)
        print(f"the run's folder is kept: {run.work}" + (f" (screenshot {shot})" if shot else ""), file=sys.stderr)
        return 1
    finally:
        run.finish(failed)


def race_day_job(run):
    window = new_race(run, first_start(run))
    enter_runners(run, window)
    store_times(run, window)
    enter_last_runner(run, window)
    save_race(run, window)
    close_program(run, window, "after Save Race")
    check_saved_race(run)
    window = second_start(run)
    report_stopped_by_a_bad_time(run, window)
    generate_report(run, window)
    window = open_results_page(run, window)
    check_report_saved(run, close_with_the_race_file_gone(run, window))
    check_quiet_output(run)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    return run_job(Run(os.path.abspath(sys.argv[1])), race_day_job)


if __name__ == "__main__":
    sys.exit(main())
