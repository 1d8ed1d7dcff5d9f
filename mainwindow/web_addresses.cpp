#include "mainwindow/web_addresses.h"

#include "common/text_helpers.h"
#include "common/utf8.h"

namespace lx {

namespace {

bool IsAsciiLetterOrDigit(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// "http://" or "https://", a host of letters, digits, '-' and '.', and an optional ":port".
// The address is opened by the shell, so anything more could start a program or open a file.
bool IsWebServer(std::u16string_view server) {
  for (std::u16string_view scheme : {u"http://", u"https://"}) {
    if (server.substr(0, scheme.size()) != scheme) continue;
    std::u16string_view rest = server.substr(scheme.size());
    const size_t colon = rest.find(u':');
    const std::u16string_view host = rest.substr(0, colon);
    if (host.empty()) return false;
    for (char16_t c : host)
      if (!IsAsciiLetterOrDigit(c) && c != u'-' && c != u'.') return false;
    if (colon == std::u16string_view::npos) return true;
    const std::u16string_view port = rest.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char16_t c : port)
      if (c < u'0' || c > u'9') return false;
    return true;
  }
  return false;
}

}  // namespace

TWebAddresses::TWebAddresses(std::u16string_view server) : server_(server) {
  while (!server_.empty() && server_.back() == u'/') server_.pop_back();
  if (!IsWebServer(server_)) server_ = kDefaultServer;
}

std::u16string TWebAddresses::HomePage() const { return server_ + u"/LX6"; }

std::u16string TWebAddresses::SearchPage(std::u16string_view word) const {
  return server_ + u"/search.pl?lx=6&w=" + URLEncode(Utf16ToUtf8(word));
}

std::u16string TWebAddresses::LookOnWebPage(std::u16string_view word) const {
  return server_ + u"/6/lxfree.pl?" + URLEncode(Utf16ToUtf8(word));
}

std::u16string TWebAddresses::ErrorReportPage(std::u16string_view word) const {
  return server_ + u"/error.pl?v=6&w=" + URLEncode(Utf16ToUtf8(word));
}

}  // namespace lx
