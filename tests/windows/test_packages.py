"""The Windows edition's zip and installer under wine: the zip's programs need no DLL that it
lacks and Windows does not have, the installer installs silently into Program Files with a
Start-menu entry, the installed program shows its title screen, and the uninstaller removes
everything the installer put there."""

import os
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "window"))
import harness  # noqa: E402
import scenarios  # noqa: E402
from picture import START_TIMEOUT, title_screen_complaint  # noqa: E402

WINE_RUN = HERE / "wine_run.sh"
ZIP = None        # the zip and the installer, from the command line
INSTALLER = None
EXIT_LIMIT = 10.0  # seconds; without a window manager wine takes 2 s to close a window
UNINSTALL_LIMIT = 60.0

# The DLLs of Windows itself that the programs may import (every Windows 10 and 11 has them).
WINDOWS_DLLS = {
    "advapi32.dll", "cfgmgr32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll",
    "ole32.dll", "oleaut32.dll", "setupapi.dll", "shell32.dll", "user32.dll", "version.dll",
    "winmm.dll",
}


def imported_dlls(path):
    shown = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(path)], check=True,
                           capture_output=True, text=True).stdout
    return {line.split(":", 1)[1].strip().lower() for line in shown.splitlines()
            if line.strip().startswith("DLL Name:")}


def wine_env():
    env = dict(os.environ)
    env.update(WINEARCH="win64", WINEDEBUG="-all",
               WINEDLLOVERRIDES="winealsa.drv=d;mscoree=d;mshtml=d")
    return env


class ZipTest(unittest.TestCase):
    def test_holds_the_program_its_dll_and_the_copyright_and_needs_nothing_else(self):
        with zipfile.ZipFile(ZIP) as archive, tempfile.TemporaryDirectory() as folder:
            names = {Path(name).name for name in archive.namelist()}
            self.assertEqual(names, {"hanoi.exe", "SDL2.dll", "copyright.txt"})
            archive.extractall(folder)
            held = {name.lower() for name in names}
            for binary in Path(folder).rglob("*.[de][lx][le]"):
                with self.subTest(binary=binary.name):
                    self.assertLessEqual(imported_dlls(binary), held | WINDOWS_DLLS)


    def test_the_program_bears_its_icon_and_manifest(self):
        with zipfile.ZipFile(ZIP) as archive:
            [name] = [name for name in archive.namelist() if name.endswith("/hanoi.exe")]
            program = archive.read(name)
        # The manifest is kept as its text; the icon's images as PNG files, from 16 to 256 pixels.
        for declared in (b"<dpiAwareness", b"PerMonitorV2", b"<activeCodePage", b">UTF-8<"):
            self.assertIn(declared, program)
        self.assertGreaterEqual(program.count(b"\x89PNG\r\n\x1a\n"), 6)


class InstallerTest(unittest.TestCase):
    """One install, run and uninstall, in the test's own wine prefix."""

    def setUp(self):
        self.prefix = Path(os.environ["WINEPREFIX"])
        self.program_files = self.prefix / "drive_c" / "Program Files" / "Hanoi"

    def registry_keys(self):
        """The keys that name the game in the prefix's registry (written out by wine's server
        when it stops)."""
        keys = []
        for hive in ("system.reg", "user.reg"):
            with open(self.prefix / hive, encoding="utf-8", errors="replace") as registry:
                keys += [line.strip() for line in registry
                         if line.startswith("[") and "\\\\Hanoi]" in line]
        return keys

    def start_menu_entries(self):
        return sorted(self.prefix.glob("drive_c/**/Start Menu/Programs/**/Hanoi.lnk"))

    def test_installs_silently_runs_and_uninstalls_without_a_trace(self):
        # An earlier run cut short may have left an installation behind.
        subprocess.run([str(WINE_RUN), "cmd", "/c", "exit"], env=wine_env(), check=True,
                       timeout=120)
        self.assertFalse(self.program_files.exists(), "an earlier installation is still there")
        before = set(self.prefix.joinpath("drive_c").rglob("*"))

        install = subprocess.run([str(WINE_RUN), str(INSTALLER), "/S"], env=wine_env(),
                                 timeout=120, capture_output=True, text=True)
        self.assertEqual(install.returncode, 0, install.stderr)
        installed = {path.name for path in self.program_files.iterdir()}
        self.assertLessEqual({"hanoi.exe", "SDL2.dll", "copyright.txt"}, installed)
        self.assertEqual(len(self.start_menu_entries()), 1)
        self.assertTrue(any("Uninstall" in key for key in self.registry_keys()),
                        self.registry_keys())

        with tempfile.TemporaryDirectory() as folder:
            # The installed program, started as the window tests start one.
            command = Path(folder) / "hanoi"
            command.write_text("#!/bin/sh\nexec '%s' '%s'\n" % (WINE_RUN,
                                                               self.program_files / "hanoi.exe"))
            command.chmod(0o755)
            with harness.XServer() as server, harness.Program(server, str(command)) as game:
                game.wait_for_window()
                scenarios.Player(self, game).expect(title_screen_complaint, "the title screen",
                                                    timeout=START_TIMEOUT)
                game.close_window()
                self.assertEqual(game.wait_exit(EXIT_LIMIT), 0, game.error_output())

        # The uninstaller runs a copy of itself from the temporary folder, so that it can
        # remove itself: wine's server ends once that copy has ended too.
        env = wine_env()
        subprocess.run(["wine", str(self.program_files / "Uninstall.exe"), "/S"], env=env,
                       timeout=UNINSTALL_LIMIT, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=env, timeout=UNINSTALL_LIMIT)
        deadline = time.monotonic() + UNINSTALL_LIMIT
        while self.program_files.exists() and time.monotonic() < deadline:
            time.sleep(0.5)
        self.assertFalse(self.program_files.exists(),
                         sorted(str(p) for p in self.program_files.rglob("*")))
        self.assertEqual(self.start_menu_entries(), [])
        left = {path for path in set(self.prefix.joinpath("drive_c").rglob("*")) - before
                if "Hanoi" in str(path) or "hanoi" in path.name}
        self.assertEqual(left, set())
        self.assertEqual(self.registry_keys(), [])


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: test_packages.py ZIP INSTALLER [unittest options]")
    ZIP = os.path.abspath(sys.argv.pop(1))
    INSTALLER = os.path.abspath(sys.argv.pop(1))
    unittest.main()
