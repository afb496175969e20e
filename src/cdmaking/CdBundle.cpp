/*
 * Gathers the files a CD folder needs so the program runs on another machine: Qt and GStreamer
 * plugins from fixed lists plus those already loaded into this process, the shared libraries that
 * ldd resolves for the program and each of those plugins (minus C library, display server and GPU
 * driver ones), a MIDI sound font, a label font and Qt's Japanese texts. Each CdBundleFile pairs a
 * source path on this system with a target path in the bundle. GatherCdBundle keeps only the first
 * file offered for each target. BundledQtConf gives the qt.conf text that tells the bundled Qt
 * where its plugins and translations are.
 */
#include "cdmaking/CdBundle.h"

#include <gst/gst.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace {

// Qt plugin folders taken whole; the others are left out.
const QStringList kQtPluginFolders = {
    QStringLiteral("platforms"),           QStringLiteral("xcbglintegrations"),
    QStringLiteral("wayland-shell-integration"), QStringLiteral("wayland-decoration-client"),
    QStringLiteral("wayland-graphics-integration-client"), QStringLiteral("imageformats"),
    QStringLiteral("iconengines"),         QStringLiteral("platforminputcontexts"),
};
// Platform plugins for screens without a desktop (frame buffers, VNC) are
// of no use to a desktop user.
const QStringList kLeftOutPlatforms = {QStringLiteral("libqlinuxfb.so"), QStringLiteral("libqvnc.so"),
                                       QStringLiteral("libqeglfs.so"), QStringLiteral("libqminimal.so"),
                                       QStringLiteral("libqminimalegl.so"), QStringLiteral("libqvkkhrdisplay.so")};

// playbin with audio only: sources, type finding, demuxers, decoders for
// MP3, WAV, MIDI and WMA, conversion and the audio sinks.
const QStringList kGstPlugins = {
    QStringLiteral("coreelements"), QStringLiteral("playback"),   QStringLiteral("typefindfunctions"),
    QStringLiteral("app"),          QStringLiteral("audioconvert"), QStringLiteral("audioresample"),
    QStringLiteral("volume"),       QStringLiteral("autodetect"), QStringLiteral("pulseaudio"),
    QStringLiteral("alsa"),         QStringLiteral("audioparsers"), QStringLiteral("id3demux"),
    QStringLiteral("apetag"),       QStringLiteral("icydemux"),   QStringLiteral("mpg123"),
    QStringLiteral("wavparse"),     QStringLiteral("midi"),       QStringLiteral("fluidsynthmidi"),
    QStringLiteral("asf"),          QStringLiteral("libav"),      QStringLiteral("pbtypes"),
};

bool StartsWithAny(const QString& name, const QStringList& prefixes) {
  for (const QString& p : prefixes)
    if (name.startsWith(p)) return true;
  return false;
}

QString GstPluginFolder() {
  // If GStreamer cannot start, the empty result makes GatherCdBundle take no GStreamer plugins at
  // all. The folder is taken from where coreelements lives, on the assumption that the other
  // plugins sit beside it.
  if (!gst_init_check(nullptr, nullptr, nullptr)) return QString();
  GstPlugin* plugin = gst_registry_find_plugin(gst_registry_get(), "coreelements");
  if (plugin == nullptr) return QString();
  const QString file = QString::fromUtf8(gst_plugin_get_filename(plugin));
  // The registry lookup hands back a reference that is dropped here, after its file name has been
  // copied into a QString.
  gst_object_unref(plugin);
  return QFileInfo(file).absolutePath();
}

QString ReadWholeFile(const QString& path) {
  QFile file(path);
  // An unreadable file gives an empty string, which the callers treat as no content.
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// The first file below one of folders that matches one of names, the names
// tried in their order.
QString FindFileBelow(const QStringList& folders, const QStringList& names) {
  // Names form the outer loop, so a preferred name found in any folder beats a wildcard match in
  // the first folder: TimGM6mb.sf2 wins over any other *.sf2. Among several files matching one
  // pattern, the first the iterator yields is taken.
  for (const QString& name : names) {
    for (const QString& folder : folders) {
      QDirIterator it(folder, {name}, QDir::Files, QDirIterator::Subdirectories);
      if (it.hasNext()) return it.next();
    }
  }
  return QString();
}

}  // namespace

