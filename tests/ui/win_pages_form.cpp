/*
 * Ties the pages form's handlers and component fields to the names they are looked up by, and
 * draws its tab captions itself. A static initializer registers the class before any test runs.
 * Each draw call is also logged in drawnTabs, which tests read for paint order and rectangles.
 */
#include "tests/ui/win_pages_form.h"
#include "ui/class_registry.h"
#include "ui/win_graphics.h"
#include "ui/win_standard_classes.h"

namespace lx {

void TPagesForm::Register(TClassRegistry& r) {
  // The lookup lets the static initializer and test fixtures both call this.
  if (!r.Find(u"TPagesForm")) r.Register<TPagesForm>(u"TPagesForm", u"TForm");
}

void TPagesForm::DeclareHandlers(THandlerTable& t) {
  t.Add(u"PagesDrawTab", this, &TPagesForm::PagesDrawTab);
  t.Add(u"HomeLinkClick", this, &TPagesForm::HomeLinkClick);
  t.Field(u"Pages", Pages);
  t.Field(u"WordsSheet", WordsSheet);
  t.Field(u"SensesSheet", SensesSheet);
  t.Field(u"HomeLink", HomeLink);
  t.Field(u"CloseButton", CloseButton);
}

void TPagesForm::PagesDrawTab(TObject* control, int tabIndex, const TRect& rect, bool active) {
  // Logged before the page lookup, so a tab without a matching page still counts.
  drawnTabs.push_back({tabIndex, rect, active});
  auto* pages = static_cast<TPageControl*>(control);
  TTabSheet* sheet = nullptr;
  for (int i = 0; i < pages->PageCount(); ++i) {
    if (pages->Pages(i)->TabIndex() == tabIndex) sheet = pages->Pages(i);
  }
  if (!sheet) return;
  TCanvas& canvas = pages->Canvas();
  // Marked pages keep room for the mark with blanks before their caption.
  std::u16string text = sheet->Caption();
  // A caption of blanks only becomes empty, as npos erases everything.
  text.erase(0, text.find_first_not_of(u' '));
  int mark = sheet->Tag() == 1 ? 8 : 0;
  // In a tab from 100 to 180, a marked 40-wide text gives width 52: mark at 114, text at 126.
  int width = canvas.TextWidth(text) + (mark ? mark + 4 : 0);
  int left = rect.left + (rect.Width() - width) / 2;
  int middle = (rect.top + rect.bottom) / 2 + (active ? -1 : 0);
  if (mark) {
    TBrushStyle style = canvas.Brush().style;
    canvas.Brush().style = TBrushStyle::bsSolid;
    canvas.Brush().color = clRed;
    canvas.FillRect(TRect::FromBounds(left, middle - mark / 2, mark, mark));
    canvas.Brush().style = style;
    left += mark + 4;
  }
  // A clear brush keeps the tab's background visible behind the text.
  canvas.Brush().style = TBrushStyle::bsClear;
  canvas.TextOut(left, middle - canvas.TextHeight(text) / 2, text);
}

void TPagesForm::HomeLinkClick(TObject*) { ++linkClicks; }

}  // namespace lx

namespace lx {
namespace {
// Every program with this form can load it, whichever test or window comes first.
const bool registered = (TPagesForm::Register(ComponentClasses()), true);
}  // namespace
}  // namespace lx
