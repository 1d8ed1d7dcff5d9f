#include "common/key_script.h"

#include <string>

namespace lx {

const TKeyDef KeyDefs[40] = {
    {"BACKSPACE", 8},    {"BKSP", 8},    {"BS", 8},      {"CAPS", 20},     {"CAPSLOCK", 20},
    {"CLEAR", 12},       {"DEL", 46},    {"DELETE", 46}, {"DOWN", 40},     {"END", 35},
    {"ENTER", 13},       {"ESC", 27},    {"ESCAPE", 27}, {"HOME", 36},     {"INS", 45},
    {"INSERT", 45},      {"LEFT", 37},   {"NUM", 144},   {"NUMLOCK", 144}, {"PAGEDOWN", 34},
    {"PGDN", 34},        {"PAGEUP", 33}, {"PGUP", 33},   {"RIGHT", 39},    {"SCROLL", 145},
    {"SCROLLLOCK", 145}, {"TAB", 9},     {"UP", 38},     {"F1", 112},      {"F2", 113},
    {"F3", 114},         {"F4", 115},    {"F5", 116},    {"F6", 117},      {"F7", 118},
    {"F8", 119},         {"F9", 120},    {"F10", 121},   {"F11", 122},     {"F12", 123},
};

bool KeyNameToVKey(std::u16string_view name, uint8_t& vk) {
  for (const TKeyDef& def : KeyDefs) {
    const std::string_view n(def.Name);
    if (n.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < n.size() && same; ++i) {
      char16_t c = name[i];
      if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
      same = c == char16_t(n[i]);
    }
    if (same) {
      vk = def.VKey;
      return true;
    }
  }
  return false;
}

namespace {

constexpr uint8_t kCtrl = 17, kAlt = 18, kEnter = 13, kRightShift = 161;
// The modifiers released before the first key, in this order: right and left Shift, Alt, Ctrl.
constexpr uint8_t kHeldModifiers[] = {161, 160, 165, 164, 163, 162};
constexpr size_t kMaxNameLength = 12;
constexpr std::u16string_view kCharNames = u"{}~@^+";

// Page Up to Down, Insert and Delete come from the extended key block.
bool IsExtendedKey(uint8_t vk) { return (vk >= 33 && vk <= 40) || vk == 45 || vk == 46; }

// The state of one script: one object per call, so that scripts typed on different threads
// never share it.
class TKeyScriptEngine {
 public:
  TKeyScriptEngine(const IKeyboardLayout& layout, const THeldKeys& held)
      : layout_(layout), held_(held) {}

  void ParseKeyScript(std::u16string_view script) {
    size_t i = 0;
    while (i < script.size()) {
      const char16_t c = script[i];
      switch (c) {
        case u'^':
          pendingCtrl_ = true;
          break;
        case u'+':
          pendingShift_ = true;
          break;
        case u'@':
          pendingAlt_ = true;
          break;
        case u'~':
          SendVKey(kEnter);
          break;
        case u'{':
          i = ParseName(script, i + 1);
          break;
        default:
          SendCharKey(c);
          break;
      }
      ++i;
    }
  }

  std::vector<TKeyBatch> TakeBatches() { return std::move(batches_); }

 private:
  // Reads the name that starts at `i` and sends its key; returns the position of its "}".
  // A name that grows past its limit, or that the script ends before its "}", is an error: a
  // cut name could name another key ("{F12" would press F1).
  size_t ParseName(std::u16string_view script, size_t i) {
    std::u16string name;
    for (;;) {
      if (i >= script.size()) throw EInvalidToken();
      if (script[i] == u'}') break;
      name += script[i++];
      if (name.size() >= kMaxNameLength && (i >= script.size() || script[i] != u'}'))
        throw EInvalidToken();
    }
    uint8_t vk = 0;
    if (name.size() == 1 && kCharNames.find(name[0]) != std::u16string_view::npos)
      SendCharKey(name[0]);
    else if (KeyNameToVKey(name, vk))
      SendVKey(vk);
    return i;
  }

  void SendCharKey(char16_t ch) {
    const auto key = layout_.CharToKey(ch);
    if (!key) {
      // Nothing types it here; its modifiers must not fall on the next key either.
      pendingShift_ = pendingCtrl_ = pendingAlt_ = false;
      return;
    }
    if (key->ShiftState & 1) pendingShift_ = true;
    if (key->ShiftState & 2) pendingCtrl_ = true;
    if (key->ShiftState & 4) pendingAlt_ = true;
    SendVKey(key->VKey);
  }

  void Add(TKeyBatch& batch, uint8_t vk, bool up) {
    batch.push_back({vk, layout_.ScanCode(vk), IsExtendedKey(vk), up});
  }

  void SendVKey(uint8_t vk) {
    TKeyBatch batch;
    if (firstKey_) {
      for (uint8_t m : kHeldModifiers)
        if (held_[m]) Add(batch, m, true);
      firstKey_ = false;
    }
    if (pendingAlt_) Add(batch, kAlt, false);
    if (pendingCtrl_) Add(batch, kCtrl, false);
    // Shift never goes with Ctrl; a Shift that Ctrl suppressed lapses too, so that it does not
    // shift the key after.
    const bool shift = pendingShift_ && !pendingCtrl_;
    if (shift) Add(batch, kRightShift, false);
    Add(batch, vk, false);
    Add(batch, vk, true);
    if (shift) Add(batch, kRightShift, true);
    if (pendingCtrl_) Add(batch, kCtrl, true);
    if (pendingAlt_) Add(batch, kAlt, true);
    pendingShift_ = pendingCtrl_ = pendingAlt_ = false;
    batches_.push_back(std::move(batch));
  }

  const IKeyboardLayout& layout_;
  const THeldKeys& held_;
  bool pendingShift_ = false;
  bool pendingCtrl_ = false;
  bool pendingAlt_ = false;
  bool firstKey_ = true;
  std::vector<TKeyBatch> batches_;
};

}  // namespace

TKeyScriptEvents BuildKeyScript(std::u16string_view script, const IKeyboardLayout& layout,
                                const THeldKeys& held) {
  TKeyScriptEngine engine(layout, held);
  TKeyScriptEvents result;
  try {
    engine.ParseKeyScript(script);
  } catch (const ESendKeyError&) {
    result.Failed = true;
  }
  result.Batches = engine.TakeBatches();
  return result;
}

std::u16string EscapeKeyScriptText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (kCharNames.find(c) != std::u16string_view::npos) {
      out += u'{';
      out += c;
      out += u'}';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace lx
