/*
 * Turns form text into a tree of TFormNode in one pass, without knowing any classes or properties.
 * Lexer cuts the bytes into tokens and counts lines; Parser holds one token ahead and descends
 * recursively, through Object for components and Value for what follows `=`. Hex blocks are the
 * exception: Parser has the lexer read them raw, between two tokens. Syntax errors leave as
 * EFormError with a line, and no partial tree is returned.
 */
#include "ui/form_text.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/utf8.h"
#include "ui/component.h"

namespace lx {

namespace {

std::string FormErrorText(const std::u16string& form, int line, const std::u16string& name,
                          const std::string& problem) {
  std::string s = "Form " + Utf16ToUtf8(form);
  if (line > 0) s += ", line " + std::to_string(line);
  s += ": " + problem;
  if (!name.empty()) s += " \"" + Utf16ToUtf8(name) + "\"";
  return s;
}

// Nesting deeper than this is not a form anyone wrote; it only guards the parser's stack.
constexpr int kMaxDepth = 64;

enum class Tok : uint8_t { End, Ident, Integer, Float, String, Symbol };

// The kind decides which value field is filled; the defaults make an end token, which Next returns
// with just the line set.
struct Token {
  Tok kind = Tok::End;
  int line = 1;
  std::u16string text;  // Ident, String; Symbol: the character
  int64_t integer = 0;
  double number = 0;
};

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Code points above 0xFFFF become a surrogate pair: 0x1F600 leaves 0xF600, giving 0xD83D and
// 0xDE00. The caller must rule out surrogate codes and values above 0x10FFFF first.
void AppendCodePoint(std::u16string& out, uint32_t cp) {
  if (cp < 0x10000) {
    out += char16_t(cp);
  } else {
    cp -= 0x10000;
    out += char16_t(0xD800 + (cp >> 10));
    out += char16_t(0xDC00 + (cp & 0x3FF));
  }
}

class Lexer {
 public:
  Lexer(std::string_view text, std::u16string_view form) : s_(text), form_(form) {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  }

  [[noreturn]] void Fail(int line, const std::string& problem, const std::u16string& name = {}) {
    throw EFormError(form_, line, name, problem);
  }

  // At the end of the text it returns End however often it is called, since the position no longer
  // moves.
  Token Next() {
    SkipBlanks();
    Token t;
    t.line = line_;
    if (pos_ >= s_.size()) return t;
    char c = s_[pos_];
    if (IsIdentStart(c)) {
      size_t start = pos_;
      // A dot joins the identifier only when another identifier part follows, so Font.Style is one
      // token.
      while (pos_ < s_.size() &&
             (IsIdentChar(s_[pos_]) ||
              (s_[pos_] == '.' && pos_ + 1 < s_.size() && IsIdentStart(s_[pos_ + 1])))) {
        ++pos_;
      }
      t.kind = Tok::Ident;
      t.text = U(s_.substr(start, pos_ - start));
      return t;
    }
    if (IsDigit(c) || c == '$') return Number();
    if (c == '\'' || c == '#') return String();
    t.kind = Tok::Symbol;
    t.text = char16_t(static_cast<unsigned char>(c));
    if (static_cast<unsigned char>(c) >= 0x80 || c < ' ') {
      Fail(line_, "unexpected character");
    }
    ++pos_;
    return t;
  }

  // The raw text of a { } block, after its opening brace.
  std::vector<uint8_t> BinaryBody(int line) {
    std::vector<uint8_t> bytes;
    // The first digit of a pair waits here, -1 meaning none. Blanks and line breaks may fall
    // anywhere, so `4A 6F` and `4A6F` both give 0x4A, 0x6F.
    int high = -1;
    while (true) {
      if (pos_ >= s_.size()) Fail(line, "binary data without its closing brace");
      char c = s_[pos_++];
      if (c == '}') break;
      if (c == '\n') {
        ++line_;
        continue;
      }
      if (c == ' ' || c == '\t' || c == '\r') continue;
      int v = HexValue(c);
      if (v < 0) Fail(line_, "binary data holds a character that is not a hex digit");
      if (high < 0) {
        high = v;
      } else {
        bytes.push_back(uint8_t(high * 16 + v));
        high = -1;
      }
    }
    if (high >= 0) Fail(line, "binary data with an odd number of hex digits");
    return bytes;
  }

