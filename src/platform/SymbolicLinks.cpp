/*
 * Classifies a path against a root by walking its components one at a time with lstat, so no link
 * on the way is ever followed.
 */
#include "platform/SymbolicLinks.h"

#include <QFile>

#include <sys/stat.h>

#include "platform/Paths.h"

bool IsSymbolicLink(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(WithoutTrailingSeparator(path)).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

LinkCheck CheckLinks(const QString& path, const QString& root) {
  const QString base = WithTrailingSeparator(root);
  const QString target = WithoutTrailingSeparator(path);
  // A path equal to the root, or not under root plus a separator, counts as ThroughLink.
  if (!target.startsWith(base) || target.size() == base.size()) return LinkCheck::ThroughLink;
  const QStringList steps = target.mid(base.size()).split(kPathSeparator, Qt::SkipEmptyParts);
  QString walked = WithoutTrailingSeparator(base);
  for (qsizetype i = 0; i < steps.size(); ++i) {
    if (steps[i] == QStringLiteral("..")) return LinkCheck::ThroughLink;
    walked += kPathSeparator + steps[i];
    // With root /r and path /r/a/b, a link at a gives ThroughLink, while only b being a link gives
    // IsLink.
    if (IsSymbolicLink(walked)) return i + 1 == steps.size() ? LinkCheck::IsLink : LinkCheck::ThroughLink;
  }
  return LinkCheck::None;
}
