// Small owners for the automation objects of other programs' documents: one reference to a COM
// interface, and the texts they hand out.
#pragma once

#include <oleauto.h>
#include <windows.h>

#include <string>
#include <utility>

namespace lx {

// Holds one reference to a COM object.
template <class T>
class TComRef {
 public:
  TComRef() = default;
  // Takes over a reference the caller holds.
  explicit TComRef(T* p) : p_(p) {}
  ~TComRef() { Reset(); }
  TComRef(TComRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  TComRef& operator=(TComRef&& other) noexcept {
    if (this != &other) {
      Reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }
  TComRef(const TComRef&) = delete;
  TComRef& operator=(const TComRef&) = delete;

  T* operator->() const { return p_; }
  T* Get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For a call that writes a new reference into its argument.
  T** Out() {
    Reset();
    return &p_;
  }
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }
  void Reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }

 private:
  T* p_ = nullptr;
};

// The text of a string the callee allocated, which is freed.
inline std::u16string TakeString(BSTR text) {
  std::u16string s;
  if (text) s.assign(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
  SysFreeString(text);
  return s;
}

}  // namespace lx
