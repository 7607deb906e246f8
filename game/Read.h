// Which read of the key buffer the logic is in: what the hint and the pointer answer by.
#pragma once

namespace game {

enum class Read {
  kNone,         // between reads: the logic draws or computes, and a key waits for the next read
  kDiskCount,    // the disk-count prompt, and the title screen drawn before it
  kSource,       // the source of a move, or an operation
  kDestination,  // the destination of a move
  kReplay,       // a replay, which polls for Return and the space after each move
  kHold,         // a held replay, which waits for the space
  kCompletion,   // the completion check's pause
};

// Makes `what` the read in progress for as long as it lives, through every way out of a routine;
// none is in progress after it.
class ReadSpan {
 public:
  ReadSpan(Read& read, Read what) : read_(read) { read_ = what; }
  ~ReadSpan() { read_ = Read::kNone; }
  ReadSpan(const ReadSpan&) = delete;
  ReadSpan& operator=(const ReadSpan&) = delete;

 private:
  Read& read_;
};

}  // namespace game
