#pragma once
// Puts the remote controls onto the running program: the desktop's player
// controls (MPRIS on the session bus), the media keys in the program's own
// windows and, when switched on in the options, the phone remote page with
// its address in the main window and, for 10 s at each start, on the
// display. Created once, when the display window exists.
class SlideshowSession;
class TfrmDisplay;
struct MainWindowParts;

void InstallRemoteControl(const MainWindowParts& main, SlideshowSession& session, TfrmDisplay& display);
