// The procedures the dialogs share: enabling a container's children, saving lines as a text file
// the user picks (with a scripted dialog in place of the platform's).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/utf8.h"
#include "tests/test_support.h"
#include "tests/ui/win_ui_support.h"
#include "ui/win_button.h"
#include "ui/win_dialog_utils.h"
#include "ui/win_edit.h"
#include "ui/win_file_dialogs.h"
#include "ui/win_form.h"
#include "ui/win_label.h"
#include "ui/win_panel.h"

namespace lx {
namespace {

// Disabling goes one level deep. The edit sits inside the inner panel, so its own flag stays true
// although its parent is disabled, and the outer box keeps its flag too.
TEST(EnableChildControls, ReachesTheChildrenOnly) {
  TOwned<TPanel> box(new TPanel(nullptr));
  auto* button = new TButton(box.get());
  button->SetParent(box.get());
  auto* label = new TLabel(box.get());
  label->SetParent(box.get());
  auto* inner = new TPanel(box.get());
  inner->SetParent(box.get());
  auto* edit = new TEdit(box.get());
  edit->SetParent(inner);

  EnableChildControls(box.get(), false);
  EXPECT_TRUE(box->Enabled());
  EXPECT_FALSE(button->Enabled());
  EXPECT_FALSE(label->Enabled());
  EXPECT_FALSE(inner->Enabled());
  EXPECT_TRUE(edit->Enabled());
  EnableChildControls(box.get(), true);
  EXPECT_TRUE(button->Enabled());
  EXPECT_TRUE(inner->Enabled());
  // A null container has to be accepted as a call with nothing to do.
  EnableChildControls(nullptr, false);
}

// Answers as the user would, without a window.
class TScriptedSaveDialog : public TSaveDialog {
 public:
  // An empty answer plays the user cancelling; any other text becomes the chosen file name.
  explicit TScriptedSaveDialog(std::u16string answer) : TSaveDialog(nullptr), answer_(answer) {}
  bool Execute(HWND owner) override {
    ++shown;
    // The parameter hides the member of the same name, hence the explicit this.
    this->owner = owner;
    if (answer_.empty()) return false;
    FileName = answer_;
    return true;
  }
  int shown = 0;
  HWND owner = nullptr;

 private:
  std::u16string answer_;
};

// Binary mode keeps line ends as stored, so the tests can tell "\r\n" from "\n". A file that can't
// be opened reads as an empty string.
std::string FileBytes(const std::u16string& path) {
  std::ifstream in(Utf16ToUtf8(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each expected string starts with the three-byte UTF-8 mark, which is all that no lines produce.
// Every line, the last included, ends in CRLF, so the empty one between dog and hound adds a bare
// CRLF. The accented letters take two bytes each and the dash three.
TEST(SaveStringsAsTextFile, AsksForATextFileAndSavesUtf8WithItsMark) {
  const std::u16string path = TempPath(u"saved_strings.txt");
  struct Case {
    std::vector<std::u16string> lines;
    std::string bytes;
  } cases[] = {
      {{}, "\xEF\xBB\xBF"},
      {{u"dog", u"", u"hound"},
       "\xEF\xBB\xBF"
       "dog\r\n\r\nhound\r\n"},
      {{u"caf\u00E9 \u2013 na\u00EFve"},
       "\xEF\xBB\xBF"
       "caf\xC3\xA9 \xE2\x80\x93 na\xC3\xAFve\r\n"},
  };
  for (const Case& c : cases) {
    TScriptedSaveDialog dialog(path);
    ASSERT_TRUE(SaveStringsAsTextFile(c.lines, nullptr, dialog));
    EXPECT_EQ(dialog.shown, 1);
    // The dialog is built fresh for each case, so the options, extension and filter checked here
    // show what the save procedure leaves in it.
    EXPECT_EQ(dialog.Options, TOpenOptions(ofOverwritePrompt | ofHideReadOnly | ofPathMustExist));
    EXPECT_EQ(dialog.DefaultExt, u"txt");
    EXPECT_EQ(dialog.Filter, u"Text file|*.txt");
    EXPECT_EQ(FileBytes(path), c.bytes);
  }
}

TEST(SaveStringsAsTextFile, CancelWritesNothingAndUnwritableFilesRaise) {
  const std::u16string path = TempPath(u"not_saved.txt");
  // A file left by an earlier run would make the later existence check fail. The result is ignored
  // because there is normally nothing to remove.
  std::remove(Utf16ToUtf8(path).c_str());
  TScriptedSaveDialog cancel(u"");
  EXPECT_FALSE(SaveStringsAsTextFile({u"word"}, nullptr, cancel));
  EXPECT_EQ(cancel.shown, 1);
  EXPECT_FALSE(std::ifstream(Utf16ToUtf8(path)).good());

  // Relies on this folder not existing; the dialog accepts the name, so the error must come from
  // writing the file.
  TScriptedSaveDialog nowhere(u"Z:/no/such/folder/words.txt");
  EXPECT_THROW(SaveStringsAsTextFile({u"word"}, nullptr, nowhere), EFileError);
}

// Cancelling keeps this to the window handle alone: the dialog stores what Execute received, and
// no file is written.
TEST(SaveStringsAsTextFile, TheDialogBelongsToTheOwnersWindow) {
  TOwned<TForm> form(new TForm(nullptr));
  TScriptedSaveDialog cancel(u"");
  SaveStringsAsTextFile({}, form.get(), cancel);
  EXPECT_EQ(cancel.owner, form->Handle());
}

}  // namespace
}  // namespace lx
