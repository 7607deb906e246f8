// The window, keys and bell on SDL2, and the stop signals that wake its event wait.
#include "screen/sdl/SdlBackend.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "screen/Letterbox.h"
#include "screen/Text.h"
#include "screen/Tone.h"

namespace screen {
namespace {

constexpr Uint32 kMaxQueuedAudioBytes =
    kToneSampleRate / 1000 * kMaxQueuedToneMilliseconds * sizeof(std::int16_t);

// How long after its last sample a bell is given before the device is quietened: SDL has
// handed the samples to the system by then.
constexpr auto kBellTail = std::chrono::milliseconds(30);

// Keypad presses whose text has not come yet; more than this many means the keypad sends none.
constexpr std::size_t kMaxKeypadEchoes = 16;

// A sleep ends on the next multiple of this on the clock. The screen services ask for about a
// millisecond at a time through a pause and catch up on their running deadline after a longer
// sleep, so the pause keeps its pace while the process wakes an eighth as often: a wake-up and
// its pump cost more than the passes of several milliseconds.
constexpr auto kSleepStep = std::chrono::milliseconds(8);

// What the stop signal handler and the watcher thread share. The handler touches only
// the flag and the pipe's write end, both set before it is installed.
volatile std::sig_atomic_t g_stop_requested = 0;
int g_stop_pipe[2] = {-1, -1};
bool g_stop_signals_live = false;
struct sigaction g_previous_int {};
struct sigaction g_previous_term {};
std::thread g_watcher;

constexpr char kStopByte = 's';
constexpr char kEndWatchByte = 'x';

extern "C" void OnStopSignal(int signal_number) {
  if (g_stop_requested) {
    // The first one is still unwinding: a second one means "now".
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
    return;
  }
  const int saved_errno = errno;
  g_stop_requested = 1;
  const char byte = kStopByte;
  [[maybe_unused]] const ssize_t written = ::write(g_stop_pipe[1], &byte, 1);
  errno = saved_errno;
}

// Posts a quit event for every stop byte: SDL wakes a thread blocked in SDL_WaitEvent
// when another thread adds an event.
void WatchStopPipe() {
  for (;;) {
    char byte = 0;
    const ssize_t got = ::read(g_stop_pipe[0], &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || byte == kEndWatchByte) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

// The watcher may post events only while SDL is up, so the window's owner runs it.
void StartWatcher() {
  if (!g_stop_signals_live || g_watcher.joinable()) return;
  // The watcher takes no signals itself, so it never runs the handler mid-read.
  sigset_t stop_set, previous;
  sigemptyset(&stop_set);
  sigaddset(&stop_set, SIGINT);
  sigaddset(&stop_set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_set, &previous);
  g_watcher = std::thread(WatchStopPipe);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void StopWatcher() {
  if (!g_watcher.joinable()) return;
  const char byte = kEndWatchByte;
  while (::write(g_stop_pipe[1], &byte, 1) < 0 && errno == EINTR) {
  }
  g_watcher.join();
}

// The largest whole multiple of the plane that fits the display's usable area.
int WindowScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kPlaneWidth, usable.h / kPlaneHeight));
}

}  // namespace

StopSignals::StopSignals() {
  if (g_stop_signals_live) return;
  if (::pipe2(g_stop_pipe, O_CLOEXEC) != 0) return;
  // A flood of signals must never block the handler.
  ::fcntl(g_stop_pipe[1], F_SETFL, ::fcntl(g_stop_pipe[1], F_GETFL) | O_NONBLOCK);
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, &g_previous_int);
  sigaction(SIGTERM, &action, &g_previous_term);
  g_stop_signals_live = true;
}

StopSignals::~StopSignals() {
  if (!g_stop_signals_live) return;
  StopWatcher();
  sigaction(SIGINT, &g_previous_int, nullptr);
  sigaction(SIGTERM, &g_previous_term, nullptr);
  g_stop_signals_live = false;
  ::close(g_stop_pipe[0]);
  ::close(g_stop_pipe[1]);
  g_stop_pipe[0] = g_stop_pipe[1] = -1;
}

