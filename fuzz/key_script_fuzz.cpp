// Arbitrary bytes (UTF-8) as a key script and as a cross-reference entry's texts: building the
// events never fails but with the key-script error; every batch stays within the 14 events of
// one key, releases what it presses, and a word escaped into a script types only characters.
// The plan of a lookup and the web-reference text form take any text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/key_script.h"
#include "common/utf8.h"
#include "fuzz/fuzz_support.h"
#include "xref/dict.h"
#include "xref/lookup_plan.h"

namespace {

using lx::fuzz::Check;

// Types the printable ASCII characters, the upper-case letters and some punctuation with Shift.
class TAsciiLayout : public lx::IKeyboardLayout {
 public:
  std::optional<TCharKey> CharToKey(char16_t c) const override {
    if (c < 32 || c > 126) return std::nullopt;
    constexpr std::u16string_view kShifted = u"~!@#$%^&*()_+{}|:\"<>?";
    const bool shift = (c >= u'A' && c <= u'Z') || kShifted.find(c) != std::u16string_view::npos;
    return TCharKey{uint8_t(c), uint8_t(shift ? 1 : 0)};
  }
  uint16_t ScanCode(uint8_t vk) const override { return vk; }
};

void CheckBatches(const lx::TKeyScriptEvents& events, bool onlyCharacters) {
  for (const lx::TKeyBatch& batch : events.Batches) {
    Check(!batch.empty() && batch.size() <= 14);
    int downs = 0;
    for (const lx::TKeyEvent& e : batch) {
      downs += e.KeyUp ? -1 : 1;
      if (onlyCharacters) Check(e.VKey != 17 && e.VKey != 18 && e.VKey != 13);
    }
    // Every key pressed is released; only held modifiers are released without a press.
    Check(downs <= 0);
    Check(batch.back().KeyUp);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text =
      lx::Utf8ToUtf16(std::string(reinterpret_cast<const char*>(data), size));
  const TAsciiLayout layout;
  lx::THeldKeys held;
  if (size > 0) held.set(160 + data[0] % 6);
  CheckBatches(lx::BuildKeyScript(text, layout, held), false);
  const lx::TKeyScriptEvents escaped =
      lx::BuildKeyScript(lx::EscapeKeyScriptText(text), layout, {});
  Check(!escaped.Failed);
  CheckBatches(escaped, true);

  lx::TDict d(text, text, text);
  d.Keys = text;
  d.DDECommand = text;
  for (bool dde : {false, true}) {
    d.DDEService = dde ? u"S" : u"";
    lx::PlanLookup(d, text, std::string(reinterpret_cast<const char*>(data), size),
                   [&](std::u16string_view f) { return f.size() % 3 == 0; });
  }
  lx::TDict web;
  try {
    web.SetAsText(text);
  } catch (const lx::EConvertError&) {
    // A width that is not a number is the one error the text form has.
  }
  return 0;
}
