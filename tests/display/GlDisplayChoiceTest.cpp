/*
 * Checks how the override text from the environment and the GL renderer string decide whether
 * slides are drawn on the card. Without override text, a hardware renderer is used and a software
 * one is not. "1", even with spaces and a newline around it, turns drawing on for a software
 * renderer, and "0" turns it off even for hardware. With no renderer at all, the answer is no.
 */
#include <gtest/gtest.h>

#include "display/GlDisplayChoice.h"

TEST(GlDisplayChoiceTest, OnlyAHardwareRendererOrTheOverrideDrawsOnTheCard) {
  const std::optional<QString> none;
  struct Case {
    const char* env;
    std::optional<QString> renderer;
    bool gl;
  };
  const Case cases[] = {
      {"", QStringLiteral("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)"), true},
      {"", QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), true},
      {"", QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"), false},
      {"", QStringLiteral("softpipe"), false},
      {"", QStringLiteral("Software Rasterizer"), false},
      {"", QStringLiteral("Mesa X11 swrast"), false},
      {"1", QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"), true},
      {" 1\n", QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"), true},
      {"0", QStringLiteral("NVIDIA GeForce GTX 1060/PCIe/SSE2"), false},
      {"yes", QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"), false},
      {"", none, false},
      {"1", none, false},  // no context: nothing to draw with
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.env << "' " << c.renderer.value_or("(none)").toStdString());
    // ReadGlOverride parses the environment text first, and UseGlDisplay then weighs that result
    // against the renderer.
    EXPECT_EQ(UseGlDisplay(ReadGlOverride(c.env), c.renderer), c.gl);
  }
}
