/*
 * Maps the page's command names and Qt media keys onto RemoteCommand, decides from the show's play
 * state whether a command would act, and runs it through the show's key methods; the volume is set
 * by repeated key steps, never directly.
 */
#include "remote/RemoteCommand.h"

#include <Qt>
#include <algorithm>

std::optional<RemoteCommand> RemoteCommandFromName(QStringView name) {
  struct Named {
    const char16_t* name;
    RemoteCommand command;
  };
  static constexpr Named kNames[] = {
      {u"next", RemoteCommand::Next},           {u"previous", RemoteCommand::Previous},
      {u"playpause", RemoteCommand::PlayPause}, {u"play", RemoteCommand::Play},
      {u"pause", RemoteCommand::Pause},         {u"stop", RemoteCommand::Stop},
      {u"volumeup", RemoteCommand::VolumeUp},   {u"volumedown", RemoteCommand::VolumeDown}};
  for (const Named& n : kNames)
    if (name == QStringView(n.name)) return n.command;
  return std::nullopt;
}

std::optional<RemoteCommand> RemoteCommandFromKey(int key) {
  switch (key) {
    case Qt::Key_MediaNext: return RemoteCommand::Next;
    case Qt::Key_MediaPrevious: return RemoteCommand::Previous;
    case Qt::Key_MediaTogglePlayPause: return RemoteCommand::PlayPause;
    case Qt::Key_MediaPlay: return RemoteCommand::Play;
    case Qt::Key_MediaPause: return RemoteCommand::Pause;
    case Qt::Key_MediaStop: return RemoteCommand::Stop;
    case Qt::Key_VolumeUp: return RemoteCommand::VolumeUp;
    case Qt::Key_VolumeDown: return RemoteCommand::VolumeDown;
    default: return std::nullopt;
  }
}

bool RemoteCommandCanAct(const RemoteShow& show, RemoteCommand command) {
  const PlayState s = show.State();
  switch (command) {
    case RemoteCommand::Next:
    case RemoteCommand::Previous:
      // The arrow keys step pictures only while the show is paused.
      return s == PlayState::Paused;
    case RemoteCommand::PlayPause:
      // While a start is in progress (Starting) neither branch holds, so play/pause does nothing
      // until it has finished.
      return s == PlayState::Playing || ((s == PlayState::Paused || s == PlayState::Idle) && show.CanStart());
    case RemoteCommand::Play:
      return (s == PlayState::Paused || s == PlayState::Idle) && show.CanStart();
    case RemoteCommand::Pause:
      return s == PlayState::Playing;
    case RemoteCommand::Stop:
      // A start still preparing its first picture can be stopped, as Esc does.
      return s != PlayState::Idle;
    case RemoteCommand::VolumeUp:
    case RemoteCommand::VolumeDown:
      return show.MusicLoaded();
  }
  return false;
}

void RunRemoteCommand(RemoteShow& show, RemoteCommand command) {
  if (!RemoteCommandCanAct(show, command)) return;
  switch (command) {
    case RemoteCommand::Next: show.NextImage(); break;
    case RemoteCommand::Previous: show.PrevImage(); break;
    case RemoteCommand::PlayPause:
    case RemoteCommand::Play:
    // All three call the same toggle; the gate above lets Play through only when not playing and
    // Pause only when playing, so the toggle goes the way asked.
    case RemoteCommand::Pause: show.StartOrPause(); break;
    case RemoteCommand::Stop: show.StopSlideshow(); break;
    case RemoteCommand::VolumeUp: show.VolumeUp(); break;
    case RemoteCommand::VolumeDown: show.VolumeDown(); break;
  }
}

int SetRemoteVolume(RemoteShow& show, int target) {
  // For example 140 becomes 100 and -5 becomes 0 before any step.
  target = std::clamp(target, 0, 100);
  // At most 100 steps; a step that changes nothing (no track loaded) ends it.
  for (int steps = 0; steps <= 100 && show.Volume() != target; ++steps) {
    const int before = show.Volume();
    if (before < target) show.VolumeUp(); else show.VolumeDown();
    if (show.Volume() == before) break;
  }
  // The show's volume is returned, not the target, so a climb that stalled reports where it
  // stopped.
  return show.Volume();
}
