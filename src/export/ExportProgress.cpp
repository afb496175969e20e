#include "export/ExportProgress.h"

#include <algorithm>
#include <cmath>

namespace {
// Before this much of the film and of the wall time the pace says little.
constexpr double kFirstEstimateFraction = 0.02;
constexpr double kFirstEstimateSeconds = 2.0;

QString Duration(long long seconds) {
  if (seconds < 60) return QStringLiteral("%1秒").arg(seconds);
  if (seconds < 3600) return QStringLiteral("%1分%2秒").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1時間%2分").arg(seconds / 3600).arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
}
}  // namespace

QString ExportProgressLine(double fraction, double elapsedSeconds) {
  fraction = std::clamp(fraction, 0.0, 1.0);
  const int percent = static_cast<int>(std::floor(fraction * 100.0));
  const QString done = QStringLiteral("%1% 完了").arg(percent);
  if (fraction < kFirstEstimateFraction || elapsedSeconds < kFirstEstimateSeconds)
    return done + QStringLiteral("　残り時間を計算しています");
  const double left = elapsedSeconds * (1.0 - fraction) / fraction;
  // Whole seconds, rounded up: "0 seconds left" only at the very end.
  return done + QStringLiteral("　残り 約") + Duration(static_cast<long long>(std::ceil(left)));
}
