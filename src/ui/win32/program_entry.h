#pragma once
// The Windows program after the file system backend is installed: starts OLE
// and the common controls, installs the services, creates the window, raises
// created, runs the message loop and ends the run. Returns the exit code.
namespace ui::win32 {

int ProgramEntry();

}  // namespace ui::win32
