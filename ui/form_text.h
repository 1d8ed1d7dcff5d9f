// The text form of a window's components:
//
//   object LookupForm: TLookupForm
//     Caption = 'Lookup'
//     Font.Style = [fsBold]
//     object OkButton: TButton
//       Caption = '&OK' + #8230
//       OnClick = OkButtonClick
//     end
//   end
//
// `inherited` instead of `object` changes a component that an ancestor's form made. The file is
// UTF-8; strings are in single quotes ('' is a quote) and may join #code characters and `+`.
// `//` starts a comment. The parser only builds the tree; the loader gives it meaning.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"

namespace lx {

struct TFormValue {
  enum class Kind : uint8_t { Integer, Float, String, Ident, Set, List, Binary };
  Kind kind = Kind::Integer;
  int line = 0;
  int64_t integer = 0;
  double number = 0;
  std::u16string text;              // String, Ident
  std::vector<std::u16string> set;  // Set: the identifiers between [ ]
  std::vector<TFormValue> items;    // List: the values between ( )
  std::vector<uint8_t> bytes;       // Binary: the hex bytes between { }
};

struct TFormProperty {
  std::u16string name;  // may be dotted: Font.Style
  TFormValue value;
  int line = 0;
};

struct TFormNode {
  enum class Kind : uint8_t { Object, Inherited };
  Kind kind = Kind::Object;
  std::u16string name;
  std::u16string className;
  int line = 0;
  std::vector<TFormProperty> properties;
  std::vector<TFormNode> children;
};

// A form that cannot be read or loaded: names the form, the line (0 when none applies) and the
// offending name.
class EFormError : public ELexorinError {
 public:
  EFormError(std::u16string form, int line, std::u16string name, const std::string& problem);
  const std::u16string& form() const { return form_; }
  int line() const { return line_; }
  const std::u16string& name() const { return name_; }

 private:
  std::u16string form_;
  int line_;
  std::u16string name_;
};

// Parses one form text; `formName` only labels errors.
TFormNode ParseFormText(std::string_view utf8, std::u16string_view formName);

}  // namespace lx
