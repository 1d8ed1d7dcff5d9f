#include "common/cf_html.h"

namespace lx {

namespace {

// Bytes of the header when EndFragment is written with `digits` digits.
constexpr size_t HeaderSize(size_t digits) { return 75 + digits; }

std::string ZeroPadded(size_t value, size_t digits) {
  std::string text = std::to_string(value);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

}  // namespace

std::string MakeCFHTML(std::string_view fragment) {
  // Seven digits cover texts below 10 MB. A longer text needs a wider field, which moves the
  // fragment by a byte, so the start offset is written to match instead of a fixed 000082.
  size_t digits = 7;
  while (std::to_string(HeaderSize(digits) + fragment.size() + 2).size() > digits) ++digits;
  const size_t start = HeaderSize(digits);
  const size_t total = start + fragment.size() + 2;

  std::string result;
  result.reserve(total);
  result.append("Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\n");
  result.append("StartFragment:").append(ZeroPadded(start, 6)).append("\r\n");
  result.append("EndFragment:").append(ZeroPadded(total, digits)).append("\r\n");
  result.append(fragment).append("\r\n");
  return result;
}

}  // namespace lx
