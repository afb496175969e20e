#pragma once
// The Exif block that HEIF, AVIF, WebP, TIFF and JPEG XL files carry, handed
// to the Exif reader in the shape it reads from a JPEG: a start-of-image
// marker, an APP1 segment "Exif\0\0" + the TIFF data, and a frame header
// with the picture's size, so that one reader serves every format.
#include <QByteArray>
#include <QString>

// True for the extensions whose Exif data is not in a JPEG APP1 segment.
bool HasEmbeddedExifFormat(const QString& path);

// The Exif block of such a file wrapped as above, or an empty array when it
// has none or cannot be read.
QByteArray EmbeddedExifAsJpeg(const QString& path);

// The wrapping alone: TIFF data (starting with "II" or "MM") and the size.
QByteArray WrapExifAsJpeg(const QByteArray& tiff, int width, int height);
