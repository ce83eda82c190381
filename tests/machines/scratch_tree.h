#pragma once
// A machine screen's game tree in a scratch directory: bin/ the working directory with SavedGames/ beside
// it, a pinned generator and a fresh player, Ada, with $1,000. The directory is this process's and this
// test's own, so suites run in parallel (and runs of other checkouts on the same machine) never share one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "casino/player_record.h"
#include "engine/clock.h"

class ScratchTreeTest : public ::testing::Test {
protected:
    explicit ScratchTreeTest(uint32_t seed) : seed_(seed) {}

    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("sv_") + std::to_string(::getpid()) + "_" + test->test_suite_name() +
                           "." + test->name();
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised names
        root_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "bin");
        std::filesystem::create_directories(root_ / "SavedGames");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(root_ / "bin");
        pinRandomSeed(false);
        seedRandom(seed_);
        pinRandomSeed(true);
        initPlayerRecord(currentPlayer);
        std::snprintf(currentPlayer.firstName, sizeof currentPlayer.firstName, "Ada");
        currentPlayer.bankroll = 1000;
    }
    void TearDown() override {
        initPlayerRecord(currentPlayer);
        pinRandomSeed(false);
        std::filesystem::current_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    std::filesystem::path root_;

private:
    std::filesystem::path previous_;
    uint32_t seed_;
};
