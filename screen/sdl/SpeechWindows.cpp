// The window speaks through SAPI 5's voice (ISpVoice), on a thread of its own with a COM
// apartment of its own, and follows Windows's screen-reader flag on another.
#include <windows.h>
#include <objbase.h>
#include <sapi.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

#include "screen/sdl/Speech.h"

namespace screen {

namespace {

// How long the destructor waits for the threads to end before leaving them to end by themselves.
constexpr std::chrono::milliseconds kEndWait{200};
// Where Windows keeps its voices' tokens (SAPI's SPCAT_VOICES).
constexpr wchar_t kVoices[] = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices";
// A newer news cuts short the one being said; the text is words, never SAPI's markup.
constexpr DWORD kSpeakFlags = SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML;

// SAPI's class and interfaces, as Windows registers them.
constexpr CLSID kSpVoice = {0x96749377, 0x3391, 0x11d2, {0x9e, 0xe3, 0x00, 0xc0, 0x4f, 0x79, 0x73, 0x96}};
constexpr IID kISpVoice = {0x6c44df74, 0x72b9, 0x4992, {0xa1, 0xec, 0xef, 0x99, 0x6e, 0x04, 0x22, 0xd4}};
constexpr CLSID kSpObjectTokenCategory = {0xa910187f, 0x0c7a, 0x45ac, {0x92, 0xcc, 0x59, 0xed, 0xaf, 0xb7, 0x7b, 0x53}};
constexpr IID kISpObjectTokenCategory = {0x2d3d3845, 0x39af, 0x4850, {0xbb, 0xf9, 0x40, 0xb4, 0x97, 0x80, 0x01, 0x1d}};

bool ScreenReaderFlag() {
  BOOL on = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &on, 0) && on;
}

// The flag as a screen reader keeps it in the user's settings when it sets it (NVDA and the
// like set it with SPIF_UPDATEINIFILE), or `fallback` where it is not kept there.
bool KeptScreenReaderFlag(bool fallback) {
  wchar_t value[8] = {};
  DWORD size = sizeof value - sizeof *value;
  if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Accessibility\\Blind Access", L"On",
                   RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
    return fallback;
  }
  return value[0] == L'1';
}

// The flag after a broadcast of its change, `before` the value known until then. Wine keeps a
// process's reading of the system's parameters from its first reading on, so that a change
// made by another process reads as no change: the value kept in the user's settings tells then.
bool ChangedScreenReaderFlag(bool before) {
  const bool now = ScreenReaderFlag();
  return now != before ? now : KeptScreenReaderFlag(now);
}

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// A COM interface pointer released at its end.
template <typename T>
class Com {
 public:
  Com() = default;
  ~Com() { Reset(); }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  void Reset() {
    if (p_ != nullptr) p_->Release();
    p_ = nullptr;
  }
  T** Out() {
    Reset();
    return &p_;
  }
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }
  T* operator->() const { return p_; }
  T* Get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// The Windows language code (hexadecimal, as a voice token's Language attribute lists them) of
// `language`, an ISO 639 code; null for one the game does not speak.
const wchar_t* VoiceLanguage(std::string_view language) {
  if (language == "ja") return L"411";
  if (language == "en") return L"409";
  return nullptr;
}

