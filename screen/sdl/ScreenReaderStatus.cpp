// The accessibility status read from the session bus through libdbus, loaded at run time.
#include "screen/sdl/ScreenReaderStatus.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "screen/sdl/LoadedLibrary.h"

namespace screen {

namespace {

// The few parts of libdbus's interface that the question needs, as its ABI has them.
struct DBusConnection;
struct DBusMessage;
using dbus_bool_t = std::uint32_t;
// DBusError's public fields, with room for its private ones.
struct DBusError {
  const char* name;
  const char* message;
  unsigned char rest[32];
};
// An iterator has no public fields; this is more room than it takes.
struct alignas(8) DBusMessageIter {
  unsigned char opaque[128];
};
constexpr int kTypeInvalid = '\0';
constexpr int kTypeString = 's';
constexpr int kTypeVariant = 'v';
constexpr int kTypeBoolean = 'b';
constexpr int kTypeArray = 'a';

struct Dbus {
  void (*error_init)(DBusError*);
  void (*error_free)(DBusError*);
  DBusConnection* (*connection_open_private)(const char*, DBusError*);
  dbus_bool_t (*bus_register)(DBusConnection*, DBusError*);
  void (*bus_add_match)(DBusConnection*, const char*, DBusError*);
  dbus_bool_t (*connection_read_write)(DBusConnection*, int);
  DBusMessage* (*connection_pop_message)(DBusConnection*);
  dbus_bool_t (*message_is_signal)(DBusMessage*, const char*, const char*);
  dbus_bool_t (*message_iter_next)(DBusMessageIter*);
  void (*connection_close)(DBusConnection*);
  void (*connection_unref)(DBusConnection*);
  DBusMessage* (*message_new_method_call)(const char*, const char*, const char*, const char*);
  dbus_bool_t (*message_append_args)(DBusMessage*, int, ...);
  void (*message_set_auto_start)(DBusMessage*, dbus_bool_t);
  DBusMessage* (*connection_send_with_reply_and_block)(DBusConnection*, DBusMessage*, int,
                                                       DBusError*);
  void (*message_unref)(DBusMessage*);
  dbus_bool_t (*message_iter_init)(DBusMessage*, DBusMessageIter*);
  int (*message_iter_get_arg_type)(DBusMessageIter*);
  void (*message_iter_recurse)(DBusMessageIter*, DBusMessageIter*);
  void (*message_iter_get_basic)(DBusMessageIter*, void*);
};

// libdbus, or false where it is not installed. It stays loaded: SDL may use it too.
bool Load(Dbus& d) {
  return LoadLibraryFunctions(
      "libdbus-1.so.3",
      {
          {"dbus_error_init", d.error_init},
          {"dbus_error_free", d.error_free},
          {"dbus_connection_open_private", d.connection_open_private},
          {"dbus_bus_register", d.bus_register},
          {"dbus_bus_add_match", d.bus_add_match},
          {"dbus_connection_read_write", d.connection_read_write},
          {"dbus_connection_pop_message", d.connection_pop_message},
          {"dbus_message_is_signal", d.message_is_signal},
          {"dbus_message_iter_next", d.message_iter_next},
          {"dbus_connection_close", d.connection_close},
          {"dbus_connection_unref", d.connection_unref},
          {"dbus_message_new_method_call", d.message_new_method_call},
          {"dbus_message_append_args", d.message_append_args},
          {"dbus_message_set_auto_start", d.message_set_auto_start},
          {"dbus_connection_send_with_reply_and_block", d.connection_send_with_reply_and_block},
          {"dbus_message_unref", d.message_unref},
          {"dbus_message_iter_init", d.message_iter_init},
          {"dbus_message_iter_get_arg_type", d.message_iter_get_arg_type},
          {"dbus_message_iter_recurse", d.message_iter_recurse},
          {"dbus_message_iter_get_basic", d.message_iter_get_basic},
      });
}

// The session bus's address: the environment's, or the user's bus in the runtime folder. Never
// a bus launched for the asking, as libdbus would otherwise do on X11.
std::string SessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] == '\0') return {};
  const std::string path = std::string(runtime) + "/bus";
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return {};
  return "unix:path=" + path;
}

constexpr char kStatus[] = "org.a11y.Status";
constexpr char kScreenReader[] = "ScreenReaderEnabled";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";

