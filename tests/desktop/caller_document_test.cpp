// The direct road's decisions and the hand-back into documents, over fakes of the two document
// models: one text buffer that a rich-edit document and a word-processor window both show.
#include "desktop/caller_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/desktop/fake_document_text.h"

namespace lx {
namespace {

using test::TFakeText;

enum class TModel { RichEdit, WordProcessor };

class TFakeTextRange : public ITextRangeModel {
 public:
  TFakeTextRange(TFakeText& d, int32_t s, int32_t e) : r_{d, s, e} {}
  std::u16string Text() override { return r_.Text(); }
  void SetText(const std::u16string& t) override {
    r_.Doc.Replace(r_.Start, r_.End, t);
    r_.End = r_.Start + int32_t(t.size());
  }
  int32_t Start() override { return r_.Start; }
  int32_t End() override { return r_.End; }
  bool CanEdit() override { return r_.Doc.CanEdit; }
  int32_t ExpandToSentence() override { return r_.ExpandToSentence(); }
  void Select() override { r_.Doc.Select(r_.Start, r_.End); }

 private:
  test::TFakeSpan r_;
};

class TFakeTextDocument : public ITextDocumentModel {
 public:
  explicit TFakeTextDocument(TFakeText& d) : d_(d) {}
  std::unique_ptr<ITextRangeModel> Selection() override {
    return std::make_unique<TFakeTextRange>(d_, d_.SelStart, d_.SelEnd);
  }
  std::unique_ptr<ITextRangeModel> Range(int32_t s, int32_t e) override {
    if (s < 0 || e > int32_t(d_.Text.size()) || s > e) return nullptr;
    return std::make_unique<TFakeTextRange>(d_, s, e);
  }
  std::unique_ptr<ITextRangeModel> RangeFromPoint(TScreenPoint) override {
    return std::make_unique<TFakeTextRange>(d_, d_.PointPos, d_.PointPos);
  }

 private:
  TFakeText& d_;
};

class TFakeWordRange : public IWordRangeModel {
 public:
  TFakeWordRange(TFakeText& d, int32_t s, int32_t e) : r_{d, s, e} {}
  std::u16string Text() override { return r_.Text(); }
  int32_t Start() override { return r_.Start; }
  int32_t ExpandToSentence() override { return r_.ExpandToSentence(); }
  int32_t HighlightColorIndex() override { return r_.Doc.HighlightOf(r_.Start, r_.End); }
  void SetHighlightColorIndex(int32_t index) override {
    if (r_.Doc.Protected) throw EDocumentError("protected");
    for (int32_t k = r_.Start; k < r_.End; ++k) r_.Doc.Highlight[size_t(k)] = index;
  }
  void SetRange(int32_t s, int32_t e) override {
    r_.Start = std::clamp(s, 0, int32_t(r_.Doc.Text.size()));
    r_.End = std::clamp(e, r_.Start, int32_t(r_.Doc.Text.size()));
  }
  void Select() override { r_.Doc.Select(r_.Start, r_.End); }

 private:
  test::TFakeSpan r_;
};

class TFakeWordSelection : public IWordSelectionModel {
 public:
  explicit TFakeWordSelection(TFakeText& d) : d_(d) {}
  std::unique_ptr<IWordRangeModel> Range() override {
    return std::make_unique<TFakeWordRange>(d_, d_.SelStart, d_.SelEnd);
  }
  void SetText(const std::u16string& t) override {
    if (!d_.CanEdit) throw EDocumentError("read-only");
    d_.Replace(d_.SelStart, d_.SelEnd, t);
  }

 private:
  TFakeText& d_;
};

class TFakeWordWindow : public IWordWindowModel {
 public:
  explicit TFakeWordWindow(TFakeText& d) : d_(d) {}
  std::unique_ptr<IWordSelectionModel> Selection() override {
    return std::make_unique<TFakeWordSelection>(d_);
  }
  std::unique_ptr<IWordRangeModel> RangeFromPoint(TScreenPoint) override {
    return std::make_unique<TFakeWordRange>(d_, d_.PointPos, d_.PointPos);
  }

