// Calls OnTimer every Interval milliseconds while enabled, from the message loop.
#pragma once

#include "ui/component.h"
#include "ui/events.h"

namespace lx {

class TClassRegistry;

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner) : TComponent(owner) {}
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  void Loaded() override;

  TNotifyEvent OnTimer;
  // One tick (the application calls it).
  void Tick();

  static void DeclareClass(TClassRegistry& registry);

 private:
  void Update();
  bool enabled_ = true;
  int interval_ = 1000;
  bool running_ = false;
};

}  // namespace lx
