// The line under the export's progress bar.
#include <gtest/gtest.h>

#include "export/ExportProgress.h"

TEST(ExportProgress, ShowsThePercentageAndOnceThePaceIsKnownTheTimeLeft) {
  struct Case {
    double fraction, elapsed;
    const char* line;
  } cases[] = {
      {0.0, 0.0, "0% 完了　残り時間を計算しています"},
      {0.5, 1.0, "50% 完了　残り時間を計算しています"},   // too soon to tell
      {0.01, 30.0, "1% 完了　残り時間を計算しています"},  // too little done
      {0.25, 10.0, "25% 完了　残り 約30秒"},
      {0.5, 90.0, "50% 完了　残り 約1分30秒"},
      {0.1, 500.0, "10% 完了　残り 約1時間15分"},
      {0.999, 100.0, "99% 完了　残り 約1秒"},
      {1.5, 10.0, "100% 完了　残り 約0秒"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExportProgressLine(c.fraction, c.elapsed).toStdString(), c.line) << c.fraction << " " << c.elapsed;
}
