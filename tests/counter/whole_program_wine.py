#!/usr/bin/python3
"""The Windows program under Wine on an X server of its own, seen only from outside as a cashier works it: the
first start from an empty folder, the login, three sales keyed in one burst and their receipts, reports printed from
their previews and each closed with one Escape, a second copy that is turned away, the exit with its backup, and a
start with a damaged table, whose box comes in front of the splash screen.

whole_program_wine.py PACKAGE BUILD: PACKAGE is the script that makes the office's program folder, BUILD the
Windows build folder to make it from. Exits with 0 when every check holds."""

import os
import subprocess
import sys
import tempfile
import time
import zipfile

import dbfread

PATIENCE = 120
# Wine's programs start without address randomisation, as wine-run starts them in the build (cmake/Windows.cmake
# says why): otherwise now and then one ends at once with nothing written.
FIXED_ADDRESSES = ["setarch", "-R"]
PASSWORD = "till"
MAIN = "VU-ROZID, Release"
MAIN_HEIGHT = 600  # the login window, of the same title, is lower
MENU_BUTTON = (50, 708)
PREVIOUS_BUTTON = (592, 707)
NEW_BUTTON = (688, 707)
TITLE_BAR = (500, 8)
# Each sale's lines, which the office buys through the pair on F at 9800 rupiah the dollar, with their totals.
SALES = [(["f100", "f25", "f7"], "1.293.600"), (["f50"], "490.000"), (["f12", "f3"], "147.000")]
# The menu's keys to a report's preview, its caption, and whether it first asks for a period (and gets the one it
# proposes): the receipt of the sale on the counter, and Print Transaction Detail.
REPORTS = [("Down Down Down Down Down Down Down Right Return", "Form transaksi", False),
           ("Down Down Down Down Down Down Down Right Down Return", "Form Rincian Transaksi", True)]


def wait_until(what, condition, patience=PATIENCE):
    deadline = time.monotonic() + patience
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("waited in vain for " + what)
        time.sleep(0.1)