bool StopSignals::Requested() { return g_stop_requested != 0; }

SDL_Renderer* CreatePictureRenderer(SDL_Window* window) {
  // The window's surface is then plain shared memory, not a GPU texture in disguise.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
    return software;
  }
  // The window system gives windows no surface of their own (Wayland): the picture goes
  // through the first renderer that works, which scales it on the GPU. SDL's texture in
  // place of a surface would go through that renderer all the same, only after scaling the
  // picture in software and uploading four times as many pixels.
  return SDL_CreateRenderer(window, -1, 0);
}

SdlBackend::SdlBackend(const std::string& title, const Icon& icon) : title_(title) {
  const int scale = WindowScale();
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kPlaneWidth * scale, kPlaneHeight * scale,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ != nullptr) renderer_ = CreatePictureRenderer(window_);
  if (renderer_ == nullptr) {
    const std::string reason = SDL_GetError();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    throw std::runtime_error(reason);
  }
  SDL_SetWindowMinimumSize(window_, kPlaneWidth / 4, kPlaneHeight / 4);
  SDL_RendererInfo renderer_info{};
  partial_frames_ = SDL_GetRendererInfo(renderer_, &renderer_info) == 0 &&
                    (renderer_info.flags & SDL_RENDERER_SOFTWARE) != 0;

  if (icon.size > 0 && icon.pixels.size() == static_cast<std::size_t>(icon.size) * icon.size) {
    // SDL takes the pixels as writable; it only reads them.
    std::vector<std::uint32_t> pixels(icon.pixels.begin(), icon.pixels.end());
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.data(), icon.size, icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_ARGB8888)) {
      SDL_SetWindowIcon(window_, surface);
      SDL_FreeSurface(surface);
    }
  }

  MakeTexture();
  Redraw();  // black from the first moment the window is seen
  SDL_ShowWindow(window_);

  // Key presses, text, the pointer's presses and moves and the window's own events concern the
  // game; the rest would just wake the event wait.
  for (Uint32 type : {SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_KEYUP, SDL_TEXTEDITING, SDL_FINGERUP,
                      SDL_FINGERMOTION, SDL_MULTIGESTURE}) {
    SDL_EventState(type, SDL_IGNORE);
  }

  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
    SDL_AudioSpec want{};
    want.freq = kToneSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // ~11 ms: a bell starts soon, and closing drains little
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);  // SDL converts if it must
    if (audio_ != 0) {
      bell_ = MakeBell();
      SDL_PauseAudioDevice(audio_, 0);
      SDL_LockAudioDevice(audio_);  // quiet until the first bell
      audio_quiet_ = true;
    }
  }

  StartWatcher();
}

SdlBackend::~SdlBackend() {
  StopWatcher();
  if (audio_ != 0) {
    if (audio_quiet_) SDL_UnlockAudioDevice(audio_);  // closing waits for the device's thread
    SDL_CloseAudioDevice(audio_);
  }
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  for (SDL_Cursor* cursor : {hand_, arrow_}) {
    if (cursor != nullptr) SDL_FreeCursor(cursor);
  }
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void SdlBackend::MakeTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  has_picture_ = false;
  // The picture's words are 0xAARRGGBB with an opaque alpha: a window without alpha (RGB888,
  // 0x00RRGGBB) takes the same words as they are, where a texture with alpha would be converted
  // pixel by pixel at every frame.
  const Uint32 format = SDL_GetWindowPixelFormat(window_) == SDL_PIXELFORMAT_RGB888
                            ? SDL_PIXELFORMAT_RGB888
                            : SDL_PIXELFORMAT_ARGB8888;
  texture_ =
      SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, kPlaneWidth, kPlaneHeight);
  if (texture_ != nullptr) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

