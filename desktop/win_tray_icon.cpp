// The tray window's notification icon: its description, the first run's balloon, and the
// worker that tries again while the notification area is not there yet (at log-on).
#include <algorithm>

#include "common/os_text.h"
#include "desktop/win_tray_state.h"
#include "desktop/win_tray_window.h"
#include "ui/win_application.h"

namespace lx {

namespace {

constexpr UINT kIconId = 1;
// The worker's tries and their distance: about three and a half minutes in all.
constexpr int kStarterTries = 101;
constexpr DWORD kStarterPause = 2000;

template <size_t N>
void CopyText(wchar_t (&field)[N], const std::u16string& text) {
  const std::wstring wide = ToWide(text.substr(0, N - 1));
  std::copy(wide.begin(), wide.end(), field);
  field[wide.size()] = L'\0';
}

}  // namespace

TTrayIcon::~TTrayIcon() { Remove(); }

void TTrayIcon::Fill(HWND wnd, bool balloon, const std::u16string& balloonText) {
  if (ownsIcon_ && data_.hIcon) DestroyIcon(data_.hIcon);
  data_ = NOTIFYICONDATAW{};
  // The first version of the record serves the icon and its tip; the balloon needs the second.
  data_.cbSize = balloon ? NOTIFYICONDATAW_V2_SIZE : NOTIFYICONDATAW_V1_SIZE;
  data_.hWnd = wnd;
  data_.uID = kIconId;
  data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | (balloon ? NIF_INFO : 0);
  data_.uCallbackMessage = WM_TRAYICON;
  // The library's own icon at the small-icon size; the system's application icon without one.
  data_.hIcon = static_cast<HICON>(LoadImageW(Application().Instance(), L"MAINICON", IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), 0));
  ownsIcon_ = data_.hIcon != nullptr;
  if (!data_.hIcon) data_.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  CopyText(data_.szTip, u"Lexorin");
  if (balloon) {
    CopyText(data_.szInfo, balloonText);
    CopyText(data_.szInfoTitle, u"Lexorin Icon");
    data_.uTimeout = 30000;
    data_.dwInfoFlags = NIIF_INFO;
  }
}

bool TTrayIcon::AddNow() { return Shell_NotifyIconW(NIM_ADD, &data_) != FALSE; }

void TTrayIcon::Add() {
  if (starter_ && !starter_->Finished()) return;
  starter_.reset();
  if (AddNow()) return;
  // The record is not changed while the worker runs: the tray thread waits for it first.
  starter_ = std::make_unique<TTrayWorker>([this](TTrayWorker& self) {
    for (int i = 0; i < kStarterTries; ++i) {
      if (self.WaitForStop(kStarterPause) || AddNow()) return;
    }
  });
}

void TTrayIcon::AddAgain() {
  starter_.reset();
  data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data_.cbSize = NOTIFYICONDATAW_V1_SIZE;
  Add();
}

void TTrayIcon::Remove() {
  starter_.reset();
  if (data_.hWnd) Shell_NotifyIconW(NIM_DELETE, &data_);
  data_.hWnd = nullptr;
  if (ownsIcon_ && data_.hIcon) DestroyIcon(data_.hIcon);
  data_.hIcon = nullptr;
  ownsIcon_ = false;
}

}  // namespace lx
