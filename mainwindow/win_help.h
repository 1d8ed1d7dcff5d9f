// The help viewer behind one interface: the system's HTML help (hhctrl.ocx from the system
// folder, loaded on the first request), or a test's. The windows ask it for the help file's
// contents or for the topic of a help context.
#pragma once

#include <windows.h>

#include <string>

namespace lx {

class IHelp {
 public:
  virtual ~IHelp() = default;
  // Shows the topic of a help context of the file; false when the viewer cannot.
  virtual bool ShowContext(HWND owner, const std::u16string& file, int context) = 0;
  // Shows the file's table of contents; false when the viewer cannot.
  virtual bool ShowContents(HWND owner, const std::u16string& file) = 0;
  // Closes every help window the viewer opened for this program.
  virtual void ShutDown() = 0;
};

IHelp& SystemHelp();
// The viewer the windows use: the system's unless a test put its own (null brings it back).
IHelp& HelpViewer();
void SetHelpViewer(IHelp* viewer);

// The application's help event: the topic of a help context in the application's help file,
// shown over the active window.
bool AppHelp(int context);

}  // namespace lx