 private:
  void SkipBlanks() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  Token Number() {
    Token t;
    t.line = line_;
    size_t start = pos_;
    if (s_[pos_] == '$') {
      ++pos_;
      uint64_t v = 0;
      size_t digits = 0;
      while (pos_ < s_.size() && HexValue(s_[pos_]) >= 0) {
        v = v * 16 + HexValue(s_[pos_++]);
        // Sixteen digits fill 64 bits. The bits are kept as they are, so $FFFFFFFFFFFFFFFF becomes
        // -1.
        if (++digits > 16) Fail(line_, "number too large");
      }
      if (digits == 0) Fail(line_, "hex number without digits");
      t.kind = Tok::Integer;
      t.integer = static_cast<int64_t>(v);
      return t;
    }
    while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
    bool isFloat = false;
    if (pos_ + 1 < s_.size() && s_[pos_] == '.' && IsDigit(s_[pos_ + 1])) {
      isFloat = true;
      ++pos_;
      while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      // The exponent is taken only when a digit follows: `2e3` is the float 2000, while `2e` stops
      // before the letter and fails below as malformed.
      size_t e = pos_ + 1;
      if (e < s_.size() && (s_[e] == '+' || s_[e] == '-')) ++e;
      if (e < s_.size() && IsDigit(s_[e])) {
        isFloat = true;
        pos_ = e;
        while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
      }
    }
    if (pos_ < s_.size() && IsIdentStart(s_[pos_])) Fail(line_, "malformed number");
    std::string digits(s_.substr(start, pos_ - start));
    if (isFloat) {
      t.kind = Tok::Float;
      t.number = std::strtod(digits.c_str(), nullptr);
      if (!std::isfinite(t.number)) Fail(line_, "number too large");
      return t;
    }
    uint64_t v = 0;
    for (char d : digits) {
      // Checked before multiplying: at the limit 1844674407370955160, adding the largest digit
      // gives 18446744073709551609, which still fits uint64_t.
      if (v > (std::numeric_limits<uint64_t>::max() - 9) / 10) Fail(line_, "number too large");
      v = v * 10 + uint64_t(d - '0');
    }
    // The sign is a token of its own, so the digits alone must fit int64_t.
    if (v > uint64_t(std::numeric_limits<int64_t>::max())) Fail(line_, "number too large");
    t.kind = Tok::Integer;
    t.integer = static_cast<int64_t>(v);
    return t;
  }

  // Quoted parts and #code characters written next to each other make one string.
  Token String() {
    Token t;
    t.kind = Tok::String;
    t.line = line_;
    // 'A'#13#10'B' yields one token of four characters; a blank between the parts would end it.
    while (pos_ < s_.size() && (s_[pos_] == '\'' || s_[pos_] == '#')) {
      if (s_[pos_] == '#') {
        ++pos_;
        uint32_t cp = 0;
        size_t digits = 0;
        if (pos_ < s_.size() && s_[pos_] == '$') {
          ++pos_;
          while (pos_ < s_.size() && HexValue(s_[pos_]) >= 0) {
            cp = cp * 16 + HexValue(s_[pos_++]);
            // Leaving after a seventh digit keeps cp within 28 bits, so it cannot wrap before the
            // range check.
            if (++digits > 6) break;
          }
        } else {
          while (pos_ < s_.size() && IsDigit(s_[pos_])) {
            cp = cp * 10 + uint32_t(s_[pos_++] - '0');
            if (++digits > 7) break;
          }
        }
        if (digits == 0) Fail(line_, "# without a character code");
        // Surrogate halves are refused because AppendCodePoint would pass them on as unpaired
        // units.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
          Fail(line_, "character code out of range");
        }
        AppendCodePoint(t.text, cp);
        continue;
      }
      ++pos_;
      std::string bytes;
      while (true) {
        if (pos_ >= s_.size() || s_[pos_] == '\n' || s_[pos_] == '\r') {
          Fail(t.line, "string without its closing quote");
        }
        char c = s_[pos_++];
        if (c == '\'') {
          // A doubled quote is one quote character: 'don''t' gives don't.
          if (pos_ < s_.size() && s_[pos_] == '\'') {
            bytes += '\'';
            ++pos_;
            continue;
          }
          break;
        }
        bytes += c;
      }
      std::u16string part;
      // Each quoted part is decoded by itself, so a multi-byte character must lie whole within its
      // quotes.
      if (!TryUtf8ToUtf16(bytes, part)) Fail(t.line, "string is not valid UTF-8");
      t.text += part;
    }
    return t;
  }

