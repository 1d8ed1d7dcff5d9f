/*
 * Sets up the labels and read-only boxes of the definitions area and gives the boxes their
 * keyboard and mouse behaviour. A box handles its navigation keys itself and sets key to 0 to
 * consume them; the rest go on to TMemo. Sense selection, lookups and copying are passed through
 * Form to the view or its host, so a box with no Form does none of these. Focus moves are posted,
 * so they run after the key has been handled.
 */
#include "window/win_def_controls.h"

#include "ui/win_application.h"
#include "ui/win_form.h"
#include "window/win_definitions_view.h"

namespace lx {

namespace {

// Moves the focus after the current key, to the control before or after `from` in tab order,
// unless the box went in the meantime (a new layout frees it).
void PostFocusStep(HWND from, bool forward) {
  // The window handle is captured instead of the pointer because the box may be freed before the
  // posted call runs; FromHandle then finds no control and nothing happens.
  Application().Post([from, forward] {
    TWinControl* box = TWinControl::FromHandle(from);
    if (!box) return;
    if (TForm* form = box->ParentForm()) form->SelectNext(box, forward, true);
  });
}

void PostFocusTo(TWinControl* target) {
  if (!target) return;
  HWND h = target->Handle();
  Application().Post([h] {
    if (TWinControl* c = TWinControl::FromHandle(h); c && c->CanFocus()) c->SetFocus();
  });
}

}  // namespace

TLabelWithHeadLink::TLabelWithHeadLink(TComponent* owner) : TLabel(owner) {
  // An "&" in a word is shown as a character instead of underlining the next letter.
  SetShowAccelChar(false);
}

TSenseNumberLabel::TSenseNumberLabel(TComponent* owner, int left, int top, int width, int height)
    : TLabel(owner) {
  // Without this the label could shrink to its caption, and right alignment within the given width
  // would be lost.
  SetAutoSize(false);
  SetShowAccelChar(false);
  SetAlignment(TAlignment::taRightJustify);
  SetCursor(crHandPoint);
  SetBounds(left, top, width, height);
}

TDefEdit::TDefEdit(TComponent* owner, int left, int top, int width, int height) : TMemo(owner) {
  SetBorderStyle(TEditBorderStyle::bsNone);
  SetReadOnly(true);
  SetWantReturns(false);
  SetWantTabs(true);
  SetBounds(left, top, width, height);
}

bool TDefEdit::WantsKey(WORD vk) {
  // Enter selects the sense and Tab leaves for chosen controls: both come to KeyDown.
  if (vk == VK_RETURN || vk == VK_TAB) return true;
  return TMemo::WantsKey(vk);
}

void TDefEdit::KeyDown(uint16_t& key, TShiftState shift) {
  // Keeps just the modifier keys, since a shift state can carry other bits that must not stop Up
  // and Down from leaving the box.
  const TShiftState keys = shift & (ssShift | ssAlt | ssCtrl);
  switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
      if (TWinControl* area = Parent())
        area->Perform(WM_VSCROLL, key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
      key = 0;
      return;
    case VK_RETURN:
      if (Form && SenseLabel) Form->SenseNumberClick(SenseLabel);
      key = 0;
      return;
    case VK_UP:
      // EM_LINEINDEX with -1 gives the start of the caret's line, and 0 means the first line. The
      // first box of the area keeps the key, as there is no box above it to go to.
      if (!keys && Perform(EM_LINEINDEX, WPARAM(-1), 0) == 0 &&
          !(Form && Form->FirstDefBox() == this)) {
        PostFocusStep(Handle(), false);
        key = 0;
        return;
      }
      break;
    case VK_DOWN: {
      if (keys) break;
      const int last = int(Perform(EM_GETLINECOUNT, 0, 0)) - 1;
      DWORD caret = 0;
      Perform(EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
      // The caret is on the last line when it is at or after that line's start. With lines
      // starting at 0, 20 and 45, caret 50 leaves the box and caret 30 moves down inside it.
      // EM_GETSEL reports the end of the selection here.
      if (int(Perform(EM_LINEINDEX, WPARAM(last), 0)) <= int(caret) &&
          !(Form && Form->LastDefBox() == this)) {
        PostFocusStep(Handle(), true);
        key = 0;
        return;
      }
      break;
    }
    case VK_TAB:
      if (Form) {
        const TDefsControls& c = Form->Controls();
        PostFocusTo((shift & ssShift) ? c.KeyWord : c.ViewTabs);
      }
      // Tab is consumed even without a Form, so the memo never inserts a tab character.
      key = 0;
      return;
    default:
      break;
  }
  TMemo::KeyDown(key, shift);
}

LRESULT TDefEdit::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LBUTTONDBLCLK) {
    // TMemo must handle the message first, because it makes the selection that LookupSelection
    // reads.
    LRESULT r = TMemo::WndProc(msg, wp, lp);
    LookupSelection();
    return r;
  }
  return TMemo::WndProc(msg, wp, lp);
}

void TDefEdit::LookupSelection() {
  if (!Form || SelLength() <= 1) return;
  IDefinitionsHost& host = Form->Host();
  const std::u16string word = host.CleanWord(SelText());
  // Cleaning can leave nothing, for example when just punctuation was selected, and a word already
  // in the keyword box is not looked up again.
  if (!word.empty() && word != host.KeyWordText()) host.LookupPending(word);
}

void TDefEdit::CopySelection() {
  if (!Form) return;
  std::u16string text = SelText();
  if (text.empty()) text = Text();
  Form->Host().CopyTextToClipboard(text);
}

}  // namespace lx
