#include "ui/suggest_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lx {
namespace {

// A timer on a clock the test moves; it repeats until stopped, as the platform's does.
class TFakeTimer : public ISuggestTimer {
 public:
  void Start(int intervalMs) override {
    interval = intervalMs;
    due = now + intervalMs;
  }
  void Stop() override { due.reset(); }
  void Advance(int ms, const std::function<void()>& tick) {
    const long long end = now + ms;
    while (due && *due <= end) {
      now = *due;
      due = now + interval;
      tick();
    }
    now = end;
  }

  long long now = 0;
  int interval = 0;
  std::optional<long long> due;
};

// Records what the state asked for; the owner's suggestions come from a function of the text.
class TFakeView : public ISuggestView {
 public:
  void RequestSuggestions() override {
    ++requests;
    if (owner) owner();
  }
  void FillPopup(const std::vector<std::u16string>& rows) override {
    filled = rows;
    ++fills;
  }
  void ShowPopup(int visibleRows) override {
    shownRows.push_back(visibleRows);
    showing = true;
  }
  void HidePopup() override { showing = false; }
  void HighlightRow(int row, int topRow) override {
    highlight = row;
    top = topRow;
  }
  void TakeSuggestion(const std::u16string& text) override { taken.push_back(text); }
  void WatchClicks(bool on) override { watches.push_back(on); }

  std::function<void()> owner;
  int requests = 0;
  int fills = 0;
  std::vector<std::u16string> filled;
  std::vector<int> shownRows;
  bool showing = false;
  int highlight = -1;
  int top = 0;
  std::vector<std::u16string> taken;
  std::vector<bool> watches;
};

std::vector<std::u16string> Words(int n) {
  std::vector<std::u16string> words;
  for (int i = 0; i < n; ++i) words.push_back(u"word" + std::u16string(1, char16_t(u'A' + i)));
  return words;
}

class SuggestState : public testing::Test {
 protected:
  SuggestState() {
    view.owner = [this] {
      auto& list = state.Suggestions();
      list.BeginUpdate();
      list.Assign(offered);
      list.EndUpdate();
    };
    state.Suggestions().OnChange = [this] { state.SuggestionsChanged(text); };
  }

  // Types one character at the end of the box's text.
  void Type(char16_t ch, bool freshModifier = false) {
    std::u16string before = text;
    state.KeyPress(ch, before, freshModifier);
    if (ch == u'\b') {
      if (!text.empty()) text.pop_back();
    } else if (ch >= u' ') {
      text += ch;
    }
  }
  void TypeText(const std::u16string& s) {
    for (char16_t ch : s) Type(ch);
  }
  void Wait(int ms) {
    timer.Advance(ms, [this] { state.TimerTick(text); });
  }
  // Types the text and lets the pause pass.
  void OpenWith(const std::u16string& typed, int offeredRows) {
    OpenWith(typed, Words(offeredRows));
  }
  void OpenWith(const std::u16string& typed, std::vector<std::u16string> rows) {
    offered = std::move(rows);
    TypeText(typed);
    Wait(TSuggestState::kDelayMs);
    ASSERT_TRUE(state.Open());
  }

  TFakeView view;
  TFakeTimer timer;
  TSuggestState state{view, timer};
  std::u16string text;
  std::vector<std::u16string> offered = Words(3);
};

TEST_F(SuggestState, OpensTwoHundredMillisecondsAfterTheLastKey) {
  TypeText(u"ha");
  Wait(150);
  Type(u'p');  // starts the pause again
  Wait(199);
  EXPECT_EQ(view.requests, 0);
  EXPECT_FALSE(state.Open());
  Wait(1);
  EXPECT_EQ(view.requests, 1);
  EXPECT_TRUE(state.Open());
  EXPECT_EQ(view.shownRows, std::vector<int>{3});
  EXPECT_EQ(view.filled, Words(3));
  EXPECT_EQ(view.watches, std::vector<bool>{true});
  // One tick per pause: the timer is off again.
  EXPECT_FALSE(state.TimerArmed());
  Wait(1000);
  EXPECT_EQ(view.requests, 1);
}

TEST_F(SuggestState, WhatTheTextAtTheTickDecides) {
  struct Case {
    const char16_t* typed;
    int offered;
    bool asked;
    bool open;
  } cases[] = {
      {u"a", 3, false, false},          // the first character never starts the timer
      {u"ab", 3, true, true},           //
      {u"  a", 3, false, false},        // blanks do not count
      {u" a ", 3, false, false},        //
      {u"a b", 3, true, true},          // inner blanks do
      {u"ab", 0, true, false},          // nothing to offer
      {u"\U0001D49Cb", 3, true, true},  // a surrogate pair is one character
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << index++);
    state.Hide();
    text.clear();
    view.requests = 0;
    offered = Words(c.offered);
    TypeText(c.typed);
    Wait(TSuggestState::kDelayMs);
    EXPECT_EQ(view.requests > 0, c.asked);
    EXPECT_EQ(state.Open(), c.open);
    EXPECT_EQ(view.showing, c.open);
  }
  // Deleting back to one character closes the popup at the next tick.
  state.Hide();
  text.clear();
  OpenWith(u"ab", 3);
  Type(u'\b');
  Wait(TSuggestState::kDelayMs);
  EXPECT_FALSE(state.Open());
}

