// The seams where the main window's feature units plug in. Each unit owns its state, keeps its
// decisions in a portable core and reaches the window through a host interface of its own; the
// window only calls it through the interface here, and until the unit is installed it talks to
// an absent unit that does nothing, so the window behaves as it does without the feature.
//
//   spelling/     ISpellingHelp: the not-found view's stems and suggestions, the Spelling
//                 button's menu, the keyword box's suggestions and the sound-alike spellings
//                 (its view in mainwindow/win_spelling_view)
//   mainwindow/   IExtraPages: the pages beside the main page, their browsers and documents
//                 (with extdict/ for the external-dictionary pages)
//   mainwindow/   IBackgroundChecker: the thread that marks the pages without the word
//   desktop/      ICallerData: the calling program's word and its hand-back (process-wide)
//
// The units still to come (xref/ web references) are named at their call sites in
// win_lxdllform.cpp. The menus, the dialogs (preferences, fonts, hot keys, tips, About), the help
// viewer (win_help.h) and the cross-references to other dictionary programs (xref/) are units
// that the window calls directly.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "common/string_list.h"

namespace lx {

class TObject;
class TSettingFile;
class TSuggestionList;

// What the spelling unit answers for the window.
class ISpellingHelp {
 public:
  virtual ~ISpellingHelp() = default;
  // The suggestions for a typed text (staged suggester, sound-alike words).
  virtual void GetSuggestions(const std::u16string& text, TSuggestionList& suggestions) = 0;
  // Sound-alike spellings of a word, added to `results`.
  virtual void GetExtraSpellings(const std::u16string& word, TStringList<>& results) = 0;
  // Adds the stems and suggestions below the base view's "Word not found" line; returns the
  // rows it added (NotFoundRows: 0, 1 or 2).
  virtual int ShowNotFound(const std::u16string& word) = 0;
  // The Spelling button stands over the Nearest list: placed after the word list changed
  // (UpdatePlusMinus), hidden when the display is cleared.
  virtual void UpdateSpellPanel() = 0;
  virtual void HideSpellPanel() = 0;
  // The Spelling button's menu of suggestions, and the choice of one of its items.
  virtual void SpellButClick() = 0;
  virtual void SpellItemClick(TObject* item) = 0;
};

// The pages beside the main page, as the window calls them. Page indexes count from the main
// page (0); the page flags of the window (MainPageActive, ExtPageActive, WebPageActive) are
// the unit's to keep.
class IExtraPages {
 public:
  virtual ~IExtraPages() = default;
  // Builds the pages from the settings just read (BuildExtraTabs).
  virtual void Build(TSettingFile& store) = 0;
  // Frees the pages and their browsers (FreeExtraTabs); a second call finds nothing to free.
  virtual void Free() = 0;
  // Clears the marks of pages without the word (ClearTabMarks).
  virtual void ClearMarks() = 0;
  // An external-dictionary page looks up the new word again (its page change handling).
  virtual void LookupOnActivePage() = 0;
  // The selection of the active page's document or index list; empty when it has none.
  virtual std::u16string SelectedText() = 0;
  // Copies the active page's selection: a web page's browser runs its copy command; an
  // external-dictionary page puts its selected index entry, or its document's selection as text
  // and "HTML Format", on the clipboard.
  virtual void CopySelection() = 0;
  // Shows or hides the index list of an external-dictionary page (the ExtIndex option).
  virtual void SetShowExtIndex(bool show) = 0;
  // Scrolls the active page's document; false when the page has no document.
  virtual bool ScrollDocument(int distance) = 0;
  // Offers a message of the application's loop to the active web page's browser (as a dialog
  // message, then as an accelerator); true when the browser took it.
  virtual bool OfferMessage(MSG& msg) = 0;
  // The active page's browser steps back or forward; false when it cannot.
  virtual bool GoBack() = 0;
  virtual bool GoForward() = 0;
  // The browser (WM_LOADPENDINGHTML) writes its pending HTML; the external dictionary
  // (WM_CLOSEPRONPANEL) closes its pronunciation panel.
  virtual void LoadPendingHtml(WPARAM browser) = 0;
  virtual void ClosePronPanel(WPARAM dictionary) = 0;
  // On an external-dictionary page that shows the keyword (by search key), plays its sound for
  // the word; false when the page is another or has no sound for it.
  virtual bool PlayWordSound(const std::u16string& keyWord) = 0;
};

// The thread that marks the pages whose dictionary lacks the word.
class IBackgroundChecker {
 public:
  virtual ~IBackgroundChecker() = default;
  // Stops the thread and waits for it (StopBackgroundChecker).
  virtual void Stop() = 0;
  // Starts it for the word just looked up.
  virtual void Start(const std::u16string& word) = 0;
  // Preloads the web page of the index the thread posted (WM_PRELOADWEBTAB).
  virtual void PreloadWebPage(int pageIndex) = 0;
};

// The calling program's side of a lookup in resident mode: one object for the library's
// lifetime, which the resident process gives to its window.
class ICallerData {
 public:
  virtual ~ICallerData() = default;
  // Brings Copy or Replace in line with what the caller allows (SyncCallerState).
  virtual void SyncCallerState() = 0;
  // Whether the caller's word can be replaced; the replacement Replace hands back, or none.
  virtual bool CanReplace() = 0;
  virtual void SetReplacement(std::optional<std::u16string> replacement) = 0;
  // Removes the mark of a trial replacement from the calling document (RestoreDocumentView).
  virtual void RestoreDocumentView() = 0;
  // The window the lookup came from, or null; the window stays on top while that one does.
  virtual HWND TargetWindow() = 0;
};

// The absent units; a fake or a unit built in steps may start from one.
class TNoSpellingHelp : public ISpellingHelp {
 public:
  void GetSuggestions(const std::u16string&, TSuggestionList&) override {}
  void GetExtraSpellings(const std::u16string&, TStringList<>&) override {}
  int ShowNotFound(const std::u16string&) override { return 0; }
  void UpdateSpellPanel() override {}
  void HideSpellPanel() override {}
  void SpellButClick() override {}
  void SpellItemClick(TObject*) override {}
};

class TNoExtraPages : public IExtraPages {
 public:
  void Build(TSettingFile&) override {}
  void Free() override {}
  void ClearMarks() override {}
  void LookupOnActivePage() override {}
  std::u16string SelectedText() override { return {}; }
  void CopySelection() override {}
  void SetShowExtIndex(bool) override {}
  bool ScrollDocument(int) override { return false; }
  bool OfferMessage(MSG&) override { return false; }
  bool GoBack() override { return false; }
  bool GoForward() override { return false; }
  void LoadPendingHtml(WPARAM) override {}
  void ClosePronPanel(WPARAM) override {}
  bool PlayWordSound(const std::u16string&) override { return false; }
};

class TNoBackgroundChecker : public IBackgroundChecker {
 public:
  void Stop() override {}
  void Start(const std::u16string&) override {}
  void PreloadWebPage(int) override {}
};

class TNoCallerData : public ICallerData {
 public:
  void SyncCallerState() override {}
  bool CanReplace() override { return false; }
  void SetReplacement(std::optional<std::u16string>) override {}
  void RestoreDocumentView() override {}
  HWND TargetWindow() override { return nullptr; }
};

}  // namespace lx
