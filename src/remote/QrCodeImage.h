#pragma once
// A QR code of a text (the page's address), black modules on white with the
// quiet zone of four modules around them.
#include <QByteArray>
#include <QImage>

// moduleSize pixels per module; a null image when the text cannot be coded.
QImage QrCodeImage(const QByteArray& text, int moduleSize);
