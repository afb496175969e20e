#pragma once
// Timer and TimerFactory on QTimer, for the running program.
#include <QTimer>

#include "platform/Timer.h"

class QtTimer final : public Timer {
 public:
  QtTimer();
  // Frame timers (well under 50 ms) keep to the millisecond; the coarse
  // default may drift by 5 %, too much for an even frame rate.
  void SetInterval(int ms) override {
    timer_.setTimerType(ms < 50 ? Qt::PreciseTimer : Qt::CoarseTimer);
    timer_.setInterval(ms);
  }
  int Interval() const override { return timer_.interval(); }
  void Start() override { timer_.start(); }
  void Stop() override { timer_.stop(); }
  bool IsActive() const override { return timer_.isActive(); }
  void SetHandler(std::function<void()> onTick) override { onTick_ = std::move(onTick); }

 private:
  QTimer timer_;
  std::function<void()> onTick_;
};

class QtTimerFactory final : public TimerFactory {
 public:
  std::unique_ptr<Timer> CreateTimer() override { return std::make_unique<QtTimer>(); }
};