void SdlBackend::Redraw(Rows rows) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);  // real pixels, also on high-DPI displays
  const PixelBox box = Letterbox(w, h);
  const SDL_Rect dest{box.x, box.y, box.w, box.h};
  const int scale = dest.w / kPlaneWidth;
  if (partial_frames_ && has_picture_ && rows != kAllRows && scale >= 1 &&
      dest.w == scale * kPlaneWidth && dest.h == scale * kPlaneHeight) {
    // At a whole multiple every row of the picture is `scale` rows of the window, whatever
    // band it is drawn in: the changed rows alone are drawn again, over the window's last frame.
    if (rows.Empty()) return;
    const SDL_Rect band{0, rows.top, kPlaneWidth, rows.bottom - rows.top};
    const SDL_Rect onto{dest.x, dest.y + rows.top * scale, dest.w, band.h * scale};
    SDL_RenderCopy(renderer_, texture_, &band, &onto);
    SDL_RenderPresent(renderer_);
    return;
  }
  // A picture that fills the window covers every pixel: black goes only where it leaves bars.
  if (!has_picture_ || dest.w != w || dest.h != h) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (has_picture_) SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);
}

void SdlBackend::Present(const Picture& picture, Rows changed) {
  if (texture_ == nullptr) MakeTexture();
  if (!has_picture_) changed = kAllRows;  // the texture holds nothing of the picture yet
  if (texture_ != nullptr && !changed.Empty()) {
    const SDL_Rect band{0, changed.top, kPlaneWidth, changed.bottom - changed.top};
    const std::uint32_t* first = &picture[static_cast<std::size_t>(changed.top) * kPlaneWidth];
    if (SDL_UpdateTexture(texture_, &band, first, kPlaneWidth * 4) == 0) {
      has_picture_ = true;
    } else {
      changed = kAllRows;  // the texture may hold a part of the band: the window shows it all
    }
  }
  Redraw(changed);
}

void SdlBackend::PlayTone() {
  if (audio_ == 0) return;
  const auto bytes = static_cast<Uint32>(bell_.size() * sizeof(std::int16_t));
  const Uint32 queued = SDL_GetQueuedAudioSize(audio_);
  if (queued + bytes > kMaxQueuedAudioBytes) return;
  if (SDL_QueueAudio(audio_, bell_.data(), bytes) != 0) return;
  const auto samples = (queued + bytes) / sizeof(std::int16_t);
  bells_end_ = Now() + std::chrono::microseconds(samples * 1000000 / kToneSampleRate) + kBellTail;
  if (audio_quiet_) {
    SDL_UnlockAudioDevice(audio_);
    audio_quiet_ = false;
  }
}

void SdlBackend::QuietenWhenPlayed() {
  if (audio_ == 0 || audio_quiet_ || Now() < bells_end_) return;
  if (SDL_GetQueuedAudioSize(audio_) != 0) {
    bells_end_ = Now() + kBellTail;  // the device is late: look again soon
    return;
  }
  // The device's thread blocks at its next turn on this lock, and sleeps there: a stopped
  // stream simply runs dry. The next bell unlocks it.
  SDL_LockAudioDevice(audio_);
  audio_quiet_ = true;
}

TimePoint SdlBackend::Now() { return std::chrono::steady_clock::now(); }

