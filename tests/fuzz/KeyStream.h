// A whole game played from a stream of bytes, the rules of every position and prompt checked
// before every key: what the fuzzer and the test of its corpus share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/Stream.h"
#include "game/Game.h"

namespace key_stream {

// What the bytes mean, one key each in order:
//   0x20..0x7F: the digits, the space, letters, punctuation, DEL   that key
//   CR and LF / TAB / BS / ESC                                      Return / Tab / Backspace /
//                                                                   Escape
//   the other control bytes and 0x80..0xDF                          the digit of the byte's last
//                                                                   decimal place
//   0xE0..0xEF                                                      a key beyond ASCII (kOddKeys
//                                                                   in Stream.cpp)
//   0xF0..0xFF                                                      a run of (byte - 0xEF) x 20
//                                                                   legal moves from the
//                                                                   position; a full history
//                                                                   ends it with the 301st
// so that a corpus file of plain text is the keys a player types, and one byte 0xFF fills the
// history and tries the 301st move. Each key is typed when the game is about to wait at a prompt
// with no key pending, or during a replay whenever the replay has taken the last one.
//
// A game's replays run freely for three moves, enough to replay a tower of two disks to its end;
// a replayed move is game::kReplayedMovePasses, as long as some five hundred keys take under the
// sanitizers.
// After that a replay running is cut (Return at its next move, once a hold has had its space) and
// the key 5 at the move prompt is typed as 4.
inline constexpr std::uint64_t kFreeReplayPasses = 3 * game::kReplayedMovePasses;

// A game takes at most this many keys, so that no input of the fuzzer's (4,096 bytes at most,
// each up to 320 legal moves) plays for more than seconds.
inline constexpr std::uint64_t kMaxKeys = 50'000;

inline constexpr const char* kName = "key stream";
inline constexpr const char* kInputs = "keys";

// Plays one game from `bytes` on a scripted backend and clock until the bytes are used up (the
// window is then closed) or operation 9 ends it. A broken rule is reported on stderr and aborts
// the process, so that the fuzzer keeps the input that broke it.
fuzz::Played Play(std::span<const std::uint8_t> bytes);

}  // namespace key_stream
