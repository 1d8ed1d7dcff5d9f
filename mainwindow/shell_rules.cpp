#include "mainwindow/shell_rules.h"

#include <algorithm>
#include <exception>

#include "common/text_helpers.h"
#include "mainwindow/word_list_file.h"
#include "window/lookup_text.h"

namespace lx {

namespace {

bool LookupCharacter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u' ' || c == u'\'' ||
         c == u'-' || c == u'.';
}

}  // namespace

std::optional<std::u16string> ClipboardLookupWord(
    std::u16string_view clipboardText,
    const std::function<std::u16string(const std::u16string&)>& cleanWord) {
  const std::u16string text(TrimText(clipboardText));
  if (text.size() >= 50 || text.find_first_of(u"\r\b") != std::u16string::npos) return {};
  std::u16string word = cleanWord(text);
  if (word.size() <= 1 || !std::all_of(word.begin(), word.end(), LookupCharacter)) return {};
  return word;
}

TFirstShowLimits FirstShowLimits(int copyButtonWidth, int copyButtonHeight) {
  return {5 * copyButtonWidth, 13 * copyButtonHeight, 3 * copyButtonHeight};
}

void DefaultFirstShowSize(int screenWidth, int screenHeight, int& width, int& height) {
  // On a screen 1920 wide a width of 600 becomes 640, while 640 stays, as 3 * 640 is not below
  // 1920.
  if (screenWidth > 3 * width) width = screenWidth / 3;
  if (screenHeight > 2 * height) height = screenHeight / 2;
}

std::optional<int> PageScrollForKey(uint16_t key, int pageControlHeight) {
  switch (key) {
    case kVkDown:
      return 50;
    case kVkUp:
      return -50;
    case kVkNext:
      return pageControlHeight * 3 / 4;
    case kVkPrior:
      return -(pageControlHeight * 3 / 4);
    default:
      return {};
  }
}

TXButtonAction XButtonAction(uint32_t keyStateFlags) {
  // Flags 0x28, Control held with the first extra button, match neither case and give None.
  switch (keyStateFlags & 0xFF) {
    case 0x40:
      return TXButtonAction::Forward;
    case 0x20:
      return TXButtonAction::Back;
    default:
      return TXButtonAction::None;
  }
}

std::unique_ptr<TStringList<>> LoadBasicWordList(bool boldBasic, const std::u16string& choice,
                                                 const std::u16string& databaseFolder) {
  if (!boldBasic || choice.empty()) return nullptr;
  const std::u16string fileName = choice == u"Globish" ? databaseFolder + u"Globish.txt" : choice;
  try {
    auto list = std::make_unique<TStringList<>>();
    for (const std::u16string& line : ReadWordListFile(fileName)) {
      const std::u16string_view word = TrimText(line);
      if (!word.empty()) list->Add(std::u16string(word));
    }
    list->SetSorted(true);
    return list;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace lx
