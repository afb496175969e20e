/*
 * Finds the Exif block of HEIF, WebP, JPEG XL and TIFF files and hands it to WrapExifAsJpeg.
 * EmbeddedExifAsJpeg picks a reader from the extension's table entry, which the file's first 16
 * bytes override when the entry is sniffed. HEIF is read by libheif straight from the path. WebP
 * and JPEG XL are read whole into memory, up to kMaxReadBytes, and parsed with libwebp's demuxer
 * and libjxl. TIFF passes its leading bytes on unchanged, and a failed step or an allocation
 * failure gives an empty array.
 */
#include "image/EmbeddedExif.h"


#include <jxl/decode.h>
#include <libheif/heif.h>
#include <webp/demux.h>

#include <memory>
#include <vector>

#include "image/ImageDecoders.h"
#include "image/ImageFormatTable.h"
#include "platform/FileNameBytes.h"
#include "platform/RegularFile.h"

namespace {

// Files are read whole to find their Exif data (WebP and JPEG XL may keep it
// after the pixels); larger files are not looked into.
constexpr qint64 kMaxReadBytes = qint64(256) << 20;
// An APP1 segment holds at most this much TIFF data.
constexpr qsizetype kMaxTiffBytes = 65533 - 8;

// kMaxReadBytes is the size limit passed to Open; a file that is not open gives an empty array,
// which the parsers that follow then find nothing in.
QByteArray ReadWhole(const QString& path) {
  RegularFile file = RegularFile::Open(path, kMaxReadBytes);
  return file.IsOpen() ? file.ReadAll() : QByteArray();
}

// Drops an "Exif\0\0" prefix that some writers put before the TIFF header.
QByteArray TiffOnly(QByteArray block) {
  if (block.startsWith(QByteArrayLiteral("Exif\0\0"))) block.remove(0, 6);
  // A block without a TIFF byte-order mark becomes empty, which WrapExifAsJpeg refuses because it
  // is shorter than 8 bytes.
  if (!block.startsWith("II") && !block.startsWith("MM")) return {};
  return block;
}

QByteArray HeifExif(const QString& path) {
  InitialiseLibheifOnce();
  // The deleter frees the context on every early return below.
  std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
  if (!context) return {};
  const QByteArray name = EncodeFileName(path);
  // libheif opens the file itself from the encoded name, not through RegularFile.
  if (heif_context_read_from_file(context.get(), name.constData(), nullptr).code != heif_error_Ok) return {};
  heif_image_handle* rawHandle = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok) return {};
  std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)> handle(rawHandle, heif_image_handle_release);
  heif_item_id id = 0;
  // Only the first Exif block of the primary image is asked for; a result below 1 means there is
  // none.
  if (heif_image_handle_get_list_of_metadata_block_IDs(handle.get(), "Exif", &id, 1) < 1) return {};
  const std::size_t size = heif_image_handle_get_metadata_size(handle.get(), id);
  // At least 4 bytes are needed for the offset field, and the upper cap bounds the allocation that
  // follows.
  if (size < 4 || size > static_cast<std::size_t>(kMaxReadBytes)) return {};
  QByteArray block(static_cast<qsizetype>(size), '\0');
  if (heif_image_handle_get_metadata(handle.get(), id, block.data()).code != heif_error_Ok) return {};
  // Four bytes give the offset of the TIFF header after them.
  const auto* d = reinterpret_cast<const std::uint8_t*>(block.constData());
  const std::uint32_t offset = std::uint32_t(d[0]) << 24 | std::uint32_t(d[1]) << 16 | std::uint32_t(d[2]) << 8 | d[3];
  // Because size is at least 4 here, size - 4 cannot wrap. For example, size 100 with offset 6
  // starts the TIFF data at byte 10 and leaves 90 bytes; a leading "Exif\0\0" is then dropped by
  // TiffOnly.
  if (offset > size - 4) return {};
  return WrapExifAsJpeg(TiffOnly(block.mid(4 + static_cast<qsizetype>(offset))), heif_image_handle_get_width(handle.get()),
                        heif_image_handle_get_height(handle.get()));
}

