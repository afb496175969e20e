#pragma once
// Decides once per run whether the display window draws with OpenGL: a
// test context is made and its renderer read (see GlDisplayChoice for the
// rule and the BRINMORA_GL override). Without a display to show on (the
// offscreen and minimal platforms) no context is tried unless forced. A
// context or shader that fails is told once on stderr, and the display
// draws on the processor.
bool DisplayDrawsWithGl();
