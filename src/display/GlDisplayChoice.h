#pragma once
// Whether the display draws on the graphics card: only where the OpenGL
// renderer is real hardware, unless BRINMORA_GL says otherwise ("1" draws
// with OpenGL even on a software renderer, "0" never does).
#include <QByteArray>
#include <QString>
#include <optional>

enum class GlOverride { None, Force, Forbid };

// The override read from the value of BRINMORA_GL ("1" or "0"; anything
// else, or unset, leaves the choice to the renderer).
GlOverride ReadGlOverride(const QByteArray& value);

// A renderer that draws on the processor: Mesa's llvmpipe, softpipe and
// swrast, and any renderer that calls itself software.
bool IsSoftwareGlRenderer(const QString& renderer);

// The choice for the renderer a test context reported (none: no context
// could be made, or its shaders did not compile).
bool UseGlDisplay(GlOverride override, const std::optional<QString>& renderer);