class Desktop:
    """Xvfb with a window manager, and a Wine of its own; all of it ends with close()."""

    def __init__(self, home):
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "1024x768x24"],
            stdout=subprocess.PIPE, text=True)
        self.env = dict(os.environ, DISPLAY=":" + self.server.stdout.readline().strip(), HOME=home,
                        WINEPREFIX=os.path.join(home, "wine"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="winemenubuilder.exe=d", CUPS_SERVER="/dev/null")
        self.env.pop("WINEPATH", None)  # the program folder must hold every library itself
        self.manager = None
        # Whatever has started ends with a failure here too, which would otherwise hold the test's output open.
        try:
            self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stderr=subprocess.DEVNULL)
            # One Wine server for the desktop's whole life, so that no command meets one that is going away. It
            # goes on in the background, its output nowhere.
            os.makedirs(self.env["WINEPREFIX"])
            subprocess.run(["wineserver", "--persistent"], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=PATIENCE, check=True)
            self.setup("wineboot", "--init")
            # Windows smooths the letters from the start; Wine, left unsmoothed, draws thin stems such as an I
            # blank.
            for name, kind, value in (("FontSmoothing", "REG_SZ", "2"), ("FontSmoothingType", "REG_DWORD", "2"),
                                      ("FontSmoothingGamma", "REG_DWORD", "1400"),
                                      ("FontSmoothingOrientation", "REG_DWORD", "1")):
                self.setup("wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", name, "/t", kind, "/d", value,
                           "/f")
        except BaseException:
            self.close()
            raise

    def setup(self, *command):
        """Runs a command that must succeed; its failure says what the command said. The output goes to a file:
        Wine's own processes, which the command may start, keep it open as long as the server lives."""
        with tempfile.TemporaryFile() as said:
            done = subprocess.run([*FIXED_ADDRESSES, *command], env=self.env, stdout=said, stderr=subprocess.STDOUT,
                                  timeout=PATIENCE)
            said.seek(0)
            check(done.returncode == 0, f"{' '.join(command)} ended with {done.returncode}: {said.read().decode()}")

    def close(self):
        subprocess.run(["wineserver", "--kill"], env=self.env)
        for process in (self.manager, self.server):
            if process:
                process.terminate()
                process.wait()

    def tool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True, text=True).stdout.strip()

    def focused(self):
        """The title of the window that gets the keys, and its height."""
        window = self.tool("getwindowfocus")
        geometry = self.tool("getwindowgeometry", "--shell", window) if window else ""
        height = next((int(line[7:]) for line in geometry.splitlines() if line.startswith("HEIGHT=")), 0)
        return (self.tool("getwindowname", window) if window else ""), height

    def has(self, title, taller_than=0):
        name, height = self.focused()
        return name.startswith(title) and height > taller_than

    def wait_for(self, title, taller_than=0):
        wait_until("the window " + title, lambda: self.has(title, taller_than))

    def in_front(self):
        """Whether the window that gets the keys is also the one in front at its middle. Moves the pointer there."""
        window = self.tool("getwindowfocus")
        place = dict(line.split("=") for line in self.tool("getwindowgeometry", "--shell", window).splitlines())
        self.tool("mousemove", str(int(place["X"]) + int(place["WIDTH"]) // 2),
                  str(int(place["Y"]) + int(place["HEIGHT"]) // 2))
        in_front = dict(line.split("=") for line in self.tool("getmouselocation", "--shell").splitlines())["WINDOW"]
        # Or the frame of the window manager that holds it.
        tree = subprocess.run(["xwininfo", "-tree", "-id", window], env=self.env, capture_output=True, text=True)
        frame = tree.stdout.split("Parent window id: ", 1)[1].split()[0]
        return int(in_front) in (int(window), int(frame, 16))

    def shown(self, title):
        return self.tool("search", "--onlyvisible", "--name", title) != ""

    def press_until(self, window, key, next_window):
        """For a window that ignores the key until its work is done."""
        def pressed():
            if self.has(window):
                self.keys(key)
            return self.has(next_window)
        wait_until("the window " + next_window, pressed)

    def keys(self, keys, delay=40):
        self.tool("key", "--delay", str(delay), *keys.split())

    def type(self, text):
        self.tool("type", "--delay", "40", "--", text.replace("\n", "\r"))

    def click(self, at):
        self.tool("mousemove", str(at[0]), str(at[1]), "click", "1")


class Program:
    def __init__(self, desktop, folder):
        self.desktop, self.folder = desktop, folder
        self.process = None

    def path(self, *names):
        return os.path.join(self.folder, *names)

    def files(self, folder, suffix):
        place = self.path(folder)
        names = sorted(os.listdir(place)) if os.path.isdir(place) else []
        return [os.path.join(place, name) for name in names if name.lower().endswith(suffix)]

    def start(self):
        return subprocess.Popen([*FIXED_ADDRESSES, "wine", self.path("vu-rozid.exe")], env=self.desktop.env,
                                cwd=self.folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def table(self, name):
        return list(dbfread.DBF(self.path("QZ2DB", name + ".QZ2"), encoding="cp850"))

    def main_window(self):
        """Wine tells the window manager nothing of the window that it activates; it leaves the X focus to the
        manager. Where two windows close at once, as the login and its last question, the manager hands the focus
        to the one that Wine is about to destroy, and the keys then reach no window of the program at all, though
        it has the main window active. Windows has no such second keeper of the focus, so the main window is
        clicked where it lacks the focus; after one question, as the save's, the manager's choice is the right one."""
        wait_until("the main window",
                   lambda: self.desktop.has(MAIN, MAIN_HEIGHT) or self.desktop.click(TITLE_BAR))

    def first_start(self):
        self.process = self.start()
        self.desktop.wait_for("New DB")
        self.desktop.press_until("New DB", "alt+t", "Create Indexes")
        self.desktop.keys("Return")
        # While it builds, the window names the file in hand.
        self.desktop.press_until("Create ", "alt+c", MAIN)
        self.desktop.type("admin\n864\n" + PASSWORD + "\n\n")
        self.desktop.wait_for("Confirm new password")
        self.desktop.type(PASSWORD + "\n\n")
        self.main_window()

    def enter_rates(self, row, buying, selling):
        self.desktop.click(MENU_BUTTON)
        self.desktop.keys("Down Down Down Return")
        self.desktop.wait_for("Mata Uang dan Kurs")
        self.desktop.keys("Down " * row)
        self.desktop.type(buying + "\n" + selling + "\n")
        self.desktop.keys("Escape")
        self.main_window()

    def key_sales(self, sales):
        """Keys the sales as a cashier does, each line ended by F12 and each sale by F10 and the save question's
        Enter, all in one burst with no waits; then waits for the receipts. A line is the pair's letter and the
        amount's digits."""
        receipts = len(self.files("Printouts", ".pdf"))
        burst = []
        for sale in sales:
            for line in sale:
                burst += [*line, "F12"]
            burst += ["F10", "Return"]
        self.desktop.keys(" ".join(burst), delay=0)
        wait_until("the receipts", lambda: len(self.files("Printouts", ".pdf")) == receipts + len(sales))

    def print_from_preview(self, menu_keys, caption, asks_period, print_key):
        """Opens the report's preview from the menu, prints it with the print dialog's key and at once presses
        Escape, which must close the preview and open nothing else."""
        self.desktop.click(MENU_BUTTON)
        self.desktop.keys(menu_keys)
        if asks_period:
            self.desktop.wait_for("Periode")
            self.desktop.keys("Return Return Return")
        self.desktop.wait_for(caption)
        printouts = len(self.files("Printouts", ".pdf"))
        self.desktop.keys("ctrl+p")
        self.desktop.wait_for("Cetak")
        self.desktop.keys(print_key + " Escape", delay=0)
        wait_until("the printout of " + caption, lambda: len(self.files("Printouts", ".pdf")) > printouts)
        self.main_window()
        check(not self.desktop.shown(caption), f"one Escape after {print_key} closes {caption}")

    def exit(self):
        self.desktop.keys("alt+F4")
        self.desktop.wait_for("VU-ROZID")
        self.desktop.keys("Return")
        return self.process.wait(PATIENCE)


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def day(package, build):
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "VU-ROZID")
        # The folder an office gets: the program finds every library it needs beside it.
        subprocess.run([package, folder], check=True, capture_output=True,
                       env=dict(os.environ, VU_WINDOWS_BUILD=build))
        # What an office downloads and unpacks: stripped programs, their routine tables and the libraries.
        size = sum(os.path.getsize(os.path.join(where, name)) for where, _, names in os.walk(folder) for name in names)
        check(size <= 60 << 20, f"the program folder takes {size >> 20} MB, more than 60")
        zipped = os.path.getsize(folder + ".zip")
        check(zipped <= 25 << 20, f"its zip takes {zipped >> 20} MB, more than 25")
        desktop = Desktop(work)
        program = Program(desktop, folder)
        try:
            program.first_start()
            currencies = sorted(record["KODE"] for record in program.table("M_MAUANG")[1:])
            program.enter_rates(currencies.index("SGD"), "9800", "10000")

            program.key_sales([lines for lines, _ in SALES])

            # The receipt is offered once a sale is open again. The print dialog's Enter acts at once, its Alt key
            # a moment later, when its button comes up.
            program.desktop.click(PREVIOUS_BUTTON)
            for print_key in ("Return", "alt+c"):
                for menu_keys, caption, asks_period in REPORTS:
                    program.print_from_preview(menu_keys, caption, asks_period, print_key)
            program.desktop.click(NEW_BUTTON)

            # A second copy from the same folder says so and ends, and the first one goes on.
            second = program.start()
            program.desktop.wait_for("Sudah berjalan")
            program.desktop.keys("Return")
            check(second.wait(PATIENCE) == 0, "the second copy ends without a fault")
            check(program.process.poll() is None, "the first copy still runs")

            program.main_window()
            check(program.exit() == 0, "the exit succeeds")
            check_the_day(program)

            # A table that cannot be read. The box that tells of it comes in front of the splash screen at once,
            # after a progress box that may be up for a moment only; its No ends the program.
            with open(program.path("QZ2DB", "M_MAUANG.QZ2"), "r+b") as table:
                table.write(b"?" * 32)
            program.process = program.start()
            desktop.wait_for("Open failed")
            check(desktop.in_front(), "the box is in front of the splash screen")
            desktop.keys("alt+t")
            program.process.wait(PATIENCE)
        finally:
            if program.process and program.process.poll() is None:
                program.process.kill()
            desktop.close()


def check_the_day(program):
    """What the day has left in the program folder."""
    keyed = [(sale, "SGD", float(line[1:]), float(line[1:]) * 9800)
             for sale, (lines, _) in enumerate(SALES, 1) for line in lines]
    stored = [(line["TRANSA_ID"], line["MU_DARI"], line["MU_DARI_N"], line["MU_KE_N"])
              for line in program.table("M_TRANEX")]
    check(stored == keyed, f"exactly the sales keyed are stored: {stored}")
    receipts = [subprocess.run(["pdftotext", path, "-"], check=True, capture_output=True, text=True).stdout
                for path in program.files("Printouts", ".pdf")]
    for _, total in SALES:
        check(any(total in receipt for receipt in receipts), "a receipt has the total " + total)
    backups = program.files("QZ2Back", ".zip")
    check(backups, "the exit wrote a backup")
    with zipfile.ZipFile(backups[-1]) as backup:
        names = backup.namelist()
        check(len(names) == 10, "the backup holds the ten tables")
        for name in names:
            with open(program.path("QZ2DB", name), "rb") as table:
                check(backup.read(name) == table.read(), name + " is backed up as it is")
    check(not os.path.exists(program.path("VOError.log")), "no error was logged")


if __name__ == "__main__":
    day(sys.argv[1], sys.argv[2])
