#pragma once
// The recursive directory walker and its enumeration primitive.
#include <memory>

#include "app/main_window.h"
#include "primitives/listing.h"
#include "search/walk_sink.h"

namespace search {

// One open listing; empty when it holds none.
struct FindHandle {
    std::unique_ptr<prim::Listing> listing;
    bool Empty() const { return !listing; }
};

// The enumeration primitive as the program's contract names it; the walker runs
// the same steps into a reused buffer, and tests call these to check the rules.
// The next accepted entry's name: a non-empty pattern starts a new listing, the
// empty pattern continues the one in `handle`. Empty text when there is none,
// and the handle is then released.
prim::Text FindEntry(std::string_view pattern, int attributeFilter, bool nonDirectories,
                     FindHandle& handle);
void EndFind(FindHandle& handle);

// Appends every match below `folder` to the sink, pumping it as it goes, and
// gives up as soon as it reports a stop request.
// With `readAhead` (the default) folders are read ahead on worker threads, so
// that the caller's thread never waits on the disk; without, every folder is
// listed on the caller's thread, one after the other.
void SearchDirectory(WalkSink& sink, const prim::Text& folder, bool readAhead = true);
// The same over the main window's controls (WindowSink).
void SearchDirectory(app::MainWindow& w, const prim::Text& folder);

}  // namespace search
