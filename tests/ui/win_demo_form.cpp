/*
 * Backs the demo dialog with handlers that mostly record what reached them in counters and
 * vectors, which a test can read afterwards. DeclareHandlers ties name strings to these methods
 * and to the control pointers, and the handlers then use those pointers without a null check, so
 * binding has to come first. Some handlers pass data between controls: a click in the list fills
 * the combo box, whose text in turn feeds the suggestions and the status caption.
 */
#include "common/casing.h"
#include "tests/ui/win_demo_form.h"
#include "ui/class_registry.h"
#include "ui/win_graphics.h"

namespace lx {

// The lookup makes repeated calls harmless: once the name is found, nothing is registered again.
void TDemoForm::Register(TClassRegistry& r) {
  if (!r.Find(u"TDemoForm")) r.Register<TDemoForm>(u"TDemoForm", u"TForm");
}

void TDemoForm::DeclareHandlers(THandlerTable& t) {
  t.Add(u"FormShow", this, &TDemoForm::FormShow);
  t.Add(u"FormKeyDown", this, &TDemoForm::FormKeyDown);
  t.Add(u"FormResize", this, &TDemoForm::FormResize);
  t.Add(u"NewButtonClick", this, &TDemoForm::NewButtonClick);
  t.Add(u"SortButtonClick", this, &TDemoForm::SortButtonClick);
  t.Add(u"PagesChange", this, &TDemoForm::PagesChange);
  t.Add(u"WordListClick", this, &TDemoForm::WordListClick);
  t.Add(u"WordListDrawItem", this, &TDemoForm::WordListDrawItem);
  t.Add(u"WordComboChange", this, &TDemoForm::WordComboChange);
  t.Add(u"WordComboSuggest", this, &TDemoForm::WordComboSuggest);
  t.Add(u"KindComboKeyDown", this, &TDemoForm::KindComboKeyDown);
  t.Add(u"NotesMenuPopup", this, &TDemoForm::NotesMenuPopup);
  t.Add(u"ClearItemClick", this, &TDemoForm::ClearItemClick);
  t.Add(u"TickerTimer", this, &TDemoForm::TickerTimer);
  t.Field(u"ToolPanel", ToolPanel);
  t.Field(u"StatusPanel", StatusPanel);
  t.Field(u"StatusLabel", StatusLabel);
  t.Field(u"OkButton", OkButton);
  t.Field(u"CancelButton", CancelButton);
  t.Field(u"Pages", Pages);
  t.Field(u"WordList", WordList);
  t.Field(u"WordCombo", WordCombo);
  t.Field(u"KindCombo", KindCombo);
  t.Field(u"NotesMemo", NotesMemo);
  t.Field(u"SortUpButton", SortUpButton);
  t.Field(u"SortDownButton", SortDownButton);
  t.Field(u"NotesMenu", NotesMenu);
  t.Field(u"Ticker", Ticker);
}

void TDemoForm::FormShow(TObject*) { ++shows; }

void TDemoForm::FormKeyDown(TObject*, uint16_t& key, TShiftState) {
  previewedKeys.push_back(key);
  // The key is recorded before this test, so a swallowed key still shows up in previewedKeys.
  // Zeroing the reference tells the caller it was consumed; a swallowKey of 0 turns this off.
  if (swallowKey && key == swallowKey) key = 0;
}

void TDemoForm::FormResize(TObject*) { ++resizes; }

void TDemoForm::NewButtonClick(TObject*) {
  WordCombo->SetText(u"");
  NotesMemo->SetText(u"");
  StatusLabel->SetCaption(u"New list");
}

void TDemoForm::SortButtonClick(TObject* sender) {
  ++sortClicks;
  auto* b = dynamic_cast<TSpeedButton*>(sender);
  // Only tag 2 on a speed button reads Z-A; another tag or another kind of sender falls back to
  // A-Z.
  StatusLabel->SetCaption(b && b->Tag() == 2 ? u"Sorted Z-A" : u"Sorted A-Z");
}

void TDemoForm::PagesChange(TObject*) { ++pageChanges; }

void TDemoForm::WordListClick(TObject*) {
  int i = WordList->ItemIndex();
  // A negative index means no selection, and the combo box then keeps its text.
  if (i >= 0) WordCombo->SetText(WordList->Item(i));
}

void TDemoForm::WordListDrawItem(TObject*, int index, const TRect& rect, TOwnerDrawState state) {
  drawnItems.push_back(index);
  TCanvas& c = WordList->Canvas();
  // Filling comes first, since it would paint over text already drawn.
  c.FillRect(rect);
  // A number in the margin, then the word.
  c.Font().SetColor((state & odSelected) ? clHighlightText : clGrayText);
  c.TextOut(rect.left + 4, rect.top + 1, std::u16string(1, char16_t(u'1' + index)));
  c.Font().SetColor((state & odSelected) ? clHighlightText : clWindowText);
  c.TextOut(rect.left + 20, rect.top + 1, WordList->Item(index));
}

void TDemoForm::WordComboChange(TObject*) {
  StatusLabel->SetCaption(u"Name: " + WordCombo->Text());
}

// Rebuilds the list from scratch by prefix. Typing "Bl" is lowered to "bl" and leaves blackberry,
// blackcurrant and blueberry; empty text matches all 18 words. Text longer than a word is fine,
// because substr stops at the word's end and the comparison fails.
void TDemoForm::WordComboSuggest(TObject*) {
  static const char16_t* const kFruit[] = {
      u"apple",     u"apricot",    u"banana",     u"bilberry",  u"blackberry", u"blackcurrant",
      u"blueberry", u"cherry",     u"chokeberry", u"cranberry", u"damson",     u"elderberry",
      u"fig",       u"gooseberry", u"grape",      u"lemon",     u"mango",      u"plum"};
  const std::u16string typed = LowerCase(WordCombo->Text());
  TSuggestionList& list = WordCombo->Suggestions();
  list.BeginUpdate();
  list.Clear();
  for (const char16_t* word : kFruit) {
    if (std::u16string_view(word).substr(0, typed.size()) == typed) list.Add(word);
  }
  list.EndUpdate();
}

void TDemoForm::KindComboKeyDown(TObject*, uint16_t& key, TShiftState) { comboKeys.push_back(key); }

void TDemoForm::NotesMenuPopup(TObject*) {}

void TDemoForm::ClearItemClick(TObject*) {
  ++clears;
  NotesMemo->SetText(u"");
}

void TDemoForm::TickerTimer(TObject*) {
  ++ticks;
  // With closeAfterTicks at 3, the first two ticks only count; the third stops the timer and ends
  // the dialog with mrOk.
  if (closeAfterTicks && ticks >= closeAfterTicks) {
    Ticker->SetEnabled(false);
    SetModalResult(mrOk);
  }
}

}  // namespace lx
