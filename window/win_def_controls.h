// The controls of the definitions area: labels that know the word they stand for, the number of
// a sense with its gloss box, and the borderless read-only boxes of glosses and examples.
#pragma once

#include <cstdint>
#include <string>

#include "engine/word_tables.h"
#include "ui/win_label.h"
#include "ui/win_memo.h"

namespace lx {

class TDefinitionsView;
class TDefEdit;

// Headings, the info panel's labels and the message of the area.
class TLabelWithHeadLink : public TLabel {
 public:
  explicit TLabelWithHeadLink(TComponent* owner);
  std::u16string HeadWord;
};

// Sound clips and the pronunciation.
class TPronLabel : public TLabelWithHeadLink {
 public:
  using TLabelWithHeadLink::TLabelWithHeadLink;
  // The pronounced word.
  std::u16string Text;
  // The clip's byte offset in the sound file.
  int32_t Clip = 0;
};

// The usage line and the equivalent used elsewhere.
class TUsageLabel : public TLabelWithHeadLink {
 public:
  using TLabelWithHeadLink::TLabelWithHeadLink;
  // The word a click looks up.
  std::u16string Text;
};

// The number of a sense: fixed size, right-aligned, clickable. Its Tag is the sense's index in
// the lookup result; its hint lists the sense's words.
class TSenseNumberLabel : public TLabel {
 public:
  TSenseNumberLabel(TComponent* owner, int left, int top, int width, int height);
  TDefEdit* GlossBox = nullptr;
  TWordType WordType = wtNoun;
};

// A gloss or example box: no border, read-only, Enter and Tab for the box (which moves on
// itself), a double-click looks up the selected word.
class TDefEdit : public TMemo {
 public:
  TDefEdit(TComponent* owner, int left, int top, int width, int height);

  // Page keys scroll the area; Enter selects the sense; Up and Down leave the box at its first
  // and last line; Tab goes to the keyword box (with Shift) or the word list.
  void KeyDown(uint16_t& key, TShiftState shift) override;
  bool WantsKey(WORD vk) override;
  // The selected word (of more than one character), cleaned, looked up unless already shown.
  void LookupSelection();
  // The selection, or all of the text without one, to the clipboard.
  void CopySelection();

  TSenseNumberLabel* SenseLabel = nullptr;
  TDefinitionsView* Form = nullptr;

 protected:
  // The box selects the word under a double-click before the lookup reads the selection.
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

}  // namespace lx
