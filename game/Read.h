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

// The read in progress. Only a ReadSpan changes it, so every read is a scope of the logic and
// none outlasts the routine that made it, however that routine is left.
class ReadInProgress {
 public:
  Read Now() const { return now_; }

 private:
  friend class ReadSpan;
  Read now_ = Read::kNone;
};

// Makes `what` the read in progress for as long as it lives, through every way out of a routine;
// the read it found is in progress again after it (a replay's, after its hold).
class ReadSpan {
 public:
  ReadSpan(ReadInProgress& read, Read what) : read_(read), before_(read.now_) { read_.now_ = what; }
  ~ReadSpan() { read_.now_ = before_; }
  ReadSpan(const ReadSpan&) = delete;
  ReadSpan& operator=(const ReadSpan&) = delete;

 private:
  ReadInProgress& read_;
  const Read before_;
};

}  // namespace game
