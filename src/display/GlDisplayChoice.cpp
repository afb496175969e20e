/*
 * Picks OpenGL drawing from the override and the reported renderer: Forbid or a missing renderer
 * always says no, Force says yes, and otherwise only a renderer not named as software qualifies.
 */
#include "display/GlDisplayChoice.h"

GlOverride ReadGlOverride(const QByteArray& value) {
  const QByteArray v = value.trimmed();
  if (v == "1") return GlOverride::Force;
  if (v == "0") return GlOverride::Forbid;
  return GlOverride::None;
}

bool IsSoftwareGlRenderer(const QString& renderer) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software"}) {
    if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive)) return true;
  }
  return false;
}

bool UseGlDisplay(GlOverride override, const std::optional<QString>& renderer) {
  if (override == GlOverride::Forbid || !renderer) return false;
  return override == GlOverride::Force || !IsSoftwareGlRenderer(*renderer);
}