  std::string_view s_;
  std::u16string form_;
  size_t pos_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  // Loads the first token, as the parsing methods expect their own first token in tok_ and leave
  // the one after their text there.
  Parser(std::string_view text, std::u16string_view form) : lex_(text, form) { Advance(); }

  TFormNode Form() {
    TFormNode root = Object(0);
    if (tok_.kind != Tok::End) lex_.Fail(tok_.line, "text after the end of the form");
    return root;
  }

 private:
  void Advance() { tok_ = lex_.Next(); }
  bool IsSymbol(char16_t c) const { return tok_.kind == Tok::Symbol && tok_.text[0] == c; }
  bool IsKeyword(std::u16string_view word) const {
    return tok_.kind == Tok::Ident && SameIdent(tok_.text, word);
  }
  void Expect(char16_t c, const char* what) {
    if (!IsSymbol(c)) lex_.Fail(tok_.line, std::string("expected ") + what, Found());
    Advance();
  }
  std::u16string Found() const {
    switch (tok_.kind) {
      case Tok::End:
        return u"end of text";
      case Tok::Integer:
        return U(std::to_string(tok_.integer));
      case Tok::Float:
        return u"number";
      default:
        return tok_.text;
    }
  }
  std::u16string Ident(const char* what) {
    if (tok_.kind != Tok::Ident) lex_.Fail(tok_.line, std::string("expected ") + what, Found());
    std::u16string s = tok_.text;
    Advance();
    return s;
  }

  TFormNode Object(int depth) {
    // The top object has depth 0. Lists count on from the depth of their object, so objects and
    // lists share one limit.
    if (depth > kMaxDepth) lex_.Fail(tok_.line, "objects nested too deeply");
    TFormNode node;
    node.line = tok_.line;
    if (IsKeyword(u"object")) {
      node.kind = TFormNode::Kind::Object;
    } else if (IsKeyword(u"inherited")) {
      node.kind = TFormNode::Kind::Inherited;
    } else {
      lex_.Fail(tok_.line, "expected object or inherited", Found());
    }
    Advance();
    std::u16string first = Ident("a component name");
    // Without a colon the single identifier was the class, and the component stays unnamed.
    if (IsSymbol(u':')) {
      Advance();
      node.name = first;
      node.className = Ident("a class name");
    } else {
      node.className = first;
    }
    // Properties and children may be mixed in the text but go to separate vectors, so their order
    // relative to each other is lost.
    while (true) {
      if (IsKeyword(u"end")) {
        Advance();
        return node;
      }
      if (IsKeyword(u"object") || IsKeyword(u"inherited")) {
        node.children.push_back(Object(depth + 1));
        continue;
      }
      // Reports the line where the object opened, as the end of the text would not tell which one
      // is unclosed.
      if (tok_.kind == Tok::End) lex_.Fail(node.line, "object without its end", node.name);
      TFormProperty prop;
      prop.line = tok_.line;
      prop.name = Ident("a property name or end");
      Expect(u'=', "=");
      prop.value = Value(depth);
      node.properties.push_back(std::move(prop));
    }
  }

