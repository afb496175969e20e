/*
 * Drives SlideControl through a fake world and hand-fired timers, so each slideshow step runs
 * synchronously inside the test. The fixture builds the controller lazily on first use, which lets
 * a test fill world.folders and world.options first. The controller then reports back through the
 * world, whose lists (shown, handed, decodedAhead) and draw counters the tests assert on. Time
 * passes only when a test fires the slide timer by hand. The free tests at the end check the menu
 * state per play state, and check that the plan for decoding ahead matches what the next tick
 * shows.
 */
#include "engine/SlideControl.h"

#include <gtest/gtest.h>

#include "SlideControlFakes.h"

namespace {

// Builds a folder holding n images named 1.jpg to n.jpg in order. The third field is the exists
// flag, which tests clear to mimic a removed folder. With 0 images the list stays empty.
FakeFolder Folder(const QString& name, int images) {
  FakeFolder f{name, {}, true};
  for (int i = 1; i <= images; ++i) f.images << QStringLiteral("%1.jpg").arg(i);
  return f;
}

class SlideControlTest : public ::testing::Test {
 protected:
  // Set before Control() first builds the controller, so every test starts with both effect
  // options at 0.
  SlideControlTest() {
    world.options.ImgEffect = 0;
    world.options.SlideEffect = 0;
  }
  // Builds the controller on the first call from the world's ports and the manual timer factory.
  // It points world.control back at it so that fake callbacks such as onPendingMessages can reach
  // it. Tests set up the world before this first call.
  SlideControl& Control() {
    if (!control) {
      control = std::make_unique<SlideControl>(world.Ports(timers));
      world.control = control.get();
    }
    return *control;
  }
  // Calls Control() first so that the controller's timers exist, then takes the first timer the
  // factory made; the tests treat that one as the slide timer.
  ManualTimer& SlideTimer() { Control(); return *timers.timers.front(); }
  // Fires the slide timer n times, synchronously; each firing is one slideshow tick.
  void Tick(int n = 1) { for (int i = 0; i < n; ++i) SlideTimer().Fire(); }

