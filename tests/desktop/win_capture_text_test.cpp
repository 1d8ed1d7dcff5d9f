// The capture road through the stand-in outside libraries beside the test program: what the
// program passes them, what it takes from their answers, damaged answers, and missing
// libraries.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "desktop/capture_rules.h"
#include "desktop/win_capture_libraries.h"
#include "desktop/win_desktop_roads.h"
#include "tests/desktop/win_capture_support.h"
#include "tests/test_support.h"

namespace lx::test {
namespace {

using namespace standin;

class CaptureLibrary : public testing::Test {
 protected:
  void SetUp() override {
    SetOutsideLibraryDatabaseFolder(u"");
    ASSERT_TRUE(capture.Loaded());
  }
  void TearDown() override { SetOutsideLibraryDatabaseFolder(u""); }

  TCaptureStandIn capture;
  TTargetWindow target{L"LxCaptureTarget", L"Notes"};
  TStartLookupData data;
  const TScreenPoint point = TTargetWindow::kPoint;
};

TEST_F(CaptureLibrary, AtAPointSendsOneRequestForTheWindowUnderIt) {
  capture.Reply(1, L" (hello), ", L"they say ", L" to all");
  EXPECT_TRUE(CaptureTextAtPoint(data, point, false, nullptr, 1));
  EXPECT_EQ(data.Word, u"hello");
  EXPECT_EQ(data.Captured, u" (hello), ");
  EXPECT_EQ(data.Before, u"they say ");
  EXPECT_EQ(data.After, u" to all");
  EXPECT_TRUE(data.CaptureLibUsed);
  const TCaptureCounts counts = capture.Counts();
  EXPECT_EQ(counts.Captures, 1);
  EXPECT_EQ(counts.Frees, 1);
  EXPECT_EQ(counts.BadFrees, 0);
  const TCaptureCall call = capture.Call(0);
  EXPECT_TRUE(call.ResultWasZero);
  const auto expected = MakeCaptureRequest(HandleValue(target.Handle()), point, 0);
  EXPECT_EQ(std::string(call.Request, call.Request + 36),
            std::string(expected.begin(), expected.end()));
  EXPECT_EQ(RequestField(call, 1), uint32_t(point.X));
  EXPECT_EQ(RequestField(call, 2), uint32_t(point.Y));
}

TEST_F(CaptureLibrary, InAWindowTriesAgainFivePixelsLeftWithAClearedArea) {
  TTargetWindow caretWindow{L"LxCaretWindow", L""};
  capture.Reply(0, L"ignored");  // a failed call's texts are not taken
  capture.Reply(1, L"word");
  EXPECT_TRUE(CaptureTextAtPoint(data, point, true, caretWindow.Handle(), 1));
  EXPECT_EQ(data.Word, u"word");
  ASSERT_EQ(capture.Counts().Captures, 2);
  EXPECT_EQ(capture.Counts().Frees, 2);
  for (int i = 0; i < 2; ++i) {
    const TCaptureCall call = capture.Call(i);
    EXPECT_TRUE(call.ResultWasZero) << i;
    EXPECT_EQ(RequestField(call, 0), HandleValue(caretWindow.Handle())) << i;
    EXPECT_EQ(RequestField(call, 1), uint32_t(point.X - 5 * i)) << i;
    EXPECT_EQ(RequestField(call, 3), uint32_t(point.X)) << i;
  }
}

TEST_F(CaptureLibrary, TriesOnceAtAPointAndTwiceInAWindow) {
  capture.Reply(0, nullptr);
  EXPECT_FALSE(CaptureTextAtPoint(data, point, false, nullptr, 1));
  EXPECT_EQ(capture.Counts().Captures, 1);
  EXPECT_FALSE(CaptureTextAtPoint(data, point, true, target.Handle(), 1));
  EXPECT_EQ(capture.Counts().Captures, 3);
  EXPECT_EQ(capture.Counts().Frees, 3);
  // In a window that is not given there is nothing to capture.
  EXPECT_FALSE(CaptureTextAtPoint(data, point, true, nullptr, 1));
  EXPECT_EQ(capture.Counts().Captures, 3);
  EXPECT_TRUE(data.Word.empty());
}

TEST_F(CaptureLibrary, TakesATextOfAtLeastMinLenCharactersWhenTrimmed) {
  struct Case {
    const wchar_t* text;
    int minLen;
    bool taken;
  };
  const Case cases[] = {{L"a", 1, true},   {L"a", 2, false},     {L" a\t", 2, false},
                        {L"ab", 2, true},  {L"", 1, false},      {L"   ", 1, false},
                        {nullptr, 1, false}};
  for (const Case& c : cases) {
    capture.Reset();
    capture.Reply(1, c.text);
    TStartLookupData d;
    EXPECT_EQ(CaptureTextAtPoint(d, point, false, nullptr, c.minLen), c.taken)
        << (c.text ? FromWide(c.text).size() : 99) << " " << c.minLen;
    EXPECT_EQ(capture.Counts().Frees, 1);
  }
}

TEST_F(CaptureLibrary, ReadsDamagedAnswersOnlyWithinReadableMemoryAndTheLimit) {
  const std::wstring overLimit(kCaptureTextLimit, L'a');
  const std::wstring atLimit(kCaptureTextLimit - 1, L'a');
  struct Case {
    const char* name;
    const wchar_t* text;
    int32_t damage;
    bool taken;
    std::u16string before, after;
  };
  const Case cases[] = {
      {"unterminated text", L"word", kTextUnterminated, false, u"", u""},
      {"unreadable text", L"word", kTextUnreadable, false, u"", u""},
      // Unterminated within the limit.
      {"text beyond the limit", overLimit.c_str(), 0, false, u"", u""},
      {"unterminated before", L"word", kBeforeUnterminated, true, u"", u" after"},
      {"unreadable after", L"word", kAfterUnreadable, true, u"before ", u""},
      {"both neighbours damaged", L"word", kBeforeUnreadable | kAfterUnterminated, true, u"",
       u""},
  };
  for (const Case& c : cases) {
    capture.Reset();
    capture.Reply(1, c.text, L"before ", L" after", c.damage);
    TStartLookupData d;
    EXPECT_EQ(CaptureTextAtPoint(d, point, false, nullptr, 1), c.taken) << c.name;
    EXPECT_EQ(d.Word, c.taken ? u"word" : u"") << c.name;
    EXPECT_EQ(d.Before, c.before) << c.name;
    EXPECT_EQ(d.After, c.after) << c.name;
    EXPECT_EQ(capture.Counts().Frees, 1) << c.name;
  }
  // The longest text that is read: taken as captured, though too long to be a word.
  capture.Reset();
  capture.Reply(1, atLimit.c_str());
  TStartLookupData d;
  EXPECT_TRUE(CaptureTextAtPoint(d, point, false, nullptr, 1));
  EXPECT_EQ(d.Captured.size(), atLimit.size());
  EXPECT_TRUE(d.Word.empty());
}

TEST_F(CaptureLibrary, OutsideLibraryFoldersAreOursOnly) {
  SetOutsideLibraryDatabaseFolder(u"Z:\\tmp\\dictionary");
  const std::vector<std::u16string> folders = OutsideLibraryFolders();
  // Our module is the test program here, so its folder and the program's are one.
  EXPECT_EQ(folders, (std::vector<std::u16string>{TestProgramFolder(), u"Z:\\tmp\\dictionary\\"}));
}

TEST_F(CaptureLibrary, EndsTheSessionOnceAndOnlyWhenTheLibraryWasUsed) {
  EndCaptureSession(data);
  EXPECT_EQ(capture.Counts().EndSessions, 0);
  capture.Reply(0, nullptr);
  CaptureTextAtPoint(data, point, false, nullptr, 1);
  ASSERT_TRUE(data.CaptureLibUsed);
  EndCaptureSession(data);
  EXPECT_EQ(capture.Counts().EndSessions, 1);
  EXPECT_FALSE(data.CaptureLibUsed);
  EndCaptureSession(data);
  EXPECT_EQ(capture.Counts().EndSessions, 1);
}

class RecognitionLibrary : public testing::Test {
 protected:
  void SetUp() override {
    SetOutsideLibraryDatabaseFolder(u"");
    ASSERT_TRUE(recognition.Loaded());
  }

