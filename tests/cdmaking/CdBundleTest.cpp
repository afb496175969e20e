// The rules that pick what a CD folder carries, and the gathering on this
// system.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QFileInfo>

#include "cdmaking/CdBundle.h"

namespace {

// The empty name sits with the kept ones, so a blank entry is never carried. The kept set is the C
// library and loader, the X11, xcb, Wayland, GL, EGL, GLX, OpenGL and drm clients. The other
// names, the C++ runtime and libgcc among them, are carried.
TEST(CdBundle, CarriesAllButTheCLibraryAndTheDisplayAndGpuClients) {
  for (const char* kept : {"libc.so.6", "libm.so.6", "ld-linux-x86-64.so.2", "libpthread.so.0", "libX11.so.6",
                           "libxcb.so.1", "libxcb-xkb.so.1", "libxkbcommon-x11.so.0", "libwayland-client.so.0",
                           "libGL.so.1", "libEGL.so.1", "libGLX.so.0", "libOpenGL.so.0", "libdrm.so.2", ""})
    EXPECT_FALSE(IsCarriedLibrary(kept)) << kept;
  for (const char* carried : {"libQt6Core.so.6", "libjpeg.so.62", "libgif.so.7", "libpng16.so.16",
                              "libgstreamer-1.0.so.0", "libstdc++.so.6", "libgcc_s.so.1", "libfluidsynth.so.3",
                              "libicuuc.so.72", "libcrypt.so.1", "libmpg123.so.0"})
    EXPECT_TRUE(IsCarriedLibrary(carried)) << carried;
}

// Only lines with an arrow and a real path come back, in their order. The vdso, the "not found"
// entry and the loader named by an absolute path without an arrow are all dropped.
TEST(CdBundle, ParsesTheLoaderAndTheMapsAsTheyAreWritten) {
  const QString ldd =
      "\tlinux-vdso.so.1 (0x00007ffd)\n"
      "\tlibQt6Core.so.6 => /lib/x86_64-linux-gnu/libQt6Core.so.6 (0x00007f72)\n"
      "\tlibmissing.so.1 => not found\n"
      "\t/lib64/ld-linux-x86-64.so.2 (0x00007f72)\n"
      "\tlibpulsecommon-16.1.so => /usr/lib/x86_64-linux-gnu/pulseaudio/libpulsecommon-16.1.so (0x00007f72)\n";
  const QList<QPair<QString, QString>> expected = {
      {"libQt6Core.so.6", "/lib/x86_64-linux-gnu/libQt6Core.so.6"},
      {"libpulsecommon-16.1.so", "/usr/lib/x86_64-linux-gnu/pulseaudio/libpulsecommon-16.1.so"}};
  EXPECT_EQ(ParseLddOutput(ldd), expected);

  const QString maps =
      "55d0-55d1 r--p 00000000 08:01 1 /opt/b/brinmora\n"
      "7f00-7f01 r--p 00000000 08:01 2 /usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2\n"
      "7f01-7f02 r-xp 00001000 08:01 2 /usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2\n"
      "7f02-7f03 r--p 00000000 08:01 3 /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so\n"
      "7f03-7f04 rw-p 00000000 00:00 0 [heap]\n"
      "7f04-7f05 r--s 00000000 08:01 4 /usr/share/fonts/a.ttf\n"
      "7f05-7f06 r--p 00000000 08:01 5 /home/u/my folder/x.so.1 (deleted)\n";
  // Only shared-object paths are taken, and each appears once though libQt6Core is mapped twice.
  // The program itself, the heap, the font and the deleted file whose folder name has a space are
  // left out.
  EXPECT_EQ(MappedSharedObjects(maps),
            QStringList({"/usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2",
                         "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so"}));
}

// On this machine (with the packages the program needs): the plugins for the
// X11 and Wayland screens and the music types, the Qt libraries, the sound
// font and the label font, all below lib/ and share/, each target once.
TEST(CdBundle, GathersTheRuntimeOfThisSystem) {
  // The input is the running test binary's own path, so the result depends on what this machine
  // has installed.
  const QList<CdBundleFile> files = GatherCdBundle(QFile::symLinkTarget("/proc/self/exe"), nullptr);
  QStringList targets;
  for (const CdBundleFile& f : files) {
    EXPECT_TRUE(QFileInfo::exists(f.Source)) << f.Source.toStdString();
    EXPECT_TRUE(f.Target.startsWith("lib/") || f.Target.startsWith("share/")) << f.Target.toStdString();
    targets << f.Target;
  }
  // A set drops repeats, so equal sizes prove that no target path appears twice.
  EXPECT_EQ(targets.size(), QSet<QString>(targets.begin(), targets.end()).size());
  for (const char* needed :
       {"lib/qt6/plugins/platforms/libqxcb.so", "lib/qt6/plugins/platforms/libqwayland-generic.so",
        "lib/gstreamer-1.0/libgstplayback.so", "lib/gstreamer-1.0/libgstmpg123.so",
        "lib/gstreamer-1.0/libgstfluidsynthmidi.so", "lib/gstreamer-1.0/libgstwavparse.so",
        "lib/gstreamer-1.0/libgstasf.so", "lib/libQt6Core.so.6", "lib/libQt6Gui.so.6", "lib/libgstreamer-1.0.so.0",
        "lib/libfluidsynth.so.3", "share/sounds/sf2/TimGM6mb.sf2", "share/fonts/ipagp.ttf"})
    EXPECT_TRUE(targets.contains(needed)) << needed;
  // These spot checks catch the libraries that must stay on the system, should any be copied below
  // lib/.
  for (const QString& t : targets) {
    EXPECT_FALSE(t.startsWith("lib/libc.so") || t.startsWith("lib/libX11") || t.startsWith("lib/libGL"))
        << t.toStdString();
  }
}

}  // namespace
