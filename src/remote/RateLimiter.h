#pragma once
// A token bucket: bursts up to `burst` requests, then `perSecond` on
// average. The time comes from the caller (milliseconds of a steady clock),
// so the rule is tested without waiting.
#include <QtGlobal>

class RateLimiter {
 public:
  RateLimiter(double perSecond, int burst);
  // True when a request at nowMs may go ahead (it then uses one token).
  bool Allow(qint64 nowMs);

 private:
  double perMs_;
  double burst_;
  double tokens_;
  qint64 lastMs_ = -1;
};
