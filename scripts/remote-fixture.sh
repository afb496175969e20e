#!/usr/bin/env bash
# Sourced by the remote control checks: makes a program folder in $work with
# a copy of the program, a slideshow "remote" of three differently coloured
# photos and one tagged song, played at start.
# Needs: $work, $bin (the program), $interval (seconds per slide), and
# optionally $remote_page (1: the phone page on).
make_remote_fixture() {
  cp "$bin" "$work/brinmora"
  mkdir -p "$work/Photos" "$work/Music" "$work/SlideShow/remote"
  local i=1
  for colour in firebrick seagreen royalblue; do
    convert -size 640x480 "xc:$colour" -quality 92 "$work/Photos/photo$i.jpg"
    i=$((i + 1))
  done
  ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=120" \
    -metadata title="朝の歌" -metadata artist="試験楽団" -metadata album="試験盤" \
    -id3v2_version 3 -b:a 64k "$work/Music/song.mp3"
  printf '"%s",1\r\n' "$work/Photos" | iconv -f UTF-8 -t CP932 > "$work/SlideShow/remote/DIR.dat"
  printf '"%s",1\r\n' "$work/Music/song.mp3" | iconv -f UTF-8 -t CP932 > "$work/SlideShow/remote/BGM.dat"
  printf '[Option]\r\nInterval=%s\r\n' "$interval" > "$work/SlideShow/remote/Slide.ini"
  printf 'remote\r\n' > "$work/SlideShow/SlideShow.dat"
  printf '[App]\r\nVer=1.3\r\n[Option]\r\nAutoStart=1\r\nNoSaver=0\r\n[Env]\r\nWMPVol=40\r\n[SlideShow]\r\nLastSlideShowName=remote\r\n[Remote]\r\nRemotePage=%s\r\nRemotePort=0\r\n' \
    "${remote_page:-0}" > "$work/App.ini"
}

# No sound card under Xvfb: the automatic audio output takes the silent
# sink, which keeps time like a real one.
export GST_PLUGIN_FEATURE_RANK=fakeaudiosink:MAX
