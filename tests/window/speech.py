"""What the window tests of speech start of their own: a speech-dispatcher daemon whose output
module writes down what it is given, and a session bus whose accessibility status says a screen
reader is on."""

import os
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import unicodedata

import harness  # noqa: F401  (puts tests/support on the path)
from common import least_moves, positions, starting_pegs
from facts import TEXTS
from news import DESTINATION, completed, count_news, move_news

MODULES = "/usr/lib/speech-dispatcher-modules"
WAIT = 10.0  # seconds for words said within a fraction of one


def no_spawning(env):
    """`env` with speech-dispatcher's clients told to start no daemon of their own."""
    env = dict(env)
    env["SPEECHD_CMD"] = shutil.which("false") or "/bin/false"
    return env


def speech_at(path):
    """An environment of a program whose speech-dispatcher is at the socket `path` (one that may
    not exist), and that starts none of its own."""
    def environment(env):
        env = no_spawning(env)
        env["SPEECHD_ADDRESS"] = "unix_socket:" + path
        return env
    return environment


class SilentSocket:
    """A Unix socket of the test's own that takes every connection and reads what it is sent,
    and never answers; a context manager. `connected` is set at its first connection, `taken`
    holds the connections, and `env` points a program's speech at it."""

    def __enter__(self):
        self.folder = tempfile.TemporaryDirectory(prefix="hanoi-silent-")
        self.path = os.path.join(self.folder.name, "silent.sock")
        self.listener = socket.socket(socket.AF_UNIX)
        self.listener.bind(self.path)
        self.listener.listen()
        self.connected = threading.Event()
        self.taken = []
        self.env = speech_at(self.path)
        threading.Thread(target=self._take, daemon=True).start()
        return self

    def _take(self):
        try:
            while True:
                connection = self.listener.accept()[0]
                self.taken.append(connection)
                self.connected.set()
                threading.Thread(target=self._read, args=(connection,), daemon=True).start()
        except OSError:
            pass

    @staticmethod
    def _read(connection):
        try:
            while connection.recv(4096):
                pass
        except OSError:
            pass

    def __exit__(self, *exc):
        self.listener.close()
        for connection in self.taken:
            connection.close()
        self.folder.cleanup()


class SpeechDaemon:
    """speech-dispatcher with a configuration folder and socket of its own, whose one output
    module (speech-dispatcher's generic one) appends each message's text to a file, a line a
    line of the text, and whose sound goes to ALSA's null device; a context manager. Its
    clients get `env()`."""

    def __enter__(self):
        self.folder = tempfile.TemporaryDirectory(prefix="hanoi-speech-")
        root = self.folder.name
        self.socket = os.path.join(root, "speechd.sock")
        self.spoken = os.path.join(root, "spoken.txt")
        self.languages_file = os.path.join(root, "languages.txt")
        os.makedirs(os.path.join(root, "conf", "modules"))
        os.makedirs(os.path.join(root, "log"))
        with open(os.path.join(root, "conf", "speechd.conf"), "w") as conf:
            conf.write('AddModule "record" "sd_generic" "record.conf"\n'
                       'DefaultModule record\n'
                       'DefaultLanguage "ja"\n'
                       'AudioOutputMethod "alsa"\n'
                       'AudioALSADevice "null"\n')
        with open(os.path.join(root, "conf", "modules", "record.conf"), "w") as conf:
            # Each message's language goes to a file of its own, a line a message.
            conf.write('GenericExecuteSynth "printf \'%%s\\\\n\' \\\'$DATA\\\' >> %s; '
                       'printf \'%%s\\\\n\' $LANGUAGE >> %s"\n'
                       'GenericLanguage "ja" "ja" "utf-8"\n'
                       # A screen reader's voice may be English: its Japanese words whole too.
                       'GenericLanguage "en" "en" "utf-8"\n'
                       'GenericLanguage "en-US" "en" "utf-8"\n'
                       'AddVoice "ja" "MALE1" "ja"\n'
                       'AddVoice "en" "MALE1" "en"\n' % (self.spoken, self.languages_file))
        self.log = tempfile.TemporaryFile()
        self._start()
        return self

    def _start(self):
        self.process = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0",
             "--config-dir", os.path.join(self.folder.name, "conf"), "--module-dir", MODULES,
             "--communication-method", "unix_socket", "--socket-path", self.socket,
             "--log-dir", os.path.join(self.folder.name, "log"),
             "--pid-file", os.path.join(self.folder.name, "pid")],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        limit = time.monotonic() + WAIT
        while not self._accepts():
            if self.process.poll() is not None or time.monotonic() > limit:
                self.__exit__()
                raise RuntimeError("speech-dispatcher did not start:\n" + self.output())
            time.sleep(0.05)

    def kill(self, number=signal.SIGKILL):
        """The daemon ended by the signal `number`, as a desktop ends it to restart it."""
        self.process.send_signal(number)
        self.process.wait(timeout=WAIT)

    def restart(self):
        """A new daemon on the same socket, once the old one is gone; what it says begins a new
        list of lines."""
        if os.path.exists(self.socket):
            os.unlink(self.socket)
        with open(self.spoken, "w"):
            pass
        self._start()

    def _accepts(self):
        with socket.socket(socket.AF_UNIX) as client:
            try:
                client.connect(self.socket)
                return True
            except OSError:
                return False

    def __exit__(self, *exc):
        harness.stop(self.process)
        self.log.close()
        self.folder.cleanup()

    def output(self):
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    def env(self, env):
        env = no_spawning(env)
        env["SPEECHD_ADDRESS"] = "unix_socket:" + self.socket
        return env

    def lines(self):
        """Every line said so far."""
        try:
            with open(self.spoken, encoding="utf-8") as file:
                return file.read().splitlines()
        except FileNotFoundError:
            return []

    def languages(self):
        """The language of every message said so far."""
        try:
            with open(self.languages_file, encoding="utf-8") as file:
                return file.read().splitlines()
        except FileNotFoundError:
            return []

    def wait_for(self, count, timeout=WAIT):
        """The lines said, once there are `count` of them or `timeout` has passed."""
        limit = time.monotonic() + timeout
        lines = self.lines()
        while len(lines) < count and time.monotonic() < limit:
            time.sleep(0.02)
            lines = self.lines()
        return lines


