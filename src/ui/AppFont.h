#pragma once
// The program's user-interface font: "ＭＳ Ｐゴシック" at 9 points, with IPA P
// Gothic standing in for it (the metrics the layout was made for).
#include <QFont>

// Registers the substitution and makes the font the application default.
void InstallAppFont();
// The face name every window asks for; size in pixels when given.
QFont AppFont(int pixelSize = 0);
// Adds the fonts a CD folder carries (folder may be missing) to those of the
// system, so the labels keep their face where it is not installed.
void AddCarriedFonts(const QString& folder);
