#pragma once
// What a CD folder carries so that it plays on a Linux desktop without the
// libraries this program was built against: the shared libraries it loads
// (all but the C library and the desktop's display and GL client libraries),
// Qt's platform and image plugins, GStreamer's plugins for the music types,
// the General MIDI sound font and the Japanese font of the labels. Gathered
// from the running system when a CD work folder is made: the libraries are
// those the program has mapped now plus those the carried plugins need, as
// the dynamic loader resolves them (ldd).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

struct CdBundleFile {
  QString Source;  // the file on this system
  QString Target;  // relative to the CD folder
  bool operator==(const CdBundleFile&) const = default;
};

// The layout of a carried runtime below the CD folder.
inline const QString kBundleLibFolder = QStringLiteral("lib");
inline const QString kBundleQtPluginFolder = QStringLiteral("lib/qt6/plugins");
inline const QString kBundleGstPluginFolder = QStringLiteral("lib/gstreamer-1.0");
inline const QString kBundleSoundFontFolder = QStringLiteral("share/sounds/sf2");
inline const QString kBundleFontFolder = QStringLiteral("share/fonts");
inline const QString kBundleTranslationFolder = QStringLiteral("share/qt6/translations");

// False for the libraries every desktop has in its own version and that must
// match its kernel, display server or GPU driver: the C library and its
// loader, the X11, xcb, xkbcommon and Wayland client libraries, libGL, EGL,
// GLX, GBM and DRM.
bool IsCarriedLibrary(const QString& soname);

// The shared objects in the text of /proc/<pid>/maps, each once, in order.
QStringList MappedSharedObjects(const QString& maps);

// The "soname => path" lines of ldd's output (lines without a path, such as
// the vDSO or the loader by its absolute name, are left out).
QList<QPair<QString, QString>> ParseLddOutput(const QString& text);

// The Qt plugins a copy needs: the platforms for X11 and Wayland with their
// integrations, the image formats, icon engines and input contexts; folder is
// Qt's plugin folder. Plugins of desktop themes are left out (they pull in a
// whole toolkit).
QList<CdBundleFile> QtPluginFiles(const QString& qtPluginFolder);

// The GStreamer plugins that play MP3, WAV, MIDI and WMA through playbin to
// the desktop's sound server or ALSA, found in gstPluginFolder.
QList<CdBundleFile> GstPluginFiles(const QString& gstPluginFolder);

// The qt.conf beside a program with a carried runtime: Qt's plugins and
// translations are looked up below the program's folder instead of the
// system's Qt.
inline const QString kBundledQtConfName = QStringLiteral("qt.conf");
QByteArray BundledQtConf();

// Everything the CD carries, gathered from the running system. keepAlive is
// called between the slow steps (the ldd runs).
QList<CdBundleFile> GatherCdBundle(const QString& programFilePath, const std::function<void()>& keepAlive);
