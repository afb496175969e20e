# The Debian package. Its library dependencies come from dpkg-shlibdeps on
# the installed executables; the packages listed by hand are those the
# program loads at run time without linking them: Qt's platform and image
# plugins, GStreamer's plugins for the music types, the MIDI sound font and
# the Japanese font of the labels.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brinmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Brinmora maintainers <maintainers@users.noreply.c-seed-dca3df52.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "slideshow player for photo folders with background music")
# CPack puts the summary first and indents every line of the long text.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Brinmora keeps named slideshows (a list of picture folders, a list of music
files and a set of options) and plays one full screen: the pictures on a
timer, fitted to the screen, with transitions, image filters, labels and
background music. The user interface is Japanese.

The package also holds brinmora-render, which runs the picture pipeline
without a window.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME "brinmora_${PROJECT_VERSION}_amd64.deb")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, libqt6svg6, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, timgm6mb-soundfont | fluid-soundfont-gm, fonts-ipafont-gothic")
set(CPACK_STRIP_FILES ON)
# Directories owned by other packages keep their usual modes.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
