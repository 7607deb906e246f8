// The whole input road played from a stream of bytes: the program as every start-up runs it, its
// events handed to the screen services as a backend hands them, the rules of every read and the
// hint's promise checked. What the input fuzzer and the test of its corpus share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/Stream.h"

namespace input_stream {

// What the bytes mean, one event or one step of the clock each, in order:
//   0x00..0x7F, 0xD0..0xEF    a typed key, as the key stream reads the byte (fuzz::KeyOfByte)
//   0xF0..0xF7                the key 0, 1, 2 or 3, by the byte's last two bits
//   0xF8..0xFF                a run of (byte - 0xF7) x 10 presses of F1, each an event
//   0x80..0x8B                F1..F12, the keys of the hint and the demonstration among them
//   0x8C..0x8F                F1, F2, F1, F2
//   0x90..0x9F                the pointer: by the byte's two lowest bits a press, a release, a
//                             move, a press; by its third the secondary button; by its fourth off
//                             the picture, else at the point of the next two bytes, x = b * 5 / 2
//                             and y = b * 25 / 16
//   0xA0..0xAF                the clock moves on by kClockSteps[byte - 0xA0]
//   0xB0..0xBF                the next (byte - 0xAF) events come while the logic works, one each
//                             time the screen services ask for events, not when it waits for a key
//   0xC0..0xCF                the next (byte - 0xBE) events come in one go
// Otherwise each event comes at the next wait for a key, as the logic begins to wait, with those
// after it until one types a key; a wait with a time to return at (the demonstration's next key)
// waits for it when the clock's steps bring the clock there first. Once the bytes are used up (or
// kMaxEvents given) the window is closed at the next wait, a demonstration running or not.
//
// The replays run freely for as many passes as the key stream's do; after that a replay is cut
// (Return, the space first in a hold), and the key 5, and a press that would type it, become the
// key 4 and a move of the pointer.
inline constexpr std::uint64_t kMaxEvents = 50'000;

inline constexpr const char* kName = "input stream";
inline constexpr const char* kInputs = "events";

// A fault the watch plants in the program's answers, to show that the checks find it: a drag's
// release that types its peg at the disk-count prompt.
enum class Planted { kNone, kDropAtDiskCount };

// Plays one game of app::PlayGame from `bytes` on a backend and clock of the bytes'. The board,
// the history and the prompt are checked at every wait for a key, the planes' rules at every
// sixteenth and at the end, every key the hint types (a demonstration's too) against a search
// of every position, and every key a press or a release of the pointer types against the
// pointer's and the drag's rule for the read in progress and the read that takes it. A broken
// rule is reported on stderr and aborts the process, so that the fuzzer keeps the input that
// broke it.
fuzz::Played Play(std::span<const std::uint8_t> bytes, Planted planted = Planted::kNone);

}  // namespace input_stream
