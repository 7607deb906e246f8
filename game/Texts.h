// Every word the player meets, in one table a language: the texts the game prints, the words it
// says of the board, the labels of the page's buttons, and the screen services' own words (the
// speech's and the fault message's), which the program hands its start-up. Each text stands as it is shown,
// blanks within it included; where a panel's line stands and how far it is set in is the panel's
// (Panel.h).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "screen/ScreenTexts.h"

namespace game {

struct Texts {
  // The game's name, as a page's title and a screen reader say it; never printed (the title's
  // box spaces it out).
  std::string_view name;

  // The fixed screen: the title's box, the pegs' labels (the digits below) and the menu.
  std::string_view rule;
  std::string_view title;
  std::string_view author;
  std::string_view menu_heading;
  std::string_view menu_replay;
  std::string_view menu_undo;
  std::string_view menu_restart;
  std::string_view menu_disk_count;
  std::string_view menu_quit;

  // The disk count: its prompt, then "<disk_count_is><count><disk_unit>".
  std::string_view disk_count_prompt;
  std::string_view disk_count_is;
  std::string_view disk_unit;

  // Move entry: the counter "<move number><move_ordinal>", the source's prompt and the
  // destination's, whose last line is the cancel.
  std::string_view move_ordinal;
  std::string_view source_what;
  std::string_view source_peg;
  std::string_view source_or;
  std::string_view source_operation;
  std::string_view destination_where;
  std::string_view destination_peg;
  std::string_view enter_it;  // the last words of both prompts
  std::string_view cancel;

  // The completion message: "<congratulation><moves><completed_in>", then praise for the least
  // moves, advice for more.
  std::string_view congratulation;
  std::string_view completed_in;
  std::string_view praise;
  std::string_view advice;

  // The replay's notice: what Return does, a gap, what the space does.
  std::string_view replay_return;
  std::string_view replay_gap;
  std::string_view replay_space;

  // The board in words, for a player who reads the page rather than the picture; never printed.
  // Each peg is "<board_peg><digit><board_after_peg>" and then its disks from the bottom up,
  // "<board_disks><digit><board_between_disks><digit>...", or board_empty_peg.
  std::string_view board_peg;
  std::string_view board_after_peg;
  std::string_view board_disks;
  std::string_view board_between_disks;
  std::string_view board_empty_peg;

  // The page's buttons of the hint and of the demonstration, which the picture does not show.
  std::string_view hint;
  std::string_view demonstration;

  // The page's own words, which its build writes into it: the names of the typing field, of the
  // picture's words and of the board's list for a screen reader, the sound's button on and off,
  // the full screen's and the new start's buttons, and the fault box's.
  std::string_view page_typing;
  std::string_view page_words;
  std::string_view page_board;
  std::string_view page_sound_on;
  std::string_view page_sound_off;
  std::string_view page_fullscreen;
  std::string_view page_again;
  std::string_view page_fault_ok;
  // What a screen reader hears as the game has ended, before the name of the new start's button.
  std::string_view page_ended;
  // The language's own name, on the page's button that chooses it.
  std::string_view page_language;

  // The digits as the screen shows peg numbers and disk counts; the pegs' labels are 1 to 3.
  std::array<std::string_view, 10> digits;

