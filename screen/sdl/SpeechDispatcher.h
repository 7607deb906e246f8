// The desktop's speech service, speech-dispatcher, as the window's speaker.
#pragma once

#include <memory>
#include <string>

#include "screen/sdl/Speech.h"

namespace screen {

// Speaks through speech-dispatcher, in Japanese, on a thread of its own, which connects to
// speech-dispatcher once speech is wanted (the screen reader is on, or something is to be said),
// starting the daemon where the user's set-up starts it for its clients. Nothing here waits for
// it: a daemon that takes the connection and never answers holds up that thread alone, and the
// texts said meanwhile wait there, the newest alone. Another thread follows the session bus's
// word on the screen reader (FollowScreenReader).
//
// libspeechd is loaded at run time, so the program does not depend on it. Where speech cannot be
// had (no libspeechd, no daemon, a refusal, a connection lost), one line on stderr says so, the
// first time only, and texts are dropped until Begin asks again. Nothing is written while
// speech is not wanted.
class SpeechDispatcher : public Speaker {
 public:
  // `program` names the client to speech-dispatcher and begins the line on stderr; `language` is
  // what it speaks, an ISO 639 code.
  SpeechDispatcher(const std::string& program, std::string_view language);
  // Returns within a fraction of a second, even while the thread waits for the daemon: the
  // thread is then left to end by itself.
  ~SpeechDispatcher() override;
  SpeechDispatcher(const SpeechDispatcher&) = delete;
  SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

  // The newest text cuts short the one being said, and of the texts said while no connection is
  // up only the newest is said once it is.
  void Say(const std::string& text) override;
  void Begin() override;
  bool ScreenReaderOn() const override;
  // Where the desktop has not yet answered, the text waits for its first answer, and is said
  // if that says the screen reader is on and nothing else was said meanwhile.
  void SayWhenScreenReaderOn(const std::string& text) override;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace screen