  TRecognitionStandIn recognition;
  TStartLookupData data;
  const TScreenPoint point{321, 654};
};

TEST_F(RecognitionLibrary, PassesThreeClearedBuffersAndTakesARepairedPlainWord) {
  recognition.Answer(0, "the", "runnjng", "dog");
  EXPECT_TRUE(RecognizeTextAtPoint(data, point));
  EXPECT_EQ(data.Word, u"running");
  EXPECT_EQ(data.Before, u"the ");
  EXPECT_EQ(data.After, u" dog");
  const TRecognitionRecord r = recognition.Record();
  EXPECT_STREQ(r.Order, "IRS");
  EXPECT_EQ(r.InitArgument, 0);
  EXPECT_EQ(r.X, 321);
  EXPECT_EQ(r.Y, 654);
  EXPECT_EQ(r.MaxLen, 1024);
  EXPECT_TRUE(r.BuffersWereZero);
}

TEST_F(RecognitionLibrary, TakesNothingThatIsNotAPlainWordAndAlwaysStopsTheEngine) {
  struct Case {
    const char* name;
    int32_t result;
    const char* word;
    int32_t damage;
  };
  const Case cases[] = {
      {"failed", 1, "word", 0},
      {"accented (code page 1252)", 0, "caf\xE9", 0},
      {"two words", 0, "two words", 0},
      {"empty", 0, "", 0},
      // Read no further than the buffer; 1025 letters are no word.
      {"unterminated word buffer", 0, "", kWordBufferFull},
  };
  for (const Case& c : cases) {
    recognition.Reset();
    recognition.Answer(c.result, "the", c.word, "end", c.damage);
    TStartLookupData d;
    EXPECT_FALSE(RecognizeTextAtPoint(d, point)) << c.name;
    EXPECT_TRUE(d.Word.empty()) << c.name;
    EXPECT_STREQ(recognition.Record().Order, "IRS") << c.name;
  }
}

TEST_F(RecognitionLibrary, UnterminatedNeighboursAreReadWithinTheirBuffers) {
  recognition.Answer(0, "", "top", "", kNeighbourBuffersFull);
  EXPECT_TRUE(RecognizeTextAtPoint(data, point));
  EXPECT_EQ(data.Word, u"top");
  EXPECT_EQ(data.Before, std::u16string(kRecognitionBufferSize, u'z') + u" ");
  EXPECT_EQ(data.After, u" " + std::u16string(kRecognitionBufferSize, u'z'));
}

// Neither stand-in lies beside the program. Copies of them stand in a folder that the library
// search path reaches (the current folder) and are kept loaded, so that a load by bare name
// would find one of them.
class MissingLibrary : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(captureAway.Moved());
    ASSERT_TRUE(recognitionAway.Moved());
    ASSERT_TRUE(capture.Loaded());
    ASSERT_TRUE(recognition.Loaded());
    SetOutsideLibraryDatabaseFolder(u"");
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    savedFolder = folder;
    SetCurrentDirectoryW(ToWide(elsewhere).c_str());
    capture.Reply(1, L"word");
    recognition.Answer(0, "", "word", "");
  }
  void TearDown() override {
    SetCurrentDirectoryW(savedFolder.c_str());
    SetOutsideLibraryDatabaseFolder(u"");
  }

