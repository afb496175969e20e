/*
 * Loads and stores the application settings in an INI file under the program folder. Reading never
 * fails: each key falls back to its default, the volume is clamped and an out-of-range port
 * becomes 0. Writing puts every key back and then saves, showing an error and returning false when
 * saving fails.
 */
#include "library/AppSettings.h"

#include <algorithm>

#include "library/LibraryPaths.h"
#include "library/LibraryTexts.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/UserDialogs.h"

namespace {
const QString kApp = QStringLiteral("App");
const QString kOption = QStringLiteral("Option");
const QString kEnv = QStringLiteral("Env");
const QString kImport = QStringLiteral("Import");
const QString kWork = QStringLiteral("Work");
const QString kSlideShow = QStringLiteral("SlideShow");
const QString kRemote = QStringLiteral("Remote");
}  // namespace

AppSettings ReadAppSettings(const QString& programFolder) {
  const IniFile ini(AppSettingsPath(programFolder));
  AppSettings s;
  s.Ver = ini.ReadString(kApp, QStringLiteral("Ver"), QStringLiteral("0"));
  s.AutoStart = ini.ReadBool(kOption, QStringLiteral("AutoStart"), false);
  s.NoSaver = ini.ReadBool(kOption, QStringLiteral("NoSaver"), true);
  // Clamped rather than reset: a stored 150 reads as 100 and -5 reads as 0.
  s.WMPVol = std::clamp(ini.ReadInteger(kEnv, QStringLiteral("WMPVol"), 50), 0, 100);
  s.QuilletDir = ini.ReadString(kImport, QStringLiteral("QuilletDir"), QString());
  // Keys "1", "2", … are read until the first empty one. A folder that no longer exists is dropped
  // without ending the loop, so "4" is still read when "3" is gone.
  for (int i = 1;; ++i) {
    const QString folder = ini.ReadString(kWork, QString::number(i), QString());
    if (folder.isEmpty()) break;
    if (FolderExists(folder)) s.RecentWorkFolders.append(folder);
  }
  s.LastSlideShowName = ini.ReadString(kSlideShow, QStringLiteral("LastSlideShowName"), QString());
  s.RemotePage = ini.ReadBool(kRemote, QStringLiteral("RemotePage"), false);
  const int port = ini.ReadInteger(kRemote, QStringLiteral("RemotePort"), 0);
  // Not clamped: 70000 reads as 0, any free port.
  s.RemotePort = port >= 0 && port <= 65535 ? port : 0;
  return s;
}

bool WriteAppSettings(const QString& programFolder, const AppSettings& s, UserDialogs& dialogs) {
  IniFile ini(AppSettingsPath(programFolder));
  ini.WriteString(kApp, QStringLiteral("Ver"), s.Ver);
  ini.WriteBool(kOption, QStringLiteral("AutoStart"), s.AutoStart);
  ini.WriteBool(kOption, QStringLiteral("NoSaver"), s.NoSaver);
  ini.WriteInteger(kEnv, QStringLiteral("WMPVol"), s.WMPVol);
  ini.WriteString(kImport, QStringLiteral("QuilletDir"), s.QuilletDir);
  // Always writes ten keys. Slots past the list are written empty, so a later read stops there,
  // and folders beyond the tenth are not kept.
  for (int i = 0; i < kRecentWorkFolderKeys; ++i) {
    ini.WriteString(kWork, QString::number(i + 1),
                    i < s.RecentWorkFolders.size() ? s.RecentWorkFolders[i] : QString());
  }
  ini.WriteString(kSlideShow, QStringLiteral("LastSlideShowName"), s.LastSlideShowName);
  ini.WriteBool(kRemote, QStringLiteral("RemotePage"), s.RemotePage);
  ini.WriteInteger(kRemote, QStringLiteral("RemotePort"), s.RemotePort);
  // Until this call succeeds, the old file stays in place.
  if (ini.Save()) return true;
  dialogs.ShowError(CannotWriteMessage(ini.Path()));
  return false;
}

bool IsOlderSettingsVersion(const QString& ver) {
  // Plain character comparison: "1.10" is older than "1.3", "0" too.
  return QString::compare(ver, kCurrentSettingsVersion, Qt::CaseSensitive) < 0;
}