bool IsCarriedLibrary(const QString& soname) {
  static const QStringList kSystemPrefixes = {
      // the C library, its loader and its parts
      QStringLiteral("ld-linux"), QStringLiteral("libc.so"), QStringLiteral("libm.so"),
      QStringLiteral("libmvec.so"), QStringLiteral("libpthread.so"), QStringLiteral("libdl.so"),
      QStringLiteral("librt.so"), QStringLiteral("libresolv.so"), QStringLiteral("libutil.so"),
      QStringLiteral("libanl.so"), QStringLiteral("libnss_"), QStringLiteral("libthread_db.so"),
      QStringLiteral("libBrokenLocale.so"), QStringLiteral("libnsl.so"), QStringLiteral("linux-vdso"),
      // the display server's client libraries
      QStringLiteral("libX"), QStringLiteral("libxcb"), QStringLiteral("libxkbcommon"),
      QStringLiteral("libwayland-"), QStringLiteral("libxshmfence"),
      // the GPU driver's
      QStringLiteral("libGL"), QStringLiteral("libEGL"), QStringLiteral("libOpenGL"), QStringLiteral("libgbm"),
      QStringLiteral("libdrm"), QStringLiteral("libvulkan"),
  };
  // The match is by prefix. "libX" therefore excludes libX11.so.6 and libXext.so.6, and "libGL"
  // excludes libGLX and libGLdispatch. "libc.so" does not exclude libcap.so.2. An empty soname is
  // never carried.
  return !soname.isEmpty() && !StartsWithAny(soname, kSystemPrefixes);
}

QStringList MappedSharedObjects(const QString& maps) {
  QStringList objects;
  QSet<QString> seen;
  // The pattern takes paths ending in .so or .so plus numeric parts, such as
  // /usr/lib/libfoo.so.6.5.0. A path such as /usr/lib/locale/locale-archive does not match, and
  // neither does a path that ends in " (deleted)".
  static const QRegularExpression kSharedObject(QStringLiteral("\\.so(\\.[0-9]+)*$"));
  for (const QString& line : maps.split(QLatin1Char('\n'))) {
    // In a maps line the path starts at the first slash. Anonymous mappings and lines such as
    // [heap] have no slash and are skipped.
    const qsizetype slash = line.indexOf(QLatin1Char('/'));
    if (slash < 0) continue;
    const QString path = line.mid(slash);
    if (!kSharedObject.match(path).hasMatch() || seen.contains(path)) continue;
    seen.insert(path);
    objects.append(path);
  }
  return objects;
}

QList<QPair<QString, QString>> ParseLddOutput(const QString& text) {
  QList<QPair<QString, QString>> libraries;
  // Only lines of the form "soname => /path (0xaddress)" count. linux-vdso and the loader's own
  // line have no arrow, and "=> not found" has no absolute path, so all three are skipped.
  static const QRegularExpression kLine(QStringLiteral("^\\s*(\\S+)\\s+=>\\s+(/\\S+)\\s+\\(0x[0-9a-fA-F]+\\)\\s*$"));
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = kLine.match(line);
    if (m.hasMatch()) libraries.append({m.captured(1), m.captured(2)});
  }
  return libraries;
}

QList<CdBundleFile> QtPluginFiles(const QString& qtPluginFolder) {
  QList<CdBundleFile> files;
  for (const QString& sub : kQtPluginFolders) {
    const QDir dir(qtPluginFolder + QLatin1Char('/') + sub);
    for (const QString& name : dir.entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Name)) {
      if (sub == QStringLiteral("platforms") && kLeftOutPlatforms.contains(name)) continue;
      // Input methods beyond the compose key and IBus (an on-screen keyboard
      // written in QML) would carry a second toolkit.
      if (sub == QStringLiteral("platforminputcontexts") && !name.contains(QStringLiteral("compose")) &&
          !name.contains(QStringLiteral("ibus")))
        continue;
      // The subfolder is kept in the target, so platforms/libqxcb.so lands in
      // kBundleQtPluginFolder/platforms/libqxcb.so.
      files.append({dir.filePath(name), kBundleQtPluginFolder + QLatin1Char('/') + sub + QLatin1Char('/') + name});
    }
  }
  return files;
}

QList<CdBundleFile> GstPluginFiles(const QString& gstPluginFolder) {
  QList<CdBundleFile> files;
  for (const QString& plugin : kGstPlugins) {
    // Each list entry maps to a file name, for example "playback" to libgstplayback.so. A plugin
    // not installed on this system is left out without notice.
    const QString name = QStringLiteral("libgst") + plugin + QStringLiteral(".so");
    const QString path = gstPluginFolder + QLatin1Char('/') + name;
    if (QFileInfo::exists(path)) files.append({path, kBundleGstPluginFolder + QLatin1Char('/') + name});
  }
  return files;
}

