// The spelling help in the main window: the stems and suggestions of its not-found view as
// links, the Spelling button over the Nearest list with its menu of suggestions, the keyword
// box's suggestions and the sound-alike spellings. The decisions are spelling/'s; this view
// shows them in the window's controls and reaches the window through ISpellingHost.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mainwindow/win_feature_units.h"
#include "spelling/spell_context.h"

namespace lx {

class TLXDLLForm;
class TPanel;
class TPopupMenu;
class TScrollBox;
class TSpeedButton;
class TListBox;

// What the spelling view asks of its window.
class ISpellingHost {
 public:
  virtual ~ISpellingHost() = default;
  // The engines' context over the window (its database, search fields and usage filter).
  virtual TSpellContext SpellContext() = 0;
  // Whether the word list shows the Nearest list; the suggestions make it the list's view.
  virtual bool NearestShown() = 0;
  virtual void SetNearestView() = 0;
  // The word of the Spelling button: the current word, or the keyword text without one.
  virtual std::u16string SpellingWord() = 0;
  // A link's word is looked up after the click (as the definitions' links are); a menu choice
  // at once, with the focus then in the keyword box.
  virtual void LookupLink(const std::u16string& word) = 0;
  virtual void LookupChoice(const std::u16string& word) = 0;
  // The click of a menu item, as the window handles it.
  virtual void SpellItemClick(TObject* item) = 0;
  // The not-found view is done with the lookup result.
  virtual void ClearLookupResult() = 0;
};

struct TSpellingControls {
  TScrollBox* Defs = nullptr;
  TListBox* Synonyms = nullptr;
  TPanel* SpellPanel = nullptr;
  TSpeedButton* SpellBut = nullptr;
  TPopupMenu* SpellMen = nullptr;
};

class TSpellingView : public ISpellingHelp {
 public:
  TSpellingView(std::unique_ptr<ISpellingHost> host, TSpellingControls controls);

  void GetSuggestions(const std::u16string& text, TSuggestionList& suggestions) override;
  void GetExtraSpellings(const std::u16string& word, TStringList<>& results) override;
  int ShowNotFound(const std::u16string& word) override;
  void UpdateSpellPanel() override;
  void HideSpellPanel() override;
  void SpellButClick() override;
  void SpellItemClick(TObject* item) override;

  // Fills the Spelling menu for the button's word, as a click does before the menu opens.
  void FillSpellMenu();

 private:
  std::unique_ptr<ISpellingHost> host_;
  TSpellingControls controls_;
  // The words of the menu's items, by the items' tags: a caption shows "&" doubled.
  std::vector<std::u16string> menuWords_;
};

// Installs the view into a loaded main window, unless its form lacks the controls.
void InstallSpellingHelp(TLXDLLForm& form);

// A word as a menu caption: "&" shows as itself, not as an accelerator mark.
std::u16string MenuCaptionOf(const std::u16string& word);

}  // namespace lx
