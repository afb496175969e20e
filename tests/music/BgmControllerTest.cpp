// The music rules with a fake player and hand-fired timers.
#include <gtest/gtest.h>

#include <set>

#include "music/BgmController.h"
#include "support/FakeMusicPlayer.h"
#include "support/ManualTimer.h"

namespace {

using Calls = std::vector<std::string>;

// Each test drives a single controller wired to a fake player, hand-fired timers, and hooks that
// only count or record what the controller asks for, so the checks can read those fields.
class BgmControllerTest : public ::testing::Test {
 protected:
  // The hooks are filled by position, so the lambdas must stay in the order of the hooks struct's
  // fields: label refresh, play-state text, artwork timer stop, timer-ready flag, slideshow pause
  // query and file existence query.
  BgmControllerTest()
      : controller_(player_, lists_, timers_,
                    BgmControllerHooks{
                        [this] { ++labelRefreshes_; },
                        [this](const QString& text) { stateTexts_.push_back(text); },
                        [this] { ++artworkTimerStops_; },
                        [this](bool ready) { timerReady_.push_back(ready); },
                        [this] { return slideshowPaused_; },
                        [this](const QString& path) { return existing_.count(path) > 0; },
                    }) {
    // Every fixture test starts with the music list marked as having rows.
    controller_.SetBgmListHasRows(true);
  }

  // Every listed path is marked as existing before the start, and these marks pile up across
  // calls. The order is set before StartBgm so the first ready text already names it.
  void Start(int order, const QStringList& list, int index = 0) {
    for (const QString& p : list) existing_.insert(p);
    controller_.SetOrder(order);
    lists_.BgmPlayList = list;
    lists_.BgmPlayIndex = index;
    controller_.StartBgm();
  }
  // The watch for a track's end is the first timer the controller creates and the play-time label
  // timer the second; at() throws if the controller has made fewer.
  ManualTimer& EndWatch() { return *timers_.timers.at(0); }
  ManualTimer& PlayTime() { return *timers_.timers.at(1); }
  // Lets the current track end and the watch notice it.
  std::string EndAndTick() {
    // The watch only moves on once the track has ended, so the end comes first and the tick
    // second; the result is the path the watch loaded next.
    player_.EndTrack();
    EndWatch().Fire();
    return player_.LastLoaded();
  }

