#include "ui/win_timer.h"

#include "ui/win_application.h"
#include "ui/class_registry.h"

namespace lx {

TTimer::~TTimer() {
  if (running_) {
    if (TApplication* app = ApplicationIfAlive()) app->StopTimer(this);
  }
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Update();
}

void TTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms < 0 ? 0 : ms;
  Update();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  Update();
}

void TTimer::Update() {
  if (running_) {
    Application().StopTimer(this);
    running_ = false;
  }
  if (enabled_ && interval_ > 0 && !IsLoading()) {
    Application().StartTimer(this, unsigned(interval_));
    running_ = true;
  }
}

void TTimer::Tick() {
  if (enabled_ && OnTimer) OnTimer(this);
}

void TTimer::DeclareClass(TClassRegistry& r) {
  r.Register<TTimer>(u"TTimer", u"TComponent")
      .Bool(u"Enabled", &TTimer::SetEnabled)
      .Int(u"Interval", &TTimer::SetInterval)
      .Event(u"OnTimer", &TTimer::OnTimer);
}

}  // namespace lx
