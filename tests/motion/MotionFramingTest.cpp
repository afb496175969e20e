#include <gtest/gtest.h>

#include <vector>

#include "motion/MotionFraming.h"
#include "platform/Random.h"

namespace {

// A draw source that gives the numbers listed, in turn.
DrawFunction Draws(std::vector<int> values) {
  auto next = std::make_shared<std::size_t>(0);
  return [values, next](int n) {
    const int v = values[*next % values.size()];
    ++*next;
    return v % n;
  };
}

bool InsidePhoto(const FramingRect& r, int pw, int ph) {
  constexpr double e = 1e-9;
  return r.X >= -e && r.Y >= -e && r.Right() <= pw + e && r.Bottom() <= ph + e && r.Width > 0 && r.Height > 0;
}

bool Holds(const FramingRect& r, const FramingRect& f) {
  constexpr double e = 1e-9;
  return r.X <= f.X + e && r.Y <= f.Y + e && r.Right() >= f.Right() - e && r.Bottom() >= f.Bottom() - e;
}

struct Case {
  const char* name;
  int pw, ph, aw, ah;
  std::vector<FramingRect> faces;
  KenBurnsStrength strength;
  double expectedZoom;  // widest width / tight width
};

TEST(MotionFraming, StaysInsideNeverUpscalesAndHoldsTheFaces) {
  const Case cases[] = {
      {"camera photo, gentle", 4000, 3000, 1440, 1080, {}, KenBurnsStrength::Gentle, 1.08},
      {"camera photo, lively", 4000, 3000, 1440, 1080, {}, KenBurnsStrength::Lively, 1.20},
      {"face in a corner, lively", 4000, 3000, 1440, 1080, {{3500, 100, 400, 450}}, KenBurnsStrength::Lively, 1.20},
      {"two faces far apart widen the tight framing", 4000, 3000, 1440, 1080,
       {{200, 1000, 300, 300}, {3300, 1200, 300, 300}}, KenBurnsStrength::Lively, 4000.0 / (3645 - 155)},
      {"face larger than the zoom allows: no zoom", 4000, 3000, 1440, 1080, {{100, 100, 3600, 2700}},
       KenBurnsStrength::Lively, 1.0},
      {"photo a little larger than its place: zooms only to 1:1", 1500, 1125, 1440, 1080, {},
       KenBurnsStrength::Lively, 1500.0 / 1440.0},
      {"small photo shown enlarged: no zoom", 640, 480, 1440, 1080, {}, KenBurnsStrength::Lively, 1.0},
      {"portrait photo in a portrait place, gentle", 3000, 4000, 810, 1080, {{1200, 800, 600, 700}},
       KenBurnsStrength::Gentle, 1.08},
      {"place of another shape than the photo", 4000, 3000, 1920, 1080, {{1800, 1300, 300, 300}},
       KenBurnsStrength::Lively, 1.20},
      {"faces partly outside the photo are clipped", 2000, 1500, 800, 600, {{-100, -50, 300, 300}},
       KenBurnsStrength::Gentle, 1.08},
      {"off: no motion", 4000, 3000, 1440, 1080, {{3500, 100, 400, 450}}, KenBurnsStrength::Off, 1.0},
  };
  for (const Case& c : cases) {
    for (int first : {0, 1}) {  // zoom in and zoom out
      for (int nudge : {0, 1, 2}) {
        SCOPED_TRACE(std::string(c.name) + (first == 0 ? " (in)" : " (out)") + " nudge " + std::to_string(nudge));
        const MotionPath p = PlanMotion(c.pw, c.ph, c.aw, c.ah, c.faces, c.strength, Draws({first, nudge, 2 - nudge}));
        const double aspect = static_cast<double>(c.aw) / c.ah;
        const FramingRect& wide = first == 0 ? p.Start : p.End;
        const FramingRect& tight = first == 0 ? p.End : p.Start;
        EXPECT_NEAR(wide.Width / tight.Width, c.expectedZoom, 1e-6);
        for (double t : {0.0, 0.13, 0.5, 0.77, 1.0}) {
          const FramingRect r = FramingAt(p, t);
          EXPECT_TRUE(InsidePhoto(r, c.pw, c.ph)) << t;
          EXPECT_NEAR(r.Width / r.Height, aspect, 1e-9) << t;
          // At most one photo pixel per screen pixel, unless the whole
          // photo is already shown larger.
          EXPECT_GE(r.Width, std::min<double>(c.aw, wide.Width) - 1e-9) << t;
        }
        // The tight framing (the end when zooming in) holds every face
        // whole, clipped to the photo, wherever the place's shape allows.
        for (const FramingRect& f : c.faces) {
          const FramingRect clipped = {std::max(0.0, f.X), std::max(0.0, f.Y),
                                       std::min<double>(c.pw, f.Right()) - std::max(0.0, f.X),
                                       std::min<double>(c.ph, f.Bottom()) - std::max(0.0, f.Y)};
          EXPECT_TRUE(Holds(tight, clipped));
          EXPECT_TRUE(Holds(p.End, clipped));
        }
      }
    }
  }
}

TEST(MotionFraming, AimsAtTheFacesElseAtTheCentre) {
  // A face in the top right: the tight framing's centre moves towards it.
  const FramingRect face = {3300, 300, 300, 300};
  const MotionPath aimed = PlanMotion(4000, 3000, 1440, 1080, {&face, 1}, KenBurnsStrength::Lively, Draws({0, 1, 1}));
  EXPECT_GT(aimed.End.X + aimed.End.Width / 2, 2000 + 300);
  EXPECT_LT(aimed.End.Y + aimed.End.Height / 2, 1500 - 200);
  // The widest framing is the whole photo, centred.
  EXPECT_EQ(aimed.Start, (FramingRect{0, 0, 4000, 3000}));

  // No faces and the middle nudge: a plain zoom into the centre.
  const MotionPath centred = PlanMotion(4000, 3000, 1440, 1080, {}, KenBurnsStrength::Gentle, Draws({1, 1, 1}));
  EXPECT_NEAR(centred.Start.X + centred.Start.Width / 2, 2000, 1e-9);
  EXPECT_NEAR(centred.Start.Y + centred.Start.Height / 2, 1500, 1e-9);
  EXPECT_EQ(centred.End, (FramingRect{0, 0, 4000, 3000}));  // drawn 1: zoom out

  // A broken size gives empty framings, not a crash.
  EXPECT_EQ(PlanMotion(0, 3000, 1440, 1080, {}, KenBurnsStrength::Gentle, Draws({0})).End, FramingRect());
}

TEST(MotionFraming, EasedBetweenTheEndsAndRepeatedForTheSameSeed) {
  const MotionPath p = {{0, 0, 100, 50}, {40, 20, 60, 30}};
  EXPECT_EQ(FramingAt(p, 0), p.Start);
  EXPECT_EQ(FramingAt(p, 1), p.End);
  EXPECT_EQ(FramingAt(p, -3), p.Start);
  EXPECT_EQ(FramingAt(p, 7), p.End);
  EXPECT_NEAR(FramingAt(p, 0.5).X, 20, 1e-9);
  // Slow at both ends, fastest in the middle.
  const double early = FramingAt(p, 0.1).X - FramingAt(p, 0).X;
  const double middle = FramingAt(p, 0.55).X - FramingAt(p, 0.45).X;
  EXPECT_LT(early, middle / 2);

  auto plan = [] {
    return PlanMotion(4000, 3000, 1440, 1080, {}, KenBurnsStrength::Lively);
  };
  SeedRandom(77);
  std::vector<MotionPath> first;
  for (int i = 0; i < 6; ++i) first.push_back(plan());
  SeedRandom(77);
  for (int i = 0; i < 6; ++i) {
    const MotionPath again = plan();
    EXPECT_EQ(again.Start, first[i].Start);
    EXPECT_EQ(again.End, first[i].End);
  }
}

}  // namespace
