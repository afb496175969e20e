/*
 * Sets the program-wide interface font, maps its face name to the IPA substitute faces, and loads
 * font files from a folder into the application's font database.
 */
#include "ui/AppFont.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

namespace {
const QString kFace = QStringLiteral("ＭＳ Ｐゴシック");
}

void InstallAppFont() {
  QFont::insertSubstitutions(kFace, {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")});
  QApplication::setFont(AppFont());
}

QFont AppFont(int pixelSize) {
  QFont font(kFace);
  // A pixel size of 0 or less falls back to 9 points.
  if (pixelSize > 0)
    font.setPixelSize(pixelSize);
  else
    font.setPointSize(9);
  return font;
}

void AddCarriedFonts(const QString& folder) {
  const QDir dir(folder);
  if (!dir.exists()) return;
  for (const QString& name : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
    QFontDatabase::addApplicationFont(dir.filePath(name));
}