// The boolean inside the variant at `variant`, or false.
bool VariantIsTrue(const Dbus& d, DBusMessageIter& variant) {
  if (d.message_iter_get_arg_type(&variant) != kTypeVariant) return false;
  DBusMessageIter inside{};
  d.message_iter_recurse(&variant, &inside);
  if (d.message_iter_get_arg_type(&inside) != kTypeBoolean) return false;
  dbus_bool_t value = 0;
  d.message_iter_get_basic(&inside, &value);
  return value != 0;
}

// The status that Properties.Get answers with.
bool AnswerIsTrue(const Dbus& d, DBusMessage* reply) {
  DBusMessageIter top{};
  return d.message_iter_init(reply, &top) && VariantIsTrue(d, top);
}

// The status that a PropertiesChanged signal of the accessibility status tells, if it tells it.
std::optional<bool> ChangedStatus(const Dbus& d, DBusMessage* signal) {
  DBusMessageIter top{}, entries{};
  if (!d.message_iter_init(signal, &top) || d.message_iter_get_arg_type(&top) != kTypeString) {
    return std::nullopt;
  }
  const char* interface = nullptr;
  d.message_iter_get_basic(&top, &interface);
  if (interface == nullptr || std::string_view(interface) != kStatus) return std::nullopt;
  if (!d.message_iter_next(&top) || d.message_iter_get_arg_type(&top) != kTypeArray) {
    return std::nullopt;
  }
  d.message_iter_recurse(&top, &entries);
  do {
    DBusMessageIter entry{};
    if (d.message_iter_get_arg_type(&entries) == kTypeInvalid) break;
    d.message_iter_recurse(&entries, &entry);
    if (d.message_iter_get_arg_type(&entry) != kTypeString) continue;
    const char* name = nullptr;
    d.message_iter_get_basic(&entry, &name);
    if (name != nullptr && std::string_view(name) == kScreenReader && d.message_iter_next(&entry)) {
      return VariantIsTrue(d, entry);
    }
  } while (d.message_iter_next(&entries));
  return std::nullopt;
}

// Asks for the status now.
bool AskStatus(const Dbus& d, DBusConnection* bus, std::chrono::milliseconds timeout,
               DBusError& error) {
  bool enabled = false;
  if (DBusMessage* ask =
          d.message_new_method_call("org.a11y.Bus", "/org/a11y/bus", kProperties, "Get")) {
    const char* interface = kStatus;
    const char* property = kScreenReader;
    // A screen reader that is on has the service running; the game starts none.
    d.message_set_auto_start(ask, 0);
    if (d.message_append_args(ask, kTypeString, &interface, kTypeString, &property, kTypeInvalid)) {
      if (DBusMessage* reply = d.connection_send_with_reply_and_block(
              bus, ask, static_cast<int>(timeout.count()), &error)) {
        enabled = AnswerIsTrue(d, reply);
        d.message_unref(reply);
      }
    }
    d.message_unref(ask);
  }
  return enabled;
}

}  // namespace

void FollowScreenReader(std::chrono::milliseconds timeout, const std::function<void(bool)>& told) {
  const std::string address = SessionBusAddress();
  if (address.empty()) return;
  Dbus d{};
  if (!Load(d)) return;
  DBusError error{};
  d.error_init(&error);
  // A private connection of this thread's own: SDL's shared one is left alone.
  DBusConnection* bus = d.connection_open_private(address.c_str(), &error);
  if (bus == nullptr) {
    d.error_free(&error);
    return;
  }
  if (d.bus_register(bus, &error)) {
    // Changes are listened for before the status is asked, so that none falls between.
    d.bus_add_match(bus,
                    "type='signal',interface='org.freedesktop.DBus.Properties',"
                    "member='PropertiesChanged',path='/org/a11y/bus',arg0='org.a11y.Status'",
                    nullptr);
    d.error_free(&error);
    d.error_init(&error);
    told(AskStatus(d, bus, timeout, error));
    while (d.connection_read_write(bus, -1)) {
      while (DBusMessage* message = d.connection_pop_message(bus)) {
        if (d.message_is_signal(message, kProperties, "PropertiesChanged")) {
          if (const std::optional<bool> enabled = ChangedStatus(d, message)) told(*enabled);
        }
        d.message_unref(message);
      }
    }
  }
  d.connection_close(bus);
  d.connection_unref(bus);
  d.error_free(&error);
}

}  // namespace screen
