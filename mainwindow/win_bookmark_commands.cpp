// The main window's bookmarks (the Bookmarks menu, the editor, the random bookmark) and the
// random word of the dictionary.
#include <windows.h>

#include <chrono>
#include <random>

#include "common/errors.h"
#include "common/os_system.h"
#include "common/text_helpers.h"
#include "common/utf8.h"
#include "mainwindow/random_word.h"
#include "mainwindow/win_book_di.h"
#include "mainwindow/win_lxdllform.h"
#include "mainwindow/win_menu_prompts.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_menu_item.h"
#include "ui/win_page_control_ex.h"

namespace lx {

namespace {

// A number below `n`, from a generator seeded from the clock; each window thread has its own.
uint32_t RandomBelow(uint32_t n) {
  thread_local std::mt19937 generator(
      uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      std::random_device{}());
  return n == 0 ? 0 : std::uniform_int_distribution<uint32_t>(0, n - 1)(generator);
}

}  // namespace

std::u16string TLXDLLForm::GetDataFolder() {
  if (!Portable) {
    const std::u16string appData = GetSpecialFolder(TSpecialFolder::sfAppData);
    if (!appData.empty()) return AddBackslash(appData) + u"Lexorin\\";
  }
  return FolderOf(Database->FileName());
}

void TLXDLLForm::LoadBookmarks() {
  if (!BookmarkList) BookmarkList = std::make_unique<TBookmarkFile>(GetDataFolder() + u"bookmarks.txt");
  try {
    BookmarkList->Load();
  } catch (const EFileError&) {
    // An unreadable file shows as an empty list; a change of it says why it cannot be made.
  }
}

void TLXDLLForm::ChangeBookmarks(const std::function<void(TBookmarkFile&)>& change) {
  LoadBookmarks();
  try {
    change(*BookmarkList);
  } catch (const EFileError& e) {
    MenuPrompts().ShowError(this, u"The bookmarks could not be saved in " +
                                      BookmarkList->FileName() + u".\r\n" + U(e.what()));
  }
}

void TLXDLLForm::BookmarkMenClick(TObject*) {
  LoadBookmarks();
  const TBookmarkMenu menu = BookmarkMenuState(BookmarkList->List(), KeyWord->Text());
  for (size_t i = 0; i < menu.Slots.size(); ++i) {
    TMenuItem* item = BookmarkItems[i];
    const TBookmarkSlot& slot = menu.Slots[i];
    item->SetVisible(slot.Visible);
    if (!slot.Visible) continue;
    item->SetCaption(slot.Caption);
    item->SetTag(slot.Tag);
  }
  AddBookMen->SetEnabled(menu.AddEnabled);
  DotsMen->SetVisible(menu.DotsVisible);
  RandomBookMen->SetEnabled(menu.RandomEnabled);
  View1->SetEnabled(menu.ViewEnabled);
}

void TLXDLLForm::AddBookMenClick(TObject*) {
  const std::u16string word(TrimText(KeyWord->Text()));
  if (word.empty()) return;
  ChangeBookmarks([&](TBookmarkFile& file) { file.Add(word); });
}

void TLXDLLForm::BookmarkItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || !BookmarkList) return;
  const TBookmarkList& list = BookmarkList->List();
  if (item->Tag() >= 0 && size_t(item->Tag()) < list.size()) LookupWord(list[size_t(item->Tag())]);
}

void TLXDLLForm::View1Click(TObject*) {
  LoadBookmarks();
  const TBookmarkList base = BookmarkList->List();
  TOwned<TBookDi> dialog(CreateChildDialog<TBookDi>());
  struct TEnd {
    TLXDLLForm& window;
    ~TEnd() { window.EndChildDialog(); }
  } end{*this};
  dialog->SetList(base);
  dialog->BookComboClick(dialog->BookCombo);
  if (dialog->ShowModal() == mrCancel) return;
  const TBookmarkList edited = dialog->List();
  ChangeBookmarks([&](TBookmarkFile& file) { file.Replace(base, edited); });
  if (!TrimText(dialog->ChosenWord).empty()) LookupWord(dialog->ChosenWord);
}

void TLXDLLForm::RandomBookMenClick(TObject*) {
  LoadBookmarks();
  const TBookmarkList& list = BookmarkList->List();
  const int index = RandomBookmarkIndex(list, CurrentWord, RandomBelow);
  if (index >= 0) LookupWord(list[size_t(index)]);
}

void TLXDLLForm::Randomword1Click(TObject*) {
  // TODO(extdict/ pages): on an external-dictionary page, that dictionary's random word
  // (TExtDatabase.GetRandomWord with HideVulgar). A web page has no words to draw from.
  if (!MainPageActive && Pages && Pages->ActivePageIndex() > 0) return;
  const auto word = lx::GetRandomWord(
      *Database, [this](TUsageFlags flags) { return IsUsageAllowed(flags); }, RandomBelow);
  if (word) LookupWord(*word);
}

}  // namespace lx
