#include "desktop/capture_rules.h"

#include "common/codepage.h"
#include "common/text_helpers.h"

namespace lx {

bool IsPdfViewerWindow(std::u16string_view windowClass, std::u16string_view targetTitle) {
  return windowClass == u"AVL_AVView" || targetTitle.starts_with(u"Acrobat") ||
         targetTitle.starts_with(u"Adobe");
}

std::vector<TWayStep> WaysForWindow(std::u16string_view windowClass,
                                    std::u16string_view targetTitle, bool disableCOM) {
  // A PDF viewer offers no document automation, and a single captured letter there does not
  // count as its word.
  if (IsPdfViewerWindow(windowClass, targetTitle))
    return {{TWordWay::ScreenCapture, 2}, {TWordWay::Recognition, 0}};
  std::vector<TWayStep> ways;
  if (!disableCOM) ways.push_back({TWordWay::Document, 0});
  ways.push_back({TWordWay::ScreenCapture, 1});
  ways.push_back({TWordWay::Recognition, 0});
  return ways;
}

std::array<uint8_t, kCaptureRequestSize> MakeCaptureRequest(uint32_t window, TScreenPoint point,
                                                            int attempt) {
  const uint32_t fields[kCaptureRequestSize / 4] = {
      window, uint32_t(point.X - 5 * attempt), uint32_t(point.Y), uint32_t(point.X),
      uint32_t(point.Y), 3, 3, 18, 0};
  std::array<uint8_t, kCaptureRequestSize> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(fields[i / 4] >> (8 * (i % 4)));
  return bytes;
}

bool IsUsableCapture(std::u16string_view text, int minLen) {
  return !text.empty() && TrimText(text).size() >= size_t(minLen < 0 ? 0 : minLen);
}

void StoreCapture(TStartLookupData& data, std::u16string_view text, std::u16string_view before,
                  std::u16string_view after) {
  data.SetCapturedText(text);
  data.Before = std::u16string(before);
  data.After = std::u16string(after);
}

bool IsPlainWord(std::u16string_view text) {
  for (char16_t c : text) {
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                       (c >= u'0' && c <= u'9') || c == u'\'' || c == u'-';
    if (!plain) return false;
  }
  return true;
}

std::u16string RecognitionBufferText(const char* buffer, size_t size) {
  size_t n = 0;
  while (n < size && buffer[n] != '\0') ++n;
  return Cp1252ToUtf16(std::string_view(buffer, n));
}

bool StoreRecognition(TStartLookupData& data, std::u16string_view before, std::u16string_view word,
                      std::u16string_view after) {
  std::u16string w = TStartLookupData::CleanWord(word);
  w = ReplaceAll(w, u"jng", u"ing", true);
  w = ReplaceAll(w, u"tnp", u"top", true);
  // An empty reading is no word, and an empty neighbour adds no space of its own.
  if (w.empty() || !IsPlainWord(w)) return false;
  if (!before.empty() && IsPlainWord(before)) {
    data.Before.assign(before);
    data.Before += u' ';
  }
  if (!after.empty() && IsPlainWord(after)) {
    data.After = u" ";
    data.After += after;
  }
  data.SetCapturedText(w);
  return data.Word == w;
}

}  // namespace lx
