#include "common/system_rules.h"

#include <limits>

#include "common/text_helpers.h"

namespace lx {

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

}  // namespace

int32_t CapAvailPhysMem(uint64_t availBytes) {
  constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(availBytes > kMax ? kMax : availBytes);
}

TFormBounds KeepBoundsInWorkArea(const TFormBounds& form, const TWorkArea& work) {
  TFormBounds result = form;
  if (form.Left + form.Width > work.Right) result.Left = work.Right - form.Width;
  if (form.Left < work.Left) result.Left = work.Left;
  if (form.Top + form.Height > work.Bottom) result.Top = work.Bottom - form.Height;
  if (form.Top < work.Top) result.Top = work.Top;
  return result;
}

std::u16string MakeOpenURLTarget(std::u16string_view url) {
  std::u16string target = AddHttpPrefix(url);
  // Only web addresses are tagged: a path ("./page.htm", "\\server\share\page.htm") would no
  // longer name its file with "/?LX" behind it.
  const size_t scheme = target.find(u"://");
  if (scheme == std::u16string::npos) return target;
  // The search starts after the host's first character, as "http:///" has no host.
  if (target.find_first_of(u"/?", scheme + 4) == std::u16string::npos) target += u"/?LX";
  return target;
}

std::u16string FileDriveRoot(std::u16string_view fileName) {
  if (fileName.size() >= 2 && fileName[1] == u':')
    return std::u16string(fileName.substr(0, 2)) + u'\\';
  if (fileName.size() >= 2 && IsSeparator(fileName[0]) && IsSeparator(fileName[1])) {
    // \\server\share: up to the separator that ends the share name.
    size_t end = 2;
    int separators = 0;
    while (end < fileName.size()) {
      if (IsSeparator(fileName[end]) && ++separators == 2) break;
      ++end;
    }
    return std::u16string(fileName.substr(0, end)) + u'\\';
  }
  return {};
}

bool MayTouchDrive(unsigned driveType) {
  switch (static_cast<TDriveType>(driveType)) {
    case TDriveType::Removable:
    case TDriveType::CDRom:
    case TDriveType::NoRootDir:
      return false;
    default:
      return true;
  }
}

std::optional<int> ParseIEMajorVersion(std::u16string_view version) {
  const std::u16string_view major = version.substr(0, version.find(u'.'));
  if (major.empty() || major.size() > 9) return std::nullopt;
  int value = 0;
  for (char16_t c : major) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

}  // namespace lx
