/*
 * Puts the current slideshow's options and a few panel settings back to their defaults once the
 * user agrees. It then lets the caller refresh its controls and rebuilds the current folder's
 * images.
 */
#include "library/OptionsReset.h"

#include "library/SlideshowLibrary.h"
#include "platform/UserDialogs.h"

const QString kResetOptionsQuestion = QStringLiteral(
    "現在のスライドショーのオプションの設定を\r全て初期の値に戻します。\rよろしいですか？\r\r※ リストの内容は変更しません。");
const QString kResetOptionsDone = QStringLiteral("初期の値に戻しました。");

void ResetOptionsToDefaults(SlideshowOptions& options) {
  SlideshowOptions defaults;
  // The last played picture, folder and track survive the reset, so the resume points still apply.
  defaults.LastPlayName = options.LastPlayName;
  defaults.LastPlayDir = options.LastPlayDir;
  defaults.LastPlayBGM = options.LastPlayBGM;
  options = defaults;
}

void ResetPanelAppSettings(AppSettings& settings) {
  const AppSettings defaults;
  // These two get fixed values; only the volume and the remote page are taken from a default
  // AppSettings.
  settings.AutoStart = false;
  settings.NoSaver = true;
  settings.WMPVol = defaults.WMPVol;
  settings.RemotePage = defaults.RemotePage;
}

bool ResetAllOptions(SlideshowLibrary& library, AppSettings& settings, UserDialogs& dialogs,
                     const std::function<void()>& showReset) {
  if (!dialogs.AskOkCancel(kResetOptionsQuestion)) return false;
  ResetOptionsToDefaults(library.Options());
  ResetPanelAppSettings(settings);
  if (showReset) showReset();
  library.BuildCurrentFolderImages();
  dialogs.ShowInformation(kResetOptionsDone);
  return true;
}