QByteArray BundledQtConf() {
  // Plugins and Translations are read relative to Prefix.
  return QByteArrayLiteral("[Paths]\n"
                           "Prefix = .\n"
                           "Plugins = lib/qt6/plugins\n"
                           "Translations = share/qt6/translations\n");
}

QList<CdBundleFile> GatherCdBundle(const QString& programFilePath, const std::function<void()>& keepAlive) {
  QList<CdBundleFile> files;
  QSet<QString> targets;
  // An empty source comes from a lookup that found nothing. A target already taken keeps its first
  // source, which is why the fixed plugin lists are added before the ones read from the process
  // maps.
  auto add = [&](const CdBundleFile& f) {
    if (f.Source.isEmpty() || targets.contains(f.Target)) return;
    targets.insert(f.Target);
    files.append(f);
  };

  const QString qtPlugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
  const QString gstPlugins = GstPluginFolder();
  QList<CdBundleFile> plugins = QtPluginFiles(qtPlugins);
  if (!gstPlugins.isEmpty()) plugins += GstPluginFiles(gstPlugins);
  // Plugins the program has loaded by now, beyond the fixed lists.
  for (const QString& object : MappedSharedObjects(ReadWholeFile(QStringLiteral("/proc/self/maps")))) {
    // mid keeps the leading slash, so qtPlugins + "/platforms/libqxcb.so" becomes
    // kBundleQtPluginFolder + "/platforms/libqxcb.so". That is the same target QtPluginFiles
    // gives, so add() drops the second copy.
    if (object.startsWith(qtPlugins + QLatin1Char('/'))) {
      plugins.append({object, kBundleQtPluginFolder + object.mid(qtPlugins.size())});
    } else if (!gstPlugins.isEmpty() && object.startsWith(gstPlugins + QLatin1Char('/'))) {
      plugins.append({object, kBundleGstPluginFolder + object.mid(gstPlugins.size())});
    }
  }
  for (const CdBundleFile& plugin : plugins) add(plugin);

  // The libraries the program and every carried plugin need, as the loader
  // resolves them on this system.
  QStringList needers = {programFilePath};
  // ldd is run on each plugin's source, so libraries needed only by plugins are found as well.
  for (const CdBundleFile& plugin : plugins) needers.append(plugin.Source);
  for (const QString& needer : needers) {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {needer});
    // A needer whose ldd run does not finish within 30 seconds adds no libraries. keepAlive is
    // then not called for it either.
    if (!ldd.waitForFinished(30000)) continue;
    // The target is named by soname, while the file copied is the one the loader resolved. A
    // library needed by several needers is added only once, through the target check in add().
    for (const auto& [soname, path] : ParseLddOutput(QString::fromLocal8Bit(ldd.readAllStandardOutput()))) {
      if (IsCarriedLibrary(soname)) add({path, kBundleLibFolder + QLatin1Char('/') + soname});
    }
    // keepAlive runs once for each finished ldd run, between the runs.
    if (keepAlive) keepAlive();
  }

  // The MIDI sound font (found where GStreamer's MIDI synthesiser looks),
  // the label font and Qt's Japanese texts.
  const QString soundFont = FindFileBelow({QStringLiteral("/usr/share/sounds/sf2")},
                                          {QStringLiteral("TimGM6mb.sf2"), QStringLiteral("*.sf2")});
  // No sound font found means the bundle carries none.
  if (!soundFont.isEmpty())
    add({soundFont, kBundleSoundFontFolder + QLatin1Char('/') + QFileInfo(soundFont).fileName()});
  const QString font = FindFileBelow({QStringLiteral("/usr/share/fonts")}, {QStringLiteral("ipagp.ttf")});
  if (!font.isEmpty()) add({font, kBundleFontFolder + QStringLiteral("/ipagp.ttf")});
  const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Only Qt's base texts in Japanese are carried, and only when they are installed.
  for (const QString& name : {QStringLiteral("qtbase_ja.qm")}) {
    if (QFileInfo::exists(translations + QLatin1Char('/') + name))
      add({translations + QLatin1Char('/') + name, kBundleTranslationFolder + QLatin1Char('/') + name});
  }
  return files;
}
