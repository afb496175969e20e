/*
 * Opens the file once and reads the ID3v2, ID3v1 and Unicode-frame views from that one source,
 * keeping each only when it is non-empty; SubTag then hands them out by name.
 */
#include "music/MpegAudioTagReader.h"

#include "music/Id3v1Tag.h"
#include "music/Id3v2Tag.h"
#include "music/TagByteSource.h"

bool MpegAudioTagReader::Read(const QString& path) {
  FileTagSource source(path);
  // Returns false only when the file cannot be opened.
  if (!source.Open()) return false;
  TagFields v2 = ReadId3v2(source);
  if (!v2.isEmpty()) id3v2_ = std::move(v2);
  TagFields v1 = ReadId3v1(source);
  if (!v1.isEmpty()) id3v1_ = std::move(v1);
  TagFields unicode = ReadId3v2UnicodeFrames(source);
  if (!unicode.isEmpty()) id3v2Unicode_ = std::move(unicode);
  return true;
}

// The pointer refers into this reader; an unknown name or a tag that was not kept gives null.
const TagFields* MpegAudioTagReader::SubTag(const QString& name) const {
  if (name == QLatin1String("ID3v2") && id3v2_) return &*id3v2_;
  if (name == QLatin1String("ID3v1") && id3v1_) return &*id3v1_;
  if (name == QLatin1String("ID3v2Unicode") && id3v2Unicode_) return &*id3v2Unicode_;
  return nullptr;
}
