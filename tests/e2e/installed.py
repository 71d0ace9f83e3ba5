#!/usr/bin/python3
"""The program installed as Linux programs are, started by an ordinary user, and two copies of it
on one race, under a private X server.

`cmake --install` puts the built program into a temporary prefix that belongs to root (mode 755),
and the user "nobody", with a home folder and settings folder of its own, starts it from there
(through setpriv, as root's privileges would let it write anywhere): New Race in the user's folder,
two runners typed, Save Race, closing, and the next start, which opens the race by itself. The
records the program keeps lie in the user's settings folder, none beside the program.

Then a second copy is started beside the first, opening the same race. The first saves a runner
in row 3; the second, which read the race before, types one in row 4 and saves: it asks before it
replaces the first one's runner, and Escape goes back with the file as the first saved it.
Closing the second copy asks again; Enter saves its race into another file. The first copy then
closes without a question: no one changed its race file since it saved it.

Usage: installed.py CMAKE BUILD_FOLDER   (the cmake program and the build folder to install from).
It waits, keeps its folder on failure and drives the program as race_day.py does.
"""

import os
import pwd
import shutil
import subprocess
import sys

import race_day
from race_day import TITLE, expect, first_line, sql

USER = "nobody"
GROUP = "nogroup"
# What the installed program finds in its environment beyond what setpriv leaves: the X server,
# the user's folders and the settings of the run.
PASSED_ON = ("DISPLAY", "XAUTHORITY", "HOME", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")
PASSED_ON_PREFIXES = ("QT_", "XDG_")
ROW_THREE = ("Cat", "F", "29", "", "103", "")
ROW_FOUR = ("Dan", "M", "52", "", "104", "")


class InstalledRun(race_day.Run):
    """One run of the installed program by the ordinary user; the races lie in the user's home."""

    def __init__(self, cmake, build_folder):
        super().__init__(build_folder)
        self.cmake = cmake
        self.prefix = os.path.join(self.work, "prefix")
        self.race_folder = os.path.join(self.home, "races")
        self.race_file = os.path.join(self.race_folder, "spring.db")
        self.settings = os.path.join(self.home, "config", race_day.PROGRAM)

    def prepare(self):
        tools = ("Xvfb", "xauth", "xdotool", "import", "sqlite3", "setpriv")
        missing = [tool for tool in tools if shutil.which(tool) is None]
        if missing:
            raise race_day.StepFailed(f"{', '.join(missing)} not installed: run scripts/install-packages.sh")
        self.begin("installing the program with cmake --install into a prefix of root's")
        installed = subprocess.run([self.cmake, "--install", self.build_folder, "--prefix", self.prefix],
                                   capture_output=True, text=True)
        expect(installed.returncode == 0, f"cmake --install failed: {installed.stderr}")
        for path in ("bin/" + race_day.PROGRAM, f"share/{race_day.PROGRAM}/running.dbxx",
                     f"share/{race_day.PROGRAM}/help.html", f"share/applications/{race_day.PROGRAM}.desktop",
                     f"share/icons/hicolor/scalable/apps/{race_day.PROGRAM}.svg"):
            expect(os.path.isfile(os.path.join(self.prefix, path)), f"cmake --install put no {path}")
        os.makedirs(os.path.join(self.home, "runtime"), mode=0o700)
        os.makedirs(self.race_folder)
        if os.geteuid() == 0:
            # The user may go through the run's folder, and owns its home and everything in it.
            os.chmod(self.work, 0o755)
            user = pwd.getpwnam(USER)
            for folder, _, files in os.walk(self.home):
                for path in [folder, *(os.path.join(folder, name) for name in files)]:
                    os.chown(path, user.pw_uid, user.pw_gid)
        else:
            # Run by an ordinary user already: the prefix is theirs, and its program folder closed to them.
            os.chmod(os.path.join(self.prefix, "bin"), 0o555)
        self.start_x_server()
        # The user's programs read the X server's cookie.
        os.chmod(self.env["XAUTHORITY"], 0o644)

    def start_program(self):
        if self.program_log is not None:
            self.program_log.close()
        self.program_log = open(os.path.join(self.work, "program.log"), "a")
        env = self.program_env()
        passed = [f"{name}={value}" for name, value in env.items()
                  if name in PASSED_ON or name.startswith(PASSED_ON_PREFIXES)]
        as_user = ["setpriv", f"--reuid={USER}", f"--regid={GROUP}", "--clear-groups", "--reset-env"]
        command = [*(as_user if os.geteuid() == 0 else []), "env", *passed,
                   os.path.join(self.prefix, "bin", race_day.PROGRAM)]
        self.program = subprocess.Popen(command, cwd=self.race_folder, stdout=self.program_log,
                                        stderr=subprocess.STDOUT, preexec_fn=race_day.die_with_this_script)


def side_by_side(run, first, second):
    """Puts the two copies' windows side by side, each half the screen wide, so that neither covers
    what the other shows; returns them as they then stand."""
    half = race_day.SCREEN[0] // 2
    placed = []
    for program, window, left in ((first[0], first[1], 0), (second[0], second[1], half)):
        run.program = program
        run.xdotool("windowsize", "--sync", window[0], str(half), str(race_day.SCREEN[1] - 40))
        run.xdotool("windowmove", "--sync", window[0], str(left), "0")
        placed.append(run.wait_for_window(f"the window '{window[1]}' at {left},0, {half} wide",
                                          lambda w, i=window[0], x=left: w[0] == i and w[2] == x and w[4] == half))
    return placed


def bring_up(run, window):
    """Gives the window the keyboard."""
    run.xdotool("windowfocus", "--sync", window[0])
    run.wait_for_keyboard(window)


def type_runner(run, window, row, runner):
    """Types the runner into the entry grid's row, each cell confirmed."""
    bring_up(run, window)
    run.click(window[2] + race_day.GRID_NAME_COLUMN[0], window[3] + race_day.GRID_NAME_COLUMN[1])
    run.key(window, "ctrl+Home", *["Down"] * (row - 1), "Home")
    for value in runner:
        run.type(window, value)
        run.key(window, "Tab")
    run.key(window, "Return")


def names(path):
    return sql(path, "SELECT idx, col_1 FROM runners WHERE col_1 <> '' ORDER BY idx")


def make_save_and_reopen(run):
    window = race_day.new_race(run, race_day.first_start(run))
    race_day.enter_runners(run, window)
    run.begin("Save Race: the race in the user's file, the record in the user's settings")
    run.click_in_panel(window, race_day.SAVE_RACE)
    record = os.path.join(run.settings, "last_race.txt")
    run.wait_for(f"{record} naming {run.race_file}", lambda: first_line(record) == run.race_file,
                 lambda: f"it names {first_line(record)}")
    run.wait_for_rows("the saved runners", run.race_file, "SELECT col_1 FROM runners WHERE idx <= 2 ORDER BY idx",
                      ["Ann", "Bob"])
    race_day.close_program(run, window, "after Save Race")
    beside = os.listdir(os.path.join(run.prefix, "bin"))
    expect(beside == [race_day.PROGRAM], f"the program wrote beside itself: {beside}")
    return race_day.second_start(run)


def two_copies_on_one_race(run, first_window):
    first = run.program
    run.begin("a second copy of the program, which opens the same race")
    run.program = None
    run.start_program()
    second = run.program
    second_window = run.main_window(f"{TITLE} - {run.race_file}")
    first_window, second_window = side_by_side(run, (first, first_window), (second, second_window))

    run.begin("the first copy saves a runner in row 3")
    run.program = first
    type_runner(run, first_window, 3, ROW_THREE)
    run.click_in_panel(first_window, race_day.SAVE_RACE)
    run.wait_for_rows("the first copy's runner", run.race_file,
                      "SELECT idx, col_1 FROM runners WHERE col_1 <> '' ORDER BY idx", ["1|Ann", "2|Bob", "3|Cat"])

    run.begin("the second copy saves a runner in row 4: it asks first, and Escape goes back")
    run.program = second
    type_runner(run, second_window, 4, ROW_FOUR)
    run.click_in_panel(second_window, race_day.SAVE_RACE)
    box = run.wait_for_window("the question before the first copy's runner is replaced", race_day.is_message)
    run.key(box, "Escape")
    run.wait_for_gone(box)
    rows = names(run.race_file)
    expect(rows == ["1|Ann", "2|Bob", "3|Cat"], f"going back changed the race file: {rows}")

    run.begin("closing the second copy: it asks again, and Enter saves its race into another file")
    bring_up(run, second_window)
    run.close_window(second_window)
    box = run.wait_for_window("the question when the second copy closes", race_day.is_message)
    run.key(box, "Return")
    dialog = run.wait_for_window("the file dialog 'Save Race To Another File'",
                                 lambda w: race_day.titled(w, "Save Race To Another File"))
    elsewhere = os.path.join(run.race_folder, "second.db")
    run.answer_file_dialog(dialog, os.path.basename(elsewhere))
    run.wait_for_exit()
    rows = names(elsewhere)
    expect(rows == ["1|Ann", "2|Bob", "4|Dan"], f"the second copy's file holds {rows}")
    rows = names(run.race_file)
    expect(rows == ["1|Ann", "2|Bob", "3|Cat"], f"the first copy's race file holds {rows}")

    run.begin("closing the first copy: its race file is as it saved it, so it saves without a question")
    run.program = first
    bring_up(run, first_window)
    run.close_window(first_window)
    run.wait_for_exit()
    record = first_line(os.path.join(run.settings, "last_race.txt"))
    expect(record == run.race_file, f"the record names {record}, not the race the first copy saved last")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    run = InstalledRun(sys.argv[1], os.path.abspath(sys.argv[2]))
    return race_day.run_job(run, lambda run: two_copies_on_one_race(run, make_save_and_reopen(run)))


if __name__ == "__main__":
    sys.exit(main())
