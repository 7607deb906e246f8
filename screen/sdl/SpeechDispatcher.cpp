// Speech through libspeechd, loaded at run time, on a thread of its own.
#include "screen/sdl/SpeechDispatcher.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "screen/sdl/LoadedLibrary.h"
#include "screen/sdl/ScreenReaderStatus.h"

namespace screen {

namespace {

// The few parts of libspeechd's interface that speaking needs, as its ABI has them.
struct SPDConnection;
constexpr int kModeSingle = 0;  // SPD_MODE_SINGLE: no thread of libspeechd's own
// SPD_MESSAGE: said in turn, each line whole; spd_cancel cuts them short for a newer text.
constexpr int kPriorityMessage = 2;

struct Speechd {
  SPDConnection* (*open2)(const char*, const char*, const char*, int, const void*, int, char**);
  int (*set_language)(SPDConnection*, const char*);
  int (*say)(SPDConnection*, int, const char*);
  int (*cancel)(SPDConnection*);
  void (*close)(SPDConnection*);
};

// libspeechd, or false where it is not installed. It stays loaded for the whole run.
bool Load(Speechd& s) {
  return LoadLibraryFunctions("libspeechd.so.2", {{"spd_open2", s.open2},
                                                  {"spd_set_language", s.set_language},
                                                  {"spd_say", s.say},
                                                  {"spd_cancel", s.cancel},
                                                  {"spd_close", s.close}});
}

// How long the session bus is given to say whether the screen reader is on.
constexpr std::chrono::milliseconds kStatusTimeout{2000};
// How long the destructor waits for the thread to end before leaving it to end by itself.
constexpr std::chrono::milliseconds kEndWait{200};

std::string OneLine(std::string text) {
  for (char& ch : text) {
    if (ch == '\n' || ch == '\r') ch = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

// What the logic's thread and the speaking thread share; the speaking thread keeps it alive for
// as long as it runs, which may be past the speaker's end.
struct SpeechDispatcher::Shared {
  std::string program;
  std::string language;
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<std::string> text;         // the newest text not yet said
  std::optional<std::string> awaiting;     // a text to say if the first status says it is on
  bool answered = false;                   // the desktop has told its status
  bool begin = false;                      // the player turned speech on: try again after a failure
  bool end = false;                        // the speaker is gone
  bool ended = false;                      // the speaking thread has finished
  std::atomic<bool> screen_reader{false};  // the desktop's status as last told
  bool told_unavailable = false;           // the line on stderr has been written

  void Unavailable(const std::string& reason) {
    if (told_unavailable) return;
    told_unavailable = true;
    std::fprintf(stderr, "%s: speech is unavailable: %s\n", program.c_str(),
                 OneLine(reason).c_str());
  }
};

namespace {

using Shared = SpeechDispatcher::Shared;

// Cuts short what is being said and says `text`, a message a line: speech-dispatcher 0.11 mangles
// a message whose lines end in a sentence's end ("！") and go on in Japanese. A newer text that
// comes meanwhile stops the lines. False when the connection failed.
bool SayLines(const Speechd& s, SPDConnection* connection, const std::string& text,
              Shared& shared) {
  if (s.cancel(connection) < 0) return false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (!line.empty() && s.say(connection, kPriorityMessage, line.c_str()) < 0) return false;
    start = end + 1;
    const std::lock_guard lock(shared.mutex);
    if (shared.text || shared.end) break;
  }
  return true;
}

// The desktop's status, as it is and as it changes: a screen reader turned on asks for speech,
// as Begin does.
void Follow(std::shared_ptr<Shared> shared) {
  FollowScreenReader(kStatusTimeout, [&shared](bool on) {
    const std::lock_guard lock(shared->mutex);
    if (on && !shared->screen_reader) shared->begin = true;
    // The text awaiting the first answer is said if it is on, and dropped otherwise.
    if (on && shared->awaiting) shared->text = std::move(shared->awaiting);
    shared->awaiting.reset();
    shared->answered = true;
    shared->screen_reader = on;
    shared->changed.notify_all();
  });
}

// The speaking thread: texts said as they come, connecting first when speech is wanted.
void Speak(std::shared_ptr<Shared> shared) {
  Speechd s{};
  bool loaded = false;
  SPDConnection* connection = nullptr;
  bool failed = false;  // speech could not be had: texts are dropped until speech begins again
  bool lost = false;    // the connection broke while saying the text that waits
  std::unique_lock lock(shared->mutex);
  for (;;) {
    shared->changed.wait(lock, [&] {
      return shared->end || shared->begin || shared->text ||
             (shared->screen_reader && connection == nullptr && !failed);
    });
    if (shared->end) break;
    if (shared->begin) {
      shared->begin = false;
      failed = false;
    }
    if (connection == nullptr && !failed) {
      // Texts said meanwhile wait in `shared`, the newest alone.
      lock.unlock();
      std::string reason;
      if (!loaded && !(loaded = Load(s))) {
        reason = "libspeechd (speech-dispatcher) is not installed";
      } else {
        char* error = nullptr;
        connection = s.open2(shared->program.c_str(), "main", nullptr, kModeSingle, nullptr,
                             /*autospawn=*/1, &error);
        if (connection == nullptr) {
          reason = error != nullptr ? error : "no connection to speech-dispatcher";
        } else {
          s.set_language(connection, shared->language.c_str());
        }
        std::free(error);
      }
      lock.lock();
      if (connection == nullptr) {
        failed = true;
        shared->text.reset();
        shared->Unavailable(lost ? "the connection to speech-dispatcher was lost" : reason);
      }
      lost = false;
      continue;
    }
    std::optional<std::string> text = std::move(shared->text);
    shared->text.reset();
    if (!text || connection == nullptr) continue;
    lock.unlock();
    const bool said = SayLines(s, connection, *text, *shared);
    lock.lock();
    if (!said) {
      // The daemon went (it was restarted, say): the text is said again on a new connection,
      // unless a newer one came meanwhile, and speech is unavailable only when none can be had.
      s.close(connection);
      connection = nullptr;
      if (!shared->text) shared->text = std::move(text);
      lost = true;
    }
  }
  lock.unlock();
  if (connection != nullptr) s.close(connection);
  lock.lock();
  shared->ended = true;
  shared->changed.notify_all();
}

}  // namespace

SpeechDispatcher::SpeechDispatcher(const std::string& program, std::string_view language)
    : shared_(std::make_shared<Shared>()) {
  shared_->program = program;
  shared_->language = std::string(language);
  std::thread(Speak, shared_).detach();
  // Blocked on the bus for the whole run, and left so at its end.
  std::thread(Follow, shared_).detach();
}

SpeechDispatcher::~SpeechDispatcher() {
  std::unique_lock lock(shared_->mutex);
  shared_->end = true;
  shared_->changed.notify_all();
  // A thread that waits for the daemon, or for the bus, is left to end by itself.
  shared_->changed.wait_for(lock, kEndWait, [this] { return shared_->ended; });
}

void SpeechDispatcher::Say(const std::string& text) {
  const std::lock_guard lock(shared_->mutex);
  shared_->text = text;
  shared_->awaiting.reset();
  shared_->changed.notify_all();
}

void SpeechDispatcher::SayWhenScreenReaderOn(const std::string& text) {
  const std::lock_guard lock(shared_->mutex);
  if (shared_->screen_reader) {
    shared_->text = text;
    shared_->changed.notify_all();
  } else if (!shared_->answered) {
    shared_->awaiting = text;
  }
}

void SpeechDispatcher::Begin() {
  const std::lock_guard lock(shared_->mutex);
  shared_->begin = true;
  shared_->changed.notify_all();
}

bool SpeechDispatcher::ScreenReaderOn() const { return shared_->screen_reader; }

std::unique_ptr<Speaker> DesktopSpeaker(const std::string& program, std::string_view language) {
  return std::make_unique<SpeechDispatcher>(program, language);
}

}  // namespace screen
