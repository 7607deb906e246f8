"""The Debian package and `make install`: the files they promise and nothing else, a program that
starts from them, and a menu entry, icons and description that the desktop accepts.

    test_package.py SOURCE_DIR VERSION [unittest options]

The package is build/package/hanoi_VERSION_ARCH.deb, as `make deb` leaves it (the ctest
fixture runs it first)."""

import configparser
import gzip
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "window"))
import harness  # noqa: E402  (puts tests/support on the path)
from common import run_own_make  # noqa: E402
from picture import START_TIMEOUT, title_screen_complaint  # noqa: E402

SOURCE_DIR = None
VERSION = None
APP_ID = "org.example.hanoi"
ICON_SIZES = (16, 32, 48, 64, 128, 256)


def installed_files(prefix):
    """Every file an install under `prefix` (without its leading slash) holds."""
    files = {
        "games/hanoi",
        "share/applications/%s.desktop" % APP_ID,
        "share/metainfo/%s.metainfo.xml" % APP_ID,
        "share/man/man6/hanoi.6.gz",
        "share/man/ja/man6/hanoi.6.gz",
        "share/doc/hanoi/copyright",
        "share/doc/hanoi/changelog.gz",
        "share/doc/hanoi/examples/openjtalk-generic.conf",
    }
    files |= {"share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, APP_ID) for s in ICON_SIZES}
    return {"%s/%s" % (prefix, f) for f in files}


def files_under(root):
    return {str(p.relative_to(root)) for p in Path(root).rglob("*") if not p.is_dir()}


def desktop_entry(path):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str  # keys are case-sensitive
    entry.read(path, encoding="utf-8")
    return entry["Desktop Entry"]


def pixel_difference(seen, wanted):
    """None when two square pictures agree; otherwise their first different pixel."""
    seen, wanted = list(seen), list(wanted)
    width = int(len(wanted) ** 0.5)
    if len(seen) != len(wanted):
        return "%d pixels, not %d" % (len(seen), len(wanted))
    for at, (a, b) in enumerate(zip(seen, wanted)):
        if a != b:
            return "(%d, %d) is %s, not %s" % (at % width, at // width, a, b)
    return None


def run(*args, **kwargs):
    return subprocess.run(list(args), check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, timeout=kwargs.pop("timeout", 120), **kwargs)


def deb_path():
    arch = run("dpkg", "--print-architecture").stdout.strip()
    return Path(SOURCE_DIR) / "build" / "package" / ("hanoi_%s_%s.deb" % (VERSION, arch))


class MakeDebTest(unittest.TestCase):
    """`make deb` as a player runs it, whatever make runs the tests: it makes the package that
    the other tests take apart."""

    def test_makes_the_package(self):
        result = run_own_make("-C", SOURCE_DIR, "deb", timeout=900)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertTrue(deb_path().exists(), "%s is missing after `make deb`" % deb_path())


class PackageTest(harness.GameTest):
    """The package as dpkg sees it, and a copy of it unpacked into a temporary root."""

    @classmethod
    def setUpClass(cls):
        cls.deb = deb_path()
        if not cls.deb.exists():
            raise FileNotFoundError("%s is missing: `make deb` makes it" % cls.deb)
        cls.root_dir = tempfile.TemporaryDirectory()
        cls.root = Path(cls.root_dir.name)
        run("dpkg-deb", "-x", str(cls.deb), str(cls.root))
        cls.entry = desktop_entry(cls.root / ("usr/share/applications/%s.desktop" % APP_ID))

    @classmethod
    def tearDownClass(cls):
        cls.root_dir.cleanup()

    def test_holds_the_promised_files_and_nothing_else(self):
        listing = run("dpkg-deb", "-c", str(self.deb)).stdout.splitlines()
        files, modes = set(), {}
        for line in listing:
            mode, owner, _size, _date, _time, name = line.split(None, 5)
            self.assertEqual(owner, "root/root", line)
            if not mode.startswith("d"):
                files.add(name.removeprefix("./"))
                modes[name.removeprefix("./")] = mode
        self.assertEqual(files, installed_files("usr"))
        self.assertEqual(modes["usr/games/hanoi"], "-rwxr-xr-x")
        # Nothing points back at the source or build tree: no run path, no source file names.
        needle = os.path.realpath(SOURCE_DIR).encode()
        for name in sorted(files):
            with self.subTest(file=name):
                self.assertNotIn(needle, (self.root / name).read_bytes())

    def test_control_fields_and_every_version_agree(self):
        fields = dict(re.findall(r"^(\w[\w-]*): (.*)$",
                                 run("dpkg-deb", "-f", str(self.deb)).stdout, re.M))
        self.assertEqual(fields["Section"], "games")
        self.assertRegex(fields["Maintainer"], r"^[^<>]+ <[^@<>]+@[^@<>]+>$")
        # dpkg-shlibdeps found the libraries the program links.
        for library in ("libsdl2-2.0-0", "libc6", "libstdc++6"):
            self.assertIn(library, fields["Depends"])
        # Speech and the desktop's accessibility status are loaded at run time where they are
        # there: speech-dispatcher is recommended, and neither it nor D-Bus is a dependency.
        self.assertEqual(fields["Recommends"], "speech-dispatcher")
        depends = {part.split()[0] for part in fields["Depends"].split(", ")}
        self.assertEqual({d for d in depends if "speech" in d or "dbus" in d}, set(), depends)
        metainfo = ElementTree.parse(self.root / ("usr/share/metainfo/%s.metainfo.xml" % APP_ID))
        with gzip.open(self.root / "usr/share/doc/hanoi/changelog.gz", "rt") as changelog:
            changelog_version = re.match(r"hanoi \(([^)]+)\)", changelog.readline()).group(1)
        manual_versions = {}
        for language, folder in (("English", "man6"), ("Japanese", "ja/man6")):
            with gzip.open(self.root / "usr/share/man" / folder / "hanoi.6.gz", "rt",
                           encoding="utf-8") as manual:
                manual_versions[language] = re.search(r'^\.TH .*"hanoi ([^"]+)"', manual.read(),
                                                      re.M).group(1)
        versions = {
            "package": fields["Version"],
            "newest release in the metainfo": metainfo.find("releases/release").get("version"),
            "changelog": changelog_version,
            "manual page": manual_versions["English"],
            "Japanese manual page": manual_versions["Japanese"],
        }
        self.assertEqual(versions, {what: VERSION for what in versions})

    def test_lintian_finds_no_error_or_warning(self):
        result = subprocess.run(["lintian", "--fail-on", "error,warning", str(self.deb)],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                timeout=300)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_desktop_entry_and_metainfo_validate(self):
        for command in (
                ["desktop-file-validate",
                 str(self.root / ("usr/share/applications/%s.desktop" % APP_ID))],
                ["appstreamcli", "validate", "--no-net",
                 str(self.root / ("usr/share/metainfo/%s.metainfo.xml" % APP_ID))]):
            with self.subTest(command=command[0]):
                result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        text=True, timeout=60)
                self.assertEqual(result.returncode, 0, result.stdout)

    def test_menu_entry_starts_the_program_and_names_its_window_class_and_icon(self):
        exec_line = self.entry["Exec"].split()
        self.assertEqual(exec_line[0], "/usr/games/hanoi")
        self.program = str(self.root / exec_line[0].lstrip("/"))
        self.assertTrue(os.access(self.program, os.X_OK), self.program)
        self.start().expect(title_screen_complaint, "the title screen", timeout=START_TIMEOUT)
        # A dock groups the window under the entry by its class: WM_CLASS's second string.
        classes = re.findall(r'"([^"]*)"', self.window_property("WM_CLASS"))
        self.assertEqual(classes[1], self.entry["StartupWMClass"])
        # The icons are the window's own icon: the same pixels at 32, each repeated at the
        # whole multiples of 32, and the mean of each 2 x 2 at 16.
        values = [int(v) for v in
                  self.window_property("_NET_WM_ICON", "32c").split("=", 1)[1].split(",")]
        self.assertEqual(values[:2], [32, 32])
        window_icon = [((v >> 16) & 255, (v >> 8) & 255, v & 255, v >> 24) for v in values[2:]]
        icons = {}
        for size in ICON_SIZES:
            path = self.root / ("usr/share/icons/hicolor/%dx%d/apps/%s.png"
                                % (size, size, self.entry["Icon"]))
            with Image.open(path) as image:
                image.load()  # checks the chunks' CRCs and the zlib stream
                self.assertEqual(image.size, (size, size), path)
                icons[size] = image.convert("RGBA")
        self.assertIsNone(pixel_difference(icons[32].getdata(), window_icon), "32 x 32")
        window_image = Image.new("RGBA", (32, 32))
        window_image.putdata(window_icon)
        for size in (64, 128, 256):
            self.assertIsNone(pixel_difference(
                icons[size].getdata(), window_image.resize((size, size), Image.NEAREST).getdata()),
                "%d x %d" % (size, size))
        means = []
        for y in range(16):
            for x in range(16):
                square = [window_icon[(2 * y + j) * 32 + 2 * x + i] for j in (0, 1) for i in (0, 1)]
                means.append(tuple(int(sum(p[c] for p in square) / 4 + 0.5) for c in range(4)))
        self.assertIsNone(pixel_difference(icons[16].getdata(), means), "16 x 16")

    def window_property(self, name, form=None):
        args = ["xprop", "-id", str(self.game.window), "-notype"]
        if form:
            args += ["-f", name, form, "=$0+"]
        return self.server.run(*args, name).decode()


class InstallTest(unittest.TestCase):
    """`make install` into a staging root, and `make uninstall` taking it all away again."""

    PREFIX = "/opt/hanoi"

    def make(self, *args):
        result = run_own_make("-C", SOURCE_DIR, *args, timeout=600)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_install_puts_the_files_under_the_prefix_and_uninstall_removes_them(self):
        record = Path(SOURCE_DIR) / "build" / "package" / "installed_files.txt"
        # A real installation made from this build tree keeps its record.
        kept = record.read_bytes() if record.exists() else None
        try:
            with tempfile.TemporaryDirectory() as staging:
                self.make("install", "DESTDIR=" + staging, "PREFIX=" + self.PREFIX)
                self.assertEqual(files_under(staging), installed_files(self.PREFIX.lstrip("/")))
                entry = desktop_entry(Path(staging) / self.PREFIX.lstrip("/") /
                                      ("share/applications/%s.desktop" % APP_ID))
                self.assertEqual(entry["Exec"], self.PREFIX + "/games/hanoi")

                self.make("uninstall")
                self.assertEqual(files_under(staging), set())
                self.assertFalse(record.exists(), "uninstall leaves its list behind")
        finally:
            if kept is not None:
                record.write_bytes(kept)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: test_package.py SOURCE_DIR VERSION [unittest options]")
    SOURCE_DIR = os.path.abspath(sys.argv.pop(1))
    VERSION = sys.argv.pop(1)
    unittest.main()
