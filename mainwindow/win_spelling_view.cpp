#include "mainwindow/win_spelling_view.h"

#include <exception>

#include "mainwindow/win_lxdllform.h"
#include "spelling/spelling_help.h"
#include "ui/suggest_state.h"
#include "ui/win_label.h"
#include "ui/win_list_box.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_menu_item.h"
#include "ui/win_panel.h"
#include "ui/win_popup_menu.h"
#include "ui/win_scroll_box.h"
#include "ui/win_speed_button.h"
#include "ui/win_url_label.h"
#include "window/relation_lists.h"

namespace lx {

namespace {

class TFormSpellingHost : public ISpellingHost {
 public:
  explicit TFormSpellingHost(TLXDLLForm& form) : form_(form) {}

  TSpellContext SpellContext() override { return form_.SpellContext(); }
  bool NearestShown() override { return form_.View == kViewNearest; }
  void SetNearestView() override { form_.View = kViewNearest; }
  std::u16string SpellingWord() override {
    return form_.CurrentWord.empty() ? form_.KeyWord->Text() : form_.CurrentWord;
  }
  void LookupLink(const std::u16string& word) override {
    form_.SetKeyWordText(word);
    form_.PostLookup();
  }
  void LookupChoice(const std::u16string& word) override {
    form_.LookupWord(word);
    form_.KeyWord->SetFocus();
  }
  void SpellItemClick(TObject* item) override { form_.SpellItemClick(item); }
  void ClearLookupResult() override {
    if (form_.Database) form_.Database->WordLookup().Clear();
  }

