// A stand-in for the outside screen text-capture library GCaptDll.dll: Capture answers what the
// test scripted, records the request bytes and whether the result area came cleared, and puts
// each text at the very end of readable memory; FreeResult gives the texts back. A program that
// cannot script it (the resident process, started by a test) gets the reply in the file
// "GCaptDll.reply" beside the library: the text, the text before and the text after, one per
// line, UTF-16.
#include <windows.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/desktop/outside/stand_in_protocol.h"

namespace {

using namespace lx::standin;

constexpr size_t kResultSize = 132;
constexpr size_t kTextOffset = 0, kBeforeOffset = 104, kAfterOffset = 108;
constexpr DWORD kPage = 4096;

struct TReply {
  int32_t Result = 0;
  bool HasText = false, HasBefore = false, HasAfter = false;
  std::wstring Text, Before, After;
  int32_t Damage = 0;
};

// A text placed so that its last byte (its zero, or its last character when unterminated) lies
// just before an unreadable page.
class TPlacedText {
 public:
  TPlacedText(const std::wstring& text, bool terminated, bool unreadable) {
    const size_t bytes = (text.size() + (terminated ? 1 : 0)) * sizeof(wchar_t);
    const size_t readable = (bytes + kPage - 1) / kPage * kPage;
    base_ = static_cast<uint8_t*>(
        VirtualAlloc(nullptr, readable + kPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    uint8_t* guard = base_ + readable;
    std::memcpy(guard - bytes, text.c_str(), bytes);
    DWORD old = 0;
    VirtualProtect(guard, kPage, PAGE_NOACCESS, &old);
    address_ = unreadable ? guard : guard - bytes;
  }
  ~TPlacedText() { VirtualFree(base_, 0, MEM_RELEASE); }
  TPlacedText(const TPlacedText&) = delete;
  TPlacedText& operator=(const TPlacedText&) = delete;

  const void* Address() const { return address_; }

 private:
  uint8_t* base_ = nullptr;
  const void* address_ = nullptr;
};

struct TAnswer {
  std::vector<std::unique_ptr<TPlacedText>> Texts;
};

std::mutex gLock;
std::vector<TReply> gScript;
std::vector<TCaptureCall> gCalls;
std::map<void*, TAnswer> gAnswers;
TCaptureCounts gCounts{};
HANDLE gEntered = nullptr;
HANDLE gRelease = nullptr;

// The reply of the file beside this library, when there is one.
void LoadReplyFile() {
  HMODULE self = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&LoadReplyFile), &self))
    return;
  wchar_t path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(self, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return;
  std::wstring file(path, n);
  file.resize(file.find_last_of(L'\\') + 1);
  file += L"GCaptDll.reply";
  HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  wchar_t buffer[1024] = {};
  DWORD bytes = 0;
  ReadFile(h, buffer, sizeof buffer - sizeof(wchar_t), &bytes, nullptr);
  CloseHandle(h);
  std::wstring lines(buffer, bytes / sizeof(wchar_t));
  std::wstring parts[3];
  for (size_t i = 0, start = 0; i < 3 && start <= lines.size(); ++i) {
    const size_t end = std::min(lines.find(L'\n', start), lines.size());
    parts[i] = lines.substr(start, end - start);
    start = end + 1;
  }
  TReply reply;
  reply.Result = 1;
  reply.HasText = reply.HasBefore = reply.HasAfter = true;
  reply.Text = parts[0];
  reply.Before = parts[1];
  reply.After = parts[2];
  gScript.push_back(reply);
}

void PutPointer(uint8_t* result, size_t offset, const void* pointer) {
  std::memcpy(result + offset, &pointer, sizeof pointer);
}

void Place(TAnswer& answer, uint8_t* result, size_t offset, bool has, const std::wstring& text,
           int32_t damage, int32_t unterminated, int32_t unreadable) {
  if (!has) return;
  answer.Texts.push_back(std::make_unique<TPlacedText>(text, (damage & unterminated) == 0,
                                                       (damage & unreadable) != 0));
  PutPointer(result, offset, answer.Texts.back()->Address());
}

}  // namespace

