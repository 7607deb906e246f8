/* A voice for SAPI's class SpVoice that speaks nothing: an in-process COM server whose Speak
   appends its flags and its text, in UTF-8, to the file that HANOI_VOICE_RECORD names (a Windows
   path), as "FLAGS<tab>TEXT" ended by a record separator (0x1E). With HANOI_VOICE_BLOCKS set,
   Speak never returns. SetVoice takes any voice and writes down its token's id the same way,
   as "voice<tab>ID"; every other method of the voice answers E_NOTIMPL. */
#define COBJMACROS
#include <windows.h>
#include <objbase.h>
#include <sapi.h>
#include <stdio.h>
#include <stdlib.h>

static const CLSID kSpVoice = {0x96749377, 0x3391, 0x11d2, {0x9e, 0xe3, 0x00, 0xc0, 0x4f, 0x79, 0x73, 0x96}};
static const IID kISpVoice = {0x6c44df74, 0x72b9, 0x4992, {0xa1, 0xec, 0xef, 0x99, 0x6e, 0x04, 0x22, 0xd4}};
static const IID kIUnknown = {0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
static const IID kIClassFactory = {0x00000001, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

static CRITICAL_SECTION writing;

/* Any method the game does not call: on x64 one calling convention serves every signature. */
static HRESULT STDMETHODCALLTYPE NotImplemented(void) { return E_NOTIMPL; }

typedef struct {
  ISpVoice iface;
  LONG references;
} Voice;

static HRESULT STDMETHODCALLTYPE VoiceQueryInterface(ISpVoice* self, REFIID iid, void** out) {
  if (IsEqualIID(iid, &kIUnknown) || IsEqualIID(iid, &kISpVoice)) {
    *out = self;
    ISpVoice_AddRef(self);
    return S_OK;
  }
  *out = NULL;
  return E_NOINTERFACE;
}

static ULONG STDMETHODCALLTYPE VoiceAddRef(ISpVoice* self) {
  return InterlockedIncrement(&((Voice*)self)->references);
}

static ULONG STDMETHODCALLTYPE VoiceRelease(ISpVoice* self) {
  const LONG left = InterlockedDecrement(&((Voice*)self)->references);
  if (left == 0) free(self);
  return left;
}

/* The record's file, or false where the test names none. */
static BOOL RecordPath(char* path, DWORD size) {
  const DWORD length = GetEnvironmentVariableA("HANOI_VOICE_RECORD", path, size);
  return length > 0 && length < size;
}

/* `text` as UTF-8, to be freed; null when there is no memory. */
static char* Utf8(LPCWSTR text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
  char* utf8 = malloc(size > 0 ? (size_t)size : 1);
  if (utf8 == NULL) return NULL;
  utf8[0] = '\0';
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, size, NULL, NULL);
  return utf8;
}

static void Append(const char* path, const char* field, const char* text) {
  EnterCriticalSection(&writing);
  FILE* file = fopen(path, "ab");
  if (file != NULL) {
    fprintf(file, "%s\t%s\x1e", field, text);
    fclose(file);
  }
  LeaveCriticalSection(&writing);
}

/* Takes any voice, writing down its token's id as "voice<tab>ID". */
static HRESULT STDMETHODCALLTYPE VoiceSetVoice(ISpVoice* self, ISpObjectToken* token) {
  (void)self;
  char path[MAX_PATH];
  LPWSTR id = NULL;
  if (token != NULL && RecordPath(path, sizeof path) && SUCCEEDED(ISpObjectToken_GetId(token, &id))) {
    char* utf8 = Utf8(id);
    if (utf8 != NULL) Append(path, "voice", utf8);
    free(utf8);
    CoTaskMemFree(id);
  }
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE VoiceSpeak(ISpVoice* self, LPCWSTR text, DWORD flags,
                                            ULONG* number) {
  (void)self;
  if (number != NULL) *number = 0;
  char path[MAX_PATH];
  if (RecordPath(path, sizeof path)) {
    char* utf8 = Utf8(text);
    if (utf8 == NULL) return E_OUTOFMEMORY;
    char flags_text[16];
    snprintf(flags_text, sizeof flags_text, "%lu", (unsigned long)flags);
    Append(path, flags_text, utf8);
    free(utf8);
  }
  if (GetEnvironmentVariableA("HANOI_VOICE_BLOCKS", path, sizeof path) > 0) {
    for (;;) Sleep(INFINITE);
  }
  return S_OK;
}

static ISpVoiceVtbl voice_methods;

static HRESULT STDMETHODCALLTYPE FactoryQueryInterface(IClassFactory* self, REFIID iid, void** out) {
  if (IsEqualIID(iid, &kIUnknown) || IsEqualIID(iid, &kIClassFactory)) {
    *out = self;
    return S_OK;
  }
  *out = NULL;
  return E_NOINTERFACE;
}

static ULONG STDMETHODCALLTYPE FactoryAddRef(IClassFactory* self) {
  (void)self;
  return 2;
}

static ULONG STDMETHODCALLTYPE FactoryRelease(IClassFactory* self) {
  (void)self;
  return 1;
}

static HRESULT STDMETHODCALLTYPE FactoryCreateInstance(IClassFactory* self, IUnknown* outer,
                                                       REFIID iid, void** out) {
  (void)self;
  *out = NULL;
  if (outer != NULL) return CLASS_E_NOAGGREGATION;
  Voice* voice = calloc(1, sizeof *voice);
  if (voice == NULL) return E_OUTOFMEMORY;
  voice->iface.lpVtbl = &voice_methods;
  voice->references = 1;
  const HRESULT result = VoiceQueryInterface(&voice->iface, iid, out);
  VoiceRelease(&voice->iface);
  return result;
}

static HRESULT STDMETHODCALLTYPE FactoryLockServer(IClassFactory* self, BOOL lock) {
  (void)self;
  (void)lock;
  return S_OK;
}

static IClassFactoryVtbl factory_methods = {FactoryQueryInterface, FactoryAddRef, FactoryRelease,
                                            FactoryCreateInstance, FactoryLockServer};
static IClassFactory factory = {&factory_methods};

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) {
    InitializeCriticalSection(&writing);
    void** slot = (void**)&voice_methods;
    for (size_t i = 0; i < sizeof voice_methods / sizeof *slot; ++i) slot[i] = (void*)NotImplemented;
    voice_methods.QueryInterface = VoiceQueryInterface;
    voice_methods.AddRef = VoiceAddRef;
    voice_methods.Release = VoiceRelease;
    voice_methods.SetVoice = VoiceSetVoice;
    voice_methods.Speak = VoiceSpeak;
  }
  return TRUE;
}

HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (!IsEqualCLSID(clsid, &kSpVoice)) {
    *out = NULL;
    return CLASS_E_CLASSNOTAVAILABLE;
  }
  return FactoryQueryInterface(&factory, iid, out);
}

HRESULT WINAPI DllCanUnloadNow(void) { return S_FALSE; }