  SlideWorld world;
  ManualTimerFactory timers;
  std::unique_ptr<SlideControl> control;
};

TEST_F(SlideControlTest, StartShowsFirstImageAndPlays) {
  world.folders = {Folder("A", 2)};
  world.options.Interval = 2;
  world.options.Unit = 1;
  Control().StartOrPause();
  EXPECT_EQ(Control().State(), PlayState::Playing);
  EXPECT_EQ(world.shown, QStringList{"A/1.jpg"});
  EXPECT_TRUE(world.displayShowing);
  EXPECT_TRUE(world.pointerHidden);
  EXPECT_TRUE(world.arrowsToVolume);
  EXPECT_FALSE(world.loading);
  EXPECT_TRUE(SlideTimer().IsActive());
  // Interval 2 with Unit 1 gives 2 × 60 000 = 120000 ms.
  EXPECT_EQ(SlideTimer().Interval(), 120000);
  EXPECT_EQ(Control().EffectChangeCount(), 1);
}

// A tick works its slide out once and hands it down whole: place, file,
// counts and effects. The next slide is planned after the slide is on
// screen, and not at all when it could not be shown; while a folder change
// runs, a pause in its pending messages hands nothing down.
TEST_F(SlideControlTest, ATickHandsDownOneSlideAndThenThePlanOfTheNext) {
  world.folders = {Folder("A", 3), Folder("B", 2)};
  world.filterSelector = 2;
  world.transitionSelector = 4;
  Control().StartSlideshow();
  Tick();
  // The start handed A/1 and the tick handed A/2, hence two slides. ImageIndex and the key's
  // second part are zero-based, so A/2 is 1.
  ASSERT_EQ(world.handed.size(), 2u);
  const Slide& slide = world.handed.back();
  EXPECT_EQ(slide.Place.File, "A/2.jpg");
  EXPECT_EQ(slide.Place.ImageIndex, 1);
  EXPECT_EQ(slide.Place.ImageCount, 3);
  EXPECT_EQ(slide.Place.FolderIndex, 0);
  EXPECT_EQ(slide.Place.FolderCount, 2);
  EXPECT_EQ(slide.Filter, FilterKindAt(2));
  EXPECT_EQ(slide.Transition, TransitionKindAt(4));
  EXPECT_EQ(slide.Key(), (PrefetchKey{0, 1}));
  // Each shown slide plans the following one: after A/2 the plan is A/3 with key {0, 2}.
  ASSERT_EQ(world.decodedAhead.size(), 2u);
  EXPECT_EQ(world.decodedAhead.back().Key, (PrefetchKey{0, 2}));
  EXPECT_EQ(world.decodedAhead.back().File, "A/3.jpg");

  // With decoding failing, the tick still hands its slide down but plans nothing, so decodedAhead
  // stays at 2.
  world.failDecoding = true;
  Tick();
  EXPECT_EQ(world.handed.size(), 3u);
  EXPECT_EQ(world.decodedAhead.size(), 2u);

  world.failDecoding = false;
  // Pauses from inside the message run of the folder change. The change still hands down B/1,
  // unfiltered, and still plans B/2.
  world.onPendingMessages = [&] { Control().PauseSlideshow(); };
  Control().NextFolder();
  ASSERT_EQ(world.handed.size(), 4u);  // only the folder change's own first image
  EXPECT_EQ(world.handed.back().Place.File, "B/1.jpg");
  EXPECT_EQ(world.handed.back().Filter, FilterKind::None);  // paused meanwhile
  EXPECT_EQ(world.decodedAhead.back().File, "B/2.jpg");
}

// With pairs on, the plan names the pair file its slide will name at its
// turn, so both can be decoded ahead; never across the end of the folder.
TEST_F(SlideControlTest, ThePlanNamesThePairFileItsSlideWillName) {
  world.folders = {Folder("A", 4)};
  world.options.Motion.PortraitPair = true;
  Control().StartSlideshow();
  // The first slide A/1 pairs with A/2. Its plan is A/2 paired with A/3, the same pair that slide
  // later carries when it is shown.
  ASSERT_EQ(world.handed.back().PairFile, "A/2.jpg");
  ASSERT_FALSE(world.decodedAhead.empty());
  EXPECT_EQ(world.decodedAhead.back().File, "A/2.jpg");
  EXPECT_EQ(world.decodedAhead.back().PairFile, "A/3.jpg");
  Tick();
  EXPECT_EQ(world.handed.back().PairFile, "A/3.jpg");
  EXPECT_EQ(world.decodedAhead.back().PairFile, "A/4.jpg");
  Tick();
  // After the second tick A/3 is on screen. The plan is A/4, the folder's last image, so it gets
  // no pair.
  EXPECT_EQ(world.decodedAhead.back().File, "A/4.jpg");
  EXPECT_TRUE(world.decodedAhead.back().PairFile.isEmpty());  // the folder ends after it

  // With pairs turned off mid-play, the next plan carries no pair file either.
  world.options.Motion.PortraitPair = false;
  Tick();
  EXPECT_TRUE(world.decodedAhead.back().PairFile.isEmpty());
}

// With no folders at all, the start leaves the state Idle and records no infos.
TEST_F(SlideControlTest, EmptyOrUnmarkedListDoesNotStart) {
  Control().StartSlideshow();
  EXPECT_EQ(Control().State(), PlayState::Idle);
  EXPECT_TRUE(world.infos.isEmpty());
}

// A limit of 3 out of 5: A/1 at the start, then ticks 1 and 2 give A/2 and A/3. Tick 3 moves on to
// B/1, passing over A/4 and A/5, and tick 4 gives B/2.
TEST_F(SlideControlTest, LimitOfThreeInAFolderOfFive) {
  world.folders = {Folder("A", 5), Folder("B", 5)};
  world.options.UseLimit = true;
  world.options.LimitNum = 3;
  Control().StartSlideshow();
  Tick(4);
  EXPECT_EQ(world.shown, (QStringList{"A/1.jpg", "A/2.jpg", "A/3.jpg", "B/1.jpg", "B/2.jpg"}));
}

// Three ticks after A/1 give A/2, B/1, and then, past the last folder's last image, A/1 again.
TEST_F(SlideControlTest, LastImageOfLastFolderWrapsToTheFirstFolder) {
  world.folders = {Folder("A", 2), Folder("B", 1)};
  Control().StartSlideshow();
  Tick(3);
  EXPECT_EQ(world.shown, (QStringList{"A/1.jpg", "A/2.jpg", "B/1.jpg", "A/1.jpg"}));
}

TEST_F(SlideControlTest, LoopStaysInItsFolderAndRebuildsEachPass) {
  world.folders = {Folder("A", 3), Folder("B", 3)};
  world.options.cbDir = kOrderLoopOrAll;
  world.selectedFolder = 0;
  Control().StartSlideshow();
  // This baseline leaves out the builds made by the start itself. Each return to A/1 (at ticks 3
  // and 6) adds one build.
  const int buildsAtStart = world.builds;
  Tick(6);
  EXPECT_EQ(world.shown, (QStringList{"A/1.jpg", "A/2.jpg", "A/3.jpg", "A/1.jpg", "A/2.jpg",
                                      "A/3.jpg", "A/1.jpg"}));
  EXPECT_EQ(world.builds - buildsAtStart, 2);  // a shuffled order is drawn anew per pass
}

TEST_F(SlideControlTest, AllImagesOrderReshufflesAtTheEnd) {
  world.folders = {Folder("A", 1), Folder("B", 1)};
  world.options.cbImg = kOrderLoopOrAll;
  world.options.UseLimit = true;  // does not apply to this order
  world.options.LimitNum = 1;
  Control().StartSlideshow();
  Tick(2);
  // In every-image order the pass ends after B/1 and the order is reshuffled once. The third entry
  // shows that the new order starts with B/1 again.
  EXPECT_EQ(world.shown, (QStringList{"A/1.jpg", "B/1.jpg", "B/1.jpg"}));
  EXPECT_EQ(world.reshuffles, 1);
}

TEST_F(SlideControlTest, StepImagesWhilePaused) {
  world.folders = {Folder("A", 3)};
  Control().StartSlideshow();
  // StartOrPause toggles. While playing it pauses, which stops the slide timer and shows the
  // pointer again.
  Control().StartOrPause();  // pause
  ASSERT_EQ(Control().State(), PlayState::Paused);
  EXPECT_FALSE(SlideTimer().IsActive());
  EXPECT_FALSE(world.pointerHidden);
  world.shown.clear();
  Control().PrevImage();  // ← at the first image: the folder's last
  Control().NextImage();  // → at the last with one folder: the first
  Control().NextImage();
  EXPECT_EQ(world.shown, (QStringList{"A/3.jpg", "A/1.jpg", "A/2.jpg"}));
  // Stepping by image wraps inside the single folder, so the folder index stays 0.
  EXPECT_EQ(world.folderPlayIndex, 0);
}

TEST_F(SlideControlTest, NextImageAtTheEndMovesToTheNextFolderEvenInLoopOrder) {
  world.folders = {Folder("A", 1), Folder("B", 1)};
  world.options.cbDir = kOrderLoopOrAll;
  Control().StartSlideshow();
  Control().PauseSlideshow();
  world.shown.clear();
  // Manual stepping ignores the loop order: from A's last image, NextImage goes on to B.
  Control().NextImage();
  EXPECT_EQ(world.shown, QStringList{"B/1.jpg"});
}

TEST_F(SlideControlTest, PauseShowsUnfilteredAndResumeRestoresEffects) {
  world.folders = {Folder("A", 3)};
  world.filterSelector = 4;
  world.transitionSelector = 2;
  Control().StartSlideshow();
  Control().PauseSlideshow();
  Control().NextImage();
  // Each entry is filter,transition for one shown image: A/1 with effects, A/1 shown again
  // unfiltered by the pause, then A/2 unfiltered.
  EXPECT_EQ(world.filtersOfShown, (QStringList{"4,2", "0,0", "0,0"}));
  // Resuming shows the current image A/2 again with the selected effects and restarts the timer.
  Control().StartSlideshow();  // resume
  EXPECT_EQ(Control().State(), PlayState::Playing);
  EXPECT_EQ(world.filtersOfShown.back(), "4,2");
  EXPECT_EQ(world.shown.back(), "A/2.jpg");
  EXPECT_TRUE(SlideTimer().IsActive());
}

TEST_F(SlideControlTest, FolderWithoutImagesAtStart) {
  world.folders = {Folder("Empty", 0), Folder("B", 2)};
  Control().StartSlideshow();
  EXPECT_EQ(Control().State(), PlayState::Playing);
  EXPECT_TRUE(world.shown.isEmpty());  // the plain background
  Tick();
  // The tick searches forward past the empty folder to B, so the folder index becomes 1.
  EXPECT_EQ(world.shown, QStringList{"B/1.jpg"});
  EXPECT_EQ(world.folderPlayIndex, 1);
}

TEST_F(SlideControlTest, FolderSearchEndsAfterOnePass) {
  world.folders = {Folder("A", 1), Folder("B", 1), Folder("C", 1)};
  Control().StartSlideshow();
  world.folders[0].images.clear();  // every folder emptied or removed during play
  world.folders[1].exists = false;
  world.folders[2].images.clear();
  // The search for a folder with images visits each folder once and stops. A/1 stays on screen and
  // the timer stays ready for the next try.
  Tick();
  EXPECT_EQ(world.shown, QStringList{"A/1.jpg"});  // the screen is unchanged
  EXPECT_TRUE(Control().TimerReady());
  EXPECT_FALSE(Control().FolderChangeInProgress());
  // The folder commands find nothing either: the screen keeps its one image and play goes on.
  Control().NextFolder();
  Control().PrevFolder();
  EXPECT_EQ(world.shown.size(), 1);
  EXPECT_EQ(Control().State(), PlayState::Playing);
}

TEST_F(SlideControlTest, FolderCommandsPassOverMissingAndEmptyFolders) {
  world.folders = {Folder("A", 1), Folder("Gone", 1), Folder("Empty", 0), Folder("D", 1)};
  world.folders[1].exists = false;
  Control().StartSlideshow();
  Control().NextFolder();  // Gone is passed over, Empty hands over forwards
  EXPECT_EQ(world.shown.back(), "D/1.jpg");
  Control().PrevFolder();  // Empty going backwards hands over forwards again
  EXPECT_EQ(world.shown.back(), "D/1.jpg");
  Control().NextFolder();  // wraps
  EXPECT_EQ(world.shown.back(), "A/1.jpg");
  // Going backwards from A wraps to the last folder, D.
  Control().PrevFolder();
  EXPECT_EQ(world.shown.back(), "D/1.jpg");
}

TEST_F(SlideControlTest, StopDuringTheStart) {
  world.folders = {Folder("A", 2)};
  // No callback is armed while the controller is built on the next line.
  world.onPendingMessages = nullptr;
  Control();
  // Esc arrives while the labels of the start are laid out.
  int processing = 0;
  // The first message run only installs the callback again. The second run, reached while the
  // start is still under way, stops the show.
  std::function<void()> esc = [&] {
    if (++processing == 2) Control().StopSlideshow();
    else world.onPendingMessages = esc;
  };
  world.onPendingMessages = esc;
  Control().StartSlideshow();
  // A stop inside the start undoes all of it: the state is idle, no timer runs, no display shows,
  // the pointer is visible, nothing is shown, the screen saver is released and no configured
  // filter is kept.
  EXPECT_EQ(Control().State(), PlayState::Idle);
  EXPECT_FALSE(SlideTimer().IsActive());
  EXPECT_FALSE(world.displayShowing);
  EXPECT_FALSE(world.pointerHidden);
  EXPECT_TRUE(world.shown.isEmpty());
  EXPECT_FALSE(Control().ScreenSaverSuppressed());
  EXPECT_EQ(Control().ConfiguredFilter(), std::nullopt);
}

// A failed first decode is reported once but does not block play; the next tick moves on to A/2.
TEST_F(SlideControlTest, DecodingFailureAtStartStillPlays) {
  world.folders = {Folder("A", 2)};
  world.failDecoding = true;
  Control().StartSlideshow();
  EXPECT_EQ(world.errors.size(), 1);
  EXPECT_EQ(Control().State(), PlayState::Playing);
  world.failDecoding = false;
  Tick();
  EXPECT_EQ(world.shown, QStringList{"A/2.jpg"});
}

TEST_F(SlideControlTest, StopSelectsThePlayingFolderForFromSelectedOrder) {
  world.folders = {Folder("A", 2), Folder("B", 3), Folder("C", 1)};
  world.options.cbDir = kOrderFromSelected;
  world.options.cbImg = kOrderFromSelected;
  world.selectedFolder = 0;
  Control().StartSlideshow();
  Tick(3);  // A/2, B/1, B/2
  ASSERT_EQ(world.shown.back(), "B/2.jpg");
  Control().StopSlideshow();
  // Stopping selects the playing folder's row (B is 1). With the image order set to
  // kOrderFromSelected, it also keeps B/2's zero-based index 1. The last played file and folder
  // carry the /photos root.
  EXPECT_EQ(world.selectedRowAtStop, 1);
  EXPECT_EQ(world.currentImageIndex, 1);  // image order 1 keeps the image
  EXPECT_EQ(world.lastPlayName, "/photos/B/2.jpg");
  EXPECT_EQ(world.lastPlayDir, "/photos/B");
  EXPECT_EQ(Control().State(), PlayState::Idle);
  EXPECT_FALSE(world.displayShowing);
  EXPECT_FALSE(world.arrowsToVolume);
  // The next start resumes there.
  world.shown.clear();
  // Starting again from the selected row begins in B, and its first shown image is B/1.
  Control().StartSlideshow();
  EXPECT_EQ(world.shown.front(), "B/1.jpg");
}

TEST_F(SlideControlTest, StopWithTopOrderDoesNotSelect) {
  world.folders = {Folder("A", 2), Folder("B", 3)};
  Control().StartSlideshow();
  Tick(2);
  Control().StopSlideshow();
  // With the default order nothing is selected: the row stays -1 and the image index stays 0.
  EXPECT_EQ(world.selectedRowAtStop, -1);
  EXPECT_EQ(world.currentImageIndex, 0);
}

TEST_F(SlideControlTest, EffectsChangeOnEveryNthImage) {
  world.folders = {Folder("A", 5), Folder("B", 5), Folder("C", 5)};
  world.filterSelector = static_cast<int>(FilterKind::Shuffle);
  world.transitionSelector = static_cast<int>(TransitionKind::Shuffle);
  world.options.TimingIdx = 2;  // 表示枚数
  world.options.ChangeNum = 4;
  Control().StartSlideshow();
  // The start itself draws once.
  EXPECT_EQ(world.filterDraws, 1);
  std::vector<int> drawTicks;
  // The start image counts as the first. With ChangeNum 4 the draws fall at A/5 on tick 4, B/4 on
  // tick 8 and C/3 on tick 12.
  for (int tick = 1; tick <= 12; ++tick) {
    const int before = world.filterDraws;
    Tick();
    if (world.filterDraws != before) drawTicks.push_back(tick);
  }
  // Folder changes at ticks 5 and 10 draw nothing with this rule.
  EXPECT_EQ(drawTicks, (std::vector<int>{4, 8, 12}));
  // Both effects are on Shuffle, so they are drawn together each time.
  EXPECT_EQ(world.transitionDraws, world.filterDraws);
}

TEST_F(SlideControlTest, EffectsChangeOnFolderChangesOnly) {
  world.folders = {Folder("A", 2), Folder("B", 2)};
  world.filterSelector = static_cast<int>(FilterKind::Shuffle);
  world.options.TimingIdx = 1;  // フォルダ変更時
  world.options.ChangeNum = 1;
  Control().StartSlideshow();
  Tick();  // A/2: no draw
  EXPECT_EQ(world.filterDraws, 1);
  Tick();  // B/1: folder change
  EXPECT_EQ(world.filterDraws, 2);
  Control().NextFolder();  // Ctrl + → while playing
  // A folder command while playing counts as a folder change, so it draws.
  EXPECT_EQ(world.filterDraws, 3);
  // Only the filter is on Shuffle, so the transition is never drawn.
  EXPECT_EQ(world.transitionDraws, 0);
  Control().PauseSlideshow();
  Control().NextFolder();  // while paused: nothing drawn
  EXPECT_EQ(world.filterDraws, 3);
}

TEST_F(SlideControlTest, FolderAndCountRule) {
  world.folders = {Folder("A", 3), Folder("B", 3)};
  world.transitionSelector = static_cast<int>(TransitionKind::Shuffle);
  world.options.TimingIdx = 0;
  world.options.ChangeNum = 2;
  Control().StartSlideshow();
  std::vector<int> drawTicks;
  // The count restarts at each draw. After the folder-change draw at B/1 (tick 3), two more images
  // bring the next draw at B/3 on tick 5.
  for (int tick = 1; tick <= 6; ++tick) {
    const int before = world.transitionDraws;
    Tick();
    if (world.transitionDraws != before) drawTicks.push_back(tick);
  }
  // By count at 2 and 5, by the folder changes at 3 (B/1) and 6 (A/1).
  EXPECT_EQ(drawTicks, (std::vector<int>{2, 3, 5, 6}));
  // The filter is not on Shuffle, so only transitions are drawn.
  EXPECT_EQ(world.filterDraws, 0);
}

TEST_F(SlideControlTest, StopRestoresTheConfiguredEffects) {
  world.folders = {Folder("A", 2)};
  world.filterSelector = static_cast<int>(FilterKind::Shuffle);
  Control().StartSlideshow();
  // While playing, the active filter is the drawn one (Paint here), not the Shuffle selection.
  // Stopping puts the selection back and clears the change count.
  EXPECT_EQ(Control().ActiveFilter(), FilterKind::Paint);
  Control().StopSlideshow();
  EXPECT_EQ(Control().ActiveFilter(), FilterKind::Shuffle);
  EXPECT_EQ(Control().ConfiguredFilter(), std::nullopt);
  EXPECT_EQ(Control().EffectChangeCount(), 0);
}

TEST_F(SlideControlTest, ContextMenuGuardAndPause) {
  world.folders = {Folder("A", 2)};
  Control().StartSlideshow();
  // The first request pauses playback and is granted. Repeats are refused until
  // ClearContextMenuGuard, and a request granted while already paused keeps the pause.
  EXPECT_TRUE(Control().BeginContextMenuRequest());
  EXPECT_EQ(Control().State(), PlayState::Paused);
  EXPECT_FALSE(Control().BeginContextMenuRequest());  // swallowed until the menu opens
  Control().ClearContextMenuGuard();
  EXPECT_TRUE(Control().BeginContextMenuRequest());
  EXPECT_EQ(Control().State(), PlayState::Paused);
}

TEST_F(SlideControlTest, ScreenSaverHeldWhilePlaying) {
  world.folders = {Folder("A", 2)};
  Control().StartSlideshow();
  EXPECT_TRUE(Control().ScreenSaverSuppressed());
  Control().PauseSlideshow();
  EXPECT_TRUE(Control().ScreenSaverSuppressed());  // a pause keeps it off
  Control().StopSlideshow();
  EXPECT_FALSE(Control().ScreenSaverSuppressed());
  // Stopping gives the inhibition back exactly once.
  EXPECT_EQ(world.uninhibits, 1);

  world.saverAvailable = false;  // no session bus: nothing to give back
  Control().StartSlideshow();
  EXPECT_FALSE(Control().ScreenSaverSuppressed());
  Control().StopSlideshow();
  EXPECT_EQ(world.uninhibits, 1);

  world.noSaver = false;
  world.saverAvailable = true;
  const int asked = world.inhibits;
  Control().StartSlideshow();
  EXPECT_EQ(world.inhibits, asked);
}

TEST_F(SlideControlTest, PointerToggleOnlyWhileTheTimerRuns) {
  world.folders = {Folder("A", 2)};
  // Clicks before a start change nothing, since no timer runs.
  Control().OnMainWindowClick();
  EXPECT_FALSE(world.pointerHidden);
  Control().StartSlideshow();
  // The start hid the pointer. Each click while playing toggles it: first shown, then hidden.
  Control().OnMainWindowClick();
  EXPECT_FALSE(world.pointerHidden);
  Control().OnMainWindowClick();
  EXPECT_TRUE(world.pointerHidden);
}

TEST(SlideMenuStateTest, PerPlayState) {
  SlideshowOptions o;
  // While playing, the slide item has its own caption, stop is visible, and the image menu is
  // hidden and disabled.
  const SlideMenuState playing = ComputeSlideMenuState(PlayState::Playing, o);
  EXPECT_EQ(playing.SlideCaption, "スライドショー一時停止(&S)");
  EXPECT_TRUE(playing.StopVisible);
  EXPECT_FALSE(playing.ImageMenuVisible);
  EXPECT_FALSE(playing.ImageMenuEnabled);
  const SlideMenuState paused = ComputeSlideMenuState(PlayState::Paused, o);
  EXPECT_EQ(paused.SlideCaption, "スライドショー開始(&S)");
  EXPECT_TRUE(paused.StopVisible);
  EXPECT_TRUE(paused.ImageMenuVisible);
  // Idle and Starting share Paused's caption, hide stop, and leave the image menu enabled.
  for (PlayState s : {PlayState::Idle, PlayState::Starting}) {
    const SlideMenuState m = ComputeSlideMenuState(s, o);
    EXPECT_EQ(m.SlideCaption, "スライドショー開始(&S)");
    EXPECT_FALSE(m.StopVisible);
    EXPECT_TRUE(m.ImageMenuEnabled);
  }
  // While paused, the every-image order hides the folder menu, and UseLabel off hides the label
  // menu.
  o.cbImg = kOrderLoopOrAll;
  o.UseLabel = false;
  const SlideMenuState all = ComputeSlideMenuState(PlayState::Paused, o);
  EXPECT_FALSE(all.FolderMenuVisible);
  EXPECT_FALSE(all.LabelMenuVisible);
}

}  // namespace

