// The main window's commands that open its dialogs (font, hot keys, preferences, About, help
// contents), the speech button with its tips, the pronunciation recordings, and applying the
// definitions font.
#include <algorithm>
#include <exception>

#include "common/errors.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "common/utf8.h"
#include "mainwindow/preference_rules.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/tip_rules.h"
#include "mainwindow/web_addresses.h"
#include "mainwindow/win_about.h"
#include "mainwindow/win_help.h"
#include "mainwindow/win_hint_form.h"
#include "mainwindow/win_hot_key_di.h"
#include "mainwindow/win_lxdllform.h"
#include "mainwindow/win_pref_di.h"
#include "ui/win_application.h"
#include "ui/win_font_dialog.h"
#include "ui/win_list_box.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_scroll_box.h"
#include "ui/win_url_label.h"
#include "window/win_def_controls.h"

namespace lx {

namespace {

// The font dialog of the definitions: without the script choice, which the sizes and names of
// the offered fonts already settle.
class TMyFontDialog : public TFontDialog {
 public:
  using TFontDialog::TFontDialog;

 protected:
  void DialogShown(HWND dialog) override {
    for (int item : {kScriptLabel, kScriptBox})
      if (HWND control = GetDlgItem(dialog, item)) ShowWindow(control, SW_HIDE);
  }

 private:
  static constexpr int kScriptLabel = 1094;
  static constexpr int kScriptBox = 1140;
};

bool IsNTFamily() { return (::GetVersion() & 0x80000000u) == 0; }

TModalResult ShowTipOf(TLXDLLForm& window, const TTip& tip) {
  return window.ShowTip(tip.Title, tip.Text, tip.Bit, tip.HelpContext, tip.Buttons);
}

}  // namespace

void TLXDLLForm::Change1Click(TObject*) {
  // The dialog must not hide behind a window that stays on top.
  const bool onTop = FormStyle() == TFormStyle::fsStayOnTop;
  struct TRestore {
    TLXDLLForm& window;
    bool onTop;
    ~TRestore() {
      if (onTop) window.SetFormStyle(TFormStyle::fsStayOnTop);
    }
  } restore{*this, onTop};
  if (onTop) SetFormStyle(TFormStyle::fsNormal);
  TOwned<TMyFontDialog> dialog(new TMyFontDialog(this));
  dialog->Font().Assign(Defs->Font());
  dialog->Options = fdAnsiOnly | fdForceFontExist | fdNoSimulations;
  dialog->MinFontSize = kMinDefinitionsFontSize;
  dialog->MaxFontSize = kMaxDefinitionsFontSize;
  if (!dialog->Execute(Handle())) return;
  ClearDefs();
  ApplyFont(dialog->Font());
  LookupKeyWord();
  Application().ProcessMessages();
  SaveSettingsNow(true);
}

void TLXDLLForm::ApplyFont(const TFont& font) {
  PronHintFontSize = PronHintSize(font.Size());
  // A hint window made now takes the new size.
  if (Visible()) Application().RenewHintWindow();
  if (Defs) Defs->Font().Assign(font);
  if (KeyWord) {
    KeyWord->Font().Assign(font);
    KeyWord->Font().SetSize(KeyWordFontSize(font.Size()));
    // The next suggestion popup is made in the new font.
    KeyWord->FreeSuggestBox();
  }
  if (Synonyms) {
    Synonyms->Font().Assign(font);
    Synonyms->Canvas().Font().Assign(font);
    Synonyms->SetItemHeight(Synonyms->Canvas().TextHeight(u"\u00C7\u00C9"));
  }
  // TODO(mainwindow/ extra pages): the external dictionaries show their entry again in the new
  // font and their index lists take it.
}

void TLXDLLForm::DoSetHotKey(TObject*) {
  // The hot keys belong to the resident tray window; a window a host program opened has none.
  if (!ResidentMode) return;
  ShowHotKeyDialog(this, static_cast<HWND>(ResidentMode.load()));
}

void TLXDLLForm::Preferences1Click(TObject*) { RunPreferences(*this); }

void TLXDLLForm::About1Click(TObject*) {
  struct TEnd {
    TLXDLLForm& window;
    TAbout* dialog;
    ~TEnd() {
      TComponent::Free(dialog);
      window.EndChildDialog();
    }
  } end{*this, CreateChildDialog<TAbout>()};
  end.dialog->HomeLink->SetURL(TWebAddresses(Server).HomePage());
  end.dialog->ShowModal();
}

void TLXDLLForm::Contents1Click(TObject*) {
  if (!HelpViewer().ShowContents(Handle(), ApplicationHelpFile()))
    ShowMessageBox(u"Lexorin cannot show its help file " + ApplicationHelpFile(), MB_ICONERROR);
}

void TLXDLLForm::SpeechButClick(TObject* sender) {
  ShowTipOf(*this, SpeechTip());
  const std::u16string keyWord = KeyWord->Text();
  TSpeechFacts facts;
  facts.ExternalPageHasSound = pages_->PlayWordSound(keyWord);
  auto* clip = dynamic_cast<TPronLabel*>(FirstPronLabel);
  facts.HasFirstClip = clip != nullptr;
  facts.KeyWordText = keyWord;
  TWordLookup* result = Result();
  std::u16string firstWord;
  if (result && result->FoundWords().Count() > 0) firstWord = result->FoundWords()[0];
  facts.FirstResultWord = firstWord;
  const TSpeechSource source = SpeechSource(facts);
  if (source == TSpeechSource::ExternalSound) return;
  try {
    if (source == TSpeechSource::Recording) {
      try {
        PlayPronunciation(clip->Clip, false);
        return;
      } catch (const EAbort&) {
        throw;
      } catch (const std::exception&) {
        // No recording after all: say so once, then let the engine speak.
        ShowTipOf(*this, SoundFileTip());
      }
    }
    TLXForm::SpeechButClick(sender);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    ShowMessageBox(
        u"Lexorin failed to use Windows' text-to-speech engine. There may be a "
        u"misconfiguration or corruption of your Windows speech setup.\r\r" +
            Utf8ToUtf16(e.what()),
        MB_ICONERROR);
  }
}

void TLXDLLForm::PlayPronWav(TObject* sender) {
  auto* label = dynamic_cast<TPronLabel*>(sender);
  if (!label) return;
  if (auto file = RecordingFile(SoundFolder, label->Text)) {
    const DWORD attributes = GetFileAttributesW(ToWide(*file).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      SoundPlayer->PlayFile(*file);
      return;
    }
  }
  // No recording: the help topic that says where recordings come from.
  HelpViewer().ShowContext(Handle(), ApplicationHelpFile(), kSoundHelpContext);
}

void TLXDLLForm::PowerTipCheck() {
  if (!PowerTipDue(ResidentMode != nullptr, DateTimeNow(), TrayStartTime, IsNTFamily(),
                   CanWriteLocalMachine()))
    return;
  ShowTipOf(*this, PowerTip());
}

}  // namespace lx
