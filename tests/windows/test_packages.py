"""The Windows edition's zip and installer under wine: the zip's programs need no DLL that it
lacks and Windows does not have, and bear the game's version; the installer installs silently, on
a Japanese system, into a folder whose name has spaces and Japanese characters, with a Start-menu
entry that starts the game in its folder and a complete uninstall entry; and the uninstaller
removes everything the installer put there."""

import os
import re
import struct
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
VERSION = None    # the game's, from the zip's name
JAPANESE_LOCALE = "ja_JP.UTF-8"
INSTALL_FOLDER = r"C:\ゲーム フォルダ\ハノイ"
VENDOR = "Seed 93be3d6d maintainers"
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


def wine_env(prefix):
    """Wine as wine_run.sh runs it, on a Japanese system (whose locale wine_run.sh compiled into
    the prefix), for the programs run without it."""
    env = dict(os.environ)
    env.update(WINEARCH="win64", WINEDEBUG="-all", LOCPATH=str(prefix / "locales"),
               LC_ALL=JAPANESE_LOCALE,
               WINEDLLOVERRIDES="winealsa.drv=d;mscoree=d;mshtml=d;winemenubuilder.exe=d")
    return env


def version_resource(path):
    """The strings of a program's version resource (VS_VERSIONINFO), each string table's as a
    dict under its language and code page ("040904B0"), and its fixed file version."""
    data = Path(path).read_bytes()
    root = data.find("VS_VERSION_INFO".encode("utf-16-le")) - 6
    if root < 0:
        return {}, None

    def aligned(at):
        return root + (at - root + 3) // 4 * 4

    def node(at):
        length, value_length, text = struct.unpack_from("<3H", data, at)
        key_end = at + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[at + 6:key_end].decode("utf-16-le")
        value_at = aligned(key_end + 2)
        value_size = value_length * 2 if text else value_length
        value = data[value_at:value_at + value_size]
        children, child = [], aligned(value_at + value_size)
        while child < at + length:
            children.append(node(child))
            child = aligned(child + struct.unpack_from("<H", data, child)[0])
        return key, value, children

    _, fixed, children = node(root)
    tables = {}
    for key, _, blocks in children:
        if key == "StringFileInfo":
            for language, _, strings in blocks:
                tables[language] = {name: value.decode("utf-16-le").rstrip("\0")
                                    for name, value, _ in strings}
    ms, ls = struct.unpack_from("<2I", fixed, 8)
    return tables, (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def shortcut(path):
    """A shortcut's (.lnk) target, from its link information (in the ANSI code page, 932 on this
    Japanese system), and its working folder."""
    data = Path(path).read_bytes()
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & 0x1:  # the target's item list
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & 0x2:  # the link information, with the target's local path
        size, _, _, _, local_path = struct.unpack_from("<5I", data, at)
        target = data[at + local_path:data.index(b"\0", at + local_path)].decode("cp932")
        at += size
    strings = {}
    wide = 2 if flags & 0x80 else 1
    for bit, name in ((0x4, "name"), (0x8, "relative path"), (0x10, "working folder"),
                      (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            text = data[at + 2:at + 2 + count * wide]
            # Wine counts the string's terminating null too.
            strings[name] = text.decode("utf-16-le" if wide == 2 else "cp932").rstrip("\0")
            at += 2 + count * wide
    return target, strings.get("working folder")


def registry(prefix):
    """The prefix's registry as wine's server wrote it when it stopped: each key's name (as in
    the file, in lower case) and its values, strings as str and DWORDs as int."""
    keys, values = {}, None
    def text(quoted):
        return re.sub(r'\\x([0-9a-fA-F]{1,4})|\\(.)',
                      lambda m: chr(int(m.group(1), 16)) if m.group(1) else m.group(2), quoted)
    for hive in ("system.reg", "user.reg"):
        with open(Path(prefix) / hive, encoding="utf-8", errors="replace") as lines:
            for line in lines:
                line = line.rstrip("\n")
                if line.startswith("["):
                    values = keys.setdefault(text(line[1:line.index("]")]).lower(), {})
                elif values is not None and line.startswith('"'):
                    match = re.match(r'"((?:[^"\\]|\\.)*)"=(.*)', line)
                    if not match:
                        continue
                    name, value = text(match.group(1)), match.group(2)
                    if value.startswith('"'):
                        values[name] = text(value[1:-1])
                    elif value.startswith("dword:"):
                        values[name] = int(value[6:], 16)
                    else:
                        values[name] = value
    return keys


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

    def test_the_program_and_the_installer_bear_the_game_s_name_and_version(self):
        with zipfile.ZipFile(ZIP) as archive, tempfile.TemporaryDirectory() as folder:
            [name] = [name for name in archive.namelist() if name.endswith("/hanoi.exe")]
            program = Path(archive.extract(name, folder))
            common = {"CompanyName": VENDOR, "ProductName": "Hanoi", "FileVersion": VERSION,
                      "ProductVersion": VERSION,
                      "LegalCopyright": "© 2026 " + VENDOR}
            for path, expected in (
                    (program, dict(common, FileDescription="Hanoi", InternalName="hanoi",
                                   OriginalFilename="hanoi.exe")),
                    (INSTALLER, dict(common, FileDescription="Hanoi Setup",
                                     OriginalFilename=Path(INSTALLER).name))):
                with self.subTest(program=Path(path).name):
                    tables, fixed = version_resource(path)
                    self.assertTrue(tables)
                    for language, strings in tables.items():
                        self.assertEqual({key: strings.get(key) for key in expected}, expected,
                                         language)
                    self.assertEqual(fixed, tuple(int(part) for part in (VERSION + ".0").split(".")))


class InstallerTest(unittest.TestCase):
    """One install, start through the Start menu and uninstall, in the test's own wine prefix."""

    def setUp(self):
        self.prefix = Path(os.environ["WINEPREFIX"])
        _, _, rest = INSTALL_FOLDER.partition(":\\")
        self.folder = self.prefix / "drive_c" / Path(*rest.split("\\"))
        self.env = wine_env(self.prefix)
        self.start_menu = (self.prefix / "drive_c" / "ProgramData" / "Microsoft" / "Windows" /
                           "Start Menu" / "Programs")

    def wine(self, *args, timeout=120):
        """A program under wine_run.sh, whose exit code is the program's."""
        return subprocess.run([str(WINE_RUN), *args], env=self.env, timeout=timeout,
                              capture_output=True, text=True)

    def game_keys(self):
        return {key: values for key, values in registry(self.prefix).items()
                if "hanoi" in key or VENDOR.lower() in key}

    def test_installs_starts_from_the_start_menu_and_uninstalls_without_a_trace(self):
        # An earlier run cut short may have left an installation behind.
        self.wine("cmd", "/c", "exit")
        self.assertFalse(self.folder.exists(), "an earlier installation is still there")
        before = set(self.prefix.joinpath("drive_c").rglob("*"))

        # NSIS takes /D= unquoted and last, which cmd passes on as it is.
        install = self.wine("cmd", "/c", "Z:%s /S /D=%s" % (INSTALLER.replace("/", "\\"),
                                                           INSTALL_FOLDER))
        self.assertEqual(install.returncode, 0, install.stderr)
        installed = {path.name for path in self.folder.iterdir()}
        self.assertEqual({"hanoi.exe", "SDL2.dll", "copyright.txt", "Uninstall.exe"}, installed)
        entries = sorted(self.start_menu.rglob("*.lnk"))
        self.assertEqual([path.relative_to(self.start_menu).as_posix() for path in entries],
                         ["Hanoi/Hanoi のアンインストール.lnk", "Hanoi/Hanoi.lnk"])

        program = INSTALL_FOLDER + "\\hanoi.exe"
        uninstaller = INSTALL_FOLDER + "\\Uninstall.exe"
        kib = sum(path.stat().st_size for path in self.folder.iterdir()) // 1024
        [entry] = [values for key, values in self.game_keys().items()
                   if key.endswith("\\uninstall\\hanoi")]
        expected = {
            "DisplayName": "Hanoi", "DisplayIcon": program, "DisplayVersion": VERSION,
            "Publisher": VENDOR, "InstallLocation": INSTALL_FOLDER,
            "UninstallString": '"%s"' % uninstaller,
            "QuietUninstallString": '"%s" /S' % uninstaller,
            "NoModify": 1, "NoRepair": 1, "EstimatedSize": kib, "StartMenuFolder": "Hanoi",
        }
        self.assertEqual(entry, expected)
        self.assertEqual(shortcut(self.start_menu / "Hanoi" / "Hanoi.lnk"),
                         (program, INSTALL_FOLDER))

        with tempfile.TemporaryDirectory() as folder:
            # The shortcut's program in its working folder, as the shell starts it; wine's start
            # waits for it so and gives its exit code, which it does not for a shortcut.
            command = Path(folder) / "hanoi"
            command.write_text("#!/bin/sh\nexec '%s' start /wait /d '%s' '%s'\n" % (
                WINE_RUN, INSTALL_FOLDER, program))
            command.chmod(0o755)
            with harness.XServer() as server, harness.Program(
                    server, str(command),
                    environment=lambda env: dict(env, LC_ALL=JAPANESE_LOCALE)) as game:
                game.wait_for_window()
                scenarios.Player(self, game).expect(title_screen_complaint, "the title screen",
                                                    timeout=START_TIMEOUT)
                game.close_window()
                self.assertEqual(game.wait_exit(EXIT_LIMIT), 0, game.error_output())

        # The uninstaller runs a copy of itself from the temporary folder, so that it can
        # remove itself: wine's server ends once that copy has ended too.
        subprocess.run(["wine", str(self.folder / "Uninstall.exe"), "/S"], env=self.env,
                       timeout=UNINSTALL_LIMIT, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=UNINSTALL_LIMIT)
        deadline = time.monotonic() + UNINSTALL_LIMIT
        while self.folder.exists() and time.monotonic() < deadline:
            time.sleep(0.5)
        self.assertFalse(self.folder.exists(), sorted(str(p) for p in self.folder.rglob("*")))
        self.assertEqual(sorted(self.start_menu.rglob("*Hanoi*")), [])
        # The folder the player named for it stays, as on Windows, and so does the uninstaller's
        # copy in the temporary folder until the system next starts; nothing else is new.
        left = {path for path in set(self.prefix.joinpath("drive_c").rglob("*")) - before
                if path != self.folder.parent and not re.search(r"/~nsu\w*\.tmp(/|$)", str(path))}
        self.assertEqual(left, set())
        self.assertEqual(self.game_keys(), {})


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: test_packages.py ZIP INSTALLER [unittest options]")
    ZIP = os.path.abspath(sys.argv.pop(1))
    INSTALLER = os.path.abspath(sys.argv.pop(1))
    VERSION = re.fullmatch(r"hanoi-(.+)-win64\.zip", Path(ZIP).name).group(1)
    unittest.main()