// Whether `token`'s Language attribute, a list of codes parted by ';', holds `code`.
bool SpeaksLanguage(ISpObjectToken* token, std::wstring_view code) {
  Com<ISpDataKey> attributes;
  LPWSTR value = nullptr;
  if (FAILED(token->OpenKey(L"Attributes", attributes.Out())) || !attributes ||
      FAILED(attributes->GetStringValue(L"Language", &value)) || value == nullptr) {
    return false;
  }
  bool found = false;
  std::wstring_view rest(value);
  while (!found) {
    const std::size_t end = rest.find(L';');
    const std::wstring_view part = rest.substr(0, end);
    found = part.size() == code.size() &&
            CompareStringOrdinal(part.data(), static_cast<int>(part.size()), code.data(),
                                 static_cast<int>(code.size()), TRUE) == CSTR_EQUAL;
    if (end == std::wstring_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  CoTaskMemFree(value);
  return found;
}

// `voice` speaks with an installed voice of `language` where there is one, and keeps the default
// voice otherwise. The category is asked for the voices of the language, and each voice it
// gives is checked too: wine's gives every voice, whatever is asked.
void ChooseVoice(ISpVoice* voice, std::string_view language) {
  const wchar_t* code = VoiceLanguage(language);
  if (code == nullptr) return;
  Com<ISpObjectTokenCategory> category;
  if (FAILED(CoCreateInstance(kSpObjectTokenCategory, nullptr, CLSCTX_ALL,
                              kISpObjectTokenCategory, category.OutVoid())) ||
      FAILED(category->SetId(kVoices, FALSE))) {
    return;
  }
  const std::wstring wanted = std::wstring(L"Language=") + code;
  Com<IEnumSpObjectTokens> tokens;
  if (FAILED(category->EnumTokens(wanted.c_str(), nullptr, tokens.Out())) || !tokens) return;
  for (;;) {
    Com<ISpObjectToken> token;
    ULONG fetched = 0;
    if (tokens->Next(1, token.Out(), &fetched) != S_OK || fetched != 1 || !token) return;
    if (SpeaksLanguage(token.Get(), code)) {
      voice->SetVoice(token.Get());
      return;
    }
  }
}

}  // namespace

// What the logic's thread, the window's message thread and the speaking thread share; the
// threads keep it alive for as long as they run, which may be past the speaker's end.
struct SapiShared {
  std::string program;
  std::string language;
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<std::string> text;         // the newest text not yet said
  bool begin = false;                      // the player turned speech on: try again after a failure
  bool end = false;                        // the speaker is gone
  bool ended = false;                      // the speaking thread has finished
  std::atomic<bool> screen_reader{false};  // Windows's flag as last read
  bool told_unavailable = false;           // the line has been written

  // Where a player or their helper can read it: on the console the program was started from,
  // and in a debugger's output.
  void Unavailable(const char* reason) {
    if (told_unavailable) return;
    told_unavailable = true;
    char line[256];
    std::snprintf(line, sizeof line, "%s: speech is unavailable: %s\n", program.c_str(), reason);
    std::fputs(line, stderr);
    std::fflush(stderr);
    OutputDebugStringA(line);
  }

  void ScreenReader(bool on) {
    const std::lock_guard lock(mutex);
    if (on && !screen_reader) begin = true;
    screen_reader = on;
    changed.notify_all();
  }
};

namespace {

// The speaking thread: texts said as they come, the voice made once speech is wanted.
void Speak(std::shared_ptr<SapiShared> shared) {
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  Com<ISpVoice> voice;
  bool failed = false;  // no voice could be had: texts are dropped until speech begins again
  std::unique_lock lock(shared->mutex);
  for (;;) {
    shared->changed.wait(lock, [&] {
      return shared->end || shared->begin || shared->text ||
             (shared->screen_reader && !voice && !failed);
    });
    if (shared->end) break;
    if (shared->begin) {
      shared->begin = false;
      failed = false;
    }
    if (!voice && !failed) {
      // Texts said meanwhile wait in `shared`, the newest alone.
      lock.unlock();
      const char* reason = nullptr;
      if (!com) {
        reason = "COM could not be started";
      } else if (FAILED(CoCreateInstance(kSpVoice, nullptr, CLSCTX_ALL, kISpVoice,
                                         voice.OutVoid())) || !voice) {
        reason = "Windows has no speech voice (SAPI)";
      } else {
        ChooseVoice(voice.Get(), shared->language);
      }
      lock.lock();
      if (!voice) {
        failed = true;
        shared->text.reset();
        shared->Unavailable(reason);
      }
      continue;
    }
    std::optional<std::string> text = std::move(shared->text);
    shared->text.reset();
    if (!text || !voice) continue;
    lock.unlock();
    const std::wstring wide = Wide(*text);
    const HRESULT said = voice->Speak(wide.c_str(), kSpeakFlags, nullptr);
    lock.lock();
    if (FAILED(said)) {
      voice.Reset();
      failed = true;
      shared->text.reset();
      shared->Unavailable("the voice does not speak");
    }
  }
  lock.unlock();
  voice.Reset();
  if (com) CoUninitialize();
  lock.lock();
  shared->ended = true;
  shared->changed.notify_all();
}

constexpr wchar_t kWatcherClass[] = L"HanoiScreenReaderWatch";

LRESULT CALLBACK WatcherProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_SETTINGCHANGE && wparam == SPI_SETSCREENREADER) {
    auto* shared = reinterpret_cast<SapiShared*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (shared != nullptr) shared->ScreenReader(ChangedScreenReaderFlag(shared->screen_reader));
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// Follows Windows's screen-reader flag: a change is broadcast to the top-level windows as
// WM_SETTINGCHANGE, sent rather than posted, so the game's window would have it only inside
// SDL's own window procedure. A hidden window of this thread's own takes it instead, whatever
// the logic's thread is doing. Runs for the whole run, and is left so at its end.
void Follow(std::shared_ptr<SapiShared> shared) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW type{};
  type.lpfnWndProc = WatcherProcedure;
  type.hInstance = instance;
  type.lpszClassName = kWatcherClass;
  RegisterClassW(&type);
  // A top-level window, never shown: message-only windows are left out of broadcasts.
  const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, kWatcherClass, L"", WS_POPUP, 0, 0, 0, 0,
                                      nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(shared.get()));
  // A change between the first reading and the window's making is not lost.
  shared->ScreenReader(ScreenReaderFlag());
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
}