TEST_F(SuggestState, AFreshCtrlOrAltPressClosesInsteadOfWaiting) {
  OpenWith(u"ab", 3);
  Type(u'c', true);
  EXPECT_FALSE(state.Open());
  EXPECT_FALSE(state.TimerArmed());
  EXPECT_EQ(view.watches, (std::vector<bool>{true, false}));
  // A modifier held since an earlier query counts as none.
  Type(u'd', false);
  EXPECT_TRUE(state.TimerArmed());

  struct Case {
    uint16_t async;
    bool fresh;
  } cases[] = {{0x8001, true}, {0x8000, false}, {0x0001, false}, {0x0000, false}};
  for (const Case& c : cases) EXPECT_EQ(IsFreshKeyPress(c.async), c.fresh) << c.async;
}

TEST_F(SuggestState, AtMostTenRowsAndPagesMoveTheHighlightToTheNewTop) {
  OpenWith(u"ab", 25);
  EXPECT_EQ(view.shownRows.back(), TSuggestState::kMaxRows);
  EXPECT_EQ(state.Rows().size(), 25u);
  struct Step {
    TSuggestKey key;
    int highlight;
    int top;
  } steps[] = {
      {TSuggestKey::Down, 0, 0},       {TSuggestKey::PageDown, 10, 10},
      {TSuggestKey::PageDown, 15, 15}, {TSuggestKey::PageDown, 15, 15},
      {TSuggestKey::Up, 14, 14},       {TSuggestKey::PageUp, 4, 4},
      {TSuggestKey::PageUp, 0, 0},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(state.KeyDown(s.key));
    EXPECT_EQ(state.Highlight(), s.highlight);
    EXPECT_EQ(state.TopRow(), s.top);
    EXPECT_EQ(view.highlight, s.highlight);
    EXPECT_EQ(view.top, s.top);
  }
  // Down scrolls only when the highlight leaves the visible rows.
  for (int i = 0; i < 10; ++i) state.KeyDown(TSuggestKey::Down);
  EXPECT_EQ(state.Highlight(), 10);
  EXPECT_EQ(view.top, 1);
  // The mouse wheel moved the list: the next page starts from there.
  state.ListScrolled(12);
  state.KeyDown(TSuggestKey::PageUp);
  EXPECT_EQ(state.Highlight(), 2);
}