// The slide planned for decoding ahead is the one the next tick shows, in
// the middle of a folder and at every kind of pass end.
TEST(SlideControlPlan, ThePlannedNextSlideIsTheOneTheTimerShows) {
  // Each case sets both orders, the limit flag, the two effect selectors and the timing rule.
  // ChangeNum 3 and LimitNum 2 are shared by all cases.
  const struct {
    const char* name;
    int cbDir, cbImg;
    bool useLimit;
    int filter, transition, timing;
  } cases[] = {
      {"folders in turn", kOrderFromTop, kOrderFromTop, false, 0, 0, 0},
      {"one folder in a loop", kOrderLoopOrAll, kOrderFromTop, false, 3, 1, 0},
      {"every image reshuffled", kOrderFromTop, kOrderLoopOrAll, false, 0, 0, 0},
      {"a limit of two per folder", kOrderFromTop, kOrderFromTop, true, 0, 0, 0},
      {"effects shuffled at folders and counts", kOrderFromTop, kOrderFromTop, false, 22, 19, 0},
      {"filter shuffled by count", kOrderFromTop, kOrderFromTop, false, 22, 2, 2},
      {"transition shuffled at folders", kOrderFromTop, kOrderFromTop, false, 4, 19, 1},
  };
  // Each case gets its own world, timers and controller on the stack, so no state carries over
  // between cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SlideWorld world;
    world.filterSelector = c.filter;
    world.transitionSelector = c.transition;
    world.options.TimingIdx = c.timing;
    world.options.ChangeNum = 3;
    world.folders = {Folder("A", 3), Folder("B", 2), Folder("C", 1)};
    world.options.cbDir = c.cbDir;
    world.options.cbImg = c.cbImg;
    world.options.UseLimit = c.useLimit;
    world.options.LimitNum = 2;
    ManualTimerFactory timers;
    SlideControl control(world.Ports(timers));
    world.control = &control;
    control.StartSlideshow();
    int passEnds = 0;
    for (int tick = 0; tick < 14; ++tick) {
      // The plan is taken before the tick and then checked against what that tick actually shows.
      const PlannedSlide plan = control.PlanNextSlide();
      const int draws = world.filterDraws + world.transitionDraws;
      timers.timers.front()->Fire();
      // The effects are named only when the tick draws none.
      if (world.filterDraws + world.transitionDraws > draws) {
        EXPECT_EQ(plan.Filter, std::nullopt) << "tick " << tick;
        EXPECT_EQ(plan.Transition, std::nullopt) << "tick " << tick;
      } else {
        EXPECT_EQ(plan.Filter, control.ActiveFilter()) << "tick " << tick;
        EXPECT_EQ(plan.Transition, control.ActiveTransition()) << "tick " << tick;
      }
      // The plan's file is relative, while the world's current file carries the /photos/ root.
      EXPECT_EQ(QStringLiteral("/photos/") + plan.File, world.CurrentImageFile()) << "tick " << tick;
      EXPECT_EQ(plan.Key, (PrefetchKey{world.folderPlayIndex, world.currentImageIndex})) << "tick " << tick;
      // A new pass is planned exactly when the tick lands on image index 0.
      EXPECT_EQ(plan.NewPass, world.currentImageIndex == 0) << "tick " << tick;
      if (plan.NewPass) ++passEnds;
    }
    // Fourteen ticks over at most six images must cross at least two pass ends, so the pass-end
    // branches are exercised.
    EXPECT_GE(passEnds, 2);
  }
}
