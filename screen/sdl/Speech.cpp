// What the window says, and when.
#include "screen/sdl/Speech.h"

#include <algorithm>
#include <cctype>

namespace screen {

namespace {

// `news` without the description at its end, where it ends with it.
std::string_view BeyondDescription(std::string_view news, std::string_view description) {
  if (description.empty() || !news.ends_with(description)) return news;
  const std::size_t rest = news.size() - description.size();
  if (rest == 0) return {};
  if (news[rest - 1] != '\n') return news;  // the description's text ends a line of news
  return news.substr(0, rest - 1);
}

void AppendLine(std::string& lines, std::string_view line) {
  if (line.empty()) return;
  if (std::all_of(line.begin(), line.end(), [](char ch) {
        return ch == ' ' || std::ispunct(static_cast<unsigned char>(ch));
      })) {
    return;
  }
  if (!lines.empty()) lines += '\n';
  lines += line;
}

}  // namespace

void SpokenWords::Announce(const std::string& news) {
  // A replayed move may bring the board alone: the prompt that stands is still the last one.
  const std::string_view beyond = BeyondDescription(news, description_);
  if (!beyond.empty()) last_news_ = beyond;
  if (On()) speaker_.Say(news);
}

void SpokenWords::Open(const std::string& opening) {
  if (!chosen_) {
    speaker_.SayWhenScreenReaderOn(opening);
  } else if (*chosen_) {
    speaker_.Say(opening);
  }
}

void SpokenWords::Toggle() {
  const bool on = !On();
  chosen_ = on;
  if (on) speaker_.Begin();
  speaker_.Say(std::string(on ? texts_.speech_on : texts_.speech_off));
}

void SpokenWords::Again() {
  if (!On()) return;
  std::string words = description_;
  AppendLine(words, last_news_.empty() ? ScreenLines(rows_) : last_news_);
  if (!words.empty()) speaker_.Say(words);
}

std::string ScreenLines(std::string_view rows) {
  std::string lines;
  std::size_t start = 0;
  while (start <= rows.size()) {
    std::size_t end = rows.find('\n', start);
    if (end == std::string_view::npos) end = rows.size();
    const std::string_view row = rows.substr(start, end - start);
    // The runs of the row: two blanks or more part them.
    std::size_t at = 0;
    while (at < row.size()) {
      const std::size_t first = row.find_first_not_of(' ', at);
      if (first == std::string_view::npos) break;
      std::size_t last = row.find("  ", first);
      if (last == std::string_view::npos) last = row.size();
      AppendLine(lines, row.substr(first, last - first));
      at = last;
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace screen
