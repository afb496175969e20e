/*
 * Checks the pure conversions behind the MPRIS desktop interface and the remote page's state: play
 * states to status names, the 0–100 music volume to and from the desktop's 0.0–1.0 scale, duration
 * texts to microseconds, and a song plus the shown picture to a metadata map or a JSON state.
 */
#include <gtest/gtest.h>

#include <QDBusObjectPath>
#include <QStringList>

#include "remote/FakeRemoteShow.h"
#include "remote/MprisValues.h"
#include "remote/RemoteStateJson.h"

namespace {

TEST(MprisValuesTest, StatusAndVolumeFollowTheShow) {
  EXPECT_EQ(MprisPlaybackStatus(PlayState::Idle), "Stopped");
  // A show that is still starting already counts as Playing; only Idle is Stopped.
  EXPECT_EQ(MprisPlaybackStatus(PlayState::Starting), "Playing");
  EXPECT_EQ(MprisPlaybackStatus(PlayState::Playing), "Playing");
  EXPECT_EQ(MprisPlaybackStatus(PlayState::Paused), "Paused");

  // Every whole volume survives the trip out and back, rounding goes to the nearest hundredth
  // (0.424 gives 42, 0.425 gives 43), and values past either end, or NaN, clamp into 0–100.
  for (int v : {0, 1, 37, 50, 99, 100}) EXPECT_EQ(BgmVolumeFromMpris(MprisVolumeFromBgm(v)), v);
  EXPECT_EQ(BgmVolumeFromMpris(0.424), 42);
  EXPECT_EQ(BgmVolumeFromMpris(0.425), 43);
  EXPECT_EQ(BgmVolumeFromMpris(1.7), 100);
  EXPECT_EQ(BgmVolumeFromMpris(-0.2), 0);
  EXPECT_EQ(BgmVolumeFromMpris(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(MprisValuesTest, DurationTextsBecomeMicroseconds) {
  // Fields are read as hours, minutes and seconds from the right: 3 × 60 + 25 = 205 s = 205000000
  // µs, and 1 × 3600 + 2 × 60 + 3 = 3723 s.
  EXPECT_EQ(MicrosecondsFromDurationText("03:25"), 205000000);
  EXPECT_EQ(MicrosecondsFromDurationText("1:02:03"), 3723000000);
  // Empty text, a lone field, letters, a sign or four fields all give 0.
  for (const char* bad : {"", "00", "ab:cd", "1:-2", "1:2:3:4"}) EXPECT_EQ(MicrosecondsFromDurationText(bad), 0) << bad;
}

TEST(MprisValuesTest, MetadataNamesTheSongAndThePicture) {
  RemoteSong song;
  song.File = "/music/track01.mp3";
  song.Title = "朝の歌";
  song.Artist = "Band";
  song.Album = "Album";
  song.LengthMicroseconds = 205000000;
  song.ArtFile = "/music/folder 1.jpg";
  const QVariantMap m = MprisMetadata(song, "/photos/旅/IMG_0001.jpg");
  EXPECT_EQ(m.value("xesam:title").toString(), "朝の歌");
  EXPECT_EQ(m.value("xesam:artist").toStringList(), QStringList{"Band"});
  EXPECT_EQ(m.value("xesam:album").toString(), "Album");
  EXPECT_EQ(m.value("mpris:length").toLongLong(), 205000000);
  // Both URLs are file URLs with a percent-encoded path: a space becomes %20 and non-ASCII
  // characters become their UTF-8 bytes.
  EXPECT_EQ(m.value("mpris:artUrl").toString(), "file:///music/folder%201.jpg");
  EXPECT_EQ(m.value("xesam:url").toString(), "file:///photos/%E6%97%85/IMG_0001.jpg");
  EXPECT_TRUE(m.value("mpris:trackid").canConvert<QDBusObjectPath>());
  // The track id is a D-Bus object path under a fixed prefix, and the check below shows that it
  // changes with the picture even when the song stays the same.
  EXPECT_TRUE(m.value("mpris:trackid").value<QDBusObjectPath>().path().startsWith("/org/brinmora/track/"));

  // Another picture is another track for the desktop.
  EXPECT_NE(MprisMetadata(song, "/photos/b.jpg").value("mpris:trackid").value<QDBusObjectPath>(),
            m.value("mpris:trackid").value<QDBusObjectPath>());

  // No song: the picture's name is the title. A song without tags: its file name.
  const QVariantMap pictureOnly = MprisMetadata(RemoteSong{}, "/photos/旅/IMG_0001.jpg");
  // Without a song the title is the picture's file name with its extension, and no artist key is
  // written at all.
  EXPECT_EQ(pictureOnly.value("xesam:title").toString(), "IMG_0001.jpg");
  EXPECT_FALSE(pictureOnly.contains("xesam:artist"));
  RemoteSong untagged;
  untagged.File = "/music/track01.mp3";
  // An untagged song falls back to its file name without the extension.
  EXPECT_EQ(MprisMetadata(untagged, "/p/a.jpg").value("xesam:title").toString(), "track01");
  EXPECT_TRUE(MprisMetadata(RemoteSong{}, QString()).isEmpty());
}

TEST(RemoteStateJsonTest, TheStateTellsWhatThePageShows) {
  FakeRemoteShow show;
  show.state = PlayState::Paused;
  show.volume = 42;
  show.picture = "/photos/a.jpg";
  RemoteSong song;
  song.File = "/m/s.mp3";
  song.Title = "Song";
  song.Artist = "Singer";
  // Keys come in sorted order, the picture is cut to its file name, the song reads "Title -
  // Artist", and musicLoaded is the fake's default of true.
  EXPECT_EQ(RemoteStateJson(show, song, 3),
            R"({"musicLoaded":true,"picture":"a.jpg","pictureVersion":3,"song":"Song - Singer","state":"Paused","volume":42})");
  song.Artist.clear();
  // Without an artist the separator goes; without a title the base file name is used; no song
  // gives an empty label.
  EXPECT_EQ(RemoteSongLabel(song), "Song");
  song.Title.clear();
  EXPECT_EQ(RemoteSongLabel(song), "s");
  EXPECT_EQ(RemoteSongLabel(RemoteSong{}), "");
}

}  // namespace