  // The screen services' words.
  screen::ScreenTexts screen;
};

// The game's own language.
inline constexpr Texts kJapanese{
    .name = "ハノイの塔",

    .rule = "================",
    .title = "ハ ノ イ の 塔",
    .author = "by q.Vardo",
    .menu_heading = "操作番号",
    .menu_replay = "５：復元",
    .menu_undo = "６：１つ前",
    .menu_restart = "７：最初から",
    .menu_disk_count = "８：枚数変更",
    .menu_quit = "９：終了",

    .disk_count_prompt = "円盤の数を入力して！（２から７枚）?",
    .disk_count_is = "円盤の数は、",
    .disk_unit = "枚",

    .move_ordinal = "回目",
    .source_what = "移動する",
    .source_peg = "円盤の棒番号",
    .source_or = "または",
    .source_operation = "操作番号を",
    .destination_where = "移動先の",
    .destination_peg = "棒番号を",
    .enter_it = "入力して！",
    .cancel = "(取消：0)",

    .congratulation = "おめでとう！",
    .completed_in = "回で完成です！ ",
    .praise = "　＊＊　すばらしい　＊＊",
    .advice = "もっと少ない回数でできるよ",

    .replay_return = "リターンキーで中断",
    .replay_gap = "　",
    .replay_space = "スペースキーで停止／再開",

    .board_peg = "棒",
    .board_after_peg = "：",
    .board_disks = "円盤",
    .board_between_disks = "、",
    .board_empty_peg = "なし",

    .hint = "ヒント",
    .demonstration = "お手本",

    .page_typing = "キー入力",
    .page_words = "画面",
    .page_board = "盤",
    .page_sound_on = "音：入",
    .page_sound_off = "音：切",
    .page_fullscreen = "全画面",
    .page_again = "もう一度",
    .page_fault_ok = "OK",
    .page_ended = "終了しました",
    .page_language = "日本語",

    .digits = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"},

    .screen =
        {
            .speech_language = "ja",
            .speech_on = "音声：入",
            .speech_off = "音声：切",
            .fault = "続行不可能なエラーが発生しました",
            .fault_line = "行",
        },
};

// English, for a player who does not read Japanese: half-width text in the same cells, each line
// within the field of the Japanese one.
inline constexpr Texts kEnglish{
    .name = "Tower of Hanoi",
    .rule = "================",
    .title = "Tower of Hanoi",
    .author = "by q.Vardo",
    .menu_heading = "Operations",
    .menu_replay = "5: Replay",
    .menu_undo = "6: Undo",
    .menu_restart = "7: Restart",
    .menu_disk_count = "8: New disks",
    .menu_quit = "9: Quit",

    .disk_count_prompt = "Number of disks (2 to 7)?",
    .disk_count_is = "Playing with ",
    .disk_unit = " disks",

    .move_ordinal = ": your move",
    .source_what = "Which peg to",
    .source_peg = "take from,",
    .source_or = "or an",
    .source_operation = "operation:",
    .destination_where = "Which peg to",
    .destination_peg = "put it on:",
    .enter_it = "type it!",
    .cancel = "0: cancel",

    .congratulation = "Solved in ",
    .completed_in = " moves! ",
    .praise = "** The fewest possible! **",
    .advice = "You can do it in fewer moves.",

    .replay_return = "Return: stop",
    .replay_gap = "  ",
    .replay_space = "Space: pause/resume",

    .board_peg = "Peg ",
    .board_after_peg = ": ",
    .board_disks = "disks ",
    .board_between_disks = ", ",
    .board_empty_peg = "none",

    .hint = "Hint",
    .demonstration = "Demo",

    .page_typing = "Keys",
    .page_words = "Screen",
    .page_board = "Board",
    .page_sound_on = "Sound: on",
    .page_sound_off = "Sound: off",
    .page_fullscreen = "Full screen",
    .page_again = "Play again",
    .page_fault_ok = "OK",
    .page_ended = "The game has ended",
    .page_language = "English",

    .digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},

    .screen =
        {
            .speech_language = "en",
            .speech_on = "Speech: on",
            .speech_off = "Speech: off",
            .fault = "An unrecoverable error occurred in",
            .fault_line = "",
        },
};

// The replay's notice as it is printed, in one piece.
inline std::string ReplayNotice(const Texts& t) {
  std::string notice(t.replay_return);
  notice += t.replay_gap;
  notice += t.replay_space;
  return notice;
}

// The texts the screen prints, which its font shows: all but the page's buttons of the hint and
// the demonstration.
constexpr std::array<std::string_view, 43> PrintedTexts(const Texts& t) {
  return {t.rule, t.title, t.author, t.menu_heading, t.menu_replay, t.menu_undo, t.menu_restart,
          t.menu_disk_count, t.menu_quit, t.disk_count_prompt, t.disk_count_is, t.disk_unit,
          t.move_ordinal, t.source_what, t.source_peg, t.source_or, t.source_operation,
          t.destination_where, t.destination_peg, t.enter_it, t.cancel, t.congratulation,
          t.completed_in, t.praise, t.advice, t.replay_return, t.replay_gap, t.replay_space,
          t.board_peg, t.board_after_peg, t.board_disks, t.board_between_disks, t.board_empty_peg,
          t.digits[0], t.digits[1], t.digits[2], t.digits[3], t.digits[4], t.digits[5],
          t.digits[6], t.digits[7], t.digits[8], t.digits[9]};
}

// Every text of a table, each once: the printed ones, the page's own, the screen services'.
constexpr std::array<std::string_view, 61> AllTexts(const Texts& t) {
  std::array<std::string_view, 61> all{};
  std::size_t n = 0;
  for (const std::string_view text : PrintedTexts(t)) all[n++] = text;
  for (const std::string_view text :
       {t.name, t.hint, t.demonstration, t.page_typing, t.page_words, t.page_board, t.page_sound_on,
        t.page_sound_off, t.page_fullscreen, t.page_again, t.page_fault_ok, t.page_ended,
        t.page_language,
        t.screen.speech_language, t.screen.speech_on, t.screen.speech_off, t.screen.fault,
        t.screen.fault_line}) {
    all[n++] = text;
  }
  return all;
}
// A text added to the table is added to the lists too: the table is as large as they are.
static_assert(sizeof(Texts) == std::tuple_size_v<decltype(AllTexts(kJapanese))> *
                                   sizeof(std::string_view));

}  // namespace game
