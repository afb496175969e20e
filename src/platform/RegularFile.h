#pragma once
// Opening and reading a file the way a picture or a song is read: only a
// regular file (a link is followed to one) is opened. A FIFO, a device such as
// /dev/zero, a socket or a folder is refused without blocking (the open does
// not wait for a FIFO's writer), and a file is read only up to the size it
// had when opened, in bounded pieces, so a file that never ends cannot fill
// the memory. Names go through EncodeFileName, so every byte of them counts.
#include <QByteArray>
#include <QString>
#include <cstdint>

enum class FileReadProblem { None, Missing, NotRegular, TooLarge, OpenFailed, ReadFailed };

// An open file descriptor, closed when the object goes.
class RegularFile {
 public:
  RegularFile() = default;
  ~RegularFile();
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  // Opens path for reading when it is a regular file of at most maxBytes
  // (a negative maxBytes means no limit).
  static RegularFile Open(const QString& path, std::int64_t maxBytes = -1);

  bool IsOpen() const { return fd_ >= 0; }
  FileReadProblem Problem() const { return problem_; }
  // The system's reason for OpenFailed and ReadFailed.
  QString ErrorText() const;
  // The size at the time of the open.
  std::int64_t Size() const { return size_; }

  // Up to count bytes from offset, never past Size(); fewer at the end or
  // after a read error (then Problem() is ReadFailed).
  QByteArray ReadAt(std::int64_t offset, std::int64_t count);
  // The whole file as it was at the open, read in pieces of at most 1 MiB.
  QByteArray ReadAll();

 private:
  int fd_ = -1;
  std::int64_t size_ = 0;
  FileReadProblem problem_ = FileReadProblem::None;
  int errno_ = 0;
};

// True when path names a regular file (a link followed); never opens it.
bool IsRegularFile(const QString& path);

// True when something (of any kind) is at path, a link followed.
bool PathExists(const QString& path);
