/*
 * Checks how a remote command becomes the show's own key commands. RemoteCommandCanAct must agree
 * with whether RunRemoteCommand calls anything, SetRemoteVolume reaches a target in single key
 * steps, and page names and media keys map to commands. FakeRemoteShow records each call and moves
 * its state and volume as the engine would.
 */
#include <gtest/gtest.h>

#include <Qt>

#include "remote/FakeRemoteShow.h"
#include "remote/RemoteCommand.h"

namespace {

TEST(RemoteCommandTest, EachCommandRunsTheKeyCommandOnlyWhereItCanAct) {
  using C = RemoteCommand;
  using S = PlayState;
  // Each row names the single expected call, or nullptr for none. Next and Prev act only while
  // Paused. Play and Pause both go through StartOrPause, Play only from Paused and Pause only from
  // Playing. PlayPause works from Idle only when there are folders. Stop acts in Starting and
  // Paused but not in Idle. Nothing acts while Starting except Stop.
  const struct {
    C command;
    S state;
    bool hasFolders;
    const char* call;  // nullptr: nothing runs
  } cases[] = {
      {C::Next, S::Playing, true, nullptr},       {C::Next, S::Paused, true, "Next"},
      {C::Next, S::Idle, true, nullptr},         {C::Previous, S::Paused, true, "Prev"},
      {C::Previous, S::Starting, true, nullptr}, {C::PlayPause, S::Playing, true, "StartOrPause"},
      {C::PlayPause, S::Paused, true, "StartOrPause"}, {C::PlayPause, S::Idle, true, "StartOrPause"},
      {C::PlayPause, S::Idle, false, nullptr},   {C::PlayPause, S::Starting, true, nullptr},
      {C::Play, S::Playing, true, nullptr},      {C::Play, S::Paused, true, "StartOrPause"},
      {C::Pause, S::Paused, true, nullptr},      {C::Pause, S::Playing, true, "StartOrPause"},
      {C::Pause, S::Idle, true, nullptr},        {C::Stop, S::Idle, true, nullptr},
      {C::Stop, S::Starting, true, "Stop"},      {C::Stop, S::Paused, true, "Stop"},
  };
  for (const auto& c : cases) {
    // A fresh show for each row keeps one case's calls and state out of the next.
    FakeRemoteShow show;
    show.state = c.state;
    show.hasFolders = c.hasFolders;
    EXPECT_EQ(RemoteCommandCanAct(show, c.command), c.call != nullptr)
        << static_cast<int>(c.command) << " in " << static_cast<int>(c.state);
    RunRemoteCommand(show, c.command);
    EXPECT_EQ(show.calls, c.call ? QStringList{c.call} : QStringList())
        << static_cast<int>(c.command) << " in " << static_cast<int>(c.state);
  }
}

TEST(RemoteCommandTest, VolumeIsSetByKeyStepsAndNotWithoutATrack) {
  FakeRemoteShow show;
  // The fake starts at 50, so reaching 53 takes exactly three VolumeUp calls; 250 and -4 end
  // clamped at 100 and 0.
  EXPECT_EQ(SetRemoteVolume(show, 53), 53);
  EXPECT_EQ(show.calls.size(), 3);
  EXPECT_EQ(SetRemoteVolume(show, 250), 100);
  EXPECT_EQ(SetRemoteVolume(show, -4), 0);
  EXPECT_EQ(SetRemoteVolume(show, 0), 0);

  // Without a loaded track the key does nothing, and neither does this: one
  // try, no endless loop.
  show.musicLoaded = false;
  show.calls.clear();
  // With no track the first VolumeUp leaves the volume at 0, so the function stops after that one
  // step that did not move it and returns the unchanged 0.
  EXPECT_EQ(SetRemoteVolume(show, 80), 0);
  EXPECT_EQ(show.calls, QStringList{"VolumeUp"});
  EXPECT_FALSE(RemoteCommandCanAct(show, RemoteCommand::VolumeUp));
}

TEST(RemoteCommandTest, NamesAndMediaKeysMapToCommands) {
  EXPECT_EQ(RemoteCommandFromName(u"next"), RemoteCommand::Next);
  EXPECT_EQ(RemoteCommandFromName(u"playpause"), RemoteCommand::PlayPause);
  EXPECT_EQ(RemoteCommandFromName(u"volumedown"), RemoteCommand::VolumeDown);
  // Names match only in exact lowercase with no padding or path parts, and quit is not a remote
  // command.
  for (const char16_t* bad : {u"", u"Next", u"next ", u"quit", u"../next"})
    EXPECT_FALSE(RemoteCommandFromName(bad).has_value());

  // Media and volume keys map one to one; the keys the show handles itself map to no command.
  EXPECT_EQ(RemoteCommandFromKey(Qt::Key_MediaNext), RemoteCommand::Next);
  EXPECT_EQ(RemoteCommandFromKey(Qt::Key_MediaPrevious), RemoteCommand::Previous);
  EXPECT_EQ(RemoteCommandFromKey(Qt::Key_MediaTogglePlayPause), RemoteCommand::PlayPause);
  EXPECT_EQ(RemoteCommandFromKey(Qt::Key_MediaPlay), RemoteCommand::Play);
  EXPECT_EQ(RemoteCommandFromKey(Qt::Key_MediaPause), RemoteCommand::Pause);
  EXPECT_EQ(RemoteCommandFromKey(Qt::Key_MediaStop), RemoteCommand::Stop);
  EXPECT_EQ(RemoteCommandFromKey(Qt::Key_VolumeUp), RemoteCommand::VolumeUp);
  EXPECT_EQ(RemoteCommandFromKey(Qt::Key_VolumeDown), RemoteCommand::VolumeDown);
  // The show's own keys stay theirs.
  for (int key : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Escape, Qt::Key_Return})
    EXPECT_FALSE(RemoteCommandFromKey(key).has_value());
}

}  // namespace
