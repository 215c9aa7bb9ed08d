// One application for every window test of the executable.
#include <gtest/gtest.h>
#include <QApplication>

#include "ui/qt/program_entry.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::PrepareApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