 private:
  TFakeText& d_;
};

constexpr TWindowRef kDocumentWindow = 0x1234;

// The document window offers the model under test; any other window, or a window once gone,
// offers nothing.
TDocumentOpener OpenerOf(TFakeText& doc, TModel model, int* opened = nullptr) {
  return [&doc, model, opened](TWindowRef w) {
    if (opened) ++*opened;
    TCallerDocument d;
    if (w != kDocumentWindow) return d;
    if (model == TModel::RichEdit)
      d.Text = std::make_unique<TFakeTextDocument>(doc);
    else
      d.Word = std::make_unique<TFakeWordWindow>(doc);
    return d;
  };
}

class CallerDocument : public ::testing::TestWithParam<TModel> {
 protected:
  TModel Model() const { return GetParam(); }
  bool IsWordProcessor() const { return GetParam() == TModel::WordProcessor; }
  // Reads the word as the mouse road does: at the point, within its sentence.
  bool ReadAt(TFakeText& doc, int32_t pos) {
    doc.PointPos = pos;
    data.DocumentWnd = kDocumentWindow;
    TCallerDocument d = OpenerOf(doc, Model())(kDocumentWindow);
    return ReadDocumentAtPoint(data, d, {10, 10});
  }
  bool ReadSelection(TFakeText& doc) {
    data.DocumentWnd = kDocumentWindow;
    TCallerDocument d = OpenerOf(doc, Model())(kDocumentWindow);
    return ReadDocumentSelection(data, d);
  }
  bool FromDocument() const { return IsWordProcessor() ? data.WordSource : data.TomSource; }
  TStartLookupData data;
};

INSTANTIATE_TEST_SUITE_P(Models, CallerDocument,
                         ::testing::Values(TModel::RichEdit, TModel::WordProcessor),
                         [](const auto& info) {
                           return info.param == TModel::RichEdit ? "RichEdit" : "WordProcessor";
                         });

TEST_P(CallerDocument, SelectionIsCapturedAndCleaned) {
  TFakeText doc(u"Say Hello, friend.");
  doc.Select(4, 11);
  ASSERT_TRUE(ReadSelection(doc));
  EXPECT_TRUE(data.HadSelection);
  EXPECT_TRUE(FromDocument());
  EXPECT_TRUE(data.ReplacePossible);
  EXPECT_EQ(data.Captured, u"Hello, ");
  EXPECT_EQ(data.Word, u"Hello");
  EXPECT_EQ(data.Suffix, u", ");
}

TEST_P(CallerDocument, WordAtThePointComesWithItsSentence) {
  TFakeText doc(u"First one. Then the cat sat on the mat, quietly.");
  const int32_t cat = int32_t(doc.Text.find(u"cat"));
  ASSERT_TRUE(ReadAt(doc, cat + 1));
  EXPECT_FALSE(data.HadSelection);
  EXPECT_TRUE(FromDocument());
  EXPECT_EQ(data.Word, u"cat");
  EXPECT_EQ(data.Before, u"Then the ");
  EXPECT_EQ(data.After, u" sat on the");
  EXPECT_EQ(data.ContextPos, int32_t(doc.Text.find(u"Then")));
  EXPECT_EQ(data.Context, u"Then the cat sat on the");
}

TEST_P(CallerDocument, NoWordAtThePointOrNoSentenceGivesNothing) {
  TFakeText spaces(u"Word   word.");
  EXPECT_FALSE(ReadAt(spaces, 5));
  EXPECT_FALSE(FromDocument());
  // A document model that cannot widen a range to its sentence reads nothing without a
  // selection (the copy road runs instead).
  TFakeText doc(u"Then the cat sat.");
  doc.ExpandFails = true;
  EXPECT_FALSE(ReadAt(doc, 10));
  doc.Select(9, 12);
  EXPECT_TRUE(ReadSelection(doc));
}

// A word-processor document is taken as replaceable when read; its trial checks it later.
class RichEdit : public CallerDocument {};
INSTANTIATE_TEST_SUITE_P(RichEdit, RichEdit, ::testing::Values(TModel::RichEdit),
                         [](const auto&) { return "RichEdit"; });

TEST_P(RichEdit, DocumentThatCannotBeEditedIsNotReplaceable) {
  TFakeText doc(u"Then the cat sat.");
  doc.CanEdit = false;
  doc.Select(9, 12);
  ASSERT_TRUE(ReadSelection(doc));
  EXPECT_FALSE(data.ReplacePossible);
  ASSERT_TRUE(ReadAt(doc, 10));
  EXPECT_FALSE(data.ReplacePossible);
}

TEST_P(CallerDocument, SelectionIsReplacedAsItIsWhileItStillHoldsTheCapture) {
  TFakeText doc(u"Say Hello, friend.");
  doc.Select(4, 11);
  ASSERT_TRUE(ReadSelection(doc));
  // No trial for a selection: the document is not touched.
  EXPECT_TRUE(ReplaceInDocument(data, true, u"", OpenerOf(doc, Model())));
  EXPECT_EQ(doc.SelStart, 4);
  EXPECT_TRUE(ReplaceInDocument(data, false, u"greetings, ", OpenerOf(doc, Model())));
  EXPECT_EQ(doc.Text, u"Say greetings, friend.");

  // The user selected something else meanwhile: nothing is written over it.
  TFakeText moved(u"Say Hello, friend.");
  moved.Select(4, 11);
  data = TStartLookupData();
  ASSERT_TRUE(ReadSelection(moved));
  moved.Select(11, 17);
  EXPECT_TRUE(ReplaceInDocument(data, false, u"greetings, ", OpenerOf(moved, Model())));
  EXPECT_EQ(moved.Text, u"Say Hello, friend.");
}

TEST_P(CallerDocument, WordFoundByPositionTakesTheInitialCapital) {
  TFakeText doc(u"Hello there. Bye.");
  ASSERT_TRUE(ReadAt(doc, 2));
  EXPECT_TRUE(ReplaceInDocument(data, true, u"", OpenerOf(doc, Model())));
  // The trial selects the word.
  EXPECT_EQ(doc.Selected(), u"Hello");
  EXPECT_TRUE(ReplaceInDocument(data, false, u"greetings", OpenerOf(doc, Model())));
  EXPECT_EQ(doc.Text, u"Greetings there. Bye.");
}

TEST_P(CallerDocument, TheOccurrenceAtTheCapturedPositionIsReplaced) {
  TFakeText doc(u"the cat and the dog.");
  const int32_t second = int32_t(doc.Text.rfind(u"the"));
  ASSERT_TRUE(ReadAt(doc, second + 1));
  ASSERT_EQ(data.Context, u"the cat and the dog.");
  EXPECT_TRUE(ReplaceInDocument(data, false, u"a", OpenerOf(doc, Model())));
  EXPECT_EQ(doc.Text, u"the cat and a dog.");

  // A phrase that the phrase finder widened the capture to is found around the word too.
  TFakeText bucket(u"Do not kick the bucket, kick the ball.");
  data = TStartLookupData();
  ASSERT_TRUE(ReadAt(bucket, int32_t(bucket.Text.find(u"bucket")) + 2));
  data.Captured = u"kick the bucket";
  EXPECT_TRUE(ReplaceInDocument(data, false, u"die", OpenerOf(bucket, Model())));
  EXPECT_EQ(bucket.Text, u"Do not die, kick the ball.");
}

TEST_P(CallerDocument, WordChangedInTheDocumentIsNotReplaced) {
  TFakeText doc(u"Hello there. Bye.");
  ASSERT_TRUE(ReadAt(doc, 2));
  doc.Replace(0, 5, u"Howdy");
  EXPECT_TRUE(ReplaceInDocument(data, true, u"", OpenerOf(doc, Model())));
  EXPECT_TRUE(ReplaceInDocument(data, false, u"greetings", OpenerOf(doc, Model())));
  EXPECT_EQ(doc.Text, u"Howdy there. Bye.");
  EXPECT_EQ(data.MarkStart, -1);
}

TEST_P(CallerDocument, NothingIsTouchedWithAutomationOffOrTheWindowGone) {
  TFakeText doc(u"Hello there. Bye.");
  ASSERT_TRUE(ReadAt(doc, 2));
  int opened = 0;
  data.DisableCOM = true;
  EXPECT_TRUE(ReplaceInDocument(data, false, u"greetings", OpenerOf(doc, Model(), &opened)));
  EXPECT_EQ(opened, 0);
  data.DisableCOM = false;
  data.DocumentWnd = 0x999;
  CheckReplaceable(data, OpenerOf(doc, Model(), &opened));
  EXPECT_TRUE(data.ReplacePossible);
  EXPECT_EQ(doc.Text, u"Hello there. Bye.");
}

class WordMark : public CallerDocument {};
INSTANTIATE_TEST_SUITE_P(WordProcessor, WordMark, ::testing::Values(TModel::WordProcessor),
                         [](const auto&) { return "WordProcessor"; });

TEST_P(WordMark, TrialMarksTheWordAndRestoringRemovesOnlyThatMark) {
  TFakeText doc(u"Hello there. Bye.");
  ASSERT_TRUE(ReadAt(doc, 8));
  data.ViewRestored = true;
  CheckReplaceable(data, OpenerOf(doc, Model()));
  EXPECT_TRUE(data.ReplacePossible);
  EXPECT_EQ(doc.HighlightOf(6, 11), kWordMarkColour);
  EXPECT_EQ(doc.Selected(), u"there");
  EXPECT_EQ(data.MarkStart, 6);
  EXPECT_EQ(data.MarkEnd, 11);
  // A mark left in the document is restored at the next reset.
  EXPECT_FALSE(data.ViewRestored);

  // The user clicks elsewhere; the mark goes, the rest of the document keeps its highlights.
  doc.Highlight[13] = kWordMarkColour;
  doc.Select(13, 16);
  RestoreDocumentView(data, OpenerOf(doc, Model()));
  EXPECT_EQ(doc.HighlightOf(6, 11), 0);
  EXPECT_EQ(doc.Highlight[13], kWordMarkColour);
  EXPECT_EQ(data.MarkStart, -1);
  EXPECT_TRUE(data.ViewRestored);
}

TEST_P(WordMark, ReplacementRemovesTheMarkFirstAndAUsersHighlightIsNeverTaken) {
  TFakeText doc(u"Hello there. Bye.");
  ASSERT_TRUE(ReadAt(doc, 8));
  CheckReplaceable(data, OpenerOf(doc, Model()));
  EXPECT_TRUE(ReplaceInDocument(data, false, u"here", OpenerOf(doc, Model())));
  EXPECT_EQ(doc.Text, u"Hello here. Bye.");
  EXPECT_EQ(doc.HighlightOf(6, 10), 0);
  EXPECT_EQ(data.MarkStart, -1);

  // A word the user highlighted in the program's own colour is selected but not marked, so
  // restoring leaves it.
  TFakeText own(u"Hello there. Bye.");
  for (int k = 6; k < 11; ++k) own.Highlight[size_t(k)] = kWordMarkColour;
  data = TStartLookupData();
  ASSERT_TRUE(ReadAt(own, 8));
  CheckReplaceable(data, OpenerOf(own, Model()));
  EXPECT_EQ(data.MarkStart, -1);
  RestoreDocumentView(data, OpenerOf(own, Model()));
  EXPECT_EQ(own.HighlightOf(6, 11), kWordMarkColour);
}

TEST_P(WordMark, ProtectedDocumentFailsTheTrial) {
  TFakeText doc(u"Hello there. Bye.");
  doc.Protected = true;
  ASSERT_TRUE(ReadAt(doc, 8));
  ASSERT_TRUE(data.ReplacePossible);
  CheckReplaceable(data, OpenerOf(doc, Model()));
  EXPECT_FALSE(data.ReplacePossible);
}

TEST(MatchInitialCase, FollowsTheModelsFirstLetter) {
  EXPECT_EQ(MatchInitialCase(u"greetings", u"Hello"), u"Greetings");
  EXPECT_EQ(MatchInitialCase(u"greetings", u"hello"), u"greetings");
  EXPECT_EQ(MatchInitialCase(u"\u00E9t\u00E9", u"\u00C9t\u00E9"), u"\u00C9t\u00E9");
  EXPECT_EQ(MatchInitialCase(u"greetings", u"1st"), u"greetings");
  EXPECT_EQ(MatchInitialCase(u"", u"Hello"), u"");
  EXPECT_EQ(MatchInitialCase(u"greetings", u""), u"greetings");
}

}  // namespace
}  // namespace lx
