// One scenario of settings-store operations with their expected results, run against the INI
// back end (both builds) and the registry back end (under Wine), so both keep one behaviour
// wherever they are meant to agree and differ only where listed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/ini_settings.h"
#include "common/settings_file.h"
#include "common/utf8.h"

namespace lx {

// One row of the table that RunSettingScenario plays. Fields an operation does not use are given
// as "" and not as null, because the runner builds strings from arg and value before it looks at
// op.
struct TSettingStep {
  enum TOp {
    OpenKey,
    OpenKeyReadOnly,
    KeyExists,
    KeyNames,
    ValueNames,
    DeleteKey,
    DeleteValue,
    CloseKey,
    CurrentPath,
    SetAccess,
    ReadInteger,
    ReadIntegerDef,
    ReadFloat,
    ReadString,
    ReadBoolDef,
    ValueExists,
    WriteInteger,
    WriteFloat,
    WriteString,
    WriteBool,
  };
  TOp op;
  const char* arg;    // key or value name; "$" stands for the scenario's base path
  // Read according to op: OpenKey, ReadBoolDef and WriteBool compare it with "1", the integer
  // operations and WriteFloat parse it as a number, and SetAccess parses it as unsigned.
  const char* value;  // the number or text an operation takes
  // Operations that return nothing leave the result empty, so "" there means that the call did not
  // throw ESettingError.
  const char* expect;
  // Null means the registry must give the same as expect. An empty string is a real expectation:
  // the first ValueNames row wants "Exist" from the INI store and no names from the registry.
  const char* expectRegistry = nullptr;  // where the registry differs
};

// Results as text: "true"/"false", numbers, names joined with "," (the registry's in sorted
// order, as its enumeration order is not ours to fix), "throws" for an ESettingError.
inline const std::vector<TSettingStep>& SettingScenario() {
  using S = TSettingStep;
  // The rows form one sequence, and each runs on the state left by those before it, so inserting
  // or moving one can change later results. For example, DeleteKey "A" comes after A\B was made,
  // and then \$\K\A\B still exists in the INI store but not in the registry. The K0\x key shares
  // the letters of K without being below it, so it must not show up in the KeyNames row. Each
  // SetAccess row is followed by an OpenKey row, so the key is reopened under the new access.
  // String literals are split before "e" because a hex escape would swallow that letter as another
  // digit.
  static const std::vector<TSettingStep> steps = {
      {S::OpenKeyReadOnly, "\\$\\K", "", "false"},
      {S::KeyExists, "\\$\\K", "", "false"},
      {S::OpenKey, "\\$\\K", "1", "true"},
      {S::CurrentPath, "", "", "$\\K"},
      {S::ValueNames, "", "", "Exist", ""},
      // Values: names ignore case; missing and mistyped reads.
      {S::WriteInteger, "Max", "1", ""},
      {S::ReadInteger, "MAX", "", "1"},
      {S::ReadInteger, "Missing", "", "throws"},
      {S::ReadIntegerDef, "Missing", "7", "7"},
      {S::ReadString, "Missing", "", ""},
      {S::ReadFloat, "Missing", "", "0", "throws"},
      {S::ValueExists, "Missing", "", "false"},
      {S::WriteString, "Name",
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC \xC5\x82",
       ""},
      {S::ReadString, "name", "",
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC \xC5\x82"},
      {S::ReadInteger, "Name", "", "throws"},
      {S::WriteString, "Name", "", ""},
      {S::ReadString, "Name", "", ""},
      {S::ValueExists, "Name", "", "true"},
      {S::WriteFloat, "When", "45000.25", ""},
      {S::ReadFloat, "When", "", "45000.25"},
      {S::ReadInteger, "When", "", "throws"},
      {S::WriteFloat, "Third", "0.3333333333333333", ""},
      {S::ReadFloat, "Third", "", "0.3333333333333333"},
      {S::WriteInteger, "Low", "-2147483648", ""},
      {S::ReadInteger, "Low", "", "-2147483648"},
      {S::WriteBool, "Flag", "1", ""},
      {S::ReadInteger, "Flag", "", "1"},
      {S::ReadBoolDef, "Flag", "0", "true"},
      {S::ReadBoolDef, "Missing", "1", "true"},
      {S::DeleteValue, "Max", "", "true"},
      {S::ValueExists, "Max", "", "false"},
      {S::DeleteValue, "Max", "", "true", "false"},
      // Keys: relative names, listing, the prefix rule, deletion.
      {S::OpenKey, "Dicts", "1", "true"},
      {S::CurrentPath, "", "", "$\\K\\Dicts"},
      {S::OpenKey, "\\$\\K\\A", "1", "true"},
      {S::WriteInteger, "V", "1", ""},
      {S::OpenKey, "\\$\\K\\A\\B", "1", "true"},
      {S::OpenKey, "\\$\\K\\B", "1", "true"},
      {S::OpenKey, "\\$\\K0\\x", "1", "true"},
      {S::OpenKey, "\\$\\K", "1", "true"},
      {S::KeyNames, "", "", "Dicts,A,A\\B,B", "A,B,Dicts"},
      {S::KeyExists, "a\\b", "", "true"},
      {S::KeyExists, "C", "", "false"},
      {S::KeyExists, "\\$\\k\\dicts", "", "true"},
      {S::DeleteKey, "A", "", "true"},
      {S::KeyExists, "\\$\\K\\A", "", "false"},
      {S::KeyExists, "\\$\\K\\A\\B", "", "true", "false"},
      {S::OpenKeyReadOnly, "\\$\\K\\Nope", "", "false"},
      {S::CurrentPath, "", "", "$\\K"},
      {S::OpenKeyReadOnly, "B", "", "true"},
      {S::CurrentPath, "", "", "$\\K\\B"},
      {S::OpenKey, "\\$\\K0", "0", "true"},
      {S::KeyNames, "", "", "x"},
      // A key opened with read access only refuses writes in the registry.
      {S::SetAccess, "", "131097", ""},
      {S::OpenKey, "\\$\\K", "1", "true"},
      {S::WriteInteger, "X", "1", "", "throws"},
      {S::SetAccess, "", "983103", ""},
      {S::OpenKey, "\\$\\K", "1", "true"},
      {S::ReadInteger, "Low", "", "-2147483648"},
      {S::CloseKey, "", "", ""},
      {S::CurrentPath, "", "", "$\\K", ""},
  };
  return steps;
}

// Replaces each "$" in a row's text with the base path: with the base Software\LexorinTest, "\$\K"
// becomes \Software\LexorinTest\K.
inline std::string ExpandScenarioText(const char* text, const std::string& base) {
  std::string s = text;
  // The search goes on behind the inserted base, so a "$" inside the base itself is not expanded
  // again and the loop ends.
  for (size_t at = s.find('$'); at != std::string::npos; at = s.find('$', at + base.size()))
    s.replace(at, 1, base);
  return s;
}

// Runs the scenario on `store`; `base` is the path, without a leading backslash, below which
// the scenario's keys are made.
inline void RunSettingScenario(TSettingFile& store, bool registry, const std::string& base) {
  const auto& steps = SettingScenario();
  // A failed row does not stop the run, so after one failure the later ones may fail only because
  // the state is no longer what they expect.
  for (size_t i = 0; i < steps.size(); ++i) {
    const TSettingStep& step = steps[i];
    // The argument is expanded but the value is not, so a "$" in a value would be written as it
    // stands.
    std::u16string arg = Utf8ToUtf16(ExpandScenarioText(step.arg, base));
    std::string value = step.value;
    std::u16string text = Utf8ToUtf16(value);
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    // Takes the names by value, so that sorting works on a copy.
    auto join = [&](std::vector<std::u16string> names) {
      // INI names stay in the order the store gives, which makes that order part of the check:
      // "Dicts,A,A\B,B" is the order in which the keys were made. The sorted registry names give
      // "A,B,Dicts".
      if (registry) std::sort(names.begin(), names.end());
      std::string r;
      for (const auto& n : names) {
        if (!r.empty()) r += ',';
        r += Utf16ToUtf8(n);
      }
      return r;
    };
    std::string result;
    // The text-to-number conversions sit inside the try block too, but their standard exceptions
    // are not ESettingError. A malformed number in the table therefore ends the test with an
    // exception and does not pass as "throws".
    try {
      switch (step.op) {
        case TSettingStep::OpenKey:
          result = flag(store.OpenKey(arg, value == "1"));
          break;
        case TSettingStep::OpenKeyReadOnly:
          result = flag(store.OpenKeyReadOnly(arg));
          break;
        case TSettingStep::KeyExists:
          result = flag(store.KeyExists(arg));
          break;
        case TSettingStep::KeyNames:
          result = join(store.GetKeyNames());
          break;
        case TSettingStep::ValueNames:
          result = join(store.GetValueNames());
          break;
        case TSettingStep::DeleteKey:
          result = flag(store.DeleteKey(arg));
          break;
        case TSettingStep::DeleteValue:
          result = flag(store.DeleteValue(arg));
          break;
        case TSettingStep::CloseKey:
          // After this step the two back ends differ: the INI store still gives $\K as its current
          // path, the registry store an empty one.
          store.CloseKey();
          break;
        case TSettingStep::CurrentPath:
          result = Utf16ToUtf8(store.GetCurrentPath());
          break;
        case TSettingStep::SetAccess:
          store.SetAccess(std::stoul(value));
          break;
        case TSettingStep::ReadInteger:
          result = std::to_string(store.ReadInteger(arg));
          break;
        case TSettingStep::ReadIntegerDef:
          result = std::to_string(store.ReadIntegerDef(arg, std::stoi(value)));
          break;
        case TSettingStep::ReadFloat:
          // Goes through the store's own number format, so the expected text must be spelled as
          // FormatSettingFloat writes it, for instance 45000.25 with a point.
          result = Utf16ToUtf8(FormatSettingFloat(store.ReadFloat(arg)));
          break;
        case TSettingStep::ReadString:
          result = Utf16ToUtf8(store.ReadString(arg));
          break;
        case TSettingStep::ReadBoolDef:
          result = flag(store.ReadBoolDef(arg, value == "1"));
          break;
        case TSettingStep::ValueExists:
          result = flag(store.ValueExists(arg));
          break;
        case TSettingStep::WriteInteger:
          store.WriteInteger(arg, std::stoi(value));
          break;
        case TSettingStep::WriteFloat:
          store.WriteFloat(arg, std::stod(value));
          break;
        case TSettingStep::WriteString:
          store.WriteString(arg, text);
          break;
        case TSettingStep::WriteBool:
          store.WriteBool(arg, value == "1");
          break;
      }
    } catch (const ESettingError&) {
      result = "throws";
    }
    // Both conditions are needed: an INI run ignores expectRegistry, and a registry run without
    // one falls back to the shared expectation.
    const char* expect = registry && step.expectRegistry ? step.expectRegistry : step.expect;
    // The expected text is expanded as well, since the CurrentPath rows contain the base path. The
    // step index in the message tells apart rows that have the same argument.
    EXPECT_EQ(result, ExpandScenarioText(expect, base))
        << "step " << i << " (" << step.arg << ")" << (registry ? " registry" : " INI");
  }
}

}  // namespace lx
