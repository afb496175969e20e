#pragma once
// One slide, worked out once when its turn comes and handed down to the
// picture path and the labels: where it stands, which file, and the filter
// and transition it is shown with. Nothing below asks the slideshow again.
#include <QStringList>

#include "display/SlidePlace.h"
#include "effects/FilterKind.h"
#include "effects/TransitionKind.h"
#include "engine/PrefetchKey.h"

struct Slide {
  SlidePlace Place;
  FilterKind Filter = FilterKind::None;              // the image filter it is shown through
  TransitionKind Transition = TransitionKind::None;  // the transition that brings it in
  // With portrait pairs on: the next entry of the play list, shown beside
  // this one when both are upright portraits. Empty otherwise.
  QString PairFile;

  // The play position a picture decoded ahead must have been decoded for.
  PrefetchKey Key() const { return PrefetchKey{Place.FolderIndex, Place.ImageIndex}; }
};

// The slide at index of a plain list of files that stands as one folder, for
// callers that walk a list themselves.
inline Slide SlideOfList(const QStringList& files, int index, FilterKind filter, TransitionKind transition,
                         int folderIndex = 0) {
  Slide slide;
  slide.Place.File = index >= 0 && index < files.size() ? files.at(index) : QString();
  slide.Place.ImageIndex = index;
  slide.Place.ImageCount = static_cast<int>(files.size());
  slide.Place.FolderIndex = folderIndex;
  slide.Place.FolderCount = 1;
  slide.Filter = filter;
  slide.Transition = transition;
  return slide;
}

// What to decode ahead after the slide at index of such a list: the next
// entry, and nothing after the last.
inline PlannedSlide NextOfList(const QStringList& files, int index, int folderIndex = 0) {
  PlannedSlide plan;
  const int next = index + 1;
  if (next < 1 || next >= files.size()) {
    plan.Key = PrefetchKey{folderIndex, index};
    return plan;
  }
  plan.Key = PrefetchKey{folderIndex, next};
  plan.File = files.at(next);
  return plan;
}
