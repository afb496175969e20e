#include "library/DataFolderFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "library/SlideshowFolders.h"
#include "platform/FileNameBytes.h"
#include "platform/FolderTreeBytes.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SymbolicLinks.h"
#include "platform/TerminationRequest.h"
#include "platform/UserDialogs.h"

namespace {

constexpr qint64 kCopyBlock = 1 << 20;
const QString kCopyWorkTag = QStringLiteral("copying");

// Gives the finished temporary file the target's name unless the target
// exists; never replaces it, even when another program made it meanwhile.
bool RenameNoReplace(const QByteArray& f, const QByteArray& t) {
  if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without that rename: a hard link fails on an existing name.
  if (::link(f.constData(), t.constData()) == 0) {
    ::unlink(f.constData());
    return true;
  }
  if (errno == EEXIST) return false;
  // File systems without hard links (a FAT stick): test, then rename.
  struct stat info {};
  if (::lstat(t.constData(), &info) == 0) return false;
  return ::rename(f.constData(), t.constData()) == 0;
}

bool Exists(const QByteArray& path) {
  struct stat info {};
  return ::lstat(path.constData(), &info) == 0;
}

// A temporary file beside the target, removed unless it is kept.
class TemporaryBeside {
 public:
  explicit TemporaryBeside(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    name_ = target.left(slash + 1) + "." + target.mid(slash + 1) + ".XXXXXX";
    fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
    made_ = fd_ >= 0;
  }
  ~TemporaryBeside() {
    if (fd_ >= 0) ::close(fd_);
    if (made_ && !kept_) ::unlink(name_.constData());
  }
  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  const QByteArray& Name() const { return name_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Keep() { kept_ = true; }

 private:
  QByteArray name_;
  int fd_ = -1;
  bool made_ = false;
  bool kept_ = false;
};

bool WriteAll(int fd, const QByteArray& block) {
  qsizetype done = 0;
  while (done < block.size()) {
    const ssize_t n = ::write(fd, block.constData() + done, static_cast<size_t>(block.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

// Files directly in folder that are not folders (links to folders included
// as entries, as the folder attribute test counts them).
int CountNonFolderEntries(const QString& folder) {
  const QByteArray bytes = EncodeFileName(WithTrailingSeparator(folder));
  DIR* dir = ::opendir(bytes.constData());
  if (dir == nullptr) return 0;
  int count = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (::lstat((bytes + name).constData(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    ++count;
  }
  ::closedir(dir);
  return count;
}

// Hidden "._" companions are left behind; names are kept as bytes.
QStringList ImageFilesIn(const QString& folder) { return ListFolderImages(folder, FolderContent::Images); }

}  // namespace

// Works on the names' bytes (see FileNameBytes.h), so a name that is not
// UTF-8 is copied under the same bytes; only a regular file is read, so a
// FIFO among the pictures fails instead of waiting for a writer.
CopyResult CopyFileNoOverwrite(const QString& source, const QString& target, UserDialogs& dialogs) {
  const QByteArray targetBytes = EncodeFileName(target);
  if (Exists(targetBytes)) return CopyResult::TargetExists;
  RegularFile in = RegularFile::Open(source);
  if (!in.IsOpen()) return CopyResult::Failed;
  struct stat sourceInfo {};
  if (::stat(EncodeFileName(source).constData(), &sourceInfo) != 0) return CopyResult::Failed;
  TemporaryBeside out(targetBytes);
  if (!out.IsOpen()) return CopyResult::Failed;
  for (std::int64_t offset = 0; offset < in.Size(); offset += kCopyBlock) {
    const QByteArray block = in.ReadAt(offset, kCopyBlock);
    if (block.isEmpty() || !WriteAll(out.Descriptor(), block)) return CopyResult::Failed;
    if (TerminationRequested()) return CopyResult::Failed;  // the temporary file goes with out
    if (block.size() == kCopyBlock) dialogs.ProcessPendingMessages();
  }
  // A read error or a file that shrank while being read is no copy.
  if (in.Problem() != FileReadProblem::None) return CopyResult::Failed;
  struct stat written {};
  if (::fstat(out.Descriptor(), &written) != 0 || written.st_size != in.Size()) return CopyResult::Failed;
  ::fchmod(out.Descriptor(), sourceInfo.st_mode & 07777);
  // The modification time to the millisecond, as the copy has always kept it.
  struct timespec modified = sourceInfo.st_mtim;
  modified.tv_nsec -= modified.tv_nsec % 1000000;
  const struct timespec times[2] = {{0, UTIME_OMIT}, modified};
  ::futimens(out.Descriptor(), times);
  if (!out.Close()) return CopyResult::Failed;
  if (!RenameNoReplace(out.Name(), targetBytes)) {
    return Exists(targetBytes) ? CopyResult::TargetExists : CopyResult::Failed;
  }
  out.Keep();
  return CopyResult::Copied;
}

bool CopyFolderImages(const QString& source, const QString& target, UserDialogs& dialogs,
                      const std::function<void(int, int)>& onImageCopied) {
  if (!FolderExists(source)) {
    dialogs.ShowInformation(kCopySourceMissingText);
    return false;
  }
  // The pictures are gathered in a hidden folder beside the target, which
  // takes the target's name only when every picture is there: a copy cut
  // short (a crash, a full disk, the program killed) never passes for a
  // finished one under the final name.
  const QString parent = WithTrailingSeparator(ParentPart(WithoutTrailingSeparator(target)));
  if (!CreateFolder(parent) || Exists(EncodeFileName(WithoutTrailingSeparator(target)))) return false;
  RemoveLeftCopyFolders(parent);
  const QString work = MakeHiddenWorkFolder(parent, kCopyWorkTag);
  if (work.isEmpty()) return false;
  const QStringList images = ImageFilesIn(source);
  QStringList copied;
  for (const QString& image : images) {
    if (TerminationRequested()) break;  // stops here; the work folder is removed below
    const QString copy = WithTrailingSeparator(work) + NamePart(image);
    if (CopyFileNoOverwrite(image, copy, dialogs) == CopyResult::Copied) copied.append(copy);
    if (onImageCopied) onImageCopied(static_cast<int>(copied.size()), static_cast<int>(images.size()));
    dialogs.ProcessPendingMessages();
  }
  if (CountNonFolderEntries(work) == images.size() &&
      RenameNoReplace(EncodeFileName(WithoutTrailingSeparator(work)), EncodeFileName(WithoutTrailingSeparator(target))))
    return true;
  // Names that are not UTF-8 are removed by their bytes before the tree goes.
  for (const QString& copy : copied) ::unlink(EncodeFileName(copy).constData());
  RemoveFolderTree(work);
  return false;
}

void RemoveLeftCopyFolders(const QString& folder) {
  const QDir dir(folder);
  const QString prefix = u'.' + kCopyWorkTag + u'-';
  for (const QString& name : dir.entryList({prefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
    RemoveFolderTree(dir.filePath(name));
  }
}

bool CopyOneFile(const QString& source, const QString& target, UserDialogs& dialogs) {
  if (!FileExists(source)) {
    dialogs.ShowInformation(kCopySourceMissingText);
    return false;
  }
  if (!CreateFolder(ParentPart(target))) return false;
  CopyFileNoOverwrite(source, target, dialogs);
  return Exists(EncodeFileName(target));
}

void ListFolderTree(const QString& folder, unsigned mask, bool clearAttributes, bool markFolders, bool recurse,
                    QStringList& result, bool emptyFirst) {
  if (emptyFirst) result.clear();
  // Names are kept as bytes, so an entry whose name is not UTF-8 is listed
  // under a path that still reaches it.
  const QString base = WithoutTrailingSeparator(folder);
  auto visit = [&](const QString& path, bool isFolder) {
    if (clearAttributes) MakeOwnerWritable(path);
    const unsigned kind = isFolder ? kTreeFolders : kTreeFiles;
    if (mask & kind) result.append(isFolder && markFolders ? WithTrailingSeparator(path) : path);
  };
  VisitFolderTree(base, recurse, visit);
}

bool DeleteFolderTree(const QString& folder, UserDialogs& dialogs) {
  if (IsSymbolicLink(folder)) return RemoveEntry(WithoutTrailingSeparator(folder));
  if (!FolderExists(folder)) {
    dialogs.ShowInformation(kDeleteSourceMissingText);
    return false;
  }
  return RemoveTree(folder, [&dialogs] { dialogs.ProcessPendingMessages(); });
}

bool DeleteOneFile(const QString& path, UserDialogs& dialogs) {
  if (!IsSymbolicLink(path) && !FileExists(path)) {
    dialogs.ShowInformation(kDeleteSourceMissingText);
    return false;
  }
  return RemoveEntry(path);
}
