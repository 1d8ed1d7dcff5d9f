// The loader against small stand-in component classes, so that it runs without windows.
#include "ui/form_loader.h"

#include <gtest/gtest.h>

#include <map>

#include "common/utf8.h"

namespace lx {
namespace {

// Stands for a visual control and, through TFakeForm, for the form itself. Each setter just stores
// its argument, so a test can read back what the loader passed on; a field the form text leaves
// out keeps the default given here.
class TBox : public TComponent {
 public:
  using TComponent::TComponent;
  // The form owns the components nested in other boxes too, so a parent equal to the owner means
  // "directly on the form": it is accepted and parentBox stays null. Any other parent must be a
  // TBox. A TTicker fails the cast, and the false result becomes the loader's "cannot be placed"
  // error.
  bool SetParentComponent(TComponent* parent) override {
    if (parent == Owner()) return true;
    parentBox = dynamic_cast<TBox*>(parent);
    return parentBox != nullptr;
  }
  void Loaded() override {
    // A count rather than a flag, so that a second call for the same component would show.
    ++loadedCalls;
    TComponent::Loaded();
  }
  void SetCaption(const std::u16string& s) { caption = s; }
  void SetWidth(int w) { width = w; }
  void SetVisible(bool v) { visible = v; }
  void SetAlign(TAlign a) { align = a; }
  void SetBuddy(TBox* b) { buddy = b; }

  TBox* parentBox = nullptr;
  std::u16string caption;
  int width = 0;
  bool visible = true;
  TAlign align = TAlign::alNone;
  TAnchors anchors = kDefaultAnchors;
  TColor color = clBtnFace;
  std::vector<std::u16string> items;
  TBox* buddy = nullptr;
  int loadedCalls = 0;
  TNotifyEvent OnClick;
  TKeyEvent OnKeyDown;
};

// Deliberately not a TBox: the error cases use it as a parent that takes no children, as a Buddy
// of the wrong class and as a component that does not fit the okButton field.
class TTicker : public TComponent {
 public:
  using TComponent::TComponent;
  TNotifyEvent OnTimer;
};

class TFakeForm : public TBox {
 public:
  using TBox::TBox;
  // Lists the names a form text may use for handlers, and the members the loader points at the
  // components of the same name. A declared field is a demand: loading fails when the text has no
  // such component or one of another class.
  virtual void DeclareHandlers(THandlerTable& t) {
    t.Add(u"OkClick", this, &TFakeForm::OkClick);
    t.Add(u"Tick", this, &TFakeForm::Tick);
    t.Add(u"EditKeyDown", this, &TFakeForm::EditKeyDown);
    t.Field(u"OkButton", okButton);
  }
  void OkClick(TObject* sender) { clicks.push_back(dynamic_cast<TComponent*>(sender)->Name()); }
  void Tick(TObject*) { ++ticks; }
  // Writes through the reference, so the caller sees its key 13 turn into 0 when the binding
  // passes the argument on properly.
  void EditKeyDown(TObject*, uint16_t& key, TShiftState) { key = 0; }