TEST_F(SuggestState, KeysOfAnOpenPopup) {
  OpenWith(u"ab", 3);
  EXPECT_FALSE(state.KeyDown(TSuggestKey::Other));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(state.KeyDown(TSuggestKey::Down));
  EXPECT_EQ(state.Highlight(), 2);  // stays on the last row
  state.KeyDown(TSuggestKey::Up);
  state.KeyDown(TSuggestKey::Up);
  EXPECT_EQ(state.Highlight(), 0);
  // Up from the first row closes and leaves the text alone.
  EXPECT_TRUE(state.KeyDown(TSuggestKey::Up));
  EXPECT_FALSE(state.Open());
  EXPECT_TRUE(view.taken.empty());
  // Closed, the keys are the box's own.
  EXPECT_FALSE(state.KeyDown(TSuggestKey::Down));
  EXPECT_FALSE(state.KeyDown(TSuggestKey::Escape));

  state.Show();
  EXPECT_TRUE(state.KeyDown(TSuggestKey::Escape));
  EXPECT_FALSE(state.Open());
  EXPECT_EQ(view.watches, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SuggestState, EnterTakesTheHighlightedRowButNeverASeparator) {
  OpenWith(u"hap", {u"happy", u"-", u"happen"});
  ASSERT_EQ(state.Rows().size(), 3u);
  // Enter with nothing highlighted only closes.
  Type(u'\r');
  EXPECT_FALSE(state.Open());
  EXPECT_TRUE(view.taken.empty());

  state.Show();
  state.KeyDown(TSuggestKey::Down);
  state.KeyDown(TSuggestKey::Down);
  Type(u'\r');
  EXPECT_FALSE(state.Open());
  EXPECT_TRUE(view.taken.empty());

  state.Show();
  state.RowDoubleClicked(2);
  EXPECT_FALSE(state.Open());
  EXPECT_EQ(view.taken, std::vector<std::u16string>{u"happen"});
  EXPECT_FALSE(state.WatchingClicks());
  // Escape typed into a closed box does nothing.
  Type(0x1B);
  EXPECT_FALSE(state.TimerArmed());
}

TEST_F(SuggestState, AcceptReportsWhetherARowWasTaken) {
  OpenWith(u"ab", 3);
  Type(u'c');  // the timer runs; Accept stops it
  EXPECT_FALSE(state.Accept());
  EXPECT_FALSE(state.TimerArmed());
  EXPECT_FALSE(state.Open());

  state.Show();
  state.RowClicked(1);
  EXPECT_EQ(state.Highlight(), 1);
  EXPECT_TRUE(state.Accept());
  EXPECT_EQ(view.taken, std::vector<std::u16string>{Words(3)[1]});
  EXPECT_FALSE(state.Accept());
  EXPECT_FALSE(state.Close());
  state.Show();
  EXPECT_TRUE(state.Close());
}

TEST_F(SuggestState, ClicksAndFocusThatClose) {
  OpenWith(u"ab", 3);
  state.FocusLeft(true);  // to the popup itself
  EXPECT_TRUE(state.Open());
  state.FocusLeft(false);
  EXPECT_FALSE(state.Open());

  state.Show();
  state.ClickedOutside();
  EXPECT_FALSE(state.Open());
  EXPECT_FALSE(state.WatchingClicks());
  // A box that never set the click watch leaves it to the one that did.
  view.watches.clear();
  state.Hide();
  state.Clear();
  EXPECT_TRUE(view.watches.empty());
}

TEST_F(SuggestState, AStaleTickAfterClosingDoesNothing) {
  TypeText(u"ab");
  state.Hide();
  state.TimerTick(text);  // already queued when the timer stopped
  EXPECT_EQ(view.requests, 0);
  EXPECT_FALSE(state.Open());
}

TEST_F(SuggestState, TheListFollowsTheSuggestions) {
  OpenWith(u"ab", 12);
  state.KeyDown(TSuggestKey::Down);
  ASSERT_EQ(view.fills, 1);
  // Filled again with the same rows for the same text: the highlight stays.
  view.owner();
  EXPECT_EQ(view.fills, 1);
  EXPECT_EQ(state.Highlight(), 0);
  // Fewer rows while open: refilled, nothing highlighted, and the height follows.
  offered = Words(4);
  view.owner();
  EXPECT_EQ(view.fills, 2);
  EXPECT_EQ(state.Highlight(), -1);
  EXPECT_EQ(view.shownRows, (std::vector<int>{10, 4}));
  // Emptied while open: closed.
  offered.clear();
  view.owner();
  EXPECT_FALSE(state.Open());
  // One change event per filling.
  int changes = 0;
  state.Suggestions().OnChange = [&] { ++changes; };
  state.Suggestions().BeginUpdate();
  state.Suggestions().Add(u"one");
  state.Suggestions().Add(u"two");
  EXPECT_EQ(changes, 0);
  state.Suggestions().EndUpdate();
  EXPECT_EQ(changes, 1);
}

TEST_F(SuggestState, ADiscardedPopupIsFilledAgainWhenShown) {
  OpenWith(u"ab", 3);
  state.PopupDiscarded();
  EXPECT_FALSE(state.Open());
  EXPECT_FALSE(state.WatchingClicks());
  view.fills = 0;
  state.Show();
  EXPECT_EQ(view.fills, 1);
  EXPECT_EQ(view.filled, Words(3));
  EXPECT_TRUE(state.Open());
}

}  // namespace
}  // namespace lx
