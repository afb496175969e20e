#pragma once
// The message box for a music file the player could not play, or for music
// that cannot be heard at all.
#include <QString>

class UserDialogs;

QString MusicFailureText(const QString& path, const QString& detail);
void ReportMusicFailure(UserDialogs& dialogs, const QString& path, const QString& detail);

// The same box when no sound device could be opened at all.
QString NoAudioOutputText(const QString& detail);
void ReportNoAudioOutput(UserDialogs& dialogs, const QString& detail);
