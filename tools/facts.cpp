// Writes the program's facts as JSON on stdout, for
// the tests and scripts that read the picture, the words and the pace: the palette, the fixed
// screen's geometry and colours, the panel's fields, the pace of the counted pauses and every
// table of texts. They read these, never the sources.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/BoardDrawing.h"
#include "game/Game.h"
#include "game/Panel.h"
#include "game/Texts.h"
#include "screen/Palette.h"
#include "screen/Planes.h"
#include "screen/Timing.h"

namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (static_cast<unsigned char>(ch) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(ch));
      out += escape;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// Nine significant digits, with trailing zeros dropped by %g: 0.250 gives 0.25. The value must be
// finite, as JSON has no form for infinity or NaN.
std::string Number(double value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.9g", value);
  return digits;
}

// A list of whole numbers.
std::string Numbers(std::initializer_list<int> values) {
  std::string out = "[";
  for (const int value : values) {
    // Anything longer than the opening bracket means an item is already written, so the comma goes
    // only between items and an empty list gives [].
    if (out.size() > 1) out += ", ";
    out += std::to_string(value);
  }
  return out + "]";
}

// The order left, top, right, bottom is part of the output: the numbers carry no names, so a
// reader can tell them apart only by position.
std::string BoxOf(const game::Box& box) {
  return Numbers({box.left, box.top, box.right, box.bottom});
}

// A JSON object written field by field.
class Object {
 public:
  // Appends the value as it stands, so it must already be JSON: plain text has to go through
  // Quoted first, while nested objects and lists go in directly. A repeated name is not noticed
  // and would be written twice. Returning the object lets calls be chained.
  Object& Field(std::string_view name, const std::string& json) {
    out_ += out_.empty() ? "{" : ", ";
    out_ += Quoted(name);
    out_ += ": ";
    out_ += json;
    return *this;
  }
  Object& Field(std::string_view name, int value) { return Field(name, std::to_string(value)); }
  // The closing brace goes on a copy, so the object itself stays open and can take more fields
  // afterwards.
  std::string Json() const { return out_.empty() ? "{}" : out_ + "}"; }

 private:
  // The object so far, without its closing brace. It is empty until the first field, which is how
  // Field chooses between the opening brace and a comma.
  std::string out_;
};

// Joins what `each` returns for every item, in order. `each` must return finished, non-empty JSON,
// because the comma test looks at the length written so far.
template <typename Items, typename Each>
std::string ListOf(const Items& items, Each each) {
  std::string out = "[";
  for (const auto& item : items) {
    if (out.size() > 1) out += ", ";
    out += each(item);
  }
  return out + "]";
}

// Writes one language's table as a flat object, with the texts of t.screen beside the others. The
// replay notice is the exception among the plain texts: it is obtained from game::ReplayNotice
// rather than read from a field.
std::string TextsOf(const game::Texts& t) {
  Object o;
  o.Field("name", Quoted(t.name))
      .Field("rule", Quoted(t.rule))
      .Field("title", Quoted(t.title))
      .Field("author", Quoted(t.author))
      .Field("menu_heading", Quoted(t.menu_heading))
      .Field("menu_replay", Quoted(t.menu_replay))
      .Field("menu_undo", Quoted(t.menu_undo))
      .Field("menu_restart", Quoted(t.menu_restart))
      .Field("menu_disk_count", Quoted(t.menu_disk_count))
      .Field("menu_quit", Quoted(t.menu_quit))
      .Field("disk_count_prompt", Quoted(t.disk_count_prompt))
      .Field("disk_count_is", Quoted(t.disk_count_is))
      .Field("disk_unit", Quoted(t.disk_unit))
      .Field("move_ordinal", Quoted(t.move_ordinal))
      .Field("congratulation", Quoted(t.congratulation))
      .Field("completed_in", Quoted(t.completed_in))
      .Field("praise", Quoted(t.praise))
      .Field("advice", Quoted(t.advice))
      .Field("replay_notice", Quoted(game::ReplayNotice(t)))
      .Field("replay_return", Quoted(t.replay_return))
      .Field("replay_space", Quoted(t.replay_space))
      .Field("board_peg", Quoted(t.board_peg))
      .Field("board_after_peg", Quoted(t.board_after_peg))
      .Field("board_disks", Quoted(t.board_disks))
      .Field("board_between_disks", Quoted(t.board_between_disks))
      .Field("board_empty_peg", Quoted(t.board_empty_peg))
      .Field("hint", Quoted(t.hint))
      .Field("demonstration", Quoted(t.demonstration))
      .Field("cancel", Quoted(t.cancel))
      .Field("page_typing", Quoted(t.page_typing))
      .Field("page_words", Quoted(t.page_words))
      .Field("page_board", Quoted(t.page_board))
      .Field("page_sound_on", Quoted(t.page_sound_on))
      .Field("page_sound_off", Quoted(t.page_sound_off))
      .Field("page_fullscreen", Quoted(t.page_fullscreen))
      .Field("page_again", Quoted(t.page_again))
      .Field("page_fault_ok", Quoted(t.page_fault_ok))
      .Field("page_ended", Quoted(t.page_ended))
      .Field("page_language", Quoted(t.page_language))
      .Field("digits", ListOf(t.digits, Quoted))
      .Field("speech_language", Quoted(t.screen.speech_language))
      .Field("speech_on", Quoted(t.screen.speech_on))
      .Field("speech_off", Quoted(t.screen.speech_off))
      .Field("fault", Quoted(t.screen.fault))
      .Field("fault_line", Quoted(t.screen.fault_line));
  // The prompts' lines as printed, without the blanks that set them in, row by row.
  const auto lines = [&t](const auto& prompt) {
    // line.text is a pointer to a member of Texts, so one prompt layout serves every language:
    // t.*line.text picks that line's words from the table at hand.
    return ListOf(prompt, [&t](const game::PanelLine& line) { return Quoted(t.*line.text); });
  };
  // These lists keep the order of the prompt's lines, as do the lists of the same names in the
  // panel object, so entry i here belongs to the row and indent of entry i there.
  o.Field("source_prompt", lines(game::kSourcePrompt))
      .Field("destination_prompt", lines(game::kDestinationPrompt))
      // Every text the screen prints, which the font shows.
      .Field("printed", ListOf(game::PrintedTexts(t), Quoted));
  return o.Json();
}

