/*
 * Owns a read-only POSIX descriptor and reads a file by its size at open time. Open checks, in
 * order, the encoded name, a non-blocking open, fstat on that descriptor, the regular-file type
 * and the size limit. Any failure leaves the descriptor at -1 with a Problem set. ReadAt uses
 * pread in bounded pieces, and ReadAll is ReadAt over the whole size. Ownership only moves; it is
 * never copied.
 */
#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileNameBytes.h"

namespace {
// Each pread asks for at most 1 << 20 = 1048576 bytes.
constexpr std::int64_t kPieceBytes = std::int64_t(1) << 20;
}  // namespace

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

// The moved-from object gets -1 so its destructor does not close the descriptor that this object
// now owns.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(other.fd_), size_(other.size_), problem_(other.problem_), errno_(other.errno_) {
  other.fd_ = -1;
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  // Without this guard, a self-move would close the descriptor and then keep it.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    size_ = other.size_;
    problem_ = other.problem_;
    errno_ = other.errno_;
    other.fd_ = -1;
  }
  return *this;
}

RegularFile RegularFile::Open(const QString& path, std::int64_t maxBytes) {
  RegularFile file;
  const QByteArray name = EncodeFileName(path);
  if (name.isEmpty()) {
    file.problem_ = FileReadProblem::Missing;
    return file;
  }
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    file.errno_ = errno;
    // ENOENT and ENOTDIR mean Missing. Any other errno, such as a permission error, gives
    // OpenFailed and is kept for ErrorText.
    file.problem_ = (errno == ENOENT || errno == ENOTDIR) ? FileReadProblem::Missing : FileReadProblem::OpenFailed;
    return file;
  }
  struct stat info {};
  // Checking the descriptor rather than the path means the type and size belong to the very file
  // that was opened.
  if (::fstat(fd, &info) != 0) {
    file.errno_ = errno;
    ::close(fd);
    file.problem_ = FileReadProblem::OpenFailed;
    return file;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    file.problem_ = FileReadProblem::NotRegular;
    return file;
  }
  // With maxBytes 100, a 101-byte file is TooLarge while a 100-byte file opens; a negative
  // maxBytes skips the check.
  if (maxBytes >= 0 && info.st_size > maxBytes) {
    ::close(fd);
    file.problem_ = FileReadProblem::TooLarge;
    return file;
  }
  // Regular files ignore O_NONBLOCK; it is cleared all the same so reads
  // behave as ordinary blocking reads.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  file.fd_ = fd;
  file.size_ = info.st_size;
  return file;
}

QString RegularFile::ErrorText() const {
  return errno_ == 0 ? QString() : QString::fromLocal8Bit(std::strerror(errno_));
}

QByteArray RegularFile::ReadAt(std::int64_t offset, std::int64_t count) {
  // Returns empty when the file is closed, the offset is negative or at or past the size, or the
  // count is not positive.
  if (fd_ < 0 || offset < 0 || count <= 0 || offset >= size_) return {};
  // For example, with a size of 10, offset 8 and count 5, the count is cut to 2.
  if (count > size_ - offset) count = size_ - offset;
  QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
  std::int64_t got = 0;
  while (got < count) {
    // A count of 2.5 MiB is read as pieces of 1 MiB, 1 MiB and 0.5 MiB.
    const std::int64_t piece = std::min(kPieceBytes, count - got);
    const ssize_t n = ::pread(fd_, bytes.data() + got, static_cast<size_t>(piece), offset + got);
    // An interrupted read retries the same piece.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      errno_ = errno;
      problem_ = FileReadProblem::ReadFailed;
      break;
    }
    if (n == 0) break;  // the file shrank since it was opened
    got += n;
  }
  // Shrinks the buffer to the bytes actually read after a short read or an error.
  bytes.resize(static_cast<qsizetype>(got));
  return bytes;
}

// A zero-size file gives an empty array, because ReadAt refuses a count of 0.
QByteArray RegularFile::ReadAll() { return ReadAt(0, size_); }

bool IsRegularFile(const QString& path) {
  const QByteArray name = EncodeFileName(path);
  struct stat info {};
  return !name.isEmpty() && ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PathExists(const QString& path) {
  const QByteArray name = EncodeFileName(path);
  struct stat info {};
  return !name.isEmpty() && ::stat(name.constData(), &info) == 0;
}
