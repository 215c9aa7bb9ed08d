#pragma once
// The fixture of the tests shared by both windows: temporary drives, then the
// window started on them through its backend's driver.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "support/temp_drives.h"
#include "window_driver.h"

namespace windowtest {

class DrivenWindowTest : public ::testing::Test {
  protected:
    // Drives and files may be prepared before Start().
    void SetUp() override { drives_.emplace(DriveOptions()); }
    void TearDown() override {
        driver_.reset();
        drives_.reset();
    }
    virtual testsupport::TempDrives::Options DriveOptions() { return {}; }
    void Start() { driver_ = StartWindow(); }

    WindowDriver& d() { return *driver_; }
    app::MainWindow& w() { return driver_->Window(); }
    testsupport::ScriptedServices& services() { return driver_->Services(); }
    testsupport::TempDrives& Drives() { return *drives_; }
    // A drive path as this system spells the temporary drives (see TempDrives::P).
    Text P(std::string_view drivePath) const { return drives_->P(drivePath); }
    std::vector<Text> Messages() const {
        std::vector<Text> out;
        for (const auto& m : driver_->Services().messages)
            out.push_back(m.message);
        return out;
    }

    std::optional<testsupport::TempDrives> drives_;
    std::unique_ptr<WindowDriver> driver_;
};

}  // namespace windowtest