 private:
  TLXDLLForm& form_;
};

// The not-found view's look: the definitions' font, links blue (a BGR value) and underlined.
constexpr TColor kLinkColour = TColor(0xFF0000);

}  // namespace

std::u16string MenuCaptionOf(const std::u16string& word) {
  std::u16string caption;
  caption.reserve(word.size());
  for (char16_t c : word) {
    if (c == u'&') caption += u'&';
    caption += c;
  }
  return caption;
}

TSpellingView::TSpellingView(std::unique_ptr<ISpellingHost> host, TSpellingControls controls)
    : host_(std::move(host)), controls_(controls) {}

void TSpellingView::GetSuggestions(const std::u16string& text, TSuggestionList& suggestions) {
  // The suggestions come from a timer while the user types: a failure leaves the list empty
  // rather than interrupting the typing with a message.
  std::vector<std::u16string> offered;
  try {
    host_->SetNearestView();
    TSpellContext context = host_->SpellContext();
    offered = KeywordSuggestions(context, text);
  } catch (const std::exception&) {
    offered.clear();
  }
  suggestions.BeginUpdate();
  suggestions.Assign(std::move(offered));
  suggestions.EndUpdate();
}

void TSpellingView::GetExtraSpellings(const std::u16string& word, TStringList<>& results) {
  host_->SetNearestView();
  TSpellContext context = host_->SpellContext();
  SoundAlikeSpellings(context, word, results);
}

int TSpellingView::ShowNotFound(const std::u16string& word) {
  TScrollBox* defs = controls_.Defs;
  TSpellContext context = host_->SpellContext();
  const std::vector<TNotFoundRow> rows = NotFoundRows(context, word);
  // Each row stands 10 pixels below the one before; the "Word not found" line is row 0.
  int top = 0, height = 0;
  for (const TNotFoundRow& row : rows) {
    auto* label = new TLabel(defs);
    label->SetParent(defs);
    label->SetShowAccelChar(false);
    label->Font().Assign(defs->Font());
    label->SetCaption(row.Caption);
    if (height == 0) height = label->Height();
    top += height + 10;
    height = label->Height();
    label->SetLeft(5);
    label->SetTop(top);
    int x = label->Left() + label->Width();
    // All links of a row stay on its line; the definitions area scrolls sideways for a long one.
    for (const std::u16string& w : row.Words) {
      auto* link = new TUrlLabel(defs);
      link->SetParent(defs);
      link->SetShowAccelChar(false);
      link->Font().Assign(defs->Font());
      link->Font().SetColor(kLinkColour);
      link->Font().SetStyle(link->Font().Style() | fsUnderline);
      link->SetCursor(crHandPoint);
      link->SetCaption(w);
      link->SetLeft(x);
      link->SetTop(top);
      link->OnClick = [this, w](TObject*) { host_->LookupLink(w); };
      x += link->Width() + 5;
    }
  }
  host_->ClearLookupResult();
  return int(rows.size());
}

void TSpellingView::UpdateSpellPanel() {
  TPanel* panel = controls_.SpellPanel;
  if (!panel) return;
  const bool visible = host_->NearestShown();
  panel->SetVisible(visible);
  if (!visible) return;
  // At the list's top right, where the "+"/"-" panel of the relation lists stands; that panel
  // is hidden with the Nearest list.
  const TPoint at = PlusMinusPlace(controls_.Synonyms->BoundsRect(), panel->Width(),
                                   GetSystemMetrics(SM_CXVSCROLL));
  panel->SetBounds(at.x, at.y, panel->Width(), panel->Height());
  // Over the list, which would hide it: made first of its siblings (see InstallSpellingHelp),
  // it is on top when the window is made; once made, it is brought there.
  if (panel->HandleAllocated())
    SetWindowPos(panel->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TSpellingView::HideSpellPanel() {
  if (controls_.SpellPanel) controls_.SpellPanel->Hide();
}

void TSpellingView::FillSpellMenu() {
  TMenuItem* items = controls_.SpellMen->Items();
  items->Clear();
  menuWords_.clear();
  TSpellContext context = host_->SpellContext();
  menuWords_ = SpellingMenuWords(context, host_->SpellingWord());
  for (size_t i = 0; i < menuWords_.size(); ++i) {
    auto* item = new TMenuItem(controls_.SpellMen);
    item->SetCaption(MenuCaptionOf(menuWords_[i]));
    item->SetTag(intptr_t(i));
    item->OnClick = [this](TObject* sender) { host_->SpellItemClick(sender); };
    items->Add(item);
  }
  if (menuWords_.empty()) {
    auto* none = new TMenuItem(controls_.SpellMen);
    none->SetCaption(u"(no suggestions)");
    none->SetEnabled(false);
    none->SetTag(-1);
    items->Add(none);
  }
}

void TSpellingView::SpellButClick() {
  if (!controls_.SpellPanel || !controls_.SpellPanel->Visible()) return;
  FillSpellMenu();
  TSpeedButton* button = controls_.SpellBut;
  POINT at{button->Left(), button->Top() + button->Height()};
  ClientToScreen(controls_.SpellPanel->Handle(), &at);
  controls_.SpellMen->Popup(at.x, at.y);
}

void TSpellingView::SpellItemClick(TObject* item) {
  auto* menuItem = dynamic_cast<TMenuItem*>(item);
  if (!menuItem || menuItem->Tag() < 0 || size_t(menuItem->Tag()) >= menuWords_.size()) return;
  // The word as stored, whatever its caption shows.
  const std::u16string word = menuWords_[size_t(menuItem->Tag())];
  host_->LookupChoice(word);
}

void InstallSpellingHelp(TLXDLLForm& form) {
  // A form without these controls keeps the absent unit.
  if (!form.Defs || !form.Synonyms || !form.SpellPanel || !form.SpellBut || !form.SpellMen ||
      !form.KeyWord)
    return;
  // Sibling windows are made in their order, and one made later lies below those before it.
  // A lookup may show the panel before the window is made (a host program's word).
  form.SpellPanel->SendToBack();
  form.SetSpellingHelp(std::make_unique<TSpellingView>(
      std::make_unique<TFormSpellingHost>(form),
      TSpellingControls{form.Defs, form.Synonyms, form.SpellPanel, form.SpellBut, form.SpellMen}));
}

}  // namespace lx