QByteArray WebpExif(const QString& path) {
  const QByteArray bytes = ReadWhole(path);
  // WebPData only points into bytes, which is declared first and so outlives the demuxer.
  WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
  std::unique_ptr<WebPDemuxer, void (*)(WebPDemuxer*)> demux(WebPDemux(&data), WebPDemuxDelete);
  if (!demux) return {};
  WebPChunkIterator chunk;
  // Chunk numbers are 1-based, so this asks for the first EXIF chunk.
  if (!WebPDemuxGetChunk(demux.get(), "EXIF", 1, &chunk)) return {};
  // The bytes are copied before the iterator is released.
  const QByteArray block(reinterpret_cast<const char*>(chunk.chunk.bytes), static_cast<qsizetype>(chunk.chunk.size));
  WebPDemuxReleaseChunkIterator(&chunk);
  return WrapExifAsJpeg(TiffOnly(block), static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH)),
                        static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT)));
}

QByteArray JxlExif(const QString& path) {
  const QByteArray bytes = ReadWhole(path);
  std::unique_ptr<JxlDecoder, void (*)(JxlDecoder*)> decoder(JxlDecoderCreate(nullptr), JxlDecoderDestroy);
  if (!decoder || bytes.isEmpty()) return {};
  // Only basic info and box events are asked for, so no pixels are decoded.
  if (JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_BOX) != JXL_DEC_SUCCESS) return {};
  // A compressed box is decompressed, so an Exif box stored compressed is still read.
  JxlDecoderSetDecompressBoxes(decoder.get(), JXL_TRUE);
  JxlDecoderSetInput(decoder.get(), reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                     static_cast<std::size_t>(bytes.size()));
  // All the input is already given; closing it lets the decoder finish instead of waiting for
  // more.
  JxlDecoderCloseInput(decoder.get());
  JxlBasicInfo info{};
  std::vector<std::uint8_t> box;
  bool inExif = false;
  QByteArray exif;
  // The count of bytes left unused in the buffer gives the box's length. The box is finished when
  // the next box starts and when processing ends.
  auto finishBox = [&] {
    if (!inExif) return;
    const std::size_t left = JxlDecoderReleaseBoxBuffer(decoder.get());
    exif = QByteArray(reinterpret_cast<const char*>(box.data()), static_cast<qsizetype>(box.size() - left));
    inExif = false;
  };
  // The step cap bounds the loop even if the decoder keeps returning events.
  for (int steps = 0; steps < 10000; ++steps) {
    const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
    if (status == JXL_DEC_BASIC_INFO) {
      JxlDecoderGetBasicInfo(decoder.get(), &info);
    } else if (status == JXL_DEC_BOX) {
      finishBox();
      JxlBoxType type;
      if (JxlDecoderGetBoxType(decoder.get(), type, JXL_TRUE) != JXL_DEC_SUCCESS) break;
      // The box type is the one after decompression; only the first Exif box is kept, because exif
      // is no longer empty after it.
      if (std::string(type, 4) == "Exif" && exif.isEmpty()) {
        // The first buffer is 64 KiB; it doubles when the box needs more.
        box.assign(1 << 16, 0);
        JxlDecoderSetBoxBuffer(decoder.get(), box.data(), box.size());
        inExif = true;
      }
    } else if (status == JXL_DEC_BOX_NEED_MORE_OUTPUT) {
      // 64 KiB doubled twelve times reaches kMaxReadBytes; then the loop stops and the box is
      // dropped, because finishBox is not reached.
      if (box.size() >= static_cast<std::size_t>(kMaxReadBytes)) break;
      // The bytes already written are kept: the new buffer area starts after them, at an address
      // read again because resize may move the storage.
      const std::size_t left = JxlDecoderReleaseBoxBuffer(decoder.get());
      const std::size_t used = box.size() - left;
      box.resize(box.size() * 2);
      JxlDecoderSetBoxBuffer(decoder.get(), box.data() + used, box.size() - used);
    } else {
      finishBox();
      break;
    }
  }
  // The Exif box has the same layout as the HEIF block: a 4-byte big-endian offset, then the TIFF
  // data.
  if (exif.size() < 4) return {};
  const auto* d = reinterpret_cast<const std::uint8_t*>(exif.constData());
  const std::uint32_t offset = std::uint32_t(d[0]) << 24 | std::uint32_t(d[1]) << 16 | std::uint32_t(d[2]) << 8 | d[3];
  if (offset > static_cast<std::uint32_t>(exif.size() - 4)) return {};
  return WrapExifAsJpeg(TiffOnly(exif.mid(4 + static_cast<qsizetype>(offset))), static_cast<int>(info.xsize),
                        static_cast<int>(info.ysize));
}