void SdlBackend::SleepUntil(TimePoint when) {
  if (Now() >= when) return;
  // steady_clock is CLOCK_MONOTONIC: an absolute sleep on it neither drifts nor restarts.
  const std::chrono::nanoseconds step = kSleepStep;
  const std::chrono::nanoseconds since_epoch =
      (when.time_since_epoch() + step - std::chrono::nanoseconds(1)) / step * step;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
  timespec until{};
  until.tv_sec = static_cast<time_t>(seconds.count());
  until.tv_nsec = static_cast<long>((since_epoch - seconds).count());
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

void SdlBackend::ShowFault(const std::string& message) { ShowFaultBox(window_, title_, message); }

void ShowFaultBox(SDL_Window* parent, const std::string& title, const std::string& message) {
  ::signal(SIGINT, SIG_DFL);
  ::signal(SIGTERM, SIG_DFL);
  // The message ends in a line break for the console; a box shows none.
  std::string text = message;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const SDL_MessageBoxButtonData ok{
      SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
  const SDL_MessageBoxData box{
      SDL_MESSAGEBOX_ERROR, parent, title.c_str(), text.c_str(), 1, &ok, nullptr};
  int pressed = 0;
  SDL_ShowMessageBox(&box, &pressed);
}

void SdlBackend::HandlePending(Inbox& inbox, EventResult& result) {
  // One pump, then the queue: SDL_PollEvent would pump again for the call that finds it empty.
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    Handle(event, inbox, result);
  }
}

EventResult SdlBackend::PumpEvents(Inbox& inbox) {
  EventResult result;
  HandlePending(inbox, result);
  Finish(result);
  QuietenWhenPlayed();
  return result;
}

bool SdlBackend::WaitForEvent(SDL_Event& event, TimePoint until) {
  for (;;) {
    const bool bell_sounds = audio_ != 0 && !audio_quiet_;
    const TimePoint wake = bell_sounds ? std::min(until, bells_end_) : until;
    if (wake == TimePoint::max()) {
      if (SDL_WaitEvent(&event) != 0) return true;
      SDL_Delay(10);  // the wait itself failed: do not spin
      return false;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - Now()).count();
    if (left > 0 || bell_sounds) {
      // A bell's end just passed still gets a millisecond: the device may be late.
      const int timeout = static_cast<int>(std::clamp<long long>(left, 1, 1000));
      if (SDL_WaitEventTimeout(&event, timeout)) return true;
    }
    QuietenWhenPlayed();
    if (Now() >= until) return false;
  }
}

EventResult SdlBackend::WaitEvents(Inbox& inbox, TimePoint until) {
  EventResult result;
  SDL_Event event;
  // A stop that came before the wait has already posted its event or set the flag.
  if (!StopSignals::Requested() && WaitForEvent(event, until)) Handle(event, inbox, result);
  HandlePending(inbox, result);
  Finish(result);
  QuietenWhenPlayed();
  return result;
}

void SdlBackend::Finish(EventResult& result) {
  if (redraw_) {
    redraw_ = false;
    // The texture still holds the last picture: showing it again here is enough, and the
    // screen services need not send the same frame twice. Only a lost texture needs one.
    if (has_picture_) {
      Redraw();
    } else {
      result.repaint = true;
    }
  }
  if (StopSignals::Requested()) result.quit = true;
}

void SdlBackend::Handle(const SDL_Event& event, Inbox& inbox, EventResult& result) {
  switch (event.type) {
    case SDL_QUIT:
      result.quit = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          result.quit = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_LEAVE:
          inbox.Ask({.kind = Request::Kind::kMove, .x = kOffPicture.x, .y = kOffPicture.y});
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      redraw_ = true;
      break;
    case SDL_RENDER_DEVICE_RESET:
      MakeTexture();  // the old texture went with the device
      redraw_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event, inbox);
      break;
    case SDL_MOUSEMOTION:
      // A touch comes as a finger, and SDL's mouse made of it would type its key twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      {
        const PicturePoint at = PointAt(event.motion.x, event.motion.y);
        inbox.Ask({.kind = Request::Kind::kMove, .x = at.x, .y = at.y});
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT) {
        const PicturePoint at = PointAt(event.button.x, event.button.y);
        inbox.Ask(
            {.kind = Request::Kind::kPress,
             .button = event.button.button == SDL_BUTTON_LEFT ? kPrimaryButton : kSecondaryButton,
             .x = at.x,
             .y = at.y});
      }
      break;
    case SDL_FINGERDOWN:
      HandleFinger(event, inbox);
      break;
    case SDL_TEXTINPUT:
      HandleText(event.text.text, inbox);
      break;
    default:
      break;
  }
}

