#pragma once
// File names are bytes on Linux; the program carries them in QString. Bytes
// that are valid UTF-8 become their characters; every byte of a sequence that
// is not UTF-8 (a Shift-JIS or Latin-1 name) becomes one code unit
// U+DC80 + byte, a lone low surrogate that no decoded UTF-8 text can hold.
// EncodeFileName turns such a text back into exactly the bytes it came from,
// so a name read from a folder opens, copies and saves unchanged.
//
// Qt's own file classes turn undecodable bytes into U+FFFD, losing them;
// files whose names may hold such bytes are reached through these two
// functions and the POSIX calls.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);

// True when name carries bytes that are not UTF-8 (escaped code units).
bool HasEscapedBytes(const QString& name);

// The name (or each name of a path) as the user should read it: UTF-8 as it
// is; else the bytes read
// as code page 932 (the names archives and CDs made on Japanese Windows
// carry) when they are valid CP932; else each odd byte shown as "\xHH".
QString DisplayFileName(const QString& name);

// The local file a file: URL names (as a file manager's drop carries it), by
// the bytes its percent escapes stand for; QUrl::toLocalFile would read them
// as UTF-8 and lose a Shift-JIS or Latin-1 name.
QString LocalFileOfUrl(const QUrl& url);

// A path as Qt's own classes give it (its file dialogs read every name
// through QFile::decodeName, which turns bytes that are not UTF-8 into
// U+FFFD), back as the path of the entries on disk, by their bytes: each
// name holding U+FFFD is matched against its folder's entries as Qt would
// decode them. A name that matches none or several is left as it is.
QString RecoverFileNameBytes(const QString& qtPath);
QStringList RecoverFileNameBytes(const QStringList& qtPaths);
