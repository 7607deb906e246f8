// The places a press types a key at, from the board's geometry and the places of the texts, and
// the pegs a drag is let go on.
#include "game/Pointer.h"

#include <array>

#include "game/BoardDrawing.h"
#include "game/Panel.h"
#include "screen/Planes.h"

namespace game {

namespace {

struct Place {
  Box area;
  char32_t key;
  bool at_destination;  // only while the destination is read: the cancel line
};

// Text cells from `first` to `last` column of `row`, as plane points.
constexpr Box CellsBox(int first, int last, int row) {
  return {first * screen::kColumnWidth, screen::RowTop(row), (last + 1) * screen::kColumnWidth - 1,
          screen::RowTop(row + 1) - 1};
}

// A peg's area reaches halfway to the neighbouring post on each side (to the board's edge
// where there is none), and from the top of the board down through the base to the bottom of
// its label box.
constexpr Box PegArea(int peg) {
  const int left = peg == 1 ? kBoard.left : (PostCentre(peg - 1) + PostCentre(peg)) / 2;
  const int right = peg == kPegs ? kBoard.right : (PostCentre(peg) + PostCentre(peg + 1)) / 2 - 1;
  return {left, kBoard.top, right, LabelBox(peg).bottom};
}

constexpr auto MakePlaces() {
  std::array<Place, kPegs + std::size(kMenu) + 1> places{};
  std::size_t n = 0;
  for (int peg = 1; peg <= kPegs; ++peg) {
    places[n++] = {PegArea(peg), static_cast<char32_t>(U'0' + peg), false};
  }
  // A menu line reaches the right edge, as the longest lines do.
  for (const MenuLine& line : kMenu) {
    places[n++] = {CellsBox(kMenuColumn, screen::kColumns - 1, line.row),
                   static_cast<char32_t>(U'0' + line.operation), false};
  }
  places[n++] = {CellsBox(kPanelColumn, screen::kColumns - 1, std::end(kDestinationPrompt)[-1].row),
                 U'0', true};
  return places;
}

constexpr auto kPlaces = MakePlaces();

constexpr bool Inside(const Box& box, int x, int y) {
  return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

}  // namespace

char32_t PressKey(Read read, int button, int x, int y) {
  if (x < 0 || x >= screen::kPlaneWidth || y < 0 || y >= screen::kPlaneHeight) return 0;
  switch (read) {
    case Read::kDiskCount:
      return 0;  // a peg's digit here would choose a disk count by surprise
    case Read::kReplay:
    case Read::kHold:
      if (button == screen::kPrimaryButton) return U'\r';
      if (button == screen::kSecondaryButton) return U' ';
      return 0;
    default:
      break;
  }
  if (button == screen::kSecondaryButton) return U'0';
  if (button != screen::kPrimaryButton) return 0;
  for (const Place& place : kPlaces) {
    if (place.at_destination && read != Read::kDestination) continue;
    if (Inside(place.area, x, y)) return place.key;
  }
  return 0;
}

bool Pointable(Read read, int x, int y) {
  return PressKey(read, screen::kPrimaryButton, x, y) != 0;
}

namespace {

// The peg whose area holds (x, y), 0 for none.
int PegAt(int x, int y) {
  for (int peg = 1; peg <= kPegs; ++peg) {
    if (Inside(PegArea(peg), x, y)) return peg;
  }
  return 0;
}

}  // namespace

int DragSource(Read read, int button, int x, int y) {
  if ((read != Read::kSource && read != Read::kNone) || button != screen::kPrimaryButton) return 0;
  return PegAt(x, y);
}

char32_t ReleaseKey(int source, int x, int y) {
  const int peg = PegAt(x, y);
  return peg == 0 || peg == source ? 0 : static_cast<char32_t>(U'0' + peg);
}

}  // namespace game
