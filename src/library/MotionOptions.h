#pragma once
// The living-photo options of one slideshow, section "Motion" of Slide.ini:
// a slow pan and zoom, two upright photos side by side, and a blurred copy
// of the photo around it instead of the background colour. All off by
// default, and then nothing about the show or the file changes.

enum class KenBurnsStrength { Off = 0, Gentle = 1, Lively = 2 };

struct MotionOptions {
  KenBurnsStrength KenBurns = KenBurnsStrength::Off;
  bool PortraitPair = false;
  bool Backdrop = false;

  bool AnyOn() const { return KenBurns != KenBurnsStrength::Off || PortraitPair || Backdrop; }
  bool operator==(const MotionOptions&) const = default;
};
