#include "window/win_speech.h"

// The multimedia and speech headers need windows.h before them.
// clang-format off
#include <windows.h>
#include <sapi.h>
// clang-format on

#include "common/errors.h"
#include "common/os_system.h"
#include "common/os_text.h"

namespace lx {

namespace {

// ISpeechVoice, the automation interface of the voice.
constexpr IID kIIDSpeechVoice = {
    0x269316D8, 0x57BD, 0x11D2, {0x9E, 0xEE, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};
// Speak returns at once and reads the text as plain text.
constexpr long kSpeakFlags = SVSFlagsAsync | SVSFIsNotXML;

[[noreturn]] void Fail(const char* what, HRESULT hr) {
  throw EOSError(std::string(what) + ": " + SystemErrorMessage(DWORD(hr)), DWORD(hr));
}

class TSapiSpeaker : public ISpeaker {
 public:
  TSapiSpeaker() {
    // The host may have entered another apartment on this thread; the object works in either.
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    uninitialize_ = SUCCEEDED(init);
    try {
      CLSID clsid;
      HRESULT hr = CLSIDFromProgID(L"SAPI.SpVoice", &clsid);
      if (FAILED(hr)) Fail("The speech engine is not installed", hr);
      hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, kIIDSpeechVoice,
                            reinterpret_cast<void**>(&voice_));
      if (FAILED(hr)) Fail("The speech engine cannot be started", hr);
    } catch (...) {
      Release();
      throw;
    }
  }
  ~TSapiSpeaker() override { Release(); }
  TSapiSpeaker(const TSapiSpeaker&) = delete;
  TSapiSpeaker& operator=(const TSapiSpeaker&) = delete;

  void Speak(const std::u16string& text) override {
    BSTR words = SysAllocStringLen(ToWide(text).c_str(), UINT(text.size()));
    if (!words && !text.empty()) Fail("The text cannot be spoken", E_OUTOFMEMORY);
    long stream = 0;
    HRESULT hr = voice_->Speak(words, SpeechVoiceSpeakFlags(kSpeakFlags), &stream);
    SysFreeString(words);
    if (FAILED(hr)) Fail("The text cannot be spoken", hr);
  }

 private:
  void Release() {
    if (voice_) voice_->Release();
    voice_ = nullptr;
    if (uninitialize_) CoUninitialize();
    uninitialize_ = false;
  }

  ISpeechVoice* voice_ = nullptr;
  bool uninitialize_ = false;
};

}  // namespace

std::unique_ptr<ISpeaker> CreateSystemSpeaker() { return std::make_unique<TSapiSpeaker>(); }

}  // namespace lx
