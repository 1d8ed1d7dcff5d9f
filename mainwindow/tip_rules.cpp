#include "mainwindow/tip_rules.h"

#include "common/casing.h"
#include "common/text_helpers.h"
#include "engine/search_key.h"

namespace lx {

TTip SpeechTip() {
  return {u"Sound",
          u"Click the music icon by a head word to hear a recorded audio pronunciation.\r\r"
          u"This button will use the Windows' automatic speech engine when no recording "
          u"available (which is much less reliable).",
          kSpeechTipBit, kSoundHelpContext, 0};
}

TTip SoundFileTip() {
  return {u"Sound",
          u"Sound file not installed.\r\rWithout sound files this button will use Windows' "
          u"text-to-speech engine, which is less reliable",
          kSoundFileTipBit, kSoundHelpContext, 0};
}

TTip UpdateTip() {
  return {u"Update", u"This copy of Lexorin is quite old. Check the web for updates?",
          kUpdateTipBit, 0, kTipYesNo};
}

TTip PowerTip() {
  return {u"Lexorin power tip",
          u"Your computer appears to have been running non-stop for a long time.\r\r"
          u"Please put the computer into hibernate or standby when not in use (on the Start "
          u"menu).\r\rYou can also use the Windows Power settings to make the system suspend "
          u"automatically: see the Windows Control Panel power options.",
          kPowerTipBit, 0, 0};
}

TTipButtons TipButtons(int buttons) {
  TTipButtons b;
  if (buttons & 7) {
    b.ShowCancel = true;
    b.SecondCaption = u"No";
  }
  if (buttons & 6) b.OkCaption = u"Yes";
  return b;
}

TTipLayout TipWidths(const TTipFormMetrics& m, bool showCancel) {
  TTipLayout l;
  const int distance = m.CancelLeft - m.OkLeft;
  l.WidthGrowth = showCancel ? distance : 0;
  l.LabelWidth = m.OkLeft + m.OkWidth - m.LabelLeft + l.WidthGrowth;
  return l;
}

void TipHeights(const TTipFormMetrics& m, int labelHeight, TTipLayout& l) {
  l.ClientHeight = labelHeight + 5 * m.ButtonHeight / 2;
  l.ButtonTop = m.LabelTop + labelHeight + m.ButtonHeight / 2;
}

TSpeechSource SpeechSource(const TSpeechFacts& f) {
  if (f.ExternalPageHasSound) return TSpeechSource::ExternalSound;
  // A word chosen elsewhere (the Nearest list, say) while the layout still shows another head
  // word must not get that word's recording.
  if (f.HasFirstClip && !f.FirstResultWord.empty() &&
      MakeSearchKey(f.KeyWordText) == MakeSearchKey(f.FirstResultWord))
    return TSpeechSource::Recording;
  return TSpeechSource::Engine;
}

std::optional<std::u16string> RecordingFile(std::u16string_view soundFolder,
                                            std::u16string_view word) {
  const std::u16string w = LowerCase(TrimText(word));
  if (w.empty() || soundFolder.empty()) return std::nullopt;
  if (w.find_first_of(u"\\/:") != std::u16string::npos || w.find(u"..") != std::u16string::npos)
    return std::nullopt;
  for (char16_t c : w)
    if (c < 0x20) return std::nullopt;
  std::u16string path(soundFolder);
  if (path.back() != u'\\' && path.back() != u'/') path += u'\\';
  // The subfolder is named by the first character, both halves of a surrogate pair included.
  const size_t first = (w[0] >= 0xD800 && w[0] < 0xDC00 && w.size() > 1) ? 2 : 1;
  return path + w.substr(0, first) + u'\\' + w + u".wav";
}

bool PowerTipDue(bool resident, double now, double trayStartTime, bool ntFamily,
                 bool canWriteMachine) {
  return resident && now - trayStartTime > 2.0 && ntFamily && canWriteMachine;
}

}  // namespace lx
