/*
 * Checks the parser that turns a form text into a tree of TFormNode, without any component
 * classes. One test reads a text with each kind of value and compares the nodes, and the others
 * feed it broken or extremely nested texts and expect an EFormError with the right form and line.
 * Names such as alTop stay plain identifiers here; giving them a meaning is left to the loader.
 */
#include "ui/form_text.h"

#include <gtest/gtest.h>

#include "common/utf8.h"

namespace lx {
namespace {

TEST(FormText, ReadsNestedObjectsAndEveryKindOfValue) {
  const char* text =
      "\xEF\xBB\xBF"
      "object Demo: TDemoForm\n"
      "  Caption = 'It''s ' + 'here'#8230\n"
      "  Left = -12 // a comment\n"
      "  Color = $FF00FF\n"
      "  Ratio = 1.5e1\n"
      "  Font.Style = [fsBold, fsItalic]\n"
      "  Anchors = []\n"
      "  Items.Strings = (\n"
      "    'one'\n"
      "    'caf\xC3\xA9')\n"
      "  Data = {0AfF\n 10}\n"
      "  object Panel1: TPanel\n"
      "    Align = alTop\n"
      "    object Button1: TButton\n"
      "      OnClick = Button1Click\n"
      "    end\n"
      "  end\n"
      "  inherited Old: TLabel\n"
      "  end\n"
      "end\n";
  TFormNode root = ParseFormText(text, u"TDEMOFORM");
  EXPECT_EQ(root.name, u"Demo");
  EXPECT_EQ(root.className, u"TDemoForm");
  ASSERT_EQ(root.properties.size(), 8u);
  const auto& p = root.properties;
  EXPECT_EQ(p[0].value.kind, TFormValue::Kind::String);
  // The doubled quote stands for one quote, + joins the two strings, and #8230 adds the character
  // with that decimal code, U+2026.
  EXPECT_EQ(p[0].value.text, u"It's here\u2026");
  EXPECT_EQ(p[1].value.integer, -12);
  EXPECT_EQ(p[2].value.integer, 0xFF00FF);
  EXPECT_DOUBLE_EQ(p[3].value.number, 15.0);
  EXPECT_EQ(p[4].name, u"Font.Style");
  EXPECT_EQ(p[4].value.set, (std::vector<std::u16string>{u"fsBold", u"fsItalic"}));
  EXPECT_EQ(p[5].value.kind, TFormValue::Kind::Set);
  // An empty set is still a set, so a property can be cleared with [].
  EXPECT_TRUE(p[5].value.set.empty());
  ASSERT_EQ(p[6].value.items.size(), 2u);
  EXPECT_EQ(p[6].value.items[1].text, u"caf\u00e9");
  // Hex digits pair up across case, blanks and line breaks: 0AfF and 10 on the next line make
  // three bytes.
  EXPECT_EQ(p[7].value.bytes, (std::vector<uint8_t>{0x0A, 0xFF, 0x10}));
  EXPECT_EQ(p[7].line, 11);
  ASSERT_EQ(root.children.size(), 2u);
  const TFormNode& panel = root.children[0];
  EXPECT_EQ(panel.line, 13);
  EXPECT_EQ(panel.properties[0].value.kind, TFormValue::Kind::Ident);
  EXPECT_EQ(panel.children[0].properties[0].value.text, u"Button1Click");
  EXPECT_EQ(root.children[1].kind, TFormNode::Kind::Inherited);
}

TEST(FormText, ErrorsNameTheFormAndTheLine) {
  struct Case {
    const char* text;
    int line;
    const char* fragment;
  } cases[] = {
      {"object A: TForm\n  Caption = 'open\nend\n", 2, "closing quote"},
      {"object A: TForm\n  Width 10\nend\n", 2, "expected ="},
      {"object A: TForm\n  Width = )\nend\n", 2, "expected a value"},
      {"object A: TForm\n  object B: TPanel\n", 2, "without its end"},
      {"object A: TForm\nend\nobject B: TForm\nend\n", 3, "after the end"},
      {"thing A: TForm\nend\n", 1, "expected object or inherited"},
      {"object A: TForm\n  X = [a b]\nend\n", 2, "expected , or ]"},
      {"object A: TForm\n  X = 99999999999999999999\nend\n", 2, "too large"},
      {"object A: TForm\n  X = {ABC}\nend\n", 2, "odd number"},
      {"object A: TForm\n  X = #99999999\nend\n", 2, "out of range"},
      {"object A: TForm\n  X = 'a' +\nend\n", 3, "string after +"},
      {"object A: TForm\n  X = '\xC3'\nend\n", 2, "UTF-8"},
      {"object A: TForm\n  X = (1\n", 2, "closing bracket"},
      {"object A: TForm\n  X = 12abc\nend\n", 2, "malformed number"},
  };
  for (const Case& c : cases) {
    try {
      ParseFormText(c.text, u"TA");
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const EFormError& e) {
      EXPECT_EQ(e.form(), u"TA");
      EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

// Ten thousand open objects, then as many open lists, must hit a limit in the parser before they
// exhaust the stack.
TEST(FormText, DeepNestingIsAnErrorNotACrash) {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "object A: T\n";
  EXPECT_THROW(ParseFormText(text, u"TA"), EFormError);
  std::string list = "object A: T\n X = " + std::string(10000, '(');
  EXPECT_THROW(ParseFormText(list, u"TA"), EFormError);
}

}  // namespace
}  // namespace lx
