#pragma once
// A program folder that carries its own runtime (lib/ with the libraries
// and plugins, share/ with the sound font and the font, qt.conf; made by CD
// making) runs on it instead of the system's:
// - the executable finds its libraries through its rpath $ORIGIN/lib; the
//   libraries the plugins load are found because the process starts once
//   more with lib/ on the loader's search path;
// - GStreamer scans only the carried plugins, in the process itself, into a
//   registry in the temporary folder (the disc is read-only);
// - GStreamer's MIDI synthesiser finds the carried sound font.
// Programs this one starts (the file manager, another copy) get the
// environment as it was.
#include <QByteArray>

// The folder the running executable lies in (from /proc/self/exe), with no
// trailing separator; works before Qt starts.
QByteArray ExecutableFolderBeforeQt();

// True when folder holds a carried runtime.
bool HasBundledRuntime(const QByteArray& folder);

// Called first in main(), before Qt or GStreamer start. May start the
// program anew (execv) with the same arguments; returns when it is running
// on the carried runtime, or when there is none.
void UseBundledRuntime(char** argv);
