// The addresses of the edition's web pages on the dictionary's web server. The server is a
// setting ("Server", a base address such as "http://host:port"); without one, kDefaultServer,
// a placeholder host that resolves nowhere, stands in.
#pragma once

#include <string>
#include <string_view>

namespace lx {

inline constexpr char16_t kDefaultServer[] = u"http://dictionary-server.invalid";

class TWebAddresses {
 public:
  // A final "/" is dropped; an empty server, or one that is not "http://" or "https://" with a
  // host and an optional ":port" and nothing more, gives the default.
  explicit TWebAddresses(std::u16string_view server);
  const std::u16string& Server() const { return server_; }

  std::u16string HomePage() const;
  // The online search and the error report for a word, its UTF-8 bytes percent-encoded.
  std::u16string SearchPage(std::u16string_view word) const;
  std::u16string ErrorReportPage(std::u16string_view word) const;
  // The web page the resident process's "Look on the Web..." opens for a word.
  std::u16string LookOnWebPage(std::u16string_view word) const;

 private:
  std::u16string server_;
};

}  // namespace lx
