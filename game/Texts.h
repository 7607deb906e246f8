// Every text the game prints, as it stands on screen: single-byte and full-width blanks included.
#pragma once

#include <array>
#include <string_view>

namespace game::text {

// The fixed screen.
inline constexpr std::string_view kRule = "================";
inline constexpr std::string_view kTitle = "ハ ノ イ の 塔";
inline constexpr std::string_view kAuthor = "by q.Vardo";
inline constexpr std::string_view kLabel1 = "１";
inline constexpr std::string_view kLabel2 = "２";
inline constexpr std::string_view kLabel3 = "３";
inline constexpr std::string_view kMenuHeading = "操作番号";
inline constexpr std::string_view kMenuReplay = "５：復元";
inline constexpr std::string_view kMenuUndo = "６：１つ前";
inline constexpr std::string_view kMenuRestart = "７：最初から";
inline constexpr std::string_view kMenuDiskCount = "８：枚数変更";
inline constexpr std::string_view kMenuQuit = "９：終了";

// The disk count.
inline constexpr std::string_view kDiskCountPrompt = "円盤の数を入力して！（２から７枚）?";
inline constexpr std::string_view kDiskCountIs = "円盤の数は、";
inline constexpr std::string_view kDiskUnit = "枚";

// Move entry.
inline constexpr std::string_view kMoveOrdinal = "回目";
inline constexpr std::string_view kSourcePrompt1 = "移動する";
inline constexpr std::string_view kSourcePrompt2 = "  円盤の棒番号";
inline constexpr std::string_view kSourcePrompt3 = "または";
inline constexpr std::string_view kSourcePrompt4 = "  操作番号を";
inline constexpr std::string_view kSourcePrompt5 = "    入力して！";
inline constexpr std::string_view kDestinationPrompt1 = "移動先の";
inline constexpr std::string_view kDestinationPrompt2 = "  棒番号を";
inline constexpr std::string_view kDestinationPrompt3 = "    入力して！";
inline constexpr std::string_view kDestinationPrompt4 = "     (取消：0)";

// The completion message.
inline constexpr std::string_view kCongratulation = "おめでとう！";
inline constexpr std::string_view kCompletedIn = "回で完成です！ ";
inline constexpr std::string_view kPraise = "　＊＊　すばらしい　＊＊";
inline constexpr std::string_view kAdvice = "もっと少ない回数でできるよ";

// The replay.
inline constexpr std::string_view kReplayNotice = "リターンキーで中断　スペースキーで停止／再開";
// Its two halves, apart at the full-width blank: what Return does, then what the space does.
inline constexpr std::string_view kReplayNoticeReturn =
    kReplayNotice.substr(0, kReplayNotice.find("　"));
inline constexpr std::string_view kReplayNoticeSpace =
    kReplayNotice.substr(kReplayNotice.find("　") + std::string_view("　").size());

// The board in words, for a player who reads the page rather than the picture; never printed.
// Each peg is "棒１：円盤７、６、５" (its disks from the bottom up) or "棒２：なし".
inline constexpr std::string_view kBoardPeg = "棒";
inline constexpr std::string_view kBoardAfterPeg = "：";
inline constexpr std::string_view kBoardDisks = "円盤";
inline constexpr std::string_view kBoardBetweenDisks = "、";
inline constexpr std::string_view kBoardEmptyPeg = "なし";
// The digits as the screen shows peg numbers and disk counts: full-width.
inline constexpr std::array<std::string_view, 10> kFullWidthDigits = {
    "０", "１", "２", "３", "４", "５", "６", "７", "８", "９",
};

// Every text printed on screen.
inline constexpr std::array kAll = {
    kRule,
    kTitle,
    kAuthor,
    kLabel1,
    kLabel2,
    kLabel3,
    kMenuHeading,
    kMenuReplay,
    kMenuUndo,
    kMenuRestart,
    kMenuDiskCount,
    kMenuQuit,
    kDiskCountPrompt,
    kDiskCountIs,
    kDiskUnit,
    kMoveOrdinal,
    kSourcePrompt1,
    kSourcePrompt2,
    kSourcePrompt3,
    kSourcePrompt4,
    kSourcePrompt5,
    kDestinationPrompt1,
    kDestinationPrompt2,
    kDestinationPrompt3,
    kDestinationPrompt4,
    kCongratulation,
    kCompletedIn,
    kPraise,
    kAdvice,
    kReplayNotice,
};

}  // namespace game::text
