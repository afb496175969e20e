/*
 * Reads the artist, title and album of a music file through a reader chosen by extension, and
 * fills an empty album with the holding folder's name. The bounded version runs that read on a
 * detached thread and passes the result through a block that both threads hold.
 */
#include "music/ReadBgmTag.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "music/TagLibTags.h"
#include "music/TsMediaTagReader.h"

// For example "/music/live/a.mp3" gives "live"; a path with no slash, or with its only slash
// first, gives an empty string.
QString HoldingFolderName(const QString& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash <= 0) return {};
  const QString folder = path.left(slash);
  return folder.mid(folder.lastIndexOf('/') + 1);
}

BgmTag ReadBgmTag(const QString& path) {
  BgmTag tag;
  // The extension test ignores case.
  if (path.endsWith(QLatin1String(".MP3"), Qt::CaseInsensitive)) {
    TsMediaTagReader reader;
    if (reader.Open(path)) {
      tag.Artist = reader.Value("Artist");
      tag.Title = reader.Value("Title");
      tag.Album = reader.Value("Album");
    }
  } else if (IsTagLibMusicFile(path)) {
    tag = ReadTagLibTag(path);
  }
  if (tag.Album.isEmpty()) tag.Album = HoldingFolderName(path);
  return tag;
}

BgmTag ReadBgmTagWithin(const QString& path, std::chrono::milliseconds bound) {
  struct Shared {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<BgmTag> tag;
  };
  // Shared ownership keeps the slot alive for a read that finishes after this call has returned;
  // the path is captured by copy for the same reason.
  auto shared = std::make_shared<Shared>();
  try {
    std::thread([shared, path] {
      BgmTag tag = ReadBgmTag(path);
      std::lock_guard lock(shared->mutex);
      shared->tag = std::move(tag);
      shared->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return ReadBgmTag(path);  // no thread to be had: read here
  }
  std::unique_lock lock(shared->mutex);
  // On timeout only the album is filled, with the folder name, as for an unreadable file.
  if (shared->done.wait_for(lock, bound, [&] { return shared->tag.has_value(); })) return *shared->tag;
  BgmTag unread;
  unread.Album = HoldingFolderName(path);
  return unread;
}