  TFormValue Value(int depth) {
    if (depth > kMaxDepth) lex_.Fail(tok_.line, "values nested too deeply");
    TFormValue v;
    v.line = tok_.line;
    // The lexer keeps signs apart from digits, so signed numbers are put together here, and blanks
    // may stand between the two.
    if (tok_.kind == Tok::Symbol && (tok_.text[0] == u'-' || tok_.text[0] == u'+')) {
      bool negative = tok_.text[0] == u'-';
      Advance();
      if (tok_.kind == Tok::Integer) {
        v.kind = TFormValue::Kind::Integer;
        v.integer = negative ? -tok_.integer : tok_.integer;
      } else if (tok_.kind == Tok::Float) {
        v.kind = TFormValue::Kind::Float;
        v.number = negative ? -tok_.number : tok_.number;
      } else {
        lex_.Fail(tok_.line, "expected a number after the sign", Found());
      }
      Advance();
      return v;
    }
    switch (tok_.kind) {
      case Tok::Integer:
        v.kind = TFormValue::Kind::Integer;
        v.integer = tok_.integer;
        Advance();
        return v;
      case Tok::Float:
        v.kind = TFormValue::Kind::Float;
        v.number = tok_.number;
        Advance();
        return v;
      case Tok::Ident:
        v.kind = TFormValue::Kind::Ident;
        v.text = tok_.text;
        Advance();
        return v;
      case Tok::String:
        v.kind = TFormValue::Kind::String;
        v.text = tok_.text;
        Advance();
        // The parts may stand on different lines. Inside a list, too, a + after a string joins, so
        // a signed number cannot follow a string there.
        while (IsSymbol(u'+')) {
          Advance();
          if (tok_.kind != Tok::String) lex_.Fail(tok_.line, "expected a string after +", Found());
          v.text += tok_.text;
          Advance();
        }
        return v;
      case Tok::Symbol:
        break;
      case Tok::End:
        lex_.Fail(tok_.line, "expected a value", Found());
    }
    if (IsSymbol(u'[')) {
      v.kind = TFormValue::Kind::Set;
      Advance();
      if (!IsSymbol(u']')) {
        // An identifier must follow each comma, so a trailing comma fails; [] is an empty set.
        while (true) {
          v.set.push_back(Ident("a set element"));
          if (IsSymbol(u']')) break;
          Expect(u',', ", or ]");
        }
      }
      Advance();
      return v;
    }
    if (IsSymbol(u'(')) {
      v.kind = TFormValue::Kind::List;
      Advance();
      // List values follow one another without commas: (1 'a' fsBold) holds three.
      while (!IsSymbol(u')')) {
        if (tok_.kind == Tok::End) lex_.Fail(v.line, "list without its closing bracket");
        v.items.push_back(Value(depth + 1));
      }
      Advance();
      return v;
    }
    if (IsSymbol(u'{')) {
      v.kind = TFormValue::Kind::Binary;
      // The lexer stands right behind the brace while tok_ still holds it. Calling Advance first
      // would take the hex digits as tokens; the call afterwards fetches what follows the closing
      // brace.
      v.bytes = lex_.BinaryBody(v.line);
      Advance();
      return v;
    }
    lex_.Fail(tok_.line, "expected a value", Found());
  }

  Lexer lex_;
  Token tok_;
};

}  // namespace

// The base class is built first, so the message is made from form and name before they are moved
// into the fields.
EFormError::EFormError(std::u16string form, int line, std::u16string name,
                       const std::string& problem)
    : ELexorinError(FormErrorText(form, line, name, problem)),
      form_(std::move(form)),
      line_(line),
      name_(std::move(name)) {}

// The tree holds its own copies of the text, so `utf8` need only last for this call.
TFormNode ParseFormText(std::string_view utf8, std::u16string_view formName) {
  Parser parser(utf8, formName);
  return parser.Form();
}

}  // namespace lx