  TBox* okButton = nullptr;
  std::vector<std::u16string> clicks;
  int ticks = 0;
};

class TDerivedForm : public TFakeForm {
 public:
  using TFakeForm::TFakeForm;
  void DeclareHandlers(THandlerTable& t) override {
    // The ancestor's entries go in first because a later entry of the same name wins: OkClick then
    // means DerivedOkClick, while Tick, EditKeyDown and the OkButton field stay as inherited.
    TFakeForm::DeclareHandlers(t);
    t.Add(u"OkClick", this, &TDerivedForm::DerivedOkClick);
    t.Field(u"Extra", extra);
  }
  void DerivedOkClick(TObject*) { ++derivedClicks; }
  TBox* extra = nullptr;
  int derivedClicks = 0;
};

// Describes to the loader which properties each class has and how a value reaches the object. A
// property name that is not listed is an error, while one given to Ignored is accepted without
// effect.
TClassRegistry MakeRegistry() {
  TClassRegistry r;
  // The second argument names the ancestor class, and is empty for a class without one. TFakeForm
  // names TBox below, which is how a form gets its Caption without listing any property itself.
  r.Register<TBox>(u"TBox", u"")
      .Str(u"Caption", &TBox::SetCaption)
      .Int(u"Width", &TBox::SetWidth)
      .Bool(u"Visible", &TBox::SetVisible)
      .Enum<TAlign>(
          u"Align", &TBox::SetAlign,
          {{u"alNone", TAlign::alNone}, {u"alTop", TAlign::alTop}, {u"alClient", TAlign::alClient}})
      .Property(u"Anchors",
                [](TBox& b, const TFormValue& v, TLoadContext& c) {
                  // The set replaces the default anchors instead of adding to them: [akLeft,
                  // akRight] gives akLeft | akRight, without akTop. A name outside this list is an
                  // error.
                  b.anchors = c.Set<TAnchors>(
                      v, {{u"akLeft", akLeft}, {u"akTop", akTop}, {u"akRight", akRight}});
                })
      .Property(u"Color",
                [](TBox& b, const TFormValue& v, TLoadContext& c) { b.color = c.Color(v); })
      .Property(u"Items.Strings",
                [](TBox& b, const TFormValue& v, TLoadContext& c) { b.items = c.Strings(v); })
      .Reference<TBox>(u"Buddy", &TBox::SetBuddy)
      .Event(u"OnClick", &TBox::OnClick)
      .Event(u"OnKeyDown", &TBox::OnKeyDown)
      .Ignored(u"PixelsPerInch");
  r.Register<TTicker>(u"TTicker", u"").Event(u"OnTimer", &TTicker::OnTimer);
  // The tests construct the forms themselves and hand them to LoadForm, so these entries only
  // supply the properties and the chain of ancestors.
  r.RegisterAbstract<TFakeForm>(u"TFakeForm", u"TBox");
  r.RegisterAbstract<TDerivedForm>(u"TDerivedForm", u"TFakeForm");
  return r;
}

// Hands out form texts by class name from memory. False means that the class has no text of its
// own; the loader decides whether that is an error.
class TMapSource : public IFormSource {
 public:
  std::map<std::u16string, std::string, TIdentLess> texts;
  bool FormText(std::u16string_view className, std::string& text) override {
    auto it = texts.find(className);
    if (it == texts.end()) return false;
    text = it->second;
    return true;
  }
};

// Gives four components on two levels. Buddy names Label1 before Label1 is defined, so the
// reference can be resolved only after the later objects exist.
const char* kBaseForm = R"(object Fake: TFakeForm
  Caption = 'Base'
  PixelsPerInch = 96
  object Top: TBox
    Align = alTop
    Anchors = [akLeft, akRight]
    Color = clWindow
    object OkButton: TBox
      Caption = '&OK'
      Buddy = Label1
      OnClick = OkClick
    end
  end
  object Label1: TBox
    Items.Strings = ('a' 'b')
    OnKeyDown = EditKeyDown
  end
  object Timer1: TTicker
    OnTimer = Tick
  end
end
)";

// Goes through the steps a real form needs: the handler table is filled before the text is read,
// since the events and fields in the text are looked up in it.
template <class F>
void Load(F& form, std::u16string_view cls, TMapSource& src) {
  // Built on the first call and then shared by the tests, which is possible because loading takes
  // it as const. The handler table is made anew for each load, as it refers to one particular form
  // object.
  static const TClassRegistry registry = MakeRegistry();
  THandlerTable handlers;
  form.DeclareHandlers(handlers);
  LoadForm(form, cls, registry, src, handlers);
}

TEST(FormLoader, BuildsComponentsBindsHandlersAndFields) {
  TMapSource src;
  src.texts[u"TFakeForm"] = kBaseForm;
  TFakeForm form(nullptr);
  Load(form, u"TFakeForm", src);

  EXPECT_EQ(form.Name(), u"Fake");
  EXPECT_EQ(form.caption, u"Base");
  // Top, OkButton, Label1 and Timer1: the form owns OkButton as well, although its parent is Top.
  ASSERT_EQ(form.ComponentCount(), 4u);
  auto* top = form.Find<TBox>(u"top");  // names are case-insensitive
  auto* label = form.Find<TBox>(u"Label1");
  ASSERT_TRUE(top && label && form.okButton);
  EXPECT_EQ(form.okButton, form.FindComponent(u"OkButton"));
  EXPECT_EQ(form.okButton->parentBox, top);
  EXPECT_EQ(top->parentBox, nullptr);  // directly on the form
  EXPECT_EQ(top->align, TAlign::alTop);
  EXPECT_EQ(top->anchors, akLeft | akRight);
  EXPECT_EQ(top->color, clWindow);
  EXPECT_EQ(form.okButton->buddy, label);  // a reference to a component defined later
  EXPECT_EQ(label->items, (std::vector<std::u16string>{u"a", u"b"}));

  // Calls the event as a control would, to show that it is bound to this form object.
  form.okButton->OnClick(form.okButton);
  EXPECT_EQ(form.clicks, std::vector<std::u16string>{u"OkButton"});
  uint16_t key = 13;
  label->OnKeyDown(label, key, 0);
  EXPECT_EQ(key, 0);
  form.Find<TTicker>(u"Timer1")->OnTimer(nullptr);
  EXPECT_EQ(form.ticks, 1);
  EXPECT_EQ(top->loadedCalls, 1);
  EXPECT_EQ(form.loadedCalls, 1);
  EXPECT_FALSE(form.IsLoading());
}

// The ancestor's text is applied first, then the descendant's. "inherited" changes a component
// that already exists, and "object" adds a new one, here inside the ancestor's Top.
TEST(FormLoader, InheritedFormChangesTheAncestorsComponents) {
  TMapSource src;
  src.texts[u"TFakeForm"] = kBaseForm;
  src.texts[u"TDerivedForm"] = R"(inherited Fake: TDerivedForm
  Caption = 'Derived'
  inherited Top: TBox
    Width = 77
    inherited OkButton: TBox
      Caption = 'Go'
    end
    object Extra: TBox
      OnClick = OkClick
    end
  end
end
)";
  TDerivedForm form(nullptr);
  Load(form, u"TDerivedForm", src);
  EXPECT_EQ(form.caption, u"Derived");
  auto* top = form.Find<TBox>(u"Top");
  EXPECT_EQ(top->width, 77);
  EXPECT_EQ(top->align, TAlign::alTop);  // kept from the ancestor
  EXPECT_EQ(form.okButton->caption, u"Go");
  ASSERT_NE(form.extra, nullptr);
  EXPECT_EQ(form.extra->parentBox, top);
  // The descendant's handler of the same name replaces the ancestor's for both forms' bindings.
  form.okButton->OnClick(form.okButton);
  form.extra->OnClick(form.extra);
  // One click comes from OkButton, whose OnClick stands in the ancestor's text, and one from Extra
  // in the descendant's.
  EXPECT_EQ(form.derivedClicks, 2);
  EXPECT_TRUE(form.clicks.empty());
  // Two texts touched Top, yet Loaded comes once, after the whole chain.
  EXPECT_EQ(top->loadedCalls, 1);
}

