#pragma once
// The pieces of the main window that its commands work on. The window builds
// them and hands this set to each command it installs, so no command needs
// the window class itself.
#include <functional>

class QMainWindow;
class QtUserDialogs;
class SlideshowLibrary;
class DisplayMenuActions;
struct StartUpContext;
struct OptionControls;
struct DetailTabs;
struct MainMenuActions;

struct MainWindowParts {
  // Parent of the commands' dialogs; closing it ends the program.
  QMainWindow& Window;
  SlideshowLibrary& Library;
  QtUserDialogs& Dialogs;
  // The run mode, the command line and the application settings.
  StartUpContext& Context;
  OptionControls& Controls;
  const DetailTabs& Tabs;
  MainMenuActions& Menu;
  DisplayMenuActions& DisplayActions;
  // The option controls and the application options into the stores.
  std::function<void()> CollectControls;
};
