#pragma once
// Which play position the prefetched picture belongs to.
#include <QString>
#include <optional>

#include "effects/FilterKind.h"
#include "effects/TransitionKind.h"

struct PrefetchKey {
  int FolderIndex = -1;  // FolderPlayIndex when it was decoded
  int ImageIndex = -1;   // its index in ImagePlayList
  bool operator==(const PrefetchKey&) const = default;
};

// The slide the timer shows next if nothing else happens first.
struct PlannedSlide {
  PrefetchKey Key;
  QString File;  // empty: nothing to decode ahead
  // The play list is rebuilt before that slide: File is the image the
  // rebuild would put first if it ran now, a guess that a random draw or a
  // changed folder in between can prove wrong.
  bool NewPass = false;
  // The filter and transition in force at that slide when they are known
  // now (no shuffle draw comes before it); empty when not.
  std::optional<FilterKind> Filter;
  std::optional<TransitionKind> Transition;
  // The entry after File that may join it as a portrait pair; empty when
  // pairs are off or the pass ends there.
  QString PairFile = {};
};