PicturePoint SdlBackend::PointAt(int x, int y) const {
  // The mouse's point is the pixel's middle: x + 0.5 lies in the pixel x.
  return PointAtPosition(x + 0.5, y + 0.5);
}

PicturePoint SdlBackend::PointAtPosition(double x, double y) const {
  int window_w = 0, window_h = 0, output_w = 0, output_h = 0;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  // The picture is letterboxed in real pixels, which a high-density display has more of.
  if (SDL_GetRendererOutputSize(renderer_, &output_w, &output_h) != 0) return kOffPicture;
  return WindowToPicture(x, y, window_w, window_h, output_w, output_h);
}

void SdlBackend::HandleFinger(const SDL_Event& event, Inbox& inbox) {
  // A second finger down makes a gesture, not a press.
  if (SDL_GetNumTouchFingers(event.tfinger.touchId) > 1) return;
  int window_w = 0, window_h = 0;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  // The finger's place is a fraction of the window.
  const PicturePoint at = PointAtPosition(event.tfinger.x * window_w, event.tfinger.y * window_h);
  inbox.Ask({.kind = Request::Kind::kPress, .button = kPrimaryButton, .x = at.x, .y = at.y});
}

void SdlBackend::SetPointerShape(PointerShape shape) {
  SDL_Cursor*& cursor = shape == PointerShape::kHand ? hand_ : arrow_;
  if (cursor == nullptr) {
    cursor = SDL_CreateSystemCursor(shape == PointerShape::kHand ? SDL_SYSTEM_CURSOR_HAND
                                                                 : SDL_SYSTEM_CURSOR_ARROW);
  }
  if (cursor != nullptr) SDL_SetCursor(cursor);
}

void SdlBackend::HandleKeyDown(const SDL_Event& event, Inbox& inbox) {
  const SDL_Keysym& key = event.key.keysym;
  const SDL_Scancode code = key.scancode;
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_0) {
    // Digits whatever the NumLock state; with NumLock on, the text follows and is an echo.
    const char32_t digit = code == SDL_SCANCODE_KP_0 ? U'0' : U'1' + (code - SDL_SCANCODE_KP_1);
    inbox.Push(digit);
    if (keypad_echoes_.size() == kMaxKeypadEchoes) keypad_echoes_.erase(keypad_echoes_.begin());
    keypad_echoes_.push_back(digit);
    return;
  }
  // Any other key ends the wait for keypad text: what comes now belongs to the new key.
  keypad_echoes_.clear();
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      inbox.Push(13);
      break;
    case SDLK_TAB:
      inbox.Push(9);
      break;
    case SDLK_BACKSPACE:
      inbox.Push(8);
      break;
    case SDLK_ESCAPE:
      inbox.Push(27);
      break;
    case SDLK_F11:
      if (event.key.repeat == 0) ToggleFullscreen();
      break;
    default:
      // A held function key asks once.
      if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12 && event.key.repeat == 0) {
        inbox.Ask({.kind = Request::Kind::kFunctionKey,
                   .function_key = kF1 + static_cast<int>(key.sym - SDLK_F1)});
      }
      break;  // printable keys arrive as text; the others carry no character
  }
}

void SdlBackend::HandleText(const char* text, Inbox& inbox) {
  const std::string_view typed(text);
  std::size_t pos = 0;
  while (pos < typed.size()) {
    const char32_t ch = NormaliseTypedCharacter(DecodeNext(typed, pos));
    if (!keypad_echoes_.empty()) {
      const char32_t expected = keypad_echoes_.front();
      keypad_echoes_.erase(keypad_echoes_.begin());
      if (ch == expected) continue;
      // The keypad sent no text for its presses (NumLock off): this is a new character.
      keypad_echoes_.clear();
    }
    inbox.Push(ch);
  }
}

void SdlBackend::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw_ = true;
}

}  // namespace screen