  const std::u16string elsewhere = StandInCopies(u"capture_elsewhere");
  TLibraryTakenAway captureAway{L"GCaptDll.dll"};
  TLibraryTakenAway recognitionAway{L"tesseract.dll"};
  TCaptureStandIn capture{elsewhere};
  TRecognitionStandIn recognition{elsewhere};
  std::wstring savedFolder;
  TTargetWindow target{L"LxCaptureTarget", L"Notes"};
  TStartLookupData data;
  const TScreenPoint point = TTargetWindow::kPoint;
};

TEST_F(MissingLibrary, EveryRoadFailsCleanlyWithoutLookingOnTheSearchPath) {
  EXPECT_EQ(LoadOutsideLibrary(kCaptureLibraryName), nullptr);
  EXPECT_FALSE(CaptureTextAtPoint(data, point, false, nullptr, 1));
  EXPECT_FALSE(CaptureTextAtPoint(data, point, true, target.Handle(), 1));
  EXPECT_FALSE(data.CaptureLibUsed);
  EXPECT_FALSE(RecognizeTextAtPoint(data, point));
  EXPECT_TRUE(data.Word.empty());
  EXPECT_EQ(capture.Counts().Captures, 0);
  EXPECT_EQ(recognition.Record().InitCalls, 0);
  // A session this process never used is not ended.
  EndCaptureSession(data);
  EXPECT_EQ(capture.Counts().EndSessions, 0);
}

TEST_F(MissingLibrary, TheDictionarysFolderMayHoldThem) {
  SetOutsideLibraryDatabaseFolder(elsewhere);
  EXPECT_TRUE(CaptureTextAtPoint(data, point, false, nullptr, 1));
  EXPECT_EQ(data.Word, u"word");
  EXPECT_EQ(capture.Counts().Captures, 1);
  TStartLookupData recognised;
  EXPECT_TRUE(RecognizeTextAtPoint(recognised, point));
  EXPECT_EQ(recognition.Record().RecognizeCalls, 1);
}

}  // namespace
}  // namespace lx::test
