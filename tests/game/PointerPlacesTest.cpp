// The keys a press types at points of the picture, at the edges of each place and in each read,
// and the keys of a drag: its press's, and its release's at the edges of each peg.
#include "game/Pointer.h"

#include <gtest/gtest.h>

namespace {

using game::Read;
constexpr int kPrimary = screen::kPrimaryButton;
constexpr int kSecondary = screen::kSecondaryButton;

struct Case {
  Read read;
  int button, x, y;
  char32_t key;
};

TEST(PointerPlacesTest, APressTypesTheKeyOfItsPlace) {
  const Case cases[] = {
      // Peg 1 from the board's left edge to halfway to post 2; the board's top and the label
      // box's bottom bound all three.
      {Read::kSource, kPrimary, 4, 48, U'1'},
      {Read::kSource, kPrimary, 3, 200, 0},
      {Read::kSource, kPrimary, 88, 47, 0},
      {Read::kSource, kPrimary, 167, 200, U'1'},
      {Read::kSource, kPrimary, 88, 310, U'1'},  // on the base
      {Read::kSource, kPrimary, 88, 350, U'1'},  // the label box's last row
      {Read::kSource, kPrimary, 88, 351, 0},
      {Read::kSource, kPrimary, 168, 200, U'2'},
      {Read::kSource, kPrimary, 248, 340, U'2'},
      {Read::kSource, kPrimary, 327, 350, U'2'},
      {Read::kSource, kPrimary, 328, 200, U'3'},
      {Read::kSource, kPrimary, 520, 48, U'3'},
      {Read::kSource, kPrimary, 521, 200, 0},
      {Read::kSource, kPrimary, 300, 380, 0},  // the board below the labels
      // The menu lines, rows 19 to 23 from column 68 to the right edge.
      {Read::kSource, kPrimary, 543, 320, 0},
      {Read::kSource, kPrimary, 544, 316, 0},
      {Read::kSource, kPrimary, 544, 317, U'5'},
      {Read::kSource, kPrimary, 639, 332, U'5'},
      {Read::kSource, kPrimary, 600, 333, U'6'},
      {Read::kSource, kPrimary, 600, 349, U'6'},
      {Read::kSource, kPrimary, 600, 350, U'7'},
      {Read::kSource, kPrimary, 600, 367, U'8'},
      {Read::kSource, kPrimary, 600, 383, U'9'},
      {Read::kSource, kPrimary, 639, 399, U'9'},
      {Read::kSource, kPrimary, 540, 300, 0},  // the heading's row
      // The cancel line, row 15 from column 66, only while the destination is read.
      {Read::kDestination, kPrimary, 528, 250, U'0'},
      {Read::kDestination, kPrimary, 639, 266, U'0'},
      {Read::kDestination, kPrimary, 527, 258, 0},
      {Read::kDestination, kPrimary, 600, 249, 0},
      {Read::kDestination, kPrimary, 600, 267, 0},
      {Read::kSource, kPrimary, 528, 250, 0},
      {Read::kCompletion, kPrimary, 600, 258, 0},
      {Read::kDestination, kPrimary, 248, 200, U'2'},
      {Read::kDestination, kPrimary, 600, 340, U'6'},
      // Keys typed ahead while the logic pauses or draws.
      {Read::kCompletion, kPrimary, 400, 100, U'3'},
      {Read::kNone, kPrimary, 600, 383, U'9'},
      // The secondary button cancels anywhere on the picture; other buttons type nothing.
      {Read::kDestination, kSecondary, 0, 0, U'0'},
      {Read::kSource, kSecondary, 248, 200, U'0'},
      {Read::kDestination, 3, 248, 200, 0},
      // Off the picture: the window's bars.
      {Read::kSource, kPrimary, -1, -1, 0},
      {Read::kSource, kSecondary, -1, -1, 0},
      {Read::kSource, kPrimary, 640, 399, 0},
      {Read::kSource, kPrimary, 639, 400, 0},
      // The disk count comes from the keyboard or the keypad alone.
      {Read::kDiskCount, kPrimary, 88, 200, 0},
      {Read::kDiskCount, kPrimary, 600, 383, 0},
      {Read::kDiskCount, kSecondary, 88, 200, 0},
      // A replay and its hold: Return anywhere on the picture, the space for the other button.
      {Read::kReplay, kPrimary, 0, 0, U'\r'},
      {Read::kReplay, kPrimary, 88, 200, U'\r'},
      {Read::kReplay, kSecondary, 639, 399, U' '},
      {Read::kHold, kPrimary, 600, 383, U'\r'},
      {Read::kHold, kSecondary, 88, 200, U' '},
      {Read::kReplay, 3, 88, 200, 0},
      {Read::kReplay, kPrimary, -1, -1, 0},
      {Read::kHold, kSecondary, -1, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::PressKey(c.read, c.button, c.x, c.y), c.key)
        << "read " << static_cast<int>(c.read) << ", button " << c.button << " at " << c.x << ","
        << c.y;
  }
}

// The hand shows over a place only in the reads where a click there types its key.
TEST(PointerPlacesTest, TheHandShowsWhereAClickTypesAKey) {
  const struct {
    Read read;
    int x, y;
    bool hand;
  } cases[] = {
      {Read::kSource, 88, 200, true},        // peg 1
      {Read::kSource, 600, 383, true},       // "９：終了"
      {Read::kSource, 600, 60, false},       // beside the counter: the secondary's 0 alone
      {Read::kSource, 528, 250, false},      // the cancel line, not shown yet
      {Read::kDestination, 528, 250, true},  // the cancel line
      {Read::kDiskCount, 88, 200, false},    // the disk count is typed
      {Read::kReplay, 600, 60, true},        // Return anywhere
      {Read::kHold, 0, 0, true},
      {Read::kReplay, -1, -1, false},  // the window's bars
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game::Pointable(c.read, c.x, c.y), c.hand)
        << "read " << static_cast<int>(c.read) << " at " << c.x << "," << c.y;
  }
}

