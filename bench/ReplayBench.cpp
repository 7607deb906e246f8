// The replay's pace on the in-memory screen with the game's own timing: seconds per replayed move.
#include <benchmark/benchmark.h>

#include "bench/QuietBackend.h"
#include "game/Game.h"
#include "screen/Screen.h"

namespace {

// A whole replay of a one-move history: the title screen, the board, the move's three
// pauses and the completion check. The pauses are nearly all of it.
void BM_ReplayOneMove(benchmark::State& state) {
  bench_support::QuietBackend backend;
  screen::Screen scr(backend);
  game::Game game(scr, game::kJapanese);
  game::GameState& s = game.State();
  s.EN = 3;
  s.IDS = 1;
  s.IDO[1] = {1, 2};
  for (auto _ : state) game.ReplayMoves();
}
BENCHMARK(BM_ReplayOneMove)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The three pauses alone.
void BM_ThreePauses(benchmark::State& state) {
  bench_support::QuietBackend backend;
  screen::Screen scr(backend);
  game::Game game(scr, game::kJapanese);
  for (auto _ : state) {
    game.Pause();
    game.Pause();
    game.Pause();
  }
}
BENCHMARK(BM_ThreePauses)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