QByteArray TiffExif(const QString& path) {
  RegularFile file = RegularFile::Open(path);
  if (!file.IsOpen()) return {};
  // A TIFF file is itself the TIFF data the reader walks; its directories
  // hold the size.
  QByteArray head = file.ReadAt(0, kMaxTiffBytes);
  // Width 0 leaves out the frame header. Only the first kMaxTiffBytes of the file reach the
  // reader.
  return WrapExifAsJpeg(head, 0, 0);
}

}  // namespace

bool HasEmbeddedExifFormat(const QString& path) {
  const ImageFormatEntry* entry = FindImageFormat(path);
  // The table's Sniffed flag marks the formats handled here.
  return entry && entry->Sniffed;
}

QByteArray EmbeddedExifAsJpeg(const QString& path) {
  const ImageFormatEntry* entry = FindImageFormat(path);
  if (!entry) return {};
  ImageFormat format = entry->Format;
  {
    // Only a regular file: a FIFO or a device would block or never end.
    RegularFile file = RegularFile::Open(path);
    if (!file.IsOpen()) return {};
    const QByteArray head = file.ReadAt(0, 16);
    // The 16 bytes are the file's own signature; the file is closed at the end of this scope,
    // before the readers open it again.
    const ImageFormat signature =
        SniffNewerFormat(reinterpret_cast<const std::uint8_t*>(head.constData()), static_cast<std::size_t>(head.size()));
    // For a sniffed entry a recognised signature beats the extension, so a WebP file named .heic
    // goes to WebpExif.
    if (entry->Sniffed && signature != ImageFormat::Unknown) format = signature;
  }
  try {
    switch (format) {
      case ImageFormat::Heif: return HeifExif(path);
      case ImageFormat::Webp: return WebpExif(path);
      case ImageFormat::Jxl: return JxlExif(path);
      case ImageFormat::Tiff: return TiffExif(path);
      default: return {};
    }
  } catch (const std::bad_alloc&) {
    return {};
  }
}

QByteArray WrapExifAsJpeg(const QByteArray& tiff, int width, int height) {
  // 8 bytes is a TIFF header's size. The upper bound keeps the length below, tiff size + 8, within
  // the 16-bit field: at most 65533.
  if (tiff.size() < 8 || tiff.size() > kMaxTiffBytes) return {};
  QByteArray out;
  out.reserve(tiff.size() + 32);
  // For example, 100 bytes of TIFF data give length 108, written as 0x00 0x6C.
  const int length = static_cast<int>(tiff.size()) + 8;  // the length field, "Exif\0\0" and the data
  out.append("\xFF\xD8\xFF\xE1", 4);
  out.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF));
  out.append("Exif\0\0", 6);
  out.append(tiff);
  // The frame header is only written when both sides fit its 16-bit fields. It is a baseline
  // start-of-frame segment of length 11, with 8-bit precision, height, width and one component;
  // TExifInfo::FrameHeaderSize reads the height and width back at offsets 5 and 7.
  if (width > 0 && height > 0 && width <= 65535 && height <= 65535) {
    const char frame[] = {'\xFF', '\xC0', 0, 11, 8, static_cast<char>(height >> 8), static_cast<char>(height & 0xFF),
                          static_cast<char>(width >> 8), static_cast<char>(width & 0xFF), 1, 1, 0x11, 0};
    out.append(frame, sizeof frame);
  }
  // The end-of-image marker closes the JPEG shape.
  out.append("\xFF\xD9", 2);
  return out;
}
