// What the desktop program asks of a POSIX system beside SDL.
#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "screen/sdl/LoadedLibrary.h"
#include "screen/sdl/ProcessEnvironment.h"
#include "screen/sdl/SystemLanguage.h"

namespace screen {
namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

// The socket of the session bus's first address, when it is a Unix socket (unix:path= or
// unix:abstract=; other transports are left as they are); with no address set, the user's bus
// in the runtime folder, where libdbus looks for it.
std::optional<sockaddr_un> SessionBusSocket() {
  sockaddr_un socket_address{};
  socket_address.sun_family = AF_UNIX;
  const char* set = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  std::string path;
  bool abstract = false;
  if (set == nullptr) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] == '\0') return std::nullopt;
    path = std::string(runtime) + "/bus";
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return std::nullopt;
  } else {
    std::string_view address(set);
    address = address.substr(0, address.find(';'));
    if (!address.starts_with("unix:")) return std::nullopt;
    address.remove_prefix(5);
    while (!address.empty()) {
      const std::string_view pair = address.substr(0, address.find(','));
      address.remove_prefix(std::min(address.size(), pair.size() + 1));
      const std::size_t equals = pair.find('=');
      if (equals == std::string_view::npos) continue;
      const std::string_view key = pair.substr(0, equals), value = pair.substr(equals + 1);
      if (key != "path" && key != "abstract") continue;
      abstract = key == "abstract";
      path.clear();
      // Bytes other than the plainest are written %xx.
      for (std::size_t at = 0; at < value.size(); ++at) {
        if (value[at] == '%' && at + 2 < value.size()) {
          path += static_cast<char>(
              std::strtol(std::string(value.substr(at + 1, 2)).c_str(), nullptr, 16));
          at += 2;
        } else {
          path += value[at];
        }
      }
    }
    if (path.empty()) return std::nullopt;
  }
  const std::size_t offset = abstract ? 1 : 0;
  if (path.size() + offset >= sizeof socket_address.sun_path) return std::nullopt;
  std::memcpy(socket_address.sun_path + offset, path.data(), path.size());
  return socket_address;
}

// Whether a bus at `socket_address` that takes the connection answers the first line of its
// handshake by `deadline`; a bus that is not there at all answers, as libdbus finds that at once.
bool BusAnswers(const sockaddr_un& socket_address, TimePoint deadline) {
  const int bus = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (bus < 0) return true;
  const auto wait = [&](short events) {
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd watched{.fd = bus, .events = events, .revents = 0};
      const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
      if (ready > 0) return true;
      if (ready < 0 && errno != EINTR) return false;
    }
  };
  const socklen_t length = socket_address.sun_path[0] == '\0'
                               ? static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                                                        std::strlen(socket_address.sun_path + 1))
                               : static_cast<socklen_t>(sizeof socket_address);
  if (::connect(bus, reinterpret_cast<const sockaddr*>(&socket_address), length) != 0) {
    // A listener whose queue is full, because nobody takes its connections, would keep libdbus
    // waiting; one that is not there refuses it at once.
    const bool waits = errno == EAGAIN || errno == EINPROGRESS;
    ::close(bus);
    return !waits;
  }
  // The handshake's first byte, and a request with no mechanism, which any bus refuses at once.
  static constexpr char kAsk[] = "\0AUTH\r\n";
  bool answers = true;
  if (::send(bus, kAsk, sizeof kAsk - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof kAsk - 1)) {
    char reply[64];
    answers = wait(POLLIN) && ::recv(bus, reply, sizeof reply, 0) >= 0;
  }
  ::close(bus);
  return answers;
}

}  // namespace

