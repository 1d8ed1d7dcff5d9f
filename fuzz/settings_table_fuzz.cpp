// Arbitrary bytes as settings.ini, read through the main window's settings table as the window
// reads it (its install values, its options, the X-ref subkey), saved back and read again:
// every value reads without a crash or undefined arithmetic, what was read lies in its range
// (the placement on the screen), and what was saved reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/ini_settings.h"
#include "common/stream.h"
#include "fuzz/fuzz_support.h"
#include "mainwindow/main_settings.h"

namespace {

using lx::fuzz::Check;

const std::u16string kKey = u"\\Software\\Lexorin\\3";
constexpr lx::TScreenSize kScreen{1024, 768};

// The store reads the file through the opener, which serves the fuzzer's bytes; it only needs
// a file of that name to exist.
std::u16string g_path;

std::unique_ptr<lx::TIniSettingFile> StoreOver(const std::string& bytes) {
  return std::make_unique<lx::TIniSettingFile>(
      g_path, [bytes](const std::u16string&, lx::TFileStream::Mode mode) {
        // Saves go nowhere: what a save would write is taken from the document.
        return std::make_unique<lx::TMemoryStream>(mode == lx::TFileStream::Mode::Read
                                                       ? bytes
                                                       : std::string());
      });
}

lx::TLoadOutcome Read(lx::TSettingFile& store, lx::TMainSettings& s, uint8_t& installEnglish) {
  store.OpenKey(kKey, true);
  lx::ReadInstallValues(store, u"P:\\", s, installEnglish);
  lx::TLoadContextValues context;
  context.Portable = true;
  context.InstallEnglish = installEnglish;
  context.DatabaseFolder = u"P:\\";
  context.Screen = kScreen;
  const lx::TLoadOutcome outcome = lx::ReadMainSettings(store, context, s);
  lx::OpenXRefSubkey(store, kKey, u"Dicts", true, u"product", s.ProdID,
                     [](lx::TSettingFile& dicts) { dicts.WriteString(u"Found", u"1"); });
  store.OpenKey(kKey, true);
  return outcome;
}

void CheckRanges(const lx::TMainSettings& s, const lx::TLoadOutcome& outcome) {
  Check(s.FontSize >= 8 && s.FontSize <= lx::kMaxFontSize && !s.FontName.empty());
  Check(s.EnglishVariety >= 0 && s.EnglishVariety <= lx::kLastEnglishVariety);
  Check(s.RegionMode >= 0 && s.RegionMode <= 2);
  Check(s.WebList.size() <= 1000);
  if (outcome.CentreWindow) return;
  Check(s.StoredWidth >= 0 && s.StoredWidth <= kScreen.Width);
  Check(s.StoredHeight >= 0 && s.StoredHeight <= kScreen.Height);
  Check(s.StoredLeft >= 0 && s.StoredLeft <= kScreen.Width - s.StoredWidth);
  Check(s.StoredTop >= 0 && s.StoredTop <= kScreen.Height - s.StoredHeight);
  Check(s.StoredDefHeight >= 0 && s.StoredDefHeight <= s.StoredHeight);
}

bool SameDate(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* dir = std::getenv("TMPDIR");
  const std::string path = std::string(dir && *dir ? dir : "/tmp") + "/lx_settings_table_fuzz.ini";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
  g_path = std::u16string(path.begin(), path.end());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto store = StoreOver(bytes);
  lx::TMainSettings s;
  uint8_t installEnglish = 0;
  const lx::TLoadOutcome outcome = Read(*store, s, installEnglish);
  CheckRanges(s, outcome);

  // Saved in full, as after an option change, with the window where the settings put it (or,
  // when they did not, where a centred window would be).
  lx::TSaveContextValues context;
  context.Portable = true;
  context.Maximized = s.StoredMax;
  if (outcome.CentreWindow) {
    context.Left = 312, context.Top = 234, context.Width = 400, context.Height = 300;
    context.DefHeight = 150;
  } else {
    context.Left = s.StoredLeft, context.Top = s.StoredTop;
    context.Width = s.StoredWidth, context.Height = s.StoredHeight;
    context.DefHeight = s.StoredDefHeight;
  }
  context.Now = 45000.5;
  lx::TMainSettings saved = s;
  try {
    lx::WriteMainSettings(*store, context, true, saved);
  } catch (const lx::ESettingError&) {
    // A value that no line can hold; the store refused it and the window would say so.
    return 0;
  }
  lx::TIniDocument document = store->Document();
  auto again = StoreOver(document.Serialize());
  lx::TMainSettings r;
  uint8_t againEnglish = 0;
  const lx::TLoadOutcome second = Read(*again, r, againEnglish);
  CheckRanges(r, second);
  Check(!second.CentreWindow || saved.StoredMax);
  Check(r.FontName == saved.FontName && r.FontSize == saved.FontSize);
  Check(r.ShowExamples == saved.ShowExamples && r.ShowPron == saved.ShowPron &&
        r.HideVulgar == saved.HideVulgar);
  Check(r.EnglishVariety == saved.EnglishVariety && r.RegionMode == saved.RegionMode);
  Check(r.HintsFlags == saved.HintsFlags && r.BoldBasic == saved.BoldBasic);
  Check(r.MatchSpeechPart == saved.MatchSpeechPart && r.ShowDerived == saved.ShowDerived);
  Check(r.StayOnTop == saved.StayOnTop && r.WebMessages == saved.WebMessages);
  Check(r.BasicEnglish == saved.BasicEnglish && r.NumCols == saved.NumCols);
  Check(r.GetSelTextOnClick == saved.GetSelTextOnClick);
  Check(r.WebList == saved.WebList);
  Check(SameDate(r.WebRefsDate, saved.WebRefsDate) &&
        SameDate(r.UpdateBaseDate, saved.UpdateBaseDate));
  if (!saved.StoredMax) {
    Check(r.StoredLeft == context.Left && r.StoredTop == context.Top);
    Check(r.StoredWidth == context.Width && r.StoredHeight == context.Height);
    Check(r.StoredDefHeight == context.DefHeight);
  }
  return 0;
}