struct Drag {
  Read read;  // when pressed
  int button, from_x, from_y, to_x, to_y;
  char32_t press_key, release_key;
};

TEST(PointerPlacesTest, ADragFromAPegTypesThePegLetGoOnAfterThePressesKey) {
  const Drag drags[] = {
      // From peg 1 at the source prompt, let go at each peg's edges.
      {Read::kSource, kPrimary, 88, 200, 168, 200, U'1', U'2'},
      {Read::kSource, kPrimary, 88, 200, 167, 200, U'1', 0},  // its own peg's last column
      {Read::kSource, kPrimary, 88, 200, 327, 350, U'1', U'2'},
      {Read::kSource, kPrimary, 88, 200, 327, 351, U'1', 0},  // below the label box
      {Read::kSource, kPrimary, 88, 200, 328, 48, U'1', U'3'},
      {Read::kSource, kPrimary, 88, 200, 328, 47, U'1', 0},  // above the board
      {Read::kSource, kPrimary, 88, 200, 520, 200, U'1', U'3'},
      {Read::kSource, kPrimary, 88, 200, 521, 200, U'1', 0},  // right of the board
      {Read::kSource, kPrimary, 408, 340, 4, 48, U'3', U'1'},
      {Read::kSource, kPrimary, 408, 340, 3, 200, U'3', 0},
      // Let go where a press would type another key, or off the picture.
      {Read::kSource, kPrimary, 88, 200, 600, 340, U'1', 0},  // a menu line
      {Read::kSource, kPrimary, 88, 200, 600, 258, U'1', 0},  // the cancel line
      {Read::kSource, kPrimary, 88, 200, -1, -1, U'1', 0},
      {Read::kSource, kPrimary, 88, 200, 88, 200, U'1', 0},  // where it was pressed
      // Pressed between reads, its key waits for the source prompt, and the drag with it.
      {Read::kNone, kPrimary, 248, 200, 88, 200, U'2', U'1'},
      // A press that types no source peg begins no drag.
      {Read::kSource, kPrimary, 600, 60, 248, 200, 0, 0},
      {Read::kSource, kPrimary, 600, 340, 248, 200, U'6', 0},
      {Read::kSource, kSecondary, 88, 200, 248, 200, U'0', 0},
      {Read::kSource, kPrimary, -1, -1, 248, 200, 0, 0},
      {Read::kDestination, kPrimary, 88, 200, 248, 200, U'1', 0},
      {Read::kReplay, kPrimary, 88, 200, 248, 200, U'\r', 0},
      {Read::kHold, kPrimary, 88, 200, 248, 200, U'\r', 0},
      {Read::kCompletion, kPrimary, 88, 200, 248, 200, U'1', 0},
      {Read::kDiskCount, kPrimary, 88, 200, 248, 200, 0, 0},
  };
  for (const Drag& d : drags) {
    const int source = game::DragSource(d.read, d.button, d.from_x, d.from_y);
    const char32_t release_key = source == 0 ? 0 : game::ReleaseKey(source, d.to_x, d.to_y);
    EXPECT_EQ(game::PressKey(d.read, d.button, d.from_x, d.from_y), d.press_key)
        << "read " << static_cast<int>(d.read) << " from " << d.from_x << "," << d.from_y;
    EXPECT_EQ(release_key, d.release_key)
        << "read " << static_cast<int>(d.read) << " from " << d.from_x << "," << d.from_y << " to "
        << d.to_x << "," << d.to_y;
  }
}

}  // namespace
