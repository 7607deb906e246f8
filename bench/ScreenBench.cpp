// Benchmarks of the hot paths of the screen services: composing a picture, an idle
// ServiceEvents, and the words of a screen for a page's screen reader.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/QuietBackend.h"
#include "screen/Compose.h"
#include "screen/Screen.h"
#include "screen/Words.h"

namespace {

// Every cell holds a character: the worst case for the glyph pass and for the words.
void FillText(screen::Screen& scr) {
  for (int row = 0; row < 24; ++row) {
    scr.SetTextColour(row);
    scr.LocateCursor(0, row);
    scr.PrintText(
        row % 2
            ? "円盤の数を入力して！（２から７枚）円盤の数を入力して！（２から７枚）円盤の数を入"
            : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*+,-./:;<=>?@",
        false);
  }
}

void BM_ComposeFullTextOverFullDrawing(benchmark::State& state) {
  bench_support::QuietBackend backend;
  screen::Screen scr(backend);
  for (int y = 0; y < 400; y += 20) scr.FillBox(0, y, 639, y + 19, y / 20);
  FillText(scr);
  auto picture = std::make_unique<screen::Picture>();
  for (auto _ : state) {
    screen::Compose(scr.Drawing(), scr.Text(), *picture);
    benchmark::DoNotOptimize(picture->data());
  }
}
BENCHMARK(BM_ComposeFullTextOverFullDrawing)->Unit(benchmark::kMicrosecond);

// ServiceEvents with nothing pending and nothing changed, without the 1 µs pass.
void BM_ServiceEventsIdle(benchmark::State& state) {
  bench_support::QuietBackend backend;
  screen::Screen scr(backend,
                     {std::chrono::nanoseconds(0), screen::kPollInterval, screen::kFrameInterval});
  scr.ServiceEvents();
  for (auto _ : state) scr.ServiceEvents();
}
BENCHMARK(BM_ServiceEventsIdle);

// The same with the pass length the game uses: the pace of every counted pause.
void BM_ServiceEventsPass(benchmark::State& state) {
  bench_support::QuietBackend backend;
  screen::Screen scr(backend);
  scr.ServiceEvents();
  for (auto _ : state) scr.ServiceEvents();
}
BENCHMARK(BM_ServiceEventsPass);

// The words of a screen full of text, every cell of it printed since the last read: its rows,
// and its news at a read. A page pays for them with a frame that changed the text, and at a read.
void BM_WordsOfAFullScreen(benchmark::State& state) {
  bench_support::QuietBackend backend;
  screen::Screen scr(backend);
  FillText(scr);
  screen::News news;
  news.Read(screen::TextPlane{});
  for (auto _ : state) {
    for (int row = 0; row < screen::kRows; ++row) {
      for (int column = 0; column < screen::kColumns; ++column) news.Mark(column, row);
    }
    news.Read(scr.Text());
    benchmark::DoNotOptimize(screen::RowsText(scr.Text()));
    benchmark::DoNotOptimize(news.Take(scr.Text()));
  }
}
BENCHMARK(BM_WordsOfAFullScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
