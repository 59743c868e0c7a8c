// grix-sim --watch's view of Add-Ons/: which add-ons a change belongs to.
// The reload itself is tests/reload/watch.sh.
#include "cli/watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using grix::sim::cli::changedAddOns;
using grix::sim::cli::scanAddOns;

namespace {

class WatchScan : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Unique per run: the presets' test runs may overlap.
        root_ = fs::temp_directory_path() /
                (std::string("grix-watch-") + test->name() + "-" + std::to_string(std::random_device{}()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    void write(const std::string& relative, const std::string& text) {
        fs::path p = root_ / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // A write within the clock's resolution may keep the time: move it on.
    void touch(const std::string& relative) {
        fs::path p = root_ / relative;
        fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(1));
    }

    fs::path root_;
};

TEST_F(WatchScan, ChangesAreNamedByTheirAddOn) {
    write("A/server.lua", "a");
    write("A/lib/deep/m.lua", "m");
    write("B/server.cs", "b");
    write("Zipped.zip", "zip");
    write("readme.txt", "loose");
    auto before = scanAddOns(root_);
    EXPECT_EQ(before.size(), 5u);
    EXPECT_TRUE(changedAddOns(before, before).empty());

    touch("A/lib/deep/m.lua");                // same size, new time
    write("B/server.cs", "bigger");           // new size
    touch("Zipped.zip");                      // a zip is its add-on
    touch("readme.txt");                      // a loose file is no add-on's
    write("C/server.lua", "new");             // a new add-on
    EXPECT_EQ(changedAddOns(before, scanAddOns(root_)), (std::vector<std::string>{"A", "B", "C", "Zipped"}));
}

TEST_F(WatchScan, ARemovedFileIsAChange) {
    write("A/server.lua", "a");
    write("A/helper.lua", "h");
    auto before = scanAddOns(root_);
    fs::remove(root_ / "A/helper.lua");
    EXPECT_EQ(changedAddOns(before, scanAddOns(root_)), (std::vector<std::string>{"A"}));
}

TEST_F(WatchScan, NoFolderIsNoFiles) {
    EXPECT_TRUE(scanAddOns(root_ / "missing").empty());
}

}  // namespace
