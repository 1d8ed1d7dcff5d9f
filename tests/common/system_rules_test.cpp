/*
 * Checks small rules on memory size, window placement, link targets, drive roots and version text.
 * They take plain values and return a result, so tables of inputs and expected outputs are enough
 * and no test depends on the machine it runs on. The tests share no state and can run in any
 * order.
 */
#include "common/system_rules.h"

#include <gtest/gtest.h>

#include "common/utf8.h"

namespace lx {
namespace {

TEST(CapAvailPhysMem, CapsAtTheLargestSigned32BitValue) {
  EXPECT_EQ(CapAvailPhysMem(0), 0);
  EXPECT_EQ(CapAvailPhysMem(123'456'789), 123'456'789);
  EXPECT_EQ(CapAvailPhysMem(2'147'483'647), 2'147'483'647);
  EXPECT_EQ(CapAvailPhysMem(2'147'483'648), 2'147'483'647);
  // Larger amounts must stop at the limit and not wrap: 3,000,000,000 would turn negative as a
  // signed 32-bit number, and the 5,000,000,000 below would shrink to 705,032,704 if cut to 32
  // bits.
  EXPECT_EQ(CapAvailPhysMem(3'000'000'000), 2'147'483'647);
  EXPECT_EQ(CapAvailPhysMem(5'000'000'000), 2'147'483'647);  // beyond 4 GB
}

TEST(KeepBoundsInWorkArea, MovesIntoTheAreaKeepingTheSize) {
  struct Case {
    // Given as left, top, width and height, while the work area is left, top, right and bottom. A
    // form of width 300 past the right edge 1920 therefore moves to 1920 - 300 = 1620.
    TFormBounds form;
    TWorkArea work;
    int left, top;
  } cases[] = {
      {{1900, 100, 300, 200}, {0, 0, 1920, 1040}, 1620, 100},    // off the right edge
      {{100, 100, 300, 200}, {0, 0, 1920, 1040}, 100, 100},      // inside: unchanged
      {{-50, -20, 300, 200}, {0, 0, 1920, 1040}, 0, 0},          // off the left and top
      {{500, 1000, 300, 200}, {0, 0, 1920, 1040}, 500, 840},     // off the bottom
      {{-10, 0, 2000, 200}, {0, 0, 1920, 1040}, 0, 0},           // too wide, starts left
      {{10, 0, 2000, 200}, {0, 0, 1920, 1040}, -80, 0},          // too wide, starts inside
      {{1800, 10, 300, 200}, {1920, 40, 3840, 1080}, 1920, 40},  // second monitor
      {{3700, 900, 300, 200}, {1920, 40, 3840, 1080}, 3540, 880},
  };
  // For a form wider than the area, the side it starts from decides. At -10 it is left of the area
  // and moves to 0, still overhanging on the right. At 10 only its right edge is outside, so it
  // moves to 1920 - 2000 = -80.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.form.Left << "," << c.form.Top);
    TFormBounds moved = KeepBoundsInWorkArea(c.form, c.work);
    EXPECT_EQ(moved.Left, c.left);
    EXPECT_EQ(moved.Top, c.top);
    EXPECT_EQ(moved.Width, c.form.Width);
    EXPECT_EQ(moved.Height, c.form.Height);
  }
}

TEST(MakeOpenURLTarget, TagsBareHostsOnly) {
  struct Case {
    const char* url;
    const char* target;
  } cases[] = {
      {"www.example.com", "http://www.example.com/?LX"},
      {"http://www.example.com", "http://www.example.com/?LX"},
      {"HTTPS://example.com", "HTTPS://example.com/?LX"},
      {"www.example.com/page.htm", "http://www.example.com/page.htm"},
      {"http://example.com?q=1", "http://example.com?q=1"},
      {"ab/c", "http://ab/c"},  // a path right after a short host still counts
      {"http://a", "http://a/?LX"},
      {"file:///C:/docs/page.htm", "file:///C:/docs/page.htm"},
      // Paths and the empty link are never tagged.
      {"./help/page.htm", "./help/page.htm"},
      {"\\\\server\\share\\page.htm", "\\\\server\\share\\page.htm"},
      {"/index", "/index"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Utf16ToUtf8(MakeOpenURLTarget(U(c.url))), c.target);
  }
}

TEST(FileDriveRoot, TakesTheDriveOrShare) {
  struct Case {
    const char* file;
    const char* root;
  } cases[] = {
      {"C:\\dir\\file.exe", "C:\\"},
      {"d:file", "d:\\"},
      {"\\\\server\\share\\dir\\file.exe", "\\\\server\\share\\"},
      {"\\\\server\\share", "\\\\server\\share\\"},
      {"\\\\server", "\\\\server\\"},
      {"dir\\file.exe", ""},
      {"\\dir\\file.exe", ""},
      {"", ""},
  };
  // The root keeps the letter case of the file name and ends in a backslash, even for "d:file" and
  // a bare \\server. A name that starts with neither a drive letter nor two backslashes gives an
  // empty root.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Utf16ToUtf8(FileDriveRoot(U(c.file))), c.root);
  }
}

TEST(MayTouchDrive, SparesRemovableCdAndMissingDrives) {
  // A drive of unknown type may be touched, whereas one without a root directory may not.
  EXPECT_TRUE(MayTouchDrive(unsigned(TDriveType::Unknown)));
  EXPECT_TRUE(MayTouchDrive(unsigned(TDriveType::Fixed)));
  EXPECT_TRUE(MayTouchDrive(unsigned(TDriveType::Remote)));
  EXPECT_TRUE(MayTouchDrive(unsigned(TDriveType::RamDisk)));
  EXPECT_FALSE(MayTouchDrive(unsigned(TDriveType::Removable)));
  EXPECT_FALSE(MayTouchDrive(unsigned(TDriveType::CDRom)));
  EXPECT_FALSE(MayTouchDrive(unsigned(TDriveType::NoRootDir)));
}

TEST(ParseIEMajorVersion, TakesTheNumberBeforeTheFirstDot) {
  EXPECT_EQ(ParseIEMajorVersion(u"9.11.9600.18376"), 9);
  EXPECT_EQ(ParseIEMajorVersion(u"11.0.9600"), 11);
  EXPECT_EQ(ParseIEMajorVersion(u"8"), 8);
  EXPECT_EQ(ParseIEMajorVersion(u".5"), std::nullopt);
  EXPECT_EQ(ParseIEMajorVersion(u"x.5"), std::nullopt);
  // Everything before the dot must be a number: "9a" is refused and not read as 9. Text without a
  // dot is taken whole, as with "8".
  EXPECT_EQ(ParseIEMajorVersion(u"9a.5"), std::nullopt);
  EXPECT_EQ(ParseIEMajorVersion(u""), std::nullopt);
}

}  // namespace
}  // namespace lx