  FakeMusicPlayer player_;
  PlayLists lists_;
  ManualTimerFactory timers_;
  std::set<QString> existing_;
  bool slideshowPaused_ = false;
  int labelRefreshes_ = 0;
  int artworkTimerStops_ = 0;
  std::vector<QString> stateTexts_;
  std::vector<bool> timerReady_;
  // Declared last so that the fakes and hook targets it refers to are built before it and
  // destroyed after it.
  BgmController controller_;
};

TEST_F(BgmControllerTest, EachOrderAtTheEndOfATrack) {
  struct Case {
    int order;
    QStringList list;  // the play list as the engine built it
    int startIndex;
    std::vector<std::string> played;
  };
  // Order 0 walks on and wraps, c to a. Order 1 from index 1 also walks on: b, c, a. Order 2
  // replays the list exactly as given, with no new shuffle. Order 3 repeats the start entry. A
  // single entry repeats under order 0.
  const Case cases[] = {
      {0, {"a", "b", "c"}, 0, {"a", "b", "c", "a", "b"}},
      {1, {"a", "b", "c"}, 1, {"b", "c", "a", "b", "c"}},
      {2, {"c", "a", "b"}, 0, {"c", "a", "b", "c", "a"}},  // the same shuffled order again
      {3, {"a", "b", "c"}, 1, {"b", "b", "b", "b", "b"}},
      {0, {"only"}, 0, {"only", "only", "only"}},
  };
  for (const Case& c : cases) {
    // Each case builds its own player, lists, timers and controller, so no index or timer carries
    // over from the case before.
    FakeMusicPlayer player;
    PlayLists lists;
    lists.BgmPlayList = c.list;
    lists.BgmPlayIndex = c.startIndex;
    ManualTimerFactory timers;
    // Only the file existence hook is set, answering yes for every path; the other hooks are left
    // empty.
    BgmControllerHooks hooks;
    hooks.fileExists = [](const QString&) { return true; };
    BgmController controller(player, lists, timers, hooks);
    controller.SetBgmListHasRows(true);
    controller.SetOrder(c.order);
    controller.StartBgm();
    std::vector<std::string> played = {player.LastLoaded()};
    while (played.size() < c.played.size()) {
      EXPECT_EQ(player.calls.back(), "Play");
      // A tick while the track still plays must not load anything; only the tick after the end
      // does.
      timers.timers[0]->Fire();  // still playing: nothing happens
      player.EndTrack();
      timers.timers[0]->Fire();
      played.push_back(player.LastLoaded());
    }
    EXPECT_EQ(played, c.played) << "order " << c.order;
  }
}

TEST_F(BgmControllerTest, StartShowsReadyAndRunsBothTimers) {
  // Order 1 is not run, so expected[1] is never read.
  for (int order : {0, 2, 3}) {
    stateTexts_.clear();
    // Unloading first makes each round start from nothing, even though the same fixture controller
    // is reused.
    player_.Load("");
    Start(order, {"a", "b"});
    const char* expected[] = {"00:00/00:00 Ready Volume 050", "", "00:00/00:00 Ready Shuffle Volume 050",
                              "00:00/00:00 Ready Loop Volume 050"};
    ASSERT_FALSE(stateTexts_.empty());
    EXPECT_EQ(stateTexts_.front(), expected[order]);
    EXPECT_TRUE(EndWatch().IsActive());
    EXPECT_TRUE(PlayTime().IsActive());
    EXPECT_EQ(EndWatch().Interval(), 100);
    EXPECT_EQ(PlayTime().Interval(), 100);
    EXPECT_EQ(controller_.CurrentBgmFile(), "a");
  }
}

TEST_F(BgmControllerTest, PauseAndResumeContinueTheTrack) {
  Start(0, {"a", "b"});
  controller_.SetArtworkLoaded(true);
  player_.calls.clear();
  // Pausing stops only the end watch and the artwork timer; the play-time timer keeps running so
  // the label can switch to Paused.
  controller_.PauseBgm();
  EXPECT_EQ(player_.calls, (Calls{"Pause"}));
  EXPECT_FALSE(EndWatch().IsActive());
  EXPECT_TRUE(PlayTime().IsActive());  // the label goes on to read "Paused"
  EXPECT_EQ(artworkTimerStops_, 1);
  PlayTime().Fire();
  EXPECT_EQ(stateTexts_.back(), "00:00/00:00 Paused Volume 050");

  player_.calls.clear();
  // After a pause StartBgm only calls Play: the loaded track goes on from its position, and the
  // artwork flag set before the pause survives.
  controller_.StartBgm();
  EXPECT_EQ(player_.calls, (Calls{"Play"}));  // no reload: it continues
  EXPECT_TRUE(controller_.ArtworkLoaded());
  EXPECT_TRUE(EndWatch().IsActive());
}

TEST_F(BgmControllerTest, StopStopsClosesAndUnloads) {
  struct Case {
    const char* name;
    std::function<void(FakeMusicPlayer&)> arrange;
    Calls calls;
  };
  // What the stop sends depends on the player's state. An ended track skips Stop, and an empty
  // player skips both Stop and Close. Every case ends with the empty load, which leaves the player
  // undefined with no URL.
  const Case cases[] = {
      {"playing", [](FakeMusicPlayer&) {}, {"Stop", "Close", "Load()"}},
      {"paused", [](FakeMusicPlayer& p) { p.Pause(); }, {"Stop", "Close", "Load()"}},
      {"ended", [](FakeMusicPlayer& p) { p.EndTrack(); }, {"Close", "Load()"}},
      {"nothing loaded", [](FakeMusicPlayer& p) { p.Load(""); }, {"Load()"}},
  };
  for (const Case& c : cases) {
    Start(0, {"a", "b"});
    c.arrange(player_);
    player_.calls.clear();
    controller_.StopBgm();
    EXPECT_EQ(player_.calls, c.calls) << c.name;
    EXPECT_FALSE(EndWatch().IsActive());
    EXPECT_FALSE(PlayTime().IsActive());
    EXPECT_EQ(player_.State(), PlayerState::Undefined);
    EXPECT_EQ(player_.Url(), "");
  }
}

TEST_F(BgmControllerTest, NextAndPreviousWhilePlaying) {
  // Loop order starts at a. Next goes to b. Two Prevs go back to a and then wrap to c at index 2.
  // The end of c brings c again.
  Start(3, {"a", "b", "c"}, 0);
  player_.calls.clear();
  controller_.NextBgm();
  EXPECT_EQ(player_.calls, (Calls{"Load(b)", "Play"}));
  controller_.PrevBgm();
  controller_.PrevBgm();
  EXPECT_EQ(player_.LastLoaded(), "c");  // wraps to the last
  EXPECT_EQ(lists_.BgmPlayIndex, 2);
  EXPECT_EQ(EndAndTick(), "c");          // loop order: the same again
}

TEST_F(BgmControllerTest, NextWhilePausedOnlyLoadsPreviousLoadsAndPauses) {
  Start(0, {"a", "b", "c"});
  controller_.PauseBgm();
  slideshowPaused_ = true;
  controller_.SetArtworkLoaded(true);
  const int refreshes = labelRefreshes_;

  player_.calls.clear();
  // With the slideshow paused, Next only loads b. It clears the artwork flag and refreshes the
  // labels once, but never plays.
  controller_.NextBgm();
  EXPECT_EQ(player_.calls, (Calls{"Load(b)"}));
  EXPECT_EQ(controller_.CurrentBgmFile(), "b");
  EXPECT_FALSE(controller_.ArtworkLoaded());
  EXPECT_EQ(labelRefreshes_, refreshes + 1);

  player_.calls.clear();
  // Prev in the same state loads a and then pauses it explicitly, so the player reports Paused
  // rather than Ready.
  controller_.PrevBgm();
  EXPECT_EQ(player_.calls, (Calls{"Load(a)", "Pause"}));
  EXPECT_EQ(player_.State(), PlayerState::Paused);

  // Resume continues the paused track.
  slideshowPaused_ = false;
  player_.calls.clear();
  controller_.StartBgm();
  EXPECT_EQ(player_.calls, (Calls{"Play"}));
}

TEST_F(BgmControllerTest, AfterTheHandOverNextWhilePausedStaysSilentUntilResume) {
  existing_ = {"last", "a", "b"};
  // The handed-over file is loaded with auto-start off, so it waits in Ready.
  controller_.HandOverLastPlayedBgm("last");
  EXPECT_FALSE(player_.autoStart);
  EXPECT_EQ(player_.calls, (Calls{"Load(last)"}));
  EXPECT_EQ(player_.State(), PlayerState::Ready);

  // A ready file is not resumed: the play list's track is started.
  lists_.BgmPlayList = {"a", "b"};
  // From Ready, StartBgm does not resume the handed-over file; it loads and plays the list's track
  // at the current index.
  controller_.StartBgm();
  EXPECT_EQ(player_.LastLoaded(), "a");
  EXPECT_EQ(player_.State(), PlayerState::Playing);

  controller_.PauseBgm();
  slideshowPaused_ = true;
  // After the hand-over, Next while paused leaves b loaded and silent. Resume then loads b again
  // and plays it.
  controller_.NextBgm();
  EXPECT_EQ(player_.State(), PlayerState::Ready);  // loaded, not playing
  slideshowPaused_ = false;
  player_.calls.clear();
  controller_.StartBgm();
  EXPECT_EQ(player_.calls, (Calls{"Load(b)", "Play"}));
}

TEST_F(BgmControllerTest, HandOverNeedsMusicOnAndAnExistingFile) {
  // This hand-over is refused because "gone" is not among the existing files. The next one is
  // refused because music has been switched off.
  controller_.HandOverLastPlayedBgm("gone");
  controller_.SetUseBgm(false);
  existing_.insert("there");
  controller_.HandOverLastPlayedBgm("there");
  EXPECT_TRUE(player_.calls.empty());
  EXPECT_FALSE(player_.autoStart);
}

TEST_F(BgmControllerTest, NextAndPreviousNeedMoreThanOneEntry) {
  Start(0, {"only"});
  player_.calls.clear();
  controller_.NextBgm();
  controller_.PrevBgm();
  EXPECT_TRUE(player_.calls.empty());
}

TEST_F(BgmControllerTest, MissingFilesAreSkipped) {
  // From a at index 0, the first tick moves to b at index 1. The file is missing, so the player is
  // left alone while the current file already reads b. The second tick moves to c, also missing.
  // The third reaches d and loads it.
  Start(0, {"a", "b", "c", "d"});
  existing_.erase("b");
  existing_.erase("c");
  // The watch moves one entry per tick until a file exists.
  player_.EndTrack();
  EndWatch().Fire();
  EXPECT_EQ(lists_.BgmPlayIndex, 1);
  EXPECT_EQ(player_.LastLoaded(), "a");  // the player is left as it is
  EXPECT_EQ(controller_.CurrentBgmFile(), "b");
  EndWatch().Fire();
  EXPECT_EQ(lists_.BgmPlayIndex, 2);
  EndWatch().Fire();
  EXPECT_EQ(player_.LastLoaded(), "d");

  // Next and previous jump over them at once.
  controller_.NextBgm();
  EXPECT_EQ(player_.LastLoaded(), "a");
  controller_.PrevBgm();
  EXPECT_EQ(player_.LastLoaded(), "d");
  controller_.PrevBgm();
  EXPECT_EQ(player_.LastLoaded(), "a");
}

TEST_F(BgmControllerTest, AMissingFirstTrackDoesNotKeepTheMusicSilent) {
  existing_ = {"b"};
  lists_.BgmPlayList = {"a", "b"};
  // StartBgm sends nothing to the player for the missing a. It still starts the watch, and the
  // watch's first tick reaches b and plays it.
  controller_.StartBgm();
  EXPECT_TRUE(player_.calls.empty());
  EndWatch().Fire();
  EXPECT_EQ(player_.LastLoaded(), "b");
  EXPECT_EQ(player_.State(), PlayerState::Playing);
}

TEST_F(BgmControllerTest, WhenNoFileExistsNextAndPreviousLeaveEverythingAsItIs) {
  Start(0, {"a", "b", "c"}, 1);
  existing_.clear();
  player_.calls.clear();
  controller_.NextBgm();
  controller_.PrevBgm();
  EXPECT_TRUE(player_.calls.empty());
  EXPECT_EQ(lists_.BgmPlayIndex, 1);

  // The watch keeps trying, one entry per tick, quietly.
  player_.EndTrack();
  for (int tick = 0; tick < 7; ++tick) EndWatch().Fire();
  // The watch starts at index 1 and moves one entry per tick, so seven ticks leave it at (1 + 7) %
  // 3 = 2.
  EXPECT_EQ(lists_.BgmPlayIndex, (1 + 7) % 3);
  EXPECT_TRUE(player_.calls.empty());
  existing_.insert("a");
  EndWatch().Fire();
  EndWatch().Fire();
  EXPECT_EQ(player_.LastLoaded(), "a");
}

TEST_F(BgmControllerTest, VolumeCommands) {
  // Stored volumes are clamped into 0..100: 150 gives 100 and -5 gives 0. Both the controller and
  // the player get the clamped value.
  controller_.ApplyStoredVolume(150);
  EXPECT_EQ(controller_.BgmVolume(), 100);
  EXPECT_EQ(player_.volume, 100);
  controller_.ApplyStoredVolume(-5);
  EXPECT_EQ(controller_.BgmVolume(), 0);

  // Nothing loaded: the commands do nothing.
  controller_.VolumeUp();
  EXPECT_EQ(controller_.BgmVolume(), 0);
  EXPECT_TRUE(timerReady_.empty());

  Start(0, {"a", "b"});
  controller_.VolumeDown();
  EXPECT_EQ(controller_.BgmVolume(), 0);
  controller_.VolumeUp();
  EXPECT_EQ(controller_.BgmVolume(), 1);
  EXPECT_EQ(player_.volume, 1);
  controller_.ApplyStoredVolume(100);
  controller_.VolumeUp();
  EXPECT_EQ(controller_.BgmVolume(), 100);
  player_.position = "01:23";
  player_.duration = "04:56";
  // Reset sets 50 and writes the label with the volume padded to three digits. Around the write it
  // reports the timer as not ready, then ready again, the last two entries.
  controller_.VolumeReset();
  EXPECT_EQ(controller_.BgmVolume(), 50);
  EXPECT_EQ(stateTexts_.back(), "01:23/04:56 Playing Volume 050");
  EXPECT_EQ(timerReady_.back(), true);
  EXPECT_EQ(timerReady_[timerReady_.size() - 2], false);
}

TEST_F(BgmControllerTest, PlayTimeTickWritesTheRunningText) {
  Start(2, {"a", "b"});
  player_.duration = "04:56";
  // Only the duration was set, so the position still reads 00:00. The shuffle order adds its word
  // after the state.
  PlayTime().Fire();
  EXPECT_EQ(stateTexts_.back(), "00:00/04:56 Playing Shuffle Volume 050");
}

TEST_F(BgmControllerTest, WithMusicOffNothingHappens) {
  controller_.SetUseBgm(false);
  Start(0, {"a", "b"});
  controller_.NextBgm();
  controller_.PrevBgm();
  controller_.PauseBgm();
  EndWatch().Fire();
  controller_.StopBgm();
  EXPECT_TRUE(player_.calls.empty());
  // With music off the menu entry is hidden.
  EXPECT_FALSE(controller_.MenuState().visible);
}

TEST_F(BgmControllerTest, MenuState) {
  struct Case {
    std::function<void(FakeMusicPlayer&)> arrange;
    bool paused;
    bool enabled;
  };
  // Playing is enabled whatever the slideshow does. Paused or ended tracks are enabled only while
  // the slideshow is paused. An empty player is disabled. The entry is visible in every case
  // because music stays on.
  const Case cases[] = {
      {[](FakeMusicPlayer&) {}, false, true},
      {[](FakeMusicPlayer& p) { p.Pause(); }, true, true},
      {[](FakeMusicPlayer& p) { p.EndTrack(); }, true, true},
      {[](FakeMusicPlayer& p) { p.EndTrack(); }, false, false},
      {[](FakeMusicPlayer& p) { p.Load(""); }, true, false},
  };
  Start(0, {"a", "b"});
  for (const Case& c : cases) {
    // Loading a again resets the fake before each case's arrangement.
    player_.Load("a");
    c.arrange(player_);
    slideshowPaused_ = c.paused;
    const BgmMenuState menu = controller_.MenuState();
    EXPECT_TRUE(menu.visible);
    EXPECT_EQ(menu.enabled, c.enabled);
  }
}

TEST_F(BgmControllerTest, StartingATrackClearsTheArtworkFlags) {
  Start(0, {"a", "b"});
  controller_.SetArtworkLoaded(true);
  controller_.SetArtworkFlipped(true);
  const int refreshes = labelRefreshes_;
  // Starting the next track at the end of a clears both artwork flags and refreshes the labels
  // exactly once.
  EndAndTick();
  EXPECT_FALSE(controller_.ArtworkLoaded());
  EXPECT_FALSE(controller_.ArtworkFlipped());
  EXPECT_EQ(labelRefreshes_, refreshes + 1);
}

}  // namespace
