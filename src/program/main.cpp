/*
 * Installs the system file system with the program's path first, then returns what the Qt program
 * entry returns.
 */
#include "platform/install.h"
#include "ui/qt/program_entry.h"

int main(int argc, char** argv) {
    platform::InstallSystemFileSystem(argv[0]);
    return ui::ProgramEntry(argc, argv);
}
