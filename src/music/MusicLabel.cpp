/*
 * Builds the strings of the title and state labels. A title is a count prefix plus either a tag
 * composed in one of eight layouts or the bare file name, using a tag read with a two-second
 * bound. A state text joins position and duration, a state word, the play order word and a
 * zero-padded volume.
 */
#include "music/MusicLabel.h"

#include "music/ReadBgmTag.h"
#include "music/TagLibTags.h"
#include "platform/FileNameBytes.h"

namespace {

// For example "dir/b.song.mp3" gives "b.song"; a name that starts with its only dot, such as
// ".mp3", gives an empty string.
QString FileNameWithoutExtension(const QString& path) {
  const QString name = path.mid(path.lastIndexOf('/') + 1);
  const qsizetype dot = name.lastIndexOf('.');
  return dot < 0 ? name : name.left(dot);
}

// The extension test ignores case, so ".mp3" and ".Mp3" both count.
bool IsMp3(const QString& path) {
  const QString name = path.mid(path.lastIndexOf('/') + 1);
  const qsizetype dot = name.lastIndexOf('.');
  return dot >= 0 && name.mid(dot).toUpper() == QLatin1String(".MP3");
}

// MP3 and the newer formats with tags of their own; WAV, MIDI and WMA show
// their file names.
bool HasLabelTags(const QString& path) { return IsMp3(path) || IsTagLibMusicFile(path); }

// A titleTag of 0 or any value outside 1..7 uses "Artist / Title"; for example 3 with A, T and Al
// gives "A - T - Al".
QString ComposeTag(const BgmTag& tag, int titleTag) {
  const QString& a = tag.Artist;
  const QString& t = tag.Title;
  const QString& al = tag.Album;
  switch (titleTag) {
    case 1: return a + " - " + t;
    case 2: return a + " / " + t + " / " + al;
    case 3: return a + " - " + t + " - " + al;
    case 4: return t + " / " + a;
    case 5: return t + " - " + a;
    case 6: return t + " / " + a + " / " + al;
    case 7: return t + " - " + a + " - " + al;
    default: return a + " / " + t;
  }
}

// Order 2 is shuffle and 3 is loop; any other order adds no word.
QString OrderWord(int bgmOrder) {
  if (bgmOrder == 2) return QStringLiteral(" Shuffle");
  if (bgmOrder == 3) return QStringLiteral(" Loop");
  return {};
}

// Pads to at least three digits: 50 gives " Volume 050" and 1000 stays four digits.
QString VolumeText(int volume) { return QStringLiteral(" Volume ") + QString::asprintf("%.3d", volume); }

}  // namespace

// The width comes from the total; for example n 3 of 12 gives "03/12" and n 3 of 120 gives
// "003/120". Totals 1 to 9 still use two digits, and a total of 0 or less, like one of a million
// or more, gives plain numbers.
QString FormatBgmCount(int n, int total) {
  int digits = 0;
  if (total >= 1 && total <= 99) digits = 2;
  else if (total >= 100 && total <= 999) digits = 3;
  else if (total >= 1000 && total <= 9999) digits = 4;
  else if (total >= 10000 && total <= 99999) digits = 5;
  else if (total >= 100000 && total <= 999999) digits = 6;
  if (digits == 0) return QString::number(n) + "/" + QString::number(total);
  return QString::asprintf("%.*d/%.*d", digits, n, digits, total);
}

QString ComposeBgmTitle(const QString& currentBgmFile, int bgmPlayIndex, int playListCount, int titleTag,
                        const BgmTag& tag) {
  // bgmPlayIndex counts from zero and is shown counting from one.
  const QString prefix = QStringLiteral("♪") + FormatBgmCount(bgmPlayIndex + 1, playListCount) + ". ";
  // The tag is used only when both artist and title are non-empty; an empty album still appears,
  // leaving a trailing separator in the album layouts.
  if (HasLabelTags(currentBgmFile) && !tag.Artist.isEmpty() && !tag.Title.isEmpty()) return prefix + ComposeTag(tag, titleTag);
  return prefix + DisplayFileName(FileNameWithoutExtension(currentBgmFile));
}

// A file without label tags skips the read and gets an empty BgmTag, so it shows its file name.
QString BgmTitleText(const QString& currentBgmFile, int bgmPlayIndex, int playListCount, int titleTag) {
  // Read off this thread: a song whose file stopped answering must not
  // freeze the show.
  const BgmTag tag = HasLabelTags(currentBgmFile) ? ReadBgmTagWithin(currentBgmFile, std::chrono::seconds(2)) : BgmTag{};
  return ComposeBgmTitle(currentBgmFile, bgmPlayIndex, playListCount, titleTag, tag);
}

// Volume 0 gives "000", three digits, as the width sample; any state other than Paused or Stopped
// shows "Playing".
QString BgmStateLayoutText(PlayerState state, int bgmOrder) {
  QString word = QStringLiteral("Playing");
  if (state == PlayerState::Paused) word = QStringLiteral("Paused");
  else if (state == PlayerState::Stopped) word = QStringLiteral("Stopped");
  return QStringLiteral("--:--/--:-- ") + word + OrderWord(bgmOrder) + VolumeText(0);
}

QString BgmStateRunningText(const QString& position, const QString& duration, PlayerState state, int bgmOrder,
                            int volume) {
  // Undefined, and any state not listed below, shows "Ready".
  QString word = QStringLiteral("Ready");
  if (state == PlayerState::Playing) word = QStringLiteral("Playing");
  else if (state == PlayerState::Paused) word = QStringLiteral("Paused");
  else if (state == PlayerState::Stopped) word = QStringLiteral("Stopped");
  const QString zero = QStringLiteral("00:00");
  return (position.isEmpty() ? zero : position) + "/" + (duration.isEmpty() ? zero : duration) + " " + word +
         OrderWord(bgmOrder) + VolumeText(volume);
}

QString BgmStateReadyText(int bgmOrder, int volume) {
  return QStringLiteral("00:00/00:00 Ready") + OrderWord(bgmOrder) + VolumeText(volume);
}

QString BgmFilmStateText(const QString& position, const QString& duration) {
  const QString zero = QStringLiteral("00:00");
  return (position.isEmpty() ? zero : position) + "/" + (duration.isEmpty() ? zero : duration);
}

QString BgmFilmStateLayoutText() { return QStringLiteral("--:--/--:--"); }
