#include "common/os_clipboard.h"

#include <windows.h>

#include <cstring>

#include "common/cf_html.h"
#include "common/os_system.h"

namespace lx {

namespace {

// One opening of the clipboard, closed on every path; Close() reports a failing close.
class TClipboardOpening {
 public:
  TClipboardOpening() {
    if (!OpenClipboard(nullptr)) RaiseLastOSError();
  }
  ~TClipboardOpening() {
    if (open_) CloseClipboard();
  }
  TClipboardOpening(const TClipboardOpening&) = delete;
  TClipboardOpening& operator=(const TClipboardOpening&) = delete;

  void Close() {
    open_ = false;
    if (!CloseClipboard()) RaiseLastOSError();
  }

 private:
  bool open_ = true;
};

// Puts a copy of the bytes on the open clipboard. The block belongs to the clipboard only once
// SetClipboardData took it; until then it is ours to free.
void PutBlock(UINT format, const void* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size);
  if (!block) RaiseLastOSError();
  struct Owner {
    HGLOBAL block;
    ~Owner() {
      if (block) GlobalFree(block);
    }
  } owner{block};
  void* target = GlobalLock(block);
  if (!target) RaiseLastOSError();
  std::memcpy(target, data, size);
  GlobalUnlock(block);
  if (!SetClipboardData(format, block)) RaiseLastOSError();
  owner.block = nullptr;
}

}  // namespace

void CopyHTMLToClipboard(std::u16string_view text, std::string_view htmlFragment) {
  const std::string html = MakeCFHTML(htmlFragment);
  const std::u16string unicode(text);
  const UINT htmlFormat = RegisterClipboardFormatW(L"HTML Format");
  if (htmlFormat == 0) RaiseLastOSError();

  TClipboardOpening clipboard;
  if (!EmptyClipboard()) RaiseLastOSError();
  // Both strings carry their terminating zero: c_str() bytes up to and including it.
  PutBlock(htmlFormat, html.c_str(), html.size() + 1);
  PutBlock(CF_UNICODETEXT, unicode.c_str(), (unicode.size() + 1) * sizeof(char16_t));
  clipboard.Close();
}

}  // namespace lx
