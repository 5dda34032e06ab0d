#pragma once
// A fresh empty folder under the system's temporary folder, removed with
// everything in it (and every cached database connection dropped) at the end
// of the test.
#include <filesystem>
#include <random>
#include <string>
#include "platform/db/Database.h"

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("dolvex-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        db::Database::closeAll();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
