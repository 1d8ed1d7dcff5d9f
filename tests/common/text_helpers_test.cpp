/*
 * Checks the free functions for searching, rewriting, cutting, encoding and decoding text, in
 * UTF-16 and in 8-bit strings. Most tests are tables: each row holds an input or a finished result
 * next to the expected value, and a loop compares them with non-fatal checks, so one bad row does
 * not hide the next. The functions are called independently of each other and the tests share no
 * state. Many rows pin down edge behaviour such as empty text, offsets out of range and malformed
 * input.
 */
#include "common/text_helpers.h"

#include <gtest/gtest.h>

#include "common/utf8.h"

namespace lx {
namespace {

// The results count from the start of the whole text, not from the offset: "ab" in "abxab"
// searched from 2 is at 4. Offsets below 1 are treated differently: CharPosFrom starts at 1
// instead, while PosFrom and PosFromA report 0. An empty pattern is never found.
TEST(TextSearch, PositionsAreOneBasedAndZeroMeansNotFound) {
  struct Case {
    const char* what;
    // The calls run while the table is being built; the loop below only compares the stored
    // results.
    int got, want;
  } cases[] = {
      {"CharPos first", CharPos(u'b', u"abcb"), 2},
      {"CharPos absent", CharPos(u'z', u"abc"), 0},
      {"CharPos empty", CharPos(u'a', u""), 0},
      {"CharPosFrom after start", CharPosFrom(u'/', u"a/b/c", 3), 4},
      {"CharPosFrom at start", CharPosFrom(u'/', u"a/b/c", 2), 2},
      {"CharPosFrom last unit", CharPosFrom(u'c', u"a/b/c", 5), 5},
      {"CharPosFrom past end", CharPosFrom(u'c', u"a/b/c", 6), 0},
      {"CharPosFrom below 1", CharPosFrom(u'a', u"abc", -3), 1},
      {"CharPosFromA", CharPosFromA('/', "a/b/c", 3), 4},
      {"CharPosFromA past end", CharPosFromA('/', "a/", 3), 0},
      {"LastCharPos", LastCharPos(u'/', u"a/b/c"), 4},
      {"LastCharPos absent", LastCharPos(u'/', u"abc"), 0},
      {"PosFrom", PosFrom(u"ab", u"abxab", 2), 4},
      {"PosFrom at offset", PosFrom(u"ab", u"abxab", 4), 4},
      {"PosFrom too few left", PosFrom(u"ab", u"abxab", 5), 0},
      {"PosFrom offset 0", PosFrom(u"ab", u"abxab", 0), 0},
      {"PosFrom empty sub", PosFrom(u"", u"abc", 1), 0},
      {"PosFromA", PosFromA("ab", "abxab", 2), 4},
      {"PosFromA whole text", PosFromA("abc", "abc", 1), 1},
      {"PosFromA too few left", PosFromA("abc", "abc", 2), 0},
      {"PosFromA past end", PosFromA("a", "abc", 4), 0},
      {"PosFromA offset < 1", PosFromA("a", "abc", -1), 0},
      {"PosFromA empty text", PosFromA("a", "", 1), 0},
      {"PosFromA empty sub", PosFromA("", "abc", 1), 0},
      {"CountChar", CountChar(u'a', u"banana"), 3},
      {"CountChar none", CountChar(u'a', u""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// A space that ends the text does not separate words for LastWord: in "a b " the last separator is
// the one after "a", which leaves "b " with its space. Without a separator the result is empty,
// not the whole text. FolderOf keeps the closing separator, be it a slash, a backslash or a drive
// colon, so a file name can be appended directly. EscapeSQLQuotes doubles each quote, so two in a
// row become four.
TEST(TextTransform, SmallTransformations) {
  struct Case {
    const char* what;
    std::u16string got, want;
  } cases[] = {
      {"LastWord", LastWord(u"look up"), u"up"},
      {"LastWord three words", LastWord(u"a b c"), u"c"},
      {"LastWord no space", LastWord(u"lookup"), u""},
      {"LastWord final space is not a separator", LastWord(u"look "), u""},
      {"LastWord final space kept", LastWord(u"a b "), u"b "},
      {"LastWord single space", LastWord(u" "), u""},
      {"LastWord empty", LastWord(u""), u""},
      {"ReverseWide", ReverseWide(u"abc"), u"cba"},
      {"ReverseWide empty", ReverseWide(u""), u""},
      {"AddBackslash", AddBackslash(u"C:\\dir"), u"C:\\dir\\"},
      {"AddBackslash present", AddBackslash(u"C:\\dir\\"), u"C:\\dir\\"},
      {"AddBackslash empty", AddBackslash(u""), u""},
      {"TrimText", std::u16string(TrimText(u" \t\r\nab c\x01 ")), u"ab c"},
      {"TrimText blank", std::u16string(TrimText(u" \t ")), u""},
      {"FolderOf backslash", FolderOf(u"C:\\dir\\lexo.lx6"), u"C:\\dir\\"},
      {"FolderOf slash", FolderOf(u"dir/sub/lexo.lx6"), u"dir/sub/"},
      {"FolderOf drive", FolderOf(u"C:lexo.lx6"), u"C:"},
      {"FolderOf bare name", FolderOf(u"lexo.lx6"), u""},
      {"ReplaceAllChars nbsp", ReplaceAllChars(U("a\u00A0b\u00A0"), 0xA0, u' '), u"a b "},
      {"IfThenStr true", IfThenStr(true, u"a", u"b"), u"a"},
      {"IfThenStr false", IfThenStr(false, u"a", u"b"), u"b"},
      {"EscapeSQLQuotes", EscapeSQLQuotes(u"it's ''"), u"it''s ''''"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// A cut never leaves the first half of a surrogate pair at its end; a character count counts a
// pair once and an unpaired half once.
TEST(Utf16, CutsAndCountsWholeCharacters) {
  const std::u16string pair = u"\U0001F600";  // two units
  // Five units: a, b, the two halves of the pair at indexes 2 and 3, and c.
  const std::u16string text = u"ab" + pair + u"c";
  struct Case {
    size_t maxUnits;
    std::u16string want;
  } cuts[] = {{0, u""}, {2, u"ab"}, {3, u"ab"}, {4, u"ab" + pair}, {5, text}, {99, text}};
  // A limit of 3 falls between the halves, so the cut steps back to 2 units; a limit of 4 takes in
  // the whole pair. A limit above the length returns the text unchanged.
  for (const auto& c : cuts)
    EXPECT_EQ(std::u16string(CutUtf16(text, c.maxUnits)), c.want) << c.maxUnits;
  EXPECT_TRUE(SplitsSurrogatePair(text, 3));
  EXPECT_FALSE(SplitsSurrogatePair(text, 4));
  EXPECT_FALSE(SplitsSurrogatePair(pair, 2));  // the whole text is no cut
  // An unpaired first half at the cut goes too: the receiver could not convert it either.
  const std::u16string lone = {u'a', char16_t(0xD800), u'b'};
  EXPECT_EQ(std::u16string(CutUtf16(lone, 2)), u"a");

  EXPECT_EQ(CharacterCount(u""), 0);
  // Five units but four characters, since the pair counts once.
  EXPECT_EQ(CharacterCount(text), 4);
  EXPECT_EQ(CharacterCount(lone), 3);
  // A second half with no first half before it also counts as one character.
  EXPECT_EQ(CharacterCount(std::u16string{char16_t(0xDC00), u'a'}), 2);
}

TEST(TextTransform, ReplaceAllAndFastAnsiReplaceAgree) {
  struct Case {
    const char *text, *oldText, *newText;
    bool caseSensitive;
    const char* want;
  } cases[] = {
      {"aXbxc", "x", "-", true, "aXb-c"},     {"aXbxc", "x", "-", false, "a-b-c"},
      {"aaaa", "aa", "b", true, "bb"},     // no overlap, left to right
      {"aaa", "a", "aa", true, "aaaaaa"},  // the replacement is not rescanned
      {"abc", "", "x", true, "abc"},       // empty pattern: unchanged
      {"abc", "abcd", "x", true, "abc"},   // pattern longer than the text
      {"abc", "b", "", true, "ac"},           {"The THE the", "the", "a", false, "a a a"},
      {"xyz", "q", "r", false, "xyz"},        {"abcabcab", "cab", "!", true, "ab!!"},
      {"ending.", ".", "!", true, "ending!"},
  };
  // Each row goes through the UTF-16 and the 8-bit function. The rows are pure ASCII, where both
  // must give the same answer. In "abcabcab" the matches for "cab" start at indexes 2 and 5 and
  // touch without overlapping, which gives "ab!!".
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceAll(U(c.text), U(c.oldText), U(c.newText), c.caseSensitive), U(c.want))
        << c.text << " / " << c.oldText;
    EXPECT_EQ(FastAnsiReplace(c.text, c.oldText, c.newText, c.caseSensitive), c.want)
        << c.text << " / " << c.oldText;
  }
}

TEST(TextTransform, CaseFoldingBeyondAscii) {
  // UTF-16 text folds through the casing tables; 8-bit text only folds ASCII letters, since its
  // code page is not known.
  EXPECT_EQ(ReplaceAll(U("CAFÉ café"), U("é"), u"e", false), u"CAFe cafe");
  // The pattern matches only the byte \xE9; \xC9 stays although case is ignored. The expected
  // literal is split because a hex escape takes in all the hex digits that follow, and "e" is one.
  EXPECT_EQ(FastAnsiReplace("\xC9\xE9", "\xE9", "e", false),
            "\xC9"
            "e");
  // A long text whose only match, in mixed case, is its last six bytes, so a search that stops
  // early would miss it.
  std::string big(100000, 'a');
  big += "NeedLe";
  EXPECT_EQ(FastAnsiReplace(big, "needle", "x", false), std::string(100000, 'a') + "x");
}

TEST(TextLinks, UrlsLinksAndPrefixes) {
  struct Case {
    const char* text;
    // In these rows each URL is also a link, but relative and rooted paths are links only. A
    // scheme needs its colon, so "HTTPS" alone is neither.
    bool url, link;
    // The prefix decision does not follow the two flags. Text that is empty, starts with a dot,
    // slash or backslash, or contains "://" stays as it is, so ".x" is unchanged though it is no
    // link, while "http:x" is a URL and still gets the prefix.
    const char* prefixed;
  } cases[] = {
      {"https://example.org", true, true, "https://example.org"},
      {"Www.Example.org", true, true, "http://Www.Example.org"},
      {"http:x", true, true, "http://http:x"},
      {"ftp:x", true, true, "http://ftp:x"},
      {"File:c", true, true, "http://File:c"},
      {"HTTPS", false, false, "http://HTTPS"},
      {"mailto:a@b", false, false, "http://mailto:a@b"},
      {"example.org", false, false, "http://example.org"},
      {"..\\dir\\x.htm", false, true, "..\\dir\\x.htm"},
      {"../x", false, true, "../x"},
      {"./x", false, true, "./x"},
      {".\\x", false, true, ".\\x"},
      {"/root/x", false, true, "/root/x"},
      {"\\\\server\\x", false, true, "\\\\server\\x"},
      {".x", false, false, ".x"},
      {"x/y", false, false, "http://x/y"},
      {"news://x", false, false, "news://x"},
      {"", false, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsURL(U(c.text)), c.url) << c.text;
    EXPECT_EQ(IsLink(U(c.text)), c.link) << c.text;
    EXPECT_EQ(AddHttpPrefix(U(c.text)), U(c.prefixed)) << c.text;
  }
}

TEST(TextTemplates, OnlyPercentSTakesTheWord) {
  struct Case {
    const char16_t *templ, *word, *want;
    // This needs its own function because the filled text cannot tell: "%s" with an empty word
    // gives an empty result, just as an empty template does.
    bool placeholder;
  } cases[] = {
      {u"LOOKUP %s", u"walk", u"LOOKUP walk", true},
      {u"%S and %s", u"x", u"x and x", true},
      // Other conversions stay text; a word holding "%s" or "%n" is not read again.
      {u"%d %n %x %% %", u"w", u"%d %n %x %% %", false},
      {u"q=%s", u"%s%n", u"q=%s%n", true},
      {u"", u"w", u"", false},
      {u"%s", u"", u"", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillWordTemplate(c.templ, c.word), c.want) << Utf16ToUtf8(c.templ);
    EXPECT_EQ(HasWordPlaceholder(c.templ), c.placeholder) << Utf16ToUtf8(c.templ);
  }
}

// Encoding works byte by byte, so é has to be turned into UTF-8 first and gives two escapes. A
// space becomes %20 rather than a plus sign, and the dot and tilde are escaped as well.
TEST(TextUrl, EncodeKeepsOnlyUnreservedLettersDigitsDashUnderscore) {
  EXPECT_EQ(URLEncode(Utf16ToUtf8(U("café au lait"))), u"caf%C3%A9%20au%20lait");
  EXPECT_EQ(URLEncodeToUTF8("a-b_c.d~Z09+/"), "a-b_c%2Ed%7EZ09%2B%2F");
  // The length is passed explicitly because a string built from the bare literal would end at its
  // leading zero byte.
  EXPECT_EQ(URLEncodeToUTF8(std::string("\0\xFF", 2)), "%00%FF");
  EXPECT_EQ(URLEncode(""), u"");
}

// An escape is recognised by length alone: a percent sign with two characters after it is always
// replaced, and "%zz" turns into a single zero byte. With fewer than two characters left the
// percent sign is kept as text, so "x%41%" gives "xA%".
TEST(TextUrl, DecodeAndHex) {
  struct DecodeCase {
    std::string text, want;
  } decodes[] = {
      {"a+b%41",
       "a b"
       "A"},
      {"%zz", std::string(1, '\0')},
      {"%4a%4A", "JJ"},
      {"%C3%A9", "\xC3\xA9"},
      {"100%", "100%"},  // too short to be an escape: kept
      {"%4", "%4"},
      {"%", "%"},
      {"x%41%", "xA%"},
      {"", ""},
  };
  for (const auto& c : decodes) EXPECT_EQ(URLDecode(c.text), c.want) << c.text;

  // One closing H in either case is ignored. Any other character that is not a hex digit,
  // including a space or a minus sign, makes the whole result 0, so 0 can mean either zero or bad
  // input. Sixteen digits fill all 64 bits, so sixteen Fs come out as -1.
  struct HexCase {
    std::string text;
    int64_t want;
  } hexes[] = {
      {"ffH", 255},
      {"FF", 255},
      {"1g", 0},
      {"", 0},
      {"H", 0},
      {"10h", 16},
      {"7FFFFFFFFFFFFFFF", INT64_MAX},
      {"FFFFFFFFFFFFFFFF", -1},
      {"1 ", 0},
      {"-1", 0},
      {std::string(300, '0') + "1", 0},  // the 1 lies beyond the characters read
  };
  for (const auto& c : hexes) EXPECT_EQ(HexToInt64(c.text), c.want) << c.text;
}

TEST(TextHtml, DecodeEntitiesInFixedOrder) {
  EXPECT_EQ(DecodeHTMLEntities(u"&Lt;b&GT;"), u"<b>");
  // An ampersand produced by decoding must not start a new entity: "&amp;lt;" stops at "&lt;" and
  // does not go on to "<". Entities such as &nbsp; and &#39; pass through unchanged.
  EXPECT_EQ(DecodeHTMLEntities(u"&amp;lt; &QUOT;x&quot; &nbsp; &#39;"), u"&lt; \"x\" &nbsp; &#39;");
  EXPECT_EQ(DecodeHTMLEntities(u"&amp;gt;"), u"&gt;");
}

// The name must match as a whole, so removing "a" leaves <abbr> and <area> alone. The flag changes
// what an unclosed element means: "x<b>y" loses its opening tag when the content is to stay, but
// is left untouched when the content is to go, since no end is known. An empty tag name changes
// nothing.
TEST(TextHtml, RemoveTag) {
  // Without the content flag this becomes "xlink" before the space; with it, everything from <a to
  // </a> goes and only "x" remains there.
  const std::string sample = "x<a href=\"u\">link</a> <abbr>z</abbr>";
  struct Case {
    std::string html, tag;
    bool removeContent;
    std::string want;
  } cases[] = {
      {sample, "a", false, "xlink <abbr>z</abbr>"},
      {sample, "a", true, "x <abbr>z</abbr>"},
      {"<A HREF=1>x</A><area>", "a", false, "x<area>"},  // any case; area stays
      {"a<b>c</b >d", "b", false, "ac</b >d"},           // closing tag without spaces only
      {"<b>x</b><b>y</b>z", "b", true, "z"},
      {"1 < 2 <", "b", false, "1 < 2 <"},
      {"<b", "b", false, "<b"},
      {"x<b ", "b", false, "x<b "},   // unterminated: rest kept
      {"x<b>y", "b", true, "x<b>y"},  // no closing tag: rest kept
      {"x<b>y", "b", false, "xy"},
      {"</b>", "b", false, ""},
      {"<b>x</b>", "", true, "<b>x</b>"},
      {"<SPAN>x</span>", "SPAN", true, ""},
      {"\xC3\xA9<b>\xC3\xA9</b>", "b", false, "\xC3\xA9\xC3\xA9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RemoveHTMLTag(c.html, c.tag, c.removeContent), c.want)
        << c.html << " / " << c.tag << " / " << c.removeContent;
}

}  // namespace
}  // namespace lx
