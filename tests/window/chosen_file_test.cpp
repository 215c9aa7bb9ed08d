// The file box's reselection after a relist, at a size where its cost shows.
// The other chosen-file tests are shared with the Win32 window
// (tests/window_common/chosen_file_test.cpp).
#include <QListWidget>
#include <chrono>

#include "window_fixture.h"

namespace windowtest {
namespace {

using testsupport::TempDrives;

// Qt only: a time bound for the Qt file box; making 20 000 files under wine
// would take longer than every other Windows window test together.
TEST_F(WindowTest, RelistingALongSelectionTakesAMoment) {
    Start();
    for (int i = 0; i < 20000; ++i)
        TempDrives::Write(Drives().Native('C', "many/f" + std::to_string(i)), "");
    W().文件框1->SetDirectory("C:\\many");
    Find<QListWidget>("文件框1")->selectAll();
    ASSERT_EQ(W().文件框1->SelectedNameList().size(), 20000u);
    const auto start = std::chrono::steady_clock::now();
    W().文件框1->SetDirectory("C:\\many");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(W().文件框1->SelectedNameList().size(), 20000u);
    // Quadratic reselection took a minute here; linear takes well under a second.
    EXPECT_LT(took, std::chrono::seconds(5));
}

}  // namespace
}  // namespace windowtest
