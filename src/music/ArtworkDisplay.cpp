/*
 * Shows the current track's artwork in its own panel and turns it over on a timer. Refresh runs on
 * each label refresh: it hides the panel or calls LoadArtwork, which decodes the picture and
 * scales it to the chosen height. LoadArtwork then paints it and keeps a front copy and a back
 * copy beside the shown bitmap. The loaded and flipped flags live in BgmController, which clears
 * them when another track starts, so the next Refresh loads the new artwork. OnArtTimer alternates
 * between turning to the back and turning to the front by that flipped flag.
 */
#include "music/ArtworkDisplay.h"

#include <QFileInfo>
#include <array>
#include <cmath>

#include "bitmap/BlitBitmap.h"
#include "bitmap/TruncProduct.h"
#include "image/DecodeImageFile.h"
#include "image/ImageError.h"
#include "image/Resample.h"
#include "filters/ApplyFilter.h"
#include "effects/FilterKind.h"
#include "filters/Luma.h"
#include "filters/QuadrantSmooth.h"
#include "filters/Sharpen.h"
#include "music/ArtFlip.h"
#include "music/ArtworkView.h"
#include "music/BgmController.h"
#include "music/TagLibTags.h"
#include "platform/Random.h"
#include "platform/UserDialogs.h"

namespace {

constexpr int kArtTimerMs = 20000;
constexpr int kArtSharpen = 2;       // percent
constexpr int kArtOilPaintRadius = 2;  // the catalogue's oil paint uses 3
constexpr std::array<int, 5> kArtHeights = {100, 125, 150, 175, 200};

// The back of the card for ArtEffect 2: one of six filters by r mod 6.
void FilterBack(FrameBitmap& back, int r) {
  const FilterContext context;
  switch (r % 6) {
    case 0: ApplyFilter(FilterKind::Monotone, back, context); break;
    case 1: OilPaintSmooth(back, kArtOilPaintRadius); break;
    case 2: ApplyFilter(FilterKind::Television, back, context); break;
    case 3: ApplyFilter(FilterKind::PartColor, back, context); break;
    case 4: ApplyFilter(FilterKind::Psychedelic, back, context); break;
    default: ApplyFilter(FilterKind::FakeHdr, back, context); break;
  }
}

}  // namespace

int ArtHeightOf(int artSize) {
  // An index outside 0..4 falls back to the middle entry: ArtSize 7 gives 150, ArtSize 0 gives
  // 100.
  if (artSize < 0 || artSize >= static_cast<int>(kArtHeights.size())) return kArtHeights[2];
  return kArtHeights[static_cast<std::size_t>(artSize)];
}

ArtworkDisplay::ArtworkDisplay(BgmController& bgm, TimerFactory& timers, Clock& pacing, UserDialogs& dialogs,
                               std::function<ArtworkFacts()> facts)
    : bgm_(bgm), pacing_(pacing), dialogs_(dialogs), facts_(std::move(facts)), timer_(timers.CreateTimer()) {
  timer_->SetInterval(kArtTimerMs);
  timer_->SetHandler([this] { OnArtTimer(); });
}

void ArtworkDisplay::Hide() {
  panelWidth_ = 0;
  panelHeight_ = 0;
}

void ArtworkDisplay::Paint() {
  if (view_) view_->PaintArtwork(artBitmap_);
}

void ArtworkDisplay::Refresh() {
  const ArtworkFacts f = facts_();
  // Clearing the loaded flag here makes the artwork load again once it is to be shown again.
  if (!f.ArtShown || !f.UseBgm || f.BgmPlayListEmpty) {
    Hide();
    timer_->Stop();
    bgm_.SetArtworkLoaded(false);
    return;
  }
  if (bgm_.ArtworkLoaded()) return;
  LoadArtwork(f);
  // With effect 0 the timer is not started at all; Stop before Start restarts the countdown
  // instead of keeping an earlier one.
  if (f.ArtEffect != 0 && !f.SlideshowPaused) {
    timer_->Stop();
    timer_->Start();  // the 20 seconds count from now
  }
}

