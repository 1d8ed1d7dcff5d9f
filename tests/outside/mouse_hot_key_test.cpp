/*
 * Checks the two decisions behind the mouse hot key. IsMouseHotKey is a plain match of one button
 * and the held modifiers against an options byte. DecideMouseEvent answers for a single press or
 * release whether to post a lookup, post a click or swallow the event. The byte `swallowed` links
 * a press to its later release, so the calls inside a test form one sequence and their order
 * matters.
 */
#include "outside/mouse_hot_key.h"

#include <gtest/gtest.h>

#include "common/mouse_hook_record.h"

namespace lx {
namespace {

using B = TMouseButton;

TEST(MouseHotKey, MatchesButtonAndExactModifiers) {
  struct Case {
    std::uint8_t options;
    B button;
    std::uint8_t held;
    bool hotKey;
  };
  const Case cases[] = {
      {kDefaultMouseHotKey, B::Right, kMouseCtrl, true},
      {kDefaultMouseHotKey, B::Right, 0, false},
      {kDefaultMouseHotKey, B::Right, kMouseShift, false},
      {kDefaultMouseHotKey, B::Right, kMouseCtrl | kMouseShift, false},  // extra modifier
      {kDefaultMouseHotKey, B::Right, kMouseCtrl | kMouseAlt, false},
      {kDefaultMouseHotKey, B::Left, kMouseCtrl, false},
      {kDefaultMouseHotKey, B::Middle, kMouseCtrl, false},
      {kDefaultMouseHotKey, B::X, kMouseCtrl, false},
      {kMouseMiddle, B::Middle, 0, true},  // the one hot key allowed without modifiers
      {kMouseMiddle, B::Middle, kMouseCtrl, false},
      {kMouseAlt | kMouseLeft, B::Left, kMouseAlt, true},
      {kMouseShift | kMouseAlt | kMouseCtrl | kMouseRight, B::Right,
       kMouseShift | kMouseAlt | kMouseCtrl, true},
      {kMouseShift | kMouseLeft, B::Left, kMouseShift, true},
      {0, B::Right, 0, false},                    // hot key off
      {kMouseCtrl, B::Right, kMouseCtrl, false},  // modifiers without a button
      {kMouseCtrl | kMouseLeft | kMouseRight, B::Right, kMouseCtrl, true},
      {kMouseCtrl | kMouseLeft | kMouseRight, B::Left, kMouseCtrl, true},
      {kMouseCtrl | kMouseRight | 0xC0, B::Right, kMouseCtrl, true},  // unknown bits ignored
  };
  for (const Case& c : cases) {
    // The casts make the bytes print as numbers; a uint8_t sent to a stream comes out as a
    // character.
    SCOPED_TRACE(testing::Message() << "options " << int(c.options) << " button " << int(c.button)
                                    << " held " << int(c.held));
    EXPECT_EQ(IsMouseHotKey(c.options, c.button, c.held), c.hotKey);
  }
}

TEST(MouseHotKey, HotKeyClickIsReportedAndHiddenFromTheProgram) {
  std::uint8_t swallowed = 0;
  TMouseHookAction down =
      DecideMouseEvent(kDefaultMouseHotKey, kMouseCtrl, B::Right, true, true, true, swallowed);
  EXPECT_TRUE(down.postLookup);
  EXPECT_TRUE(down.postClick);
  EXPECT_TRUE(down.swallow);
  // Other buttons pass while the right button's release is pending.
  TMouseHookAction other =
      DecideMouseEvent(kDefaultMouseHotKey, 0, B::Left, false, true, true, swallowed);
  EXPECT_FALSE(other.swallow);
  // The release is held back even when Ctrl went up first, and only once.
  TMouseHookAction up =
      DecideMouseEvent(kDefaultMouseHotKey, 0, B::Right, false, true, true, swallowed);
  EXPECT_FALSE(up.postLookup);
  EXPECT_FALSE(up.postClick);
  EXPECT_TRUE(up.swallow);
  // The release used up the pending mark, so the same release sent again below passes through.
  EXPECT_EQ(swallowed, 0);
  EXPECT_FALSE(
      DecideMouseEvent(kDefaultMouseHotKey, 0, B::Right, false, true, true, swallowed).swallow);
}

TEST(MouseHotKey, OrdinaryClicksPassAndGoOnlyToTheClickWatch) {
  std::uint8_t swallowed = 0;
  // All four buttons share one `swallowed`. If an ordinary press left a mark in it, the release
  // check at the end of the round would fail.
  for (B button : {B::Left, B::Right, B::Middle, B::X}) {
    SCOPED_TRACE(int(button));
    TMouseHookAction a =
        DecideMouseEvent(kDefaultMouseHotKey, 0, button, true, true, true, swallowed);
    EXPECT_FALSE(a.postLookup);
    EXPECT_TRUE(a.postClick);
    EXPECT_FALSE(a.swallow);
    a = DecideMouseEvent(kDefaultMouseHotKey, 0, button, false, true, true, swallowed);
    EXPECT_FALSE(a.postClick);  // a click is reported once, at the press
    EXPECT_FALSE(a.swallow);
  }
  // The last flag is false here, so even an ordinary press posts no click.
  EXPECT_FALSE(
      DecideMouseEvent(kDefaultMouseHotKey, 0, B::Left, true, true, false, swallowed).postClick);
}

TEST(MouseHotKey, NoNotifyWindowMeansNoLookupAndNothingSwallowed) {
  std::uint8_t swallowed = 0;
  TMouseHookAction a =
      DecideMouseEvent(kDefaultMouseHotKey, kMouseCtrl, B::Right, true, false, true, swallowed);
  // Ctrl and the right button match the hot key, but the first flag after the press flag is false,
  // so there is no lookup. The click is still posted, since it depends on the other flag.
  EXPECT_FALSE(a.postLookup);
  EXPECT_FALSE(a.swallow);
  EXPECT_TRUE(a.postClick);
  // A mark left here would hold back the release of a press that the program did receive.
  EXPECT_EQ(swallowed, 0);
}

TEST(MouseHotKey, LostReleaseDoesNotHoldBackALaterOne) {
  // The hot-key press was swallowed, its release never came (the hook was down meanwhile).
  std::uint8_t swallowed = kMouseRight;
  // Ctrl is not held, so this is an ordinary press. It must pass and also clear the stale
  // right-button mark, or the release in the next call would be swallowed.
  EXPECT_FALSE(
      DecideMouseEvent(kDefaultMouseHotKey, 0, B::Right, true, true, false, swallowed).swallow);
  EXPECT_FALSE(
      DecideMouseEvent(kDefaultMouseHotKey, 0, B::Right, false, true, false, swallowed).swallow);
}

}  // namespace
}  // namespace lx
