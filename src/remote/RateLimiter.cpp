/*
 * Refills the bucket in proportion to the milliseconds since the last call, capped at the burst,
 * and spends one token on each allowed request.
 */
#include "remote/RateLimiter.h"

#include <algorithm>

RateLimiter::RateLimiter(double perSecond, int burst)
    : perMs_(perSecond / 1000.0), burst_(burst), tokens_(burst) {}

bool RateLimiter::Allow(qint64 nowMs) {
  // At 8 per second the rate is 0.008 tokens per ms, so 125 ms earns one token; a clock that
  // stands still or goes back earns nothing and does not move lastMs_.
  if (lastMs_ >= 0 && nowMs > lastMs_) tokens_ = std::min(burst_, tokens_ + (nowMs - lastMs_) * perMs_);
  if (lastMs_ < 0 || nowMs > lastMs_) lastMs_ = nowMs;
  if (tokens_ < 1.0) return false;
  tokens_ -= 1.0;
  return true;
}
