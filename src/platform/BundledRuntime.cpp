#include "platform/BundledRuntime.h"

#include <gst/gst.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <QByteArray>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr const char* kLibraryPath = "LD_LIBRARY_PATH";
// Set for the second start: the carried lib/ and the LD_LIBRARY_PATH the
// user had (restored for the programs this one starts).
constexpr const char* kRestartMark = "BRINMORA_BUNDLED_LIBRARIES";
constexpr const char* kOuterLibraryPath = "BRINMORA_OUTER_LD_LIBRARY_PATH";

bool IsFolder(const QByteArray& path) {
  struct stat st{};
  return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Sets name to value for a while and puts back what was there.
class EnvironmentChange {
 public:
  void Set(const char* name, const QByteArray& value) {
    const char* old = ::getenv(name);
    saved_.push_back({name, old != nullptr, old ? QByteArray(old) : QByteArray()});
    ::setenv(name, value.constData(), 1);
  }
  void Restore() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->wasSet) ::setenv(it->name, it->value.constData(), 1);
      else ::unsetenv(it->name);
    }
    saved_.clear();
  }

 private:
  struct Saved {
    const char* name;
    bool wasSet;
    QByteArray value;
  };
  std::vector<Saved> saved_;
};

QByteArray TempFolder() {
  const char* tmp = ::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] == '/' ? QByteArray(tmp) : QByteArrayLiteral("/tmp");
}

}  // namespace

QByteArray ExecutableFolderBeforeQt() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return QByteArray();
  QByteArray file(path, static_cast<int>(n));
  const qsizetype slash = file.lastIndexOf('/');
  return slash <= 0 ? QByteArrayLiteral("/") : file.left(slash);
}

bool HasBundledRuntime(const QByteArray& folder) {
  return !folder.isEmpty() && IsFolder(folder + "/lib/qt6/plugins");
}

void UseBundledRuntime(char** argv) {
  const QByteArray folder = ExecutableFolderBeforeQt();
  if (!HasBundledRuntime(folder)) return;
  const QByteArray lib = folder + "/lib";

  const char* mark = ::getenv(kRestartMark);
  if (mark == nullptr || lib != mark) {
    // Start once more with lib/ searched first for every library loaded,
    // including those of plugins whose own libraries name a system folder.
    const char* outer = ::getenv(kLibraryPath);
    if (outer != nullptr) ::setenv(kOuterLibraryPath, outer, 1);
    ::setenv(kLibraryPath, outer != nullptr && outer[0] ? (lib + ':' + outer).constData() : lib.constData(), 1);
    ::setenv(kRestartMark, lib.constData(), 1);
    ::execv("/proc/self/exe", argv);
    // Could not start again: go on with what the rpath finds.
    ::unsetenv(kRestartMark);
  }
  // The loader has read its search path; the programs this one starts must
  // not inherit it.
  const char* outer = ::getenv(kOuterLibraryPath);
  if (outer != nullptr) ::setenv(kLibraryPath, outer, 1);
  else ::unsetenv(kLibraryPath);
  ::unsetenv(kOuterLibraryPath);
  ::unsetenv(kRestartMark);

  EnvironmentChange env;
  env.Set("GST_PLUGIN_SYSTEM_PATH_1_0", folder + "/lib/gstreamer-1.0");
  env.Set("GST_PLUGIN_PATH_1_0", QByteArray());
  env.Set("GST_REGISTRY_FORK", "no");
  const std::size_t key = std::hash<std::string>{}(folder.toStdString());
  env.Set("GST_REGISTRY_1_0", TempFolder() + "/brinmora-gst-registry-" + QByteArray::number(::getuid()) + '-' +
                                  QByteArray::number(static_cast<qulonglong>(key), 16) + ".bin");
  const char* dataDirs = ::getenv("XDG_DATA_DIRS");
  env.Set("XDG_DATA_DIRS", folder + "/share:" +
                               (dataDirs != nullptr && dataDirs[0] ? QByteArray(dataDirs)
                                                                    : QByteArrayLiteral("/usr/local/share:/usr/share")));
  // GStreamer reads its paths at its start and GLib its data folders at the
  // first question, so both are asked now.
  gst_init_check(nullptr, nullptr, nullptr);
  g_get_system_data_dirs();
  env.Restore();
}