// Builds each section as its own Object, then nests their JSON in the final one.
std::string Facts() {
  using namespace game;
  // std::to_string is overloaded, so its bare name can't be passed to ListOf; the lambda settles
  // the overload by the item's type.
  const auto number = [](auto value) { return std::to_string(value); };
  Object plane;
  plane.Field("width", screen::kPlaneWidth)
      .Field("height", screen::kPlaneHeight)
      .Field("columns", screen::kColumns)
      .Field("rows", screen::kRows)
      .Field("column_width", screen::kColumnWidth);
  Object colours;
  colours.Field("background", kBackgroundColour)
      .Field("title_box", kTitleBoxColour)
      .Field("board", kBoardColour)
      .Field("post", kPostColour)
      .Field("label", kLabelColour)
      .Field("disk_outline", kDiskOutline)
      .Field("disk_at_rest", kDiskAtRest)
      .Field("disk_chosen", kDiskChosen)
      .Field("completion_box", kCompletionBoxColour)
      .Field("completion_text", kCompletionTextColour)
      .Field("replay_bar", kReplayBarColour);
  // Pegs are numbered from 1, so entry 0 of the posts and label boxes is peg 1.
  const int pegs[] = {1, 2, 3};
  Object board;
  board.Field("title_box", BoxOf(kTitleBox))
      .Field("board", BoxOf(kBoard))
      .Field("base", BoxOf(kBase))
      .Field("post_top", kPostTop)
      .Field("posts",
             ListOf(pegs, [](int peg) { return Numbers({PostLeft(peg), PostRight(peg)}); }))
      .Field("label_boxes", ListOf(pegs, [](int peg) { return BoxOf(LabelBox(peg)); }))
      .Field("label_row", kLabelRow)
      .Field("levels", kLevels)
      .Field("level_height", kLevelHeight);
  Object completion;
  completion.Field("box", BoxOf(kCompletionBox))
      .Field("column", kCompletionColumn)
      .Field("row", kCompletionRow);
  Object replay;
  replay.Field("bar", BoxOf(kReplayBar))
      .Field("notice_column", kReplayNoticeColumn)
      .Field("notice_row", kReplayNoticeRow);
  const auto rows = [](const auto& prompt) {
    return ListOf(prompt, [](const PanelLine& line) {
      return Object().Field("row", line.row).Field("indent", line.indent).Json();
    });
  };
  Object panel;
  panel.Field("column", kPanelColumn)
      .Field("field_column", kFieldColumn)
      .Field("counter_row", kCounterRow)
      .Field("source_field_row", kSourceFieldRow)
      .Field("destination_field_row", kDestinationFieldRow)
      .Field("disk_count_column", kDiskCountColumn)
      .Field("disk_count_row", kDiskCountRow)
      .Field("source_prompt", rows(kSourcePrompt))
      .Field("destination_prompt", rows(kDestinationPrompt))
      .Field("menu_heading_column", kMenuHeadingColumn)
      .Field("menu_heading_row", kMenuHeadingRow)
      .Field("menu_column", kMenuColumn)
      .Field("menu", ListOf(kMenu, [](const MenuLine& line) {
               return Object().Field("row", line.row).Field("operation", line.operation).Json();
             }));
  // Converts whole nanoseconds to fractional seconds: 20,000,000 gives 0.02. Spans under a second
  // keep every nanosecond in Number's nine digits.
  const auto seconds = [](std::chrono::nanoseconds span) {
    return Number(std::chrono::duration<double>(span).count());
  };
  Object pace;
  // The two Last constants name a final value, not a count, hence the added one: counting from 0
  // to a last value of 9 takes 10 passes.
  pace.Field("pass_seconds", seconds(screen::kPassLength))
      .Field("completion_pause_passes", kCompletionPauseLast + 1)
      .Field("replay_pause_passes", kReplayPauseLast + 1)
      .Field("pauses_per_replayed_move", kPausesPerReplayedMove)
      .Field("replayed_move_seconds", seconds(kReplayedMove))
      .Field("demonstration_key_seconds", seconds(kDemonstrationPace));
  Object texts;
  // A new language must be added to this list to appear in the output. Its speech_language is the
  // key, so it has to differ from the others.
  for (const Texts* table : {&kJapanese, &kEnglish}) {
    texts.Field(table->screen.speech_language, TextsOf(*table));
  }
  return Object()
      .Field("palette", ListOf(screen::kPalette, number))
      .Field("plane", plane.Json())
      .Field("colours", colours.Json())
      .Field("board", board.Json())
      .Field("completion", completion.Json())
      .Field("replay", replay.Json())
      .Field("panel", panel.Json())
      .Field("history", kHistory)
      .Field("pace", pace.Json())
      .Field("texts", texts.Json())
      .Json();
}

}  // namespace

int main() {
  const std::string facts = Facts() + "\n";
  // stdout is buffered, so a full disk or closed pipe may show only at the flush; without it the
  // program could report success for truncated JSON.
  if (std::fwrite(facts.data(), 1, facts.size(), stdout) != facts.size() ||
      std::fflush(stdout) != 0) {
    std::perror("facts");
    return 1;
  }
  return 0;
}
