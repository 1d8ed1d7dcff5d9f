#include "ui/win_memo.h"

#include "ui/class_registry.h"

namespace lx {

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner) {
  bounds_ = TRect::FromBounds(0, 0, 185, 89);
  autoSelect_ = false;
}

void TMemo::CreateParams(TCreateParams& p) {
  TCustomEdit::CreateParams(p);
  p.style = (p.style & ~ES_AUTOHSCROLL) | ES_MULTILINE | ES_AUTOVSCROLL;
  if (!wordWrap_) p.style |= ES_AUTOHSCROLL;
  if (scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth)
    p.style |= WS_VSCROLL;
  if (scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth)
    p.style |= WS_HSCROLL;
  if (alignment_ == TAlignment::taCenter) p.style |= ES_CENTER;
  if (alignment_ == TAlignment::taRightJustify) p.style |= ES_RIGHT;
}

std::vector<std::u16string> TMemo::Lines() const {
  std::vector<std::u16string> lines;
  std::u16string t = Text();
  size_t start = 0;
  while (start <= t.size()) {
    size_t nl = t.find(u'\n', start);
    if (nl == std::u16string::npos) {
      if (start < t.size()) lines.push_back(t.substr(start));
      break;
    }
    size_t end = (nl > start && t[nl - 1] == u'\r') ? nl - 1 : nl;
    lines.push_back(t.substr(start, end - start));
    start = nl + 1;
  }
  return lines;
}

void TMemo::SetLines(const std::vector<std::u16string>& lines) {
  std::u16string t;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) t += u"\r\n";
    t += lines[i];
  }
  SetText(t);
}

int TMemo::LineCount() {
  if (!HandleAllocated()) return int(Lines().size());
  return int(Perform(EM_GETLINECOUNT, 0, 0));
}

void TMemo::SetScrollBars(TScrollStyle s) {
  if (s == scrollBars_) return;
  scrollBars_ = s;
  RecreateWnd();
}

void TMemo::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  RecreateWnd();
}

void TMemo::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  RecreateWnd();
}

bool TMemo::WantsKey(WORD vk) {
  if (vk == VK_TAB) return wantTabs_;
  if (vk == VK_RETURN) return wantReturns_;
  return TCustomEdit::WantsKey(vk);
}

void TMemo::KeyPress(char16_t& key) {
  TCustomEdit::KeyPress(key);
  // A memo that does not want returns or tabs must not get their characters either.
  if ((key == u'\r' && !wantReturns_) || (key == u'\t' && !wantTabs_)) key = 0;
}

void TMemo::DeclareClass(TClassRegistry& r) {
  r.Register<TMemo>(u"TMemo", u"TCustomEdit")
      .Strings(u"Lines.Strings", &TMemo::SetLines)
      .Enum<TScrollStyle>(u"ScrollBars", &TMemo::SetScrollBars,
                          {{u"ssNone", TScrollStyle::ssNone},
                           {u"ssHorizontal", TScrollStyle::ssHorizontal},
                           {u"ssVertical", TScrollStyle::ssVertical},
                           {u"ssBoth", TScrollStyle::ssBoth}})
      .Bool(u"WordWrap", &TMemo::SetWordWrap)
      .Bool(u"WantReturns", &TMemo::SetWantReturns)
      .Bool(u"WantTabs", &TMemo::SetWantTabs)
      .Enum<TAlignment>(u"Alignment", &TMemo::SetAlignment,
                        {{u"taLeftJustify", TAlignment::taLeftJustify},
                         {u"taRightJustify", TAlignment::taRightJustify},
                         {u"taCenter", TAlignment::taCenter}});
}

}  // namespace lx
