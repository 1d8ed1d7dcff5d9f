/*
 * Turns parsed form values into typed properties and reports bad ones with form name, line and
 * property. Each reader checks the value's kind first and ends in Fail or FailValue when it does
 * not fit. References to components are only recorded while properties are read; ResolveReferences
 * looks them up later, so it has to run after the components they name exist.
 */
#include "ui/load_context.h"

#include <limits>

#include "common/utf8.h"
#include "ui/shortcut.h"

namespace lx {

namespace {

// A name missing here is an error in a form, so a new colour constant needs a row before forms can
// use it.
constexpr std::pair<std::u16string_view, TColor> kColorNames[] = {
    {u"clNone", clNone},
    {u"clDefault", clDefault},
    {u"clBlack", clBlack},
    {u"clMaroon", clMaroon},
    {u"clGreen", clGreen},
    {u"clOlive", clOlive},
    {u"clNavy", clNavy},
    {u"clPurple", clPurple},
    {u"clTeal", clTeal},
    {u"clGray", clGray},
    {u"clSilver", clSilver},
    {u"clRed", clRed},
    {u"clLime", clLime},
    {u"clYellow", clYellow},
    {u"clBlue", clBlue},
    {u"clFuchsia", clFuchsia},
    {u"clAqua", clAqua},
    {u"clWhite", clWhite},
    {u"clScrollBar", clScrollBar},
    {u"clBackground", clBackground},
    {u"clActiveCaption", clActiveCaption},
    {u"clInactiveCaption", clInactiveCaption},
    {u"clMenu", clMenu},
    {u"clWindow", clWindow},
    {u"clWindowFrame", clWindowFrame},
    {u"clMenuText", clMenuText},
    {u"clWindowText", clWindowText},
    {u"clCaptionText", clCaptionText},
    {u"clActiveBorder", clActiveBorder},
    {u"clInactiveBorder", clInactiveBorder},
    {u"clAppWorkSpace", clAppWorkSpace},
    {u"clHighlight", clHighlight},
    {u"clHighlightText", clHighlightText},
    {u"clBtnFace", clBtnFace},
    {u"clBtnShadow", clBtnShadow},
    {u"clGrayText", clGrayText},
    {u"clBtnText", clBtnText},
    {u"clInactiveCaptionText", clInactiveCaptionText},
    {u"clBtnHighlight", clBtnHighlight},
    {u"cl3DDkShadow", cl3DDkShadow},
    {u"cl3DLight", cl3DLight},
    {u"clInfoText", clInfoText},
    {u"clInfoBk", clInfoBk},
    {u"clHotLight", clHotLight},
    {u"clMenuHighlight", clMenuHighlight},
    {u"clMenuBar", clMenuBar},
};

constexpr std::pair<std::u16string_view, TCursor> kCursorNames[] = {
    {u"crDefault", crDefault},     {u"crArrow", crArrow},         {u"crIBeam", crIBeam},
    {u"crHourGlass", crHourGlass}, {u"crHandPoint", crHandPoint}, {u"crSizeNS", crSizeNS},
    {u"crSizeWE", crSizeWE},       {u"crHSplit", crHSplit},       {u"crVSplit", crVSplit},
};

// The words complete the "found ..." part of FailValue's message; both number kinds read the same
// to the user.
const char* KindName(TFormValue::Kind k) {
  switch (k) {
    case TFormValue::Kind::Integer:
      return "a number";
    case TFormValue::Kind::Float:
      return "a number";
    case TFormValue::Kind::String:
      return "a string";
    case TFormValue::Kind::Ident:
      return "a name";
    case TFormValue::Kind::Set:
      return "a set";
    case TFormValue::Kind::List:
      return "a list";
    case TFormValue::Kind::Binary:
      return "binary data";
  }
  return "a value";
}

}  // namespace

// Always throws, which is why readers such as Bool and Color can end with it and return nothing.
void TLoadContext::Fail(int line, const std::string& problem, const std::u16string& name) const {
  throw EFormError(formName_, line, name, problem);
}

// Needs property_ to name the property being read. A string given for a number reads "expected a
// whole number (found a string)".
void TLoadContext::FailValue(const TFormValue& v, const std::string& problem) const {
  Fail(v.line, problem + " (found " + KindName(v.kind) + ")", property_);
}

std::string TLoadContext::PropertyText() const { return Utf16ToUtf8(property_); }

int TLoadContext::Int(const TFormValue& v) const {
  if (v.kind != TFormValue::Kind::Integer) FailValue(v, "expected a whole number");
  // Accepts both signed and unsigned 32-bit values, from -2147483648 to 4294967295. Both -1 and
  // 4294967295 pass and both come out as -1.
  if (v.integer < std::numeric_limits<int32_t>::min() ||
      v.integer > std::numeric_limits<uint32_t>::max()) {
    FailValue(v, "number out of range");
  }
  // Hex numbers above 0x7FFFFFFF are written as 32-bit patterns (colours, flags).
  return static_cast<int32_t>(static_cast<uint32_t>(v.integer));
}

double TLoadContext::Float(const TFormValue& v) const {
  // Whole numbers are accepted too, so a form may write 2 for 2.0.
  if (v.kind == TFormValue::Kind::Integer) return double(v.integer);
  if (v.kind != TFormValue::Kind::Float) FailValue(v, "expected a number");
  return v.number;
}

bool TLoadContext::Bool(const TFormValue& v) const {
  if (v.kind == TFormValue::Kind::Ident) {
    if (SameIdent(v.text, u"True")) return true;
    if (SameIdent(v.text, u"False")) return false;
  }
  FailValue(v, "expected True or False");
}

std::u16string TLoadContext::String(const TFormValue& v) const {
  if (v.kind != TFormValue::Kind::String) FailValue(v, "expected a string");
  return v.text;
}

std::u16string TLoadContext::Ident(const TFormValue& v) const {
  if (v.kind != TFormValue::Kind::Ident) FailValue(v, "expected a name");
  return v.text;
}

std::vector<std::u16string> TLoadContext::Strings(const TFormValue& v) const {
  if (v.kind != TFormValue::Kind::List) FailValue(v, "expected a list of strings in ( )");
  std::vector<std::u16string> out;
  out.reserve(v.items.size());
  // Each element is checked by String, so a number in the list fails with that element's own line.
  for (const TFormValue& item : v.items) out.push_back(String(item));
  return out;
}

TColor TLoadContext::Color(const TFormValue& v) const {
  // Numbers skip the table, so a colour without a name can still be given by its value.
  if (v.kind == TFormValue::Kind::Integer) return Int(v);
  std::u16string id = Ident(v);
  for (const auto& [name, value] : kColorNames) {
    if (SameIdent(name, id)) return value;
  }
  Fail(v.line, "unknown colour", id);
}

TShortCut TLoadContext::ShortCut(const TFormValue& v) const {
  if (v.kind == TFormValue::Kind::Integer) {
    int n = Int(v);
    // Int can return a negative number for a large unsigned one, so both ends are tested:
    // 4294967295 arrives as -1 and is refused.
    if (n < 0 || n > 0xFFFF) FailValue(v, "shortcut out of range");
    return TShortCut(n);
  }
  std::u16string text = String(v);
  auto sc = TextToShortCut(text);
  // The error quotes the text that could not be read, not the property's name.
  if (!sc) Fail(v.line, "unknown shortcut", text);
  return *sc;
}

TCursor TLoadContext::Cursor(const TFormValue& v) const {
  if (v.kind == TFormValue::Kind::Integer) return Int(v);
  std::u16string id = Ident(v);
  for (const auto& [name, value] : kCursorNames) {
    if (SameIdent(name, id)) return value;
  }
  Fail(v.line, "unknown cursor", id);
}

void TLoadContext::Reference(const TFormValue& v, std::function<bool(TComponent*)> assign) {
  // A value that is not a name fails at once; only the lookup waits, because the target may come
  // later in the form. The line is kept for errors found then.
  std::u16string id = Ident(v);
  fixups_.push_back({id, v.line, std::move(assign)});
}

void TLoadContext::ResolveReferences() {
  // The list is moved out first, so anything an assign function records goes into a fresh list and
  // does not disturb this loop. After a throw the remaining references are dropped.
  auto fixups = std::move(fixups_);
  fixups_.clear();
  for (const TFixup& f : fixups) {
    TComponent* target = nullptr;
    // The name nil skips the lookup and hands a null pointer to the assign function, which decides
    // whether to accept it.
    if (!SameIdent(f.name, u"nil")) {
      // The root is compared by its own name because it may be the target as well as the
      // components it holds.
      target = SameIdent(f.name, root_.Name()) ? &root_ : root_.FindComponent(f.name);
      if (!target) Fail(f.line, "no component of this name", f.name);
    }
    // False from the assign function is reported as a wrong class, at the line where the reference
    // was written.
    if (!f.assign(target)) Fail(f.line, "the component has the wrong class here", f.name);
  }
}

}  // namespace lx
