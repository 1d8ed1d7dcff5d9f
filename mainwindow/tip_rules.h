// The tips of the main window and what decides around them, apart from the dialogs: the four
// tips with their bits in the tip flags, the tip dialog's layout, the order in which the speech
// button tries its sources, the recordings folder's file of a pronunciation, and when the power
// tip is due.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lx {

// The bits of the tip flags ("Hints"); a tip whose bit is set is not shown again.
inline constexpr int32_t kSpeechTipBit = 1;
inline constexpr int32_t kPowerTipBit = 2;
inline constexpr int32_t kUpdateTipBit = 4;
inline constexpr int32_t kSoundFileTipBit = 64;

// The help topic about sounds and recordings.
inline constexpr int kSoundHelpContext = 4522;

// The tip dialog's buttons: 0 for OK alone, bits 0..2 for Yes and No (the system passes 7).
inline constexpr int kTipYesNo = 7;

struct TTip {
  std::u16string Title;
  std::u16string Text;
  int32_t Bit = 0;
  int HelpContext = 0;
  int Buttons = 0;
};
TTip SpeechTip();
TTip SoundFileTip();
TTip UpdateTip();
TTip PowerTip();

inline bool TipSuppressed(int32_t hintsFlags, int32_t bit) { return (hintsFlags & bit) != 0; }

// The tip dialog's buttons for a Buttons value.
struct TTipButtons {
  // The hidden Cancel button shows and answers Esc instead of OK.
  bool ShowCancel = false;
  std::u16string OkCaption = u"&OK";
  std::u16string SecondCaption = u"&Don't show me this again";
};
TTipButtons TipButtons(int buttons);

// The dialog's geometry as its form resource gives it.
struct TTipFormMetrics {
  int LabelLeft = 0, LabelTop = 0;
  int OkLeft = 0, OkWidth = 0;
  int CancelLeft = 0;
  int ButtonHeight = 0;
};
// The geometry for a text, once the label has measured its height at LabelWidth.
struct TTipLayout {
  // The window grows by the distance between OK and Cancel when Cancel shows.
  int WidthGrowth = 0;
  int LabelWidth = 0;
  // The text, then the buttons half a button below it, and a button's height below them.
  int ClientHeight = 0;
  int ButtonTop = 0;
};
// The label's width (measure the text at it before TipHeights).
TTipLayout TipWidths(const TTipFormMetrics& m, bool showCancel);
void TipHeights(const TTipFormMetrics& m, int labelHeight, TTipLayout& layout);
// The tip's text takes the definitions font, at most this size.
inline int TipFontSize(int definitionsSize) { return definitionsSize < 13 ? definitionsSize : 13; }

// Where the speech button's sound comes from, tried in this order: the external dictionary's
// sound of the word its page shows, the recorded clip of the first heading, the speech engine.
enum class TSpeechSource { ExternalSound, Recording, Engine };
struct TSpeechFacts {
  // An external-dictionary page shows the keyword (by search key) and has a sound for it.
  bool ExternalPageHasSound = false;
  // The last layout made a sound-clip label.
  bool HasFirstClip = false;
  std::u16string_view KeyWordText;
  // The first word of the current lookup result.
  std::u16string_view FirstResultWord;
};
TSpeechSource SpeechSource(const TSpeechFacts& facts);

// The recording of a pronunciation label's word: SoundFolder\f\word.wav, the word trimmed and in
// lower case and f its first character. None for an empty word or folder, and for a word that
// could name a place outside its subfolder ("\", "/", ":", "..", control characters).
std::optional<std::u16string> RecordingFile(std::u16string_view soundFolder,
                                            std::u16string_view word);

// The power tip shows in the resident process once it has run more than two days, on the NT
// family, where the machine's registry can be written.
bool PowerTipDue(bool resident, double now, double trayStartTime, bool ntFamily,
                 bool canWriteMachine);

}  // namespace lx