// Many of these bodies have no OkButton, which is an error in itself, so the cases also require
// that errors in the text are reported before the fields are checked.
TEST(FormLoader, ErrorsNameFormLineAndOffendingName) {
  struct Case {
    const char* body;  // inside "object Fake: TFakeForm ... end"
    int line;
    const char* name;
    const char* fragment;
  } cases[] = {
      {"  object B: TNoSuch\n  end\n", 2, "TNoSuch", "unknown class"},
      {"  Captoin = 'x'\n", 2, "Captoin", "has no property"},
      {"  OnClick = NoSuchHandler\n", 2, "NoSuchHandler", "no handler"},
      {"  OnClick = EditKeyDown\n", 2, "EditKeyDown", "does not fit OnClick"},
      {"  Buddy = Nobody\n", 2, "Nobody", "no component"},
      {"  Buddy = Timer\n  object Timer: TTicker\n  end\n", 2, "Timer", "wrong class"},
      {"  object OkButton: TBox\n  end\n  object okbutton: TBox\n  end\n", 4, "okbutton",
       "already exists"},
      {"  Align = alMiddle\n", 2, "alMiddle", "unknown value"},
      {"  Anchors = [akLeft, akSideways]\n", 2, "akSideways", "unknown set element"},
      {"  Width = 'wide'\n", 2, "Width", "expected a whole number"},
      {"  Visible = 1\n", 2, "Visible", "True or False"},
      {"  Color = clPlaid\n", 2, "clPlaid", "unknown colour"},
      {"  object T: TTicker\n    object B: TBox\n    end\n  end\n", 3, "B", "cannot be placed"},
      {"  inherited Ghost: TBox\n  end\n", 2, "Ghost", "no inherited component"},
      {"", 0, "OkButton", "no component for the field"},
      {"  object OkButton: TTicker\n  end\n", 0, "OkButton", "wrong class for its field"},
  };
  for (const Case& c : cases) {
    TMapSource src;
    src.texts[u"TFakeForm"] = std::string("object Fake: TFakeForm\n") + c.body + "end\n";
    TFakeForm form(nullptr);
    try {
      Load(form, u"TFakeForm", src);
      ADD_FAILURE() << "no error for: " << c.body;
    } catch (const EFormError& e) {
      EXPECT_EQ(e.form(), u"TFakeForm");
      EXPECT_EQ(e.line(), c.line) << c.body << " -> " << e.what();
      EXPECT_EQ(e.name(), U(c.name)) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

// Faults in finding and joining the texts of a class and its ancestors, as opposed to faults
// inside one text.
TEST(FormLoader, ChainProblems) {
  TFakeForm form(nullptr);
  TMapSource none;
  EXPECT_THROW(Load(form, u"TFakeForm", none), EFormError);
  EXPECT_THROW(Load(form, u"TUnregistered", none), EFormError);

  TMapSource orphan;  // inherited, but the ancestor has no form
  // The root says "inherited", so it needs components to change, but TFakeForm has no text in this
  // source.
  orphan.texts[u"TDerivedForm"] = "inherited Fake: TDerivedForm\nend\n";
  TDerivedForm derived(nullptr);
  try {
    Load(derived, u"TDerivedForm", orphan);
    ADD_FAILURE();
  } catch (const EFormError& e) {
    EXPECT_NE(std::string(e.what()).find("without an ancestor"), std::string::npos);
  }

  TMapSource mislabelled;  // a form text filed under the wrong class
  mislabelled.texts[u"TFakeForm"] = "object Fake: TOtherForm\nend\n";
  EXPECT_THROW(Load(form, u"TFakeForm", mislabelled), EFormError);

  // An error in the ancestor's text names the ancestor.
  TMapSource badBase;
  badBase.texts[u"TFakeForm"] = "object Fake: TFakeForm\n  Bogus = 1\nend\n";
  badBase.texts[u"TDerivedForm"] = "inherited Fake: TDerivedForm\nend\n";
  TDerivedForm d2(nullptr);
  try {
    Load(d2, u"TDerivedForm", badBase);
    ADD_FAILURE();
  } catch (const EFormError& e) {
    EXPECT_EQ(e.form(), u"TFakeForm");
    EXPECT_EQ(e.line(), 2);
  }
}

// Partners that keep a pointer to a component must drop it when the component dies. Components of
// the same owner are told without asking; across owners, one has to register first.
TEST(Component, OwnerFreesChildrenAndPartnersHearOfTheEnd) {
  struct TWatcher : TComponent {
    using TComponent::TComponent;
    TComponent* watched = nullptr;
    void Notification(TComponent* c, TOperation op) override {
      if (op == TOperation::opRemove && c == watched) watched = nullptr;
      TComponent::Notification(c, op);
    }
  };
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* a = new TComponent(owner.get());
  a->SetName(u"A");
  auto* w = new TWatcher(owner.get());
  w->watched = a;
  auto* grandChild = new TComponent(a);
  (void)grandChild;
  // Names are unique within an owner, ignoring case, so "a" clashes with "A". The component whose
  // naming failed still belongs to the owner, which frees it later.
  EXPECT_THROW((new TComponent(owner.get()))->SetName(u"a"), ELexorinError);
  delete a;  // frees its own child and tells the owner's other components
  EXPECT_EQ(w->watched, nullptr);
  EXPECT_EQ(owner->FindComponent(u"A"), nullptr);

  // Across owners, FreeNotification carries the news.
  TComponent other(nullptr);
  auto* b = new TComponent(&other);
  auto* w2 = new TWatcher(owner.get());
  w2->watched = b;
  // Needed because b belongs to another owner, whose components do not include w2. It has to come
  // before the delete, or w2 would keep a dangling pointer.
  w2->FreeNotification(b);
  delete b;
  EXPECT_EQ(w2->watched, nullptr);
  owner.reset();  // frees the rest without touching freed partners (ASan would tell)
}

}  // namespace
}  // namespace lx