def spoken_game(disks=3):
    """A game of `disks` by keys after F3, as the window speaks it: each key with the lines said
    after it, whole and in order, on every system."""
    steps = [("F3", [TEXTS["speech_on"]]), (str(disks), count_news(disks, starting_pegs(disks)))]
    solution = least_moves(disks)
    for count, ((source, target), pegs) in enumerate(zip(solution, positions(disks, solution)),
                                                     start=2):
        steps.append((str(source), list(DESTINATION)))
        news = move_news(count, pegs)
        if count == len(solution) + 1:  # the tower is finished
            news.insert(1, completed(len(solution)))
        steps.append((str(target), news))
    return steps


def type_spoken_game(p, expect_said, disks=3):
    """Types the keys of spoken_game(disks) on the player `p`, each once the lines before it are
    said (a newer news cuts short the one still being said): `expect_said(lines, what)` waits
    for everything said so far. Returns those lines."""
    said = []
    for number, (key, lines) in enumerate(spoken_game(disks)):
        if key.startswith("F"):
            p.key(key)
        else:
            p.type(key)
        said += lines
        expect_said(said, "after key %d (%s)" % (number, key))
    return said


def normalised(lines):
    """The lines as the daemon hands them on: NFKC, the full-width digits and signs made narrow."""
    return [unicodedata.normalize("NFKC", line) for line in lines]


class SessionBus:
    """A session bus of its own (dbus-run-session) with a home of its own and the desktop's
    settings in memory, whose accessibility status says that a screen reader is on; a context
    manager. Its clients get `env()`."""

    def __enter__(self):
        self.folder = tempfile.TemporaryDirectory(prefix="hanoi-bus-")
        address_file = os.path.join(self.folder.name, "address")
        self.base = dict(os.environ)
        self.base["HOME"] = self.folder.name
        self.base["GSETTINGS_BACKEND"] = "memory"
        for variable in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            self.base.pop(variable, None)
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            ["dbus-run-session", "--", "sh", "-c",
             'echo "$$ $DBUS_SESSION_BUS_ADDRESS" > "$0.new" && mv "$0.new" "$0" && exec sleep 600',
             address_file],
            env=self.base, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
            start_new_session=True)
        limit = time.monotonic() + WAIT
        while not os.path.exists(address_file):
            if self.process.poll() is not None or time.monotonic() > limit:
                self.__exit__()
                raise RuntimeError("dbus-run-session did not start")
            time.sleep(0.02)
        with open(address_file) as file:
            # The session lasts as long as its command: ending that ends the bus.
            pid, self.address = file.read().split()
        self.session = int(pid)
        # Setting the status starts the accessibility bus's service, as a screen reader does.
        self.set_screen_reader(True)
        return self

    def __exit__(self, *exc):
        if getattr(self, "session", None):
            try:
                os.kill(self.session, signal.SIGTERM)
            except ProcessLookupError:
                pass
        harness.stop(self.process)
        # The services the bus started (the accessibility bus's launcher and its own bus) outlive
        # it: they are in the session's process group, which is ended with them.
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.log.close()
        self.folder.cleanup()

    def set_screen_reader(self, on):
        """The accessibility status set as the desktop's settings set it."""
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                        "string:org.a11y.Status", "string:ScreenReaderEnabled",
                        "variant:boolean:%s" % ("true" if on else "false")],
                       env=self.env(os.environ), check=True, timeout=WAIT,
                       stdout=subprocess.DEVNULL)

    def env(self, env):
        env = dict(env)
        env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        env["HOME"] = self.base["HOME"]
        env["GSETTINGS_BACKEND"] = "memory"
        env.pop("XDG_RUNTIME_DIR", None)
        return env
