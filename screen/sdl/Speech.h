// The window's speech: the picture's words spoken as the page tells them to its screen reader,
// and the two keys that turn speech on and off and say the board again.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "screen/Backend.h"
#include "screen/ScreenTexts.h"

namespace screen {

// What speaks for the window: the desktop's speech service, or a test's record of it. Every
// call comes on the logic's thread and returns at once.
class Speaker {
 public:
  virtual ~Speaker() = default;

  // Says `text`, lines with '\n' between them, cutting short whatever is still being said.
  virtual void Say(const std::string& text) = 0;
  // Speech was turned on by the player: a speaker that found no speech service tries again.
  virtual void Begin() {}
  // Whether the desktop says that its screen reader is on; false until it has said so.
  virtual bool ScreenReaderOn() const = 0;
  // Says `text` as Say does where the desktop's screen reader is on; a speaker whose desktop
  // has not answered yet may say it once the answer says so: the opening of a program that
  // starts before the desktop's answer comes.
  virtual void SayWhenScreenReaderOn(const std::string& text) {
    if (ScreenReaderOn()) Say(text);
  }
};

// The system's speech service, speaking for the program named `program` in `language` (an ISO
// 639 code); null where the system has none that the program speaks through. Each system's file
// defines it.
std::unique_ptr<Speaker> DesktopSpeaker(const std::string& program, std::string_view language);

// The words of the picture, spoken: each piece of news as it is told, while speech is on. Speech
// is on while the desktop's screen reader is, until the player turns it on or off (Toggle); the
// player's choice then holds for the rest of the run.
class SpokenWords : public WordsSink {
 public:
  // Says `texts`' words as speech is turned on and off; their characters outlive it.
  SpokenWords(Speaker& speaker, const ScreenTexts& texts) : speaker_(speaker), texts_(texts) {}

  void PresentRows(const std::string& rows) override { rows_ = rows; }
  void PresentDescription(const std::string& description) override { description_ = description; }
  // Says the news while speech is on, and keeps what it says beyond the description for Again.
  void Announce(const std::string& news) override;
  // Says the opening while speech is on, or where the player has not chosen, once the desktop's
  // screen reader is on (Speaker::SayWhenScreenReaderOn); Again never says it.
  void Open(const std::string& opening) override;

  // Turns speech off when it is on, and on when it is off, saying so (speech_on, speech_off).
  void Toggle();
  // While speech is on, says the description, then what the last news said beyond it: the
  // prompt of the read in progress. Before any news, the screen's lines (ScreenLines) stand for
  // that news.
  void Again();
  bool On() const { return chosen_.value_or(speaker_.ScreenReaderOn()); }

 private:
  Speaker& speaker_;
  const ScreenTexts texts_;
  std::optional<bool> chosen_;  // the player's choice, which outweighs the desktop's
  std::string rows_;
  std::string description_;
  std::string last_news_;  // the last news beyond the description, for Again
};

// The rows' text (RowsText) as lines: each run of characters in a row, parted where two blanks
// or more stand between them, without blanks at its ends. A run of ASCII punctuation alone is a
// drawing (a box's rule), not words, and is left out.
std::string ScreenLines(std::string_view rows);

}  // namespace screen