// The voice of SAPI as the window's speaker. Nothing here waits for SAPI: a voice that takes a
// text and never returns holds up the speaking thread alone, and the texts said meanwhile wait
// there, the newest alone. Where no voice can be had, one line says so, the first time only,
// and texts are dropped until Begin asks again. Nothing is asked of SAPI while speech is not
// wanted.
class SapiSpeaker : public Speaker {
 public:
  SapiSpeaker(const std::string& program, std::string_view language)
      : shared_(std::make_shared<SapiShared>()) {
    shared_->program = program;
    shared_->language = std::string(language);
    // Read at once, so that speech is on from the first words when the flag is.
    shared_->screen_reader = ScreenReaderFlag();
    std::thread(Speak, shared_).detach();
    std::thread(Follow, shared_).detach();
  }
  // Returns within a fraction of a second, even while the voice holds up the speaking thread.
  ~SapiSpeaker() override {
    std::unique_lock lock(shared_->mutex);
    shared_->end = true;
    shared_->changed.notify_all();
    shared_->changed.wait_for(lock, kEndWait, [this] { return shared_->ended; });
  }
  SapiSpeaker(const SapiSpeaker&) = delete;
  SapiSpeaker& operator=(const SapiSpeaker&) = delete;

  void Say(const std::string& text) override {
    const std::lock_guard lock(shared_->mutex);
    shared_->text = text;
    shared_->changed.notify_all();
  }
  void Begin() override {
    const std::lock_guard lock(shared_->mutex);
    shared_->begin = true;
    shared_->changed.notify_all();
  }
  bool ScreenReaderOn() const override { return shared_->screen_reader; }

 private:
  std::shared_ptr<SapiShared> shared_;
};

}  // namespace

std::unique_ptr<Speaker> DesktopSpeaker(const std::string& program, std::string_view language) {
  return std::make_unique<SapiSpeaker>(program, language);
}

}  // namespace screen
