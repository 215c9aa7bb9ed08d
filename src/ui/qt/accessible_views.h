#pragma once
// What screen readers see of the widgets that Qt would misdescribe: the result
// list (a table view underneath) as a list whose items are the paths, and the
// status bar as a status bar holding its parts.
namespace ui {

void InstallAccessibleFactories();

}  // namespace ui
