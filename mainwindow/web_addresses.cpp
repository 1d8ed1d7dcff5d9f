#include "mainwindow/web_addresses.h"

#include "common/text_helpers.h"
#include "common/utf8.h"

namespace lx {

TWebAddresses::TWebAddresses(std::u16string_view server) : server_(server) {
  if (server_.empty()) server_ = kDefaultServer;
  while (!server_.empty() && server_.back() == u'/') server_.pop_back();
}

std::u16string TWebAddresses::HomePage() const { return server_ + u"/LX6"; }

std::u16string TWebAddresses::SearchPage(std::u16string_view word) const {
  return server_ + u"/search.pl?lx=6&w=" + URLEncode(Utf16ToUtf8(word));
}

std::u16string TWebAddresses::ErrorReportPage(std::u16string_view word) const {
  return server_ + u"/error.pl?v=6&w=" + URLEncode(Utf16ToUtf8(word));
}

}  // namespace lx
