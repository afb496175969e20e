#pragma once
// The commands a remote control can give, how the page, the desktop's player
// controls and the media keys name them, and when each can act.
#include <QStringView>
#include <optional>

#include "remote/RemoteShow.h"

enum class RemoteCommand { Next, Previous, PlayPause, Play, Pause, Stop, VolumeUp, VolumeDown };

// The page's names: "next", "previous", "playpause", "play", "pause", "stop",
// "volumeup", "volumedown". Anything else is not a command.
std::optional<RemoteCommand> RemoteCommandFromName(QStringView name);

// The media keys (Qt::Key values); other keys are not remote commands.
std::optional<RemoteCommand> RemoteCommandFromKey(int key);

// True when the command would do something in the show's present state.
bool RemoteCommandCanAct(const RemoteShow& show, RemoteCommand command);

// Runs the command through the show's key commands; a command that cannot
// act does nothing.
void RunRemoteCommand(RemoteShow& show, RemoteCommand command);

// Moves the volume to target (clamped to 0..100) one key step at a time, so
// the label and the rule that a volume needs a loaded track hold as for
// the keys. Returns the volume reached.
int SetRemoteVolume(RemoteShow& show, int target);
