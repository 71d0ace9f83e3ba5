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

PROGRAM = "kestrava-pacevane"
TITLE = "Kestrava Pacevane"
SCREEN = (1280, 1024)
# Whole run, failures included, stays inside this budget (CTest stops the script at 120 s).
BUDGET_SECONDS = 100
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
        self.started = time.time()
        self.env = {}

    # ------------------------------------------------------------ set-up

    def prepare(self):
        missing = [tool for tool in ("Xvfb", "xauth", "xdotool", "sqlite3") if shutil.which(tool) is None]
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
        xvfb = subprocess.Popen(
            # Without -noreset the server starts afresh whenever its last client leaves, and a
            # program connecting just then is refused.
            ["Xvfb", "-displayfd", str(told), "-noreset", "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
             "-nolisten", "tcp", "-auth", auth], stdout=log, stderr=subprocess.STDOUT, pass_fds=(told,), preexec_fn=die_with_this_script)
        os.close(told)
        number = b""
        deadline = time.time() + 10
        while time.time() < deadline and not number.endswith(b"\n"):
            if not select.select([chosen], [], [], 0.5)[0]:
                continue
            part = os.read(chosen, 16)
            if not part:
                break
            number += part
        os.close(chosen)
        if not number.strip().isdigit():
            xvfb.kill()
            xvfb.wait()
            raise StepFailed("no X server display could be started (see xvfb.log)")
        display = f":{number.decode().strip()}"
        subprocess.run(["xauth", "-f", auth, "add", display, ".", cookie], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # This script talks to the server too (to close windows).
        os.environ.update(DISPLAY=display, XAUTHORITY=auth)
        self.env = dict(os.environ)
        while time.time() < deadline and xvfb.poll() is None:
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                self.xvfb = xvfb
                return
            time.sleep(0.1)
        xvfb.kill()
        xvfb.wait()
        raise StepFailed(f"the X server on {display} did not answer (see xvfb.log)")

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

    # ------------------------------------------------------------ the program

    def start_program(self):
        self.program_log = open(os.path.join(self.work, "program.log"), "a")
        # Started in the races' folder, where a file dialog without a folder of its own opens.
        self.program = subprocess.Popen([os.path.join(self.program_folder, PROGRAM)], env=self.program_env(),
                                        cwd=self.race_folder, stdout=self.program_log, stderr=subprocess.STDOUT,
                                        preexec_fn=die_with_this_script)

    def begin(self, step):
        # KP_E2E_SCREENSHOTS names a folder that receives what the screen showed before each step.
        shots = os.environ.get("KP_E2E_SCREENSHOTS")
        if shots and self.xvfb is not None:
            self.shot_count = getattr(self, "shot_count", 0) + 1
            shot = self.screenshot("step.png")
            if shot is not None:
                shutil.copy(shot, os.path.join(shots, f"{self.shot_count:02d}-before-{step[:40]}.png"))
        self.step = step
        print(f"{time.time() - self.started:5.1f} s  {step}", flush=True)

    def within_budget(self, seconds):
        """A wait of at most the given seconds that ends with the run's budget."""
        left = self.started + BUDGET_SECONDS - time.time()
        if left <= 0:
            raise StepFailed(f"the run took more than {BUDGET_SECONDS} s")
        return min(seconds, left)

    def wait_for_exit(self, seconds):
        seconds = self.within_budget(seconds)
        try:
            code = self.program.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise StepFailed(f"the program did not end within {seconds:.0f} s")
        self.program = None
        if code != 0:
            raise StepFailed(f"the program ended with exit code {code}; its output:\n{self.log_tail()}")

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
        for window in self.xdotool("search", "--onlyvisible", "--pid", str(self.program.pid), "", check=False).split():
            name = self.xdotool("getwindowname", window, check=False).strip()
            geometry = self.xdotool("getwindowgeometry", "--shell", window, check=False)
            values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
            if "WIDTH" not in values:
                continue
            found.append((window, name, int(values["X"]), int(values["Y"]), int(values["WIDTH"]),
                          int(values["HEIGHT"])))
        return found

    def wait_for_window(self, what, test, seconds=20):
        seconds = self.within_budget(seconds)
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.program is not None and self.program.poll() is not None:
                raise StepFailed(f"the program ended while waiting for {what}; its output:\n{self.log_tail()}")
            for window in self.windows():
                if test(window):
                    return window
            time.sleep(0.2)
        shown = ", ".join(f"'{w[1]}' {w[4]}x{w[5]}" for w in self.windows()) or "none"
        raise StepFailed(f"{what} did not appear within {seconds:.0f} s (windows shown: {shown})")

    def close_message(self, box):
        """Presses Enter on a message box until it closes: a key that comes before the box has the
        keyboard focus goes to the window behind it, so a box that stays gets the key again."""
        for _ in range(3):
            time.sleep(0.3)
            self.key("Return")
            try:
                self.wait_until("the message did not close", lambda: all(w[0] != box[0] for w in self.windows()), 5)
                return
            except StepFailed:
                pass
        raise StepFailed("the message did not close after three presses of Enter")

    def answer_file_dialog(self, dialog, path):
        """Types the path into the dialog's name field and presses Enter until the dialog closes:
        keys that come before the dialog has taken the keyboard focus (a busy machine) go nowhere,
        so a dialog that stays gets the whole name again, over what it holds."""
        for _ in range(3):
            self.wait_until("the file dialog did not take the keyboard focus",
                            lambda: self.xdotool("getwindowfocus", check=False).strip() == dialog[0], 10)
            time.sleep(0.3)
            self.key("ctrl+a")
            self.type(path)
            self.key("Return")
            try:
                self.wait_until("the file dialog did not close",
                                lambda: all(w[0] != dialog[0] for w in self.windows()), 10)
                return
            except StepFailed:
                pass
        raise StepFailed("the file dialog did not close after the name was typed three times")

    def wait_until(self, what, test, seconds=20):
        seconds = self.within_budget(seconds)
        deadline = time.time() + seconds
        while time.time() < deadline:
            if test():
                return
            time.sleep(0.2)
        raise StepFailed(f"{what} within {seconds:.0f} s")

    def main_window(self, title=TITLE):
        return self.wait_for_window(f"the main window titled '{title}'",
                                    lambda w: titled(w, title) and w[4] >= 900 and w[5] >= 600)

    def click(self, x, y):
        self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", "1")
        time.sleep(0.2)

    def click_in_panel(self, window, control):
        left, top, width, height = control
        self.click(window[2] + window[4] - PANEL_WIDTH + left + width // 2, window[3] + top + height // 2)

    def type(self, text):
        if text:
            self.xdotool("type", "--delay", "15", text)

    def key(self, *keys):
        self.xdotool("key", "--delay", "30", *keys)
        time.sleep(0.1)

    def close_window(self, window):
        """Asks the window to close, as the close button of its frame does."""
        x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        errors = []
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        handler = handler_type(lambda display, error: errors.append(error) or 0)
        x11.XSetErrorHandler(handler)

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]

        display = x11.XOpenDisplay(self.env["DISPLAY"].encode())
        if not display:
            raise StepFailed("could not reach the X server to close the window")
        event = Event()
        event.message.type = 33  # ClientMessage
        event.message.window = int(window[0])
        event.message.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.message.format = 32
        event.message.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.message.data[1] = 0  # CurrentTime
        x11.XSendEvent(display, int(window[0]), 0, 0, ctypes.byref(event))
        x11.XSync(display, 0)
        x11.XCloseDisplay(display)
        if errors:
            raise StepFailed(f"the window '{window[1]}' could not be asked to close: it is gone")

    def screenshot(self, name):
        path = os.path.join(self.work, name)
        if shutil.which("import") is None:
            return None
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
    result = subprocess.run(["sqlite3", "-batch", "-cmd", ".timeout 20000", "-separator", "|", path, statement],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise StepFailed(f"sqlite3 could not read {path}: {result.stderr.strip()}")
    return result.stdout.splitlines()


def read(path):
    with open(path, encoding="utf-8", errors="replace") as page:
        return page.read()


def expect(condition, message):
    if not condition:
        raise StepFailed(message)


# ---------------------------------------------------------------- the job


def first_start(run):
    run.begin("first start: the main window, then the message asking for a race")
    run.start_program()
    box = run.wait_for_window("the message 'Use NEW RACE or OPEN RACE before entering data!'",
                              lambda w: w[1] == TITLE and 100 <= w[4] < 600 and 40 <= w[5] < 300)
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
    run.wait_for_window("the dialog closed and the caption naming the race file",
                        lambda w: titled(w, f"{TITLE} - {run.race_file}"))
    expect(os.path.exists(run.race_file), f"New Race made no race file at {run.race_file}")


def enter_runners(run, window):
    run.begin("typing the runners but the last into the entry grid")
    run.click(window[2] + GRID_NAME_COLUMN[0], window[3] + GRID_NAME_COLUMN[1])
    run.key("ctrl+Home")
    for runner in RUNNERS[:-1]:
        run.key("Home")
        for value in runner:
            run.type(value)
            run.key("Tab")
        run.key("Return")


def enter_last_runner(run, window):
    """Types the last runner, leaving the last cell typed in the open editor for Save Race's click."""
    run.begin("typing the last runner without confirming the last cell")
    run.click(window[2] + GRID_NAME_COLUMN[0], window[3] + GRID_NAME_COLUMN[1])
    run.key("ctrl+Home", *["Down"] * (len(RUNNERS) - 1), "Home")
    values = list(RUNNERS[-1])
    while not values[-1]:
        values.pop()
    for value in values[:-1]:
        run.type(value)
        run.key("Tab")
    run.type(values[-1])


def store_with_enter(run, window, bib, finish_time):
    """Types a bib and a time into the side panel, each confirmed with Enter, as Store does."""
    run.click_in_panel(window, RACE_NUMBER)
    run.type(bib)
    run.key("Return")
    run.type(finish_time)
    run.key("Return")


def store_times(run, window):
    run.begin("storing a 5K time with Enter and a 10K time with the Store button")
    store_with_enter(run, window, "101", "22:10")
    run.click_in_panel(window, TEN_K)
    run.click_in_panel(window, RACE_NUMBER)
    run.type("201")
    run.key("Return")
    run.type("48:30")
    run.click_in_panel(window, STORE)


def save_race(run, window):
    run.begin("Save Race")
    run.click_in_panel(window, SAVE_RACE)
    last_race = os.path.join(run.program_folder, "last_race.txt")
    run.wait_until("Save Race wrote no last_race.txt beside the program", lambda: os.path.exists(last_race))
    expect(read(last_race).splitlines()[0] == run.race_file, "last_race.txt does not name the race file")
    run.wait_until("the saved race file does not hold the first runner",
                   lambda: sql(run.race_file, "SELECT col_1 FROM runners WHERE idx=1") == ["Ann"])
    # The click on "Save Race" stores the cell still open in the editor before the race is saved.
    last = f"SELECT col_1, col_5 FROM runners WHERE idx={len(RUNNERS)}"
    expect(sql(run.race_file, last) == [f"{RUNNERS[-1][0]}|{RUNNERS[-1][4]}"],
           f"the saved race file holds {sql(run.race_file, last)} for the last runner, typed without Enter")


def close_program(run, window, what):
    run.begin(f"closing the window {what}")
    run.close_window(window)
    run.wait_for_exit(60)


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
    time.sleep(1)
    boxes = [w for w in run.windows() if 100 <= w[4] < 600 and 40 <= w[5] < 300]
    expect(not boxes, f"a message came up although the race opened: {boxes}")
    return window


def report_stopped_by_a_bad_time(run, window):
    """A mistyped 5K time stops Generate Report; the grid is then as before the click."""
    run.begin("Generate Report with Cat's 5K time typed as 25:0O: the error, and the grid as it was")
    store_with_enter(run, window, "103", "25:0O")
    run.click_in_panel(window, GENERATE_REPORT)
    box = run.wait_for_window("the message naming the bad time", lambda w: w[1] == TITLE and w[4] < 900 and w[5] < 300)
    run.close_message(box)
    # What the grid holds is what Save Race writes: no placeholder time, no combined time, no mark.
    run.click_in_panel(window, SAVE_RACE)
    expected = ["22:10|48:30||", "|||", "25:0O|||"]
    query = "SELECT col_8, col_9, col_10, col_7 FROM runners WHERE idx <= 3 ORDER BY idx"
    run.wait_until(f"the saved times are not {expected}", lambda: sql(run.race_file, query) == expected)
    run.begin("storing Cat's 5K time as empty again")
    run.click_in_panel(window, RACE_NUMBER)
    run.type("103")
    run.key("Return")
    run.key("Return")


def generate_report(run, window):
    run.begin("Generate Report")
    run.click_in_panel(window, GENERATE_REPORT)
    index = run.race_file + "-index.html"
    run.wait_until("the report wrote no index page", lambda: os.path.exists(index))
    pages = {race: run.race_file + f"-{race}_results.html" for race in ("5k", "10k", "15k")}
    for race, page in pages.items():
        expect(os.path.exists(page), f"the report wrote no {race} page at {page}")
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
    run.begin("opening a results page from the 'Results' page")
    # The report shows the index page on "Results". A click on the page's empty right side gives
    # it the keyboard; Tab reaches the first link (the 15K results), Enter follows it. The browser
    # engine starts with the page, so the first tries may come before the page is there.
    before = {w[0] for w in run.windows()}
    for attempt in range(1, 4):
        time.sleep(1)
        run.begin(f"following the first link on the index page (try {attempt})")
        run.click(window[2] + 600, window[3] + 60)
        run.key("Tab")
        run.key("Return")
        try:
            return run.wait_for_window("a window with the results page",
                                       lambda w: w[0] not in before and titled(w, "Kestrava Race Results"), 5)
        except StepFailed:
            continue
    raise StepFailed("following the first link on the 'Results' page opened no window with the results page")


def close_with_the_race_file_gone(run, window):
    """Closing while the race file is gone: the message offers to save the race elsewhere, which
    its default button does; the race then goes into the file named in the save dialog."""
    run.begin("moving the race file away and closing the window: the message that it is gone")
    pulled = os.path.join(run.work, "pulled")
    os.makedirs(pulled)
    shutil.move(run.race_file, pulled)
    run.close_window(window)
    run.wait_for_window("the message that the race file is not there",
                        lambda w: w[1] == TITLE and w[4] < 900 and w[5] < 600)
    run.begin("choosing 'Save Elsewhere...' with Enter, and the other file in the save dialog")
    # A key that comes before the box has the keyboard goes to the window behind it.
    for _ in range(3):
        time.sleep(0.3)
        run.key("Return")
        try:
            dialog = run.wait_for_window("the file dialog 'Save Race To Another File'",
                                         lambda w: titled(w, "Save Race To Another File"), 5)
            break
        except StepFailed:
            pass
    else:
        raise StepFailed("Enter on the message opened no dialog 'Save Race To Another File'")
    # The dialog opens in the folder of the race file, which is still there.
    elsewhere = os.path.join(run.race_folder, "elsewhere.db")
    run.answer_file_dialog(dialog, os.path.basename(elsewhere))
    run.wait_for_exit(60)
    last_race = read(os.path.join(run.program_folder, "last_race.txt")).splitlines()[0]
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
    with open(os.path.join(run.work, "program.log"), errors="replace") as log:
        output = log.read()
    for dump in ("Init Parameters:", "GL Type:"):
        expect(dump not in output, f"the program's output holds the browser engine's settings ('{dump}')")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    run = Run(os.path.abspath(sys.argv[1]))
    failed = True
    try:
        run.prepare()
        window = first_start(run)
        new_race(run, window)
        window = run.main_window(f"{TITLE} - {run.race_file}")
        enter_runners(run, window)
        store_times(run, window)
        enter_last_runner(run, window)
        save_race(run, window)
        close_program(run, window, "after Save Race")
        check_saved_race(run)
        window = second_start(run)
        report_stopped_by_a_bad_time(run, window)
        generate_report(run, window)
        popup = open_results_page(run, window)
        run.begin("closing the results window")
        run.close_window(popup)
        run.wait_until("the results window did not close", lambda: all(w[0] != popup[0] for w in run.windows()))
        # The window system gave the main window a new window when the browser engine started in it.
        window = run.main_window(f"{TITLE} - {run.race_file}")
        check_report_saved(run, close_with_the_race_file_gone(run, window))
        check_quiet_output(run)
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


if __name__ == "__main__":
    sys.exit(main())
