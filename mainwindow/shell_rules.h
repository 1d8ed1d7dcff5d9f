// The main window's small decisions, apart from its controls: which clipboard text is looked up
// on opening, the first-show sizes, how far keys and the wheel scroll an extra page, what the
// extra mouse buttons do, where the web link of the not-found view goes, and the Basic English
// list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/string_list.h"

namespace lx {

// The word to look up for a clipboard text, if any: the trimmed text must be shorter than 50
// characters without line breaks or backspaces, and the cleaned word longer than one character
// of letters A-Z, spaces, apostrophes, hyphens and full stops only.
std::optional<std::u16string> ClipboardLookupWord(
    std::u16string_view clipboardText,
    const std::function<std::u16string(const std::u16string&)>& cleanWord);

struct TFirstShowLimits {
  int MinWidth = 0;
  int MinHeight = 0;
  int MinDefsHeight = 0;
};
// The smallest window and definitions area, measured in Copy buttons.
TFirstShowLimits FirstShowLimits(int copyButtonWidth, int copyButtonHeight);
// Without a stored placement: a window much smaller than the screen grows to a third of its
// width and half its height.
void DefaultFirstShowSize(int screenWidth, int screenHeight, int& width, int& height);

// Virtual-key codes the rules take (the platform's values).
inline constexpr uint16_t kVkPrior = 0x21;
inline constexpr uint16_t kVkNext = 0x22;
inline constexpr uint16_t kVkUp = 0x26;
inline constexpr uint16_t kVkDown = 0x28;

// How far a key in the keyword box scrolls an extra page's document, in pixels; nothing for the
// other keys.
std::optional<int> PageScrollForKey(uint16_t key, int pageControlHeight);
// The wheel on an extra page: up scrolls back.
inline int PageScrollForWheel(int wheelDelta) { return wheelDelta > 0 ? -50 : 50; }

enum class TXButtonAction { None, Back, Forward };
// The extra mouse buttons act only alone: the key-state flags must be exactly one of them.
TXButtonAction XButtonAction(uint32_t keyStateFlags);

// The top of the "Look on the web" link under a not-found view with `rows` rows.
inline int NotFoundLinkTop(int linkHeight, int rows) { return (linkHeight + 10) * (rows + 1); }

// The Basic English list: null when bold basic words are off or the choice is empty (the
// database's own flags serve), and when the file cannot be read. "Globish" is the file
// Globish.txt in the database folder; anything else is the list file's path. The file may be in
// any of the encodings ReadWordListFile reads; its lines are trimmed and blank ones skipped. The
// list is sorted and case-sensitive.
std::unique_ptr<TStringList<>> LoadBasicWordList(bool boldBasic, const std::u16string& choice,
                                                 const std::u16string& databaseFolder);

// The caption of the Copy button in a copy mode: mode 0 closes with the word (Replace).
inline const char16_t* CopyButtonCaption(int32_t mode) { return mode == 0 ? u"&Replace" : u"&Copy"; }

}  // namespace lx
