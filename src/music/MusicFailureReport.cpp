/*
 * Builds the texts of the two failure message boxes and shows them through UserDialogs.ShowError.
 */
#include "music/MusicFailureReport.h"

#include "platform/UserDialogs.h"

QString MusicFailureText(const QString& path, const QString& detail) {
  // Parts are separated by a blank "\r\r" line, and the detail is added in parentheses only when
  // it is not empty.
  QString text = path + QStringLiteral("\r\r") + QStringLiteral("上記の音楽ファイルを再生できません。次の曲に進みます。");
  if (!detail.isEmpty()) text += QStringLiteral("\r\r(") + detail + QStringLiteral(")");
  return text;
}

void ReportMusicFailure(UserDialogs& dialogs, const QString& path, const QString& detail) {
  dialogs.ShowError(MusicFailureText(path, detail));
}

QString NoAudioOutputText(const QString& detail) {
  QString text = QStringLiteral("音声の出力先（サウンドデバイス）を開けません。\rBGMは再生されません。");
  if (!detail.isEmpty()) text += QStringLiteral("\r\r(") + detail + QStringLiteral(")");
  return text;
}

void ReportNoAudioOutput(UserDialogs& dialogs, const QString& detail) {
  dialogs.ShowError(NoAudioOutputText(detail));
}
