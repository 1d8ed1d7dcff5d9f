#include "ui/win_shaping_cache.h"

// The Uniscribe header needs windows.h before it.
#include <usp10.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace lx {

namespace {

class TShapingCaches {
 public:
  ~TShapingCaches() {
    for (auto& [description, cache] : caches_) ScriptFreeCache(&cache);
  }

  void Keep(HFONT font) {
    LOGFONTW lf{};
    if (!font || !GetObjectW(font, sizeof(lf), &lf)) return;
    // Uniscribe compares whole descriptions, with the face name's unused room zeroed.
    const size_t faceLength = wcsnlen(lf.lfFaceName, LF_FACESIZE);
    std::memset(lf.lfFaceName + faceLength, 0, (LF_FACESIZE - faceLength) * sizeof(WCHAR));
    std::string description(reinterpret_cast<const char*>(&lf), sizeof(lf));

    std::lock_guard lock(mutex_);
    if (caches_.count(description)) return;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return;
    HGDIOBJ old = SelectObject(dc, font);
    SCRIPT_CACHE cache = nullptr;
    long height = 0;
    if (SUCCEEDED(ScriptCacheGetHeight(dc, &cache, &height))) {
      // Laying out a little text loads the font's tables into the cache now, under our lock,
      // rather than in two threads' controls at once.
      SCRIPT_STRING_ANALYSIS analysis = nullptr;
      static constexpr wchar_t kSample[] = L"Ag";
      if (SUCCEEDED(ScriptStringAnalyse(dc, kSample, 2, 2 * 3 / 2 + 16, -1,
                                        SSA_GLYPHS | SSA_FALLBACK, 0, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, &analysis)))
        ScriptStringFree(&analysis);
      caches_.emplace(std::move(description), cache);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
  }

 private:
  std::mutex mutex_;
  std::map<std::string, SCRIPT_CACHE> caches_;
};

TShapingCaches& ShapingCaches() {
  static TShapingCaches caches;
  return caches;
}

}  // namespace

void KeepShapingCache(HFONT font) { ShapingCaches().Keep(font); }

}  // namespace lx
