#include "mainwindow/win_hint_form.h"

#include <algorithm>

#include "common/os_system.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/tip_rules.h"
#include "mainwindow/win_lxdllform.h"
#include "ui/class_registry.h"
#include "ui/win_button.h"
#include "ui/win_label.h"
#include "ui/win_scroll_box.h"

namespace lx {

std::atomic<double> TrayStartTime{0.0};

void THintForm::DeclareClass(TClassRegistry& registry) {
  if (!registry.Find(u"THintForm")) registry.Register<THintForm>(u"THintForm", u"TForm");
}

void THintForm::DeclareHandlers(THandlerTable& t) {
  t.Add(u"Button2Click", this, &THintForm::Button2Click);
  t.Field(u"Label1", Label1);
  t.Field(u"OK", OK);
  t.Field(u"Button2", Button2);
  t.Field(u"Cancel", Cancel);
}

void THintForm::Button2Click(TObject*) {
  HintsFlags |= Bit;
  SetModalResult(mrOk);
}

TModalResult TLXDLLForm::ShowTip(const std::u16string& title, const std::u16string& text,
                                 int32_t bit, int helpContext, int buttons) {
  if (TipSuppressed(HintsFlags, bit)) return mrOk;
  struct TEnd {
    TLXDLLForm& window;
    THintForm* dialog;
    ~TEnd() {
      TComponent::Free(dialog);
      window.EndChildDialog();
    }
  } end{*this, CreateChildDialog<THintForm>()};
  THintForm& d = *end.dialog;
  d.SetHelpContext(helpContext);
  d.Bit = bit;
  d.SetCaption(title);

  const TTipButtons b = TipButtons(buttons);
  TTipFormMetrics m;
  m.LabelLeft = d.Label1->Left();
  m.LabelTop = d.Label1->Top();
  m.OkLeft = d.OK->Left();
  m.OkWidth = d.OK->Width();
  m.CancelLeft = d.Cancel->Left();
  m.ButtonHeight = d.Button2->Height();
  TTipLayout layout = TipWidths(m, b.ShowCancel);
  if (b.ShowCancel) {
    d.OK->SetCancel(false);
    d.Cancel->SetCancel(true);
    d.Cancel->SetVisible(true);
    d.SetClientWidth(d.ClientWidth() + layout.WidthGrowth);
  }
  d.OK->SetCaption(b.OkCaption);
  d.Button2->SetCaption(b.SecondCaption);

  // The text in the definitions' font, measured at the width it has.
  TLabel& label = *d.Label1;
  label.SetShowAccelChar(false);
  label.Font().Assign(Defs->Font());
  label.Font().SetSize(TipFontSize(Defs->Font().Size()));
  label.SetCaption(text);
  label.SetWidth(layout.LabelWidth);
  label.SetAutoSize(true);
  TipHeights(m, label.Height(), layout);
  label.SetWidth(layout.LabelWidth);
  d.SetClientHeight(layout.ClientHeight);
  for (TButton* button : {d.OK, d.Button2, d.Cancel}) button->SetTop(layout.ButtonTop);

  // Centred on the window, then kept inside the work area of its monitor.
  d.OnShow = [&d](TObject*) { KeepFormOnMonitor(d.Handle()); };
  return d.ShowModal();
}

}  // namespace lx
