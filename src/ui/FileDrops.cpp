/*
 * Makes a window accept drags that carry local file URLs and hands the dropped paths to
 * LibraryTabs::DropFiles. The event filter answers enter, move and drop events for that window
 * alone, and LocalFileOfUrl converts each URL into a path.
 */
#include "ui/FileDrops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/FileNameBytes.h"
#include "ui/LibraryTabs.h"

namespace {

QStringList DroppedLocalPaths(const QMimeData* data) {
  QStringList paths;
  if (!data || !data->hasUrls()) return paths;
  // Non-local URLs are skipped, so a drag mixing web links and files keeps only the files.
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths.append(LocalFileOfUrl(url));
  }
  return paths;
}

}  // namespace

FileDrops::FileDrops(QWidget& window, LibraryTabs& listTabs)
    : QObject(&window), window_(window), listTabs_(listTabs) {
  window_.setAcceptDrops(true);
  window_.installEventFilter(this);
}

// A drag that carries local files is taken; any other is left to the window,
// which refuses it.
bool FileDrops::eventFilter(QObject* watched, QEvent* event) {
  // Events for other objects go straight to the base filter.
  if (watched != &window_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // Also checked on every move, so acceptance always follows the current payload.
      if (DroppedLocalPaths(drag->mimeData()).isEmpty()) return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList paths = DroppedLocalPaths(drop->mimeData());
      if (paths.isEmpty()) return false;
      drop->acceptProposedAction();
      listTabs_.DropFiles(paths);
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}