extern "C" {

int32_t __cdecl Capture(void* request, void* resultArea) {
  HANDLE entered, release;
  {
    const std::lock_guard<std::mutex> lock(gLock);
    entered = gEntered;
    release = gRelease;
  }
  if (entered) {
    SetEvent(entered);
    WaitForSingleObject(release, 10000);
  }
  const std::lock_guard<std::mutex> lock(gLock);
  auto* result = static_cast<uint8_t*>(resultArea);
  TCaptureCall call{};
  std::memcpy(call.Request, request, sizeof call.Request);
  call.ResultWasZero = 1;
  for (size_t i = 0; i < kResultSize; ++i)
    if (result[i] != 0) call.ResultWasZero = 0;
  const size_t index = gCalls.size();
  gCalls.push_back(call);
  ++gCounts.Captures;
  // The bytes the library owns hold something of its own after every call.
  std::memset(result, 0xA5, kResultSize);
  PutPointer(result, kTextOffset, nullptr);
  PutPointer(result, kBeforeOffset, nullptr);
  PutPointer(result, kAfterOffset, nullptr);
  TAnswer& answer = gAnswers[resultArea];
  answer.Texts.clear();
  if (gScript.empty()) LoadReplyFile();
  if (gScript.empty()) return 0;
  const TReply& reply = gScript[index < gScript.size() ? index : gScript.size() - 1];
  Place(answer, result, kTextOffset, reply.HasText, reply.Text, reply.Damage, kTextUnterminated,
        kTextUnreadable);
  Place(answer, result, kBeforeOffset, reply.HasBefore, reply.Before, reply.Damage,
        kBeforeUnterminated, kBeforeUnreadable);
  Place(answer, result, kAfterOffset, reply.HasAfter, reply.After, reply.Damage,
        kAfterUnterminated, kAfterUnreadable);
  return reply.Result;
}

void __cdecl FreeResult(void* resultArea) {
  const std::lock_guard<std::mutex> lock(gLock);
  ++gCounts.Frees;
  if (gAnswers.erase(resultArea) == 0) ++gCounts.BadFrees;
}

void __cdecl EndCaptureSession() {
  const std::lock_guard<std::mutex> lock(gLock);
  ++gCounts.EndSessions;
}

void __cdecl StandInResetCapture() {
  const std::lock_guard<std::mutex> lock(gLock);
  gScript.clear();
  gCalls.clear();
  gAnswers.clear();
  gCounts = {};
  gEntered = gRelease = nullptr;
}

void __cdecl StandInAddCaptureReply(int32_t result, const wchar_t* text, const wchar_t* before,
                                    const wchar_t* after, int32_t damage) {
  const std::lock_guard<std::mutex> lock(gLock);
  TReply reply;
  reply.Result = result;
  reply.HasText = text != nullptr;
  reply.HasBefore = before != nullptr;
  reply.HasAfter = after != nullptr;
  if (text) reply.Text = text;
  if (before) reply.Before = before;
  if (after) reply.After = after;
  reply.Damage = damage;
  gScript.push_back(reply);
}

void __cdecl StandInHoldCapture(void* entered, void* release) {
  const std::lock_guard<std::mutex> lock(gLock);
  gEntered = entered;
  gRelease = release;
}

void __cdecl StandInCaptureCounts(TCaptureCounts* counts) {
  const std::lock_guard<std::mutex> lock(gLock);
  *counts = gCounts;
}

int32_t __cdecl StandInCaptureCall(int32_t index, TCaptureCall* call) {
  const std::lock_guard<std::mutex> lock(gLock);
  if (index < 0 || size_t(index) >= gCalls.size()) return 0;
  *call = gCalls[size_t(index)];
  return 1;
}

}  // extern "C"