void ArtworkDisplay::LoadArtwork(const ArtworkFacts& f) {
  const QString& track = bgm_.CurrentBgmFile();
  if (track.isEmpty()) {
    Hide();
    bgm_.SetArtworkLoaded(false);
    return;
  }
  // The artwork is looked for in the song's folder: for /music/a.mp3 and ArtName cover.jpg the
  // path is /music/cover.jpg.
  const QString path = QFileInfo(track).absolutePath() + QLatin1Char('/') + f.ArtName;
  const bool besideSong = !f.ArtName.isEmpty() && QFileInfo(path).isFile();
  // Without an artwork file beside the song, the song's own cover stands in.
  const QByteArray embedded = besideSong ? QByteArray() : ReadEmbeddedCover(track);
  if (!besideSong && embedded.isEmpty()) {
    Hide();
    bgm_.SetArtworkLoaded(false);
    return;
  }
  FrameBitmap picture;
  try {
    picture = besideSong ? DecodeImageFile(path, DecodeOptions{}) : DecodeImageBytes(embedded, track, DecodeOptions{});
  } catch (const ImageError& e) {
    // Reported once for the track: marking it loaded (with no panel) keeps
    // every later label refresh from showing the same error again.
    Hide();
    bgm_.SetArtworkLoaded(true);
    dialogs_.ShowError(e.Message());
    return;
  }
  const int S = ArtHeightOf(f.ArtSize);
  // The picture is scaled to the panel height S with its aspect kept. A 400×300 picture at S 150
  // gives scale 0.5 and width 200. Shrinking uses area averaging and enlarging uses bilinear,
  // while an exact size is moved without resampling. The width never drops below 1, so even a very
  // tall, thin picture yields a column.
  const double scale = static_cast<double>(S) / picture.Height;
  const int width = std::max(1, TruncProduct(picture.Width, scale));
  FrameBitmap sized;
  if (width == picture.Width && S == picture.Height) sized = std::move(picture);
  else if (scale < 1.0) sized = ResampleArea(picture, width, S);
  else sized = ResampleBilinear(picture, width, S);
  Sharpen(sized, kArtSharpen);

  panelWidth_ = width;
  panelHeight_ = S;
  artBitmap_.SetSize(width, S);
  artBitmap_.Fill(0xFFFFFF);
  BlitBitmap(artBitmap_, sized, (width - sized.Width) / 2, (S - sized.Height) / 2);
  // The front and back copies are taken from the bitmap as painted, so the flip starts from what
  // is on screen.
  Paint();
  artBack_.Assign(artBitmap_);
  ToGrey(artBack_);
  artFront_.Assign(artBitmap_);
  bgm_.SetArtworkLoaded(true);
}

FrameBitmap ArtworkDisplay::Background() const {
  // Pixels that fall outside the screen, or everything when no screen or view is set, stay 0.
  FrameBitmap block(artBitmap_.Width, artBitmap_.Height);
  block.Fill(0);
  if (screen_ == nullptr || view_ == nullptr) return block;
  // The screen is brought up to date before its pixels are copied.
  if (catchUpScreen_) catchUpScreen_();
  const LabelRect place = view_->ArtworkPlace();
  // The block of the screen at the panel's place, clipped to the screen. On a
  // scaled desktop each panel pixel takes the screen pixel at its top left.
  const double ratio = view_->ScreenPixelsPerLabelPixel();
  // With ratio 1.5, panel pixel 3 maps to floor(4.5) = screen pixel 4.
  const auto toScreen = [ratio](int p) { return ratio == 1.0 ? p : static_cast<int>(std::floor(p * ratio)); };
  for (int y = 0; y < block.Height; ++y) {
    const int sy = toScreen(place.Top + y);
    if (sy < 0 || sy >= screen_->Height) continue;
    for (int x = 0; x < block.Width; ++x) {
      const int sx = toScreen(place.Left + x);
      if (sx < 0 || sx >= screen_->Width) continue;
      // Copies the first three bytes of the screen pixel into the block.
      std::copy_n(screen_->At(sx, sy), 3, block.At(x, y));
    }
  }
  return block;
}

void ArtworkDisplay::OnArtTimer() {
  const ArtworkFacts f = facts_();
  if (!f.UseBgm) return;
  // Hide zeroes the panel size, so a hidden or failed artwork never flips.
  if (panelWidth_ == 0 || panelHeight_ == 0 || artBitmap_.Empty()) return;
  const int r = Random(100);
  const FrameBitmap background = Background();
  const auto repaint = [this](const FrameBitmap&) { Paint(); };
  // The flip back to the front passes front and back in swapped order.
  if (bgm_.ArtworkFlipped()) {
    ArtFlip(artBitmap_, artBack_, artFront_, background, pacing_, repaint);
    bgm_.SetArtworkFlipped(false);
    return;
  }
  // The back is rebuilt from the front on each outward flip, so with effect 2 each flip may show a
  // different filter (r mod 6).
  artBack_.Assign(artFront_);
  if (f.ArtEffect == 2) FilterBack(artBack_, r);
  ArtFlip(artBitmap_, artFront_, artBack_, background, pacing_, repaint);
  bgm_.SetArtworkFlipped(true);
}

void ArtworkDisplay::StopTimer() { timer_->Stop(); }

void ArtworkDisplay::RestartTimerAfterResume() {
  const ArtworkFacts f = facts_();
  // Resume starts the timer only when there is an effect, a panel and a loaded picture.
  if (f.ArtEffect == 0 || panelWidth_ == 0 || panelHeight_ == 0 || !bgm_.ArtworkLoaded()) return;
  timer_->Start();
}
