#pragma once
// The backdrop behind a photo that does not fill the screen: the same photo
// scaled to cover the whole screen (centred, the overflow cut off), blurred
// and darkened by a third. Made once per slide.
#include "bitmap/FrameBitmap.h"

// The blur reaches about this share of the screen height.
inline constexpr double kBackdropBlurShare = 0.04;

// Makes backdrop screenWidth x screenHeight from photo. The photo is first
// reduced by area averaging to an eighth of the screen's size, blurred
// there with three box passes across and three down (close to a Gaussian
// whose two standard deviations make the blur reach), darkened to two
// thirds, and then enlarged bilinearly to the screen: the blur is done on
// 1/64 of the pixels and the enlargement smooths it further. An empty photo
// gives a black backdrop.
void MakeBlurredBackdrop(const FrameBitmap& photo, int screenWidth, int screenHeight, FrameBitmap& backdrop);