void SleepUntilTime(TimePoint when) {
  // steady_clock is CLOCK_MONOTONIC: an absolute sleep on it neither drifts nor restarts.
  const auto since_epoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
  timespec until{};
  until.tv_sec = static_cast<time_t>(seconds.count());
  until.tv_nsec = static_cast<long>((since_epoch - seconds).count());
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

void PrepareStandardStreams() {
  // A stream is bytes already. A write to a pipe or socket whose reader is gone (stderr read by
  // a launcher that closed, a speech daemon that died) fails with EPIPE, which the writer
  // handles, in place of ending the process.
  ::signal(SIGPIPE, SIG_IGN);
}

void PrepareOutsideServices(std::chrono::milliseconds timeout) {
  // Set but empty, speech-dispatcher's address is none: libspeechd would read past it.
  if (const char* speech = std::getenv("SPEECHD_ADDRESS"); speech != nullptr && speech[0] == '\0') {
    ::unsetenv("SPEECHD_ADDRESS");
  }
  const std::optional<sockaddr_un> bus = SessionBusSocket();
  if (bus && !BusAnswers(*bus, std::chrono::steady_clock::now() + timeout)) {
    // A bus that takes connections and answers nothing would hold SDL's start (and every call
    // of libdbus after it) for ever: everything is pointed at an address that refuses at once.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 1);
  }
}

// Picks the window systems the environment names, X11 first when it names both: there the
// software renderer draws into plain shared memory, where Wayland needs a GPU context (see
// CreatePictureRenderer). Without a display SDL would fall back to drivers that draw nowhere,
// and a game nobody can see would wait for keys forever; trying one that is not there only
// adds its own complaints to ours. Whoever names a driver in SDL_VIDEODRIVER gets it as asked.
bool ChooseWindowSystem(const std::string& program_name, std::string_view app_id) {
  if (!app_id.empty()) {
    // The app id of a window on Wayland. SDL 2.26 reads it from the environment alone, and
    // one the player has set there stays. X11 names the window's class after the executable,
    // as the menu entry expects there.
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", std::string(app_id).c_str(), 0);
  }
  if (Set("SDL_VIDEODRIVER")) return true;
  const bool x11 = Set("DISPLAY"), wayland = Set("WAYLAND_DISPLAY");
  if (!x11 && !wayland) {
    std::fprintf(stderr,
                 "%s: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset)\n",
                 program_name.c_str());
    return false;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
  return true;
}

bool WindowSystemFillsScreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string_view(driver) != "x11") return true;
  // The few parts of libX11 the question needs, as its ABI has them; SDL has loaded it already.
  struct Xlib {
    void* (*open_display)(const char*);
    unsigned long (*intern_atom)(void*, const char*, int);
    unsigned long (*default_root_window)(void*);
    int (*get_window_property)(void*, unsigned long, unsigned long, long, long, int, unsigned long,
                               unsigned long*, int*, unsigned long*, unsigned long*,
                               unsigned char**);
    int (*free)(void*);
    int (*close_display)(void*);
  } x{};
  if (!LoadLibraryFunctions("libX11.so.6", {{"XOpenDisplay", x.open_display},
                                            {"XInternAtom", x.intern_atom},
                                            {"XDefaultRootWindow", x.default_root_window},
                                            {"XGetWindowProperty", x.get_window_property},
                                            {"XFree", x.free},
                                            {"XCloseDisplay", x.close_display}})) {
    return true;
  }
  void* display = x.open_display(nullptr);
  if (display == nullptr) return true;
  // A window manager of today names its own window in the root window's
  // _NET_SUPPORTING_WM_CHECK; the atom exists only once one has.
  bool named = false;
  if (const unsigned long check = x.intern_atom(display, "_NET_SUPPORTING_WM_CHECK", 1)) {
    constexpr unsigned long kWindowType = 33;  // XA_WINDOW
    unsigned long type = 0, count = 0, after = 0;
    int format = 0;
    unsigned char* data = nullptr;
    if (x.get_window_property(display, x.default_root_window(display), check, 0, 1, 0, kWindowType,
                              &type, &format, &count, &after, &data) == 0) {
      named = type == kWindowType && count == 1;
    }
    if (data != nullptr) x.free(data);
  }
  x.close_display(display);
  return named;
}

// Names the display of the window system SDL went for, or before it has one, the first
// that was tried.
void SayNoWindow(const std::string& program_name, const std::string& reason) {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool wayland = driver != nullptr ? std::string_view(driver) == "wayland" : !Set("DISPLAY");
  const char* display = std::getenv(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
  std::fprintf(stderr, "%s: cannot open a window on display %s: %s\n", program_name.c_str(),
               display != nullptr ? display : "?", reason.c_str());
}

std::optional<std::string> TakeEnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  std::string copy(value);
  ::unsetenv(name);
  return copy;
}

std::vector<std::string> SystemLanguages() {
  return MessagesLanguages([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
}

}  // namespace screen
