// The help project: every help context a form resource or the code names has its page, every
// page the project lists exists, and the table of contents points at listed pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "mainwindow/tip_rules.h"

namespace lx {
namespace {

// Cross-checks the help sources as plain text, without building the help or opening it.
// ReadProject turns the project file into tables that form a chain from context number to name,
// name to page, and page to listed file. The tests follow that chain from the forms and the
// contents, so the source tree must be present when they run.
const std::filesystem::path kSource = LX_SOURCE_DIR;

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps carriage
// returns, which ReadProject strips itself.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct THelpProject {
  std::set<std::string> files;
  std::map<std::string, std::string> aliases;  // name -> page
  std::map<int, std::string> map;              // context -> name
};

THelpProject ReadProject() {
  THelpProject p;
  std::istringstream in(ReadAll(kSource / "help" / "lexorin.hhp"));
  std::string line, section;
  // A line such as "#define IDH_X 12" becomes map[12] = "IDH_X".
  const std::regex define(R"(#define\s+(\w+)\s+(\d+))");
  while (std::getline(in, line)) {
    // A carriage return left on the line would spoil the section comparison and each page name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '[') {
      section = line;
      continue;
    }
    std::smatch m;
    if (section == "[FILES]") p.files.insert(line);
    if (section == "[ALIAS]") {
      // Nothing is trimmed around the equals sign, so spaces there would become part of the name
      // or page.
      const size_t eq = line.find('=');
      if (eq != std::string::npos) p.aliases[line.substr(0, eq)] = line.substr(eq + 1);
    }
    if (section == "[MAP]" && std::regex_search(line, m, define))
      p.map[std::stoi(m[2].str())] = m[1].str();
  }
  return p;
}

TEST(HelpFile, EveryHelpContextOfTheFormsAndTheCodeHasItsPage) {
  const THelpProject p = ReadProject();
  // With an empty map the later loop over it would pass without checking anything.
  ASSERT_FALSE(p.map.empty());
  // Scanning the forms cannot find a context set only in code, so this one is added by hand.
  std::set<int> named = {kSoundHelpContext};
  const std::regex context(R"(HelpContext\s*=\s*(\d+))");
  for (const auto& entry : std::filesystem::directory_iterator(kSource / "forms")) {
    if (entry.path().extension() != ".txt" || entry.path().filename() == "CMakeLists.txt") continue;
    const std::string text = ReadAll(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), context);
         it != std::sregex_iterator(); ++it)
      named.insert(std::stoi((*it)[1].str()));
  }
  // Zero means that a control has no help page.
  named.erase(0);
  for (int c : named) {
    SCOPED_TRACE(c);
    auto m = p.map.find(c);
    ASSERT_NE(m, p.map.end()) << "no page for this help context";
    auto alias = p.aliases.find(m->second);
    // Must stop here on failure, since the iterator is dereferenced next.
    ASSERT_NE(alias, p.aliases.end());
    EXPECT_TRUE(p.files.count(alias->second));
  }
  // A page for every context the project maps, listed and present.
  for (const auto& [c, name] : p.map) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(p.aliases.count(name));
    EXPECT_TRUE(p.files.count(p.aliases.at(name)));
  }
  for (const std::string& f : p.files)
    EXPECT_TRUE(std::filesystem::exists(kSource / "help" / f)) << f;
}

TEST(HelpFile, TheContentsListPagesOfTheProject) {
  const THelpProject p = ReadProject();
  const std::string toc = ReadAll(kSource / "help" / "toc.hhc");
  // The pattern itself contains a parenthesis followed by a quote, which would end a plain raw
  // string, hence the "re" delimiter.
  const std::regex local(R"re(name="Local" value="([^"]+)")re");
  // Counts links, not distinct pages: ten listed files call for nine links.
  int entries = 0;
  for (auto it = std::sregex_iterator(toc.begin(), toc.end(), local); it != std::sregex_iterator();
       ++it, ++entries)
    EXPECT_TRUE(p.files.count((*it)[1].str())) << (*it)[1].str();
  // Every page but the style sheet is in the contents.
  EXPECT_EQ(entries, int(p.files.size()) - 1);
}

}  // namespace
}  // namespace lx
