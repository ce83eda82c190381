#include "engine/app_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

TEST(AppLog, IsCreatedEmpty) {
    const std::string name = ::testing::TempDir() + "app_log_out.log";
    {
        std::FILE* f = std::fopen(name.c_str(), "wb");
        std::fputs("old contents", f);
        std::fclose(f);
    }
    Log log;
    EXPECT_EQ(log.open(name.c_str()), 0);
    EXPECT_EQ(log.fileName(), name);
    EXPECT_EQ(std::filesystem::file_size(name), 0u);
    std::filesystem::remove(name);
}
