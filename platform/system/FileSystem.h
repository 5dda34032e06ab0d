#pragma once
// What the drive, folder and file lists of the windows show: the folders and
// matching files of a folder, the mounted volumes, and the program's own folder.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

struct DirectoryListing {
    std::vector<std::string> folders;   // names only, "." and ".." left out
    std::vector<std::string> files;     // names matching the pattern
};

// The sub-folders and the files of `folder` whose names match `pattern`, a
// glob such as "*.rpt" (letter case ignored, as on the shop's old system;
// several globs may be given as "*.rpt;*.zip"). Hidden entries (names starting
// with ".") are left out. Both lists are in name order, letter case ignored.
// Throws std::filesystem::filesystem_error when the folder cannot be read.
DirectoryListing listDirectory(const std::filesystem::path& folder, std::string_view pattern = "*");

struct Volume {
    std::string mountPoint;   // "/", "/media/usb", ...
    std::string device;       // "/dev/sdb1"
    std::string type;         // "ext4", "vfat", ...
};

// The mounted file systems a person can keep files on, read from a mounts
// table in /proc/mounts form; kernel and memory file systems (proc, sysfs,
// tmpfs, cgroup, ...) and mounts under /proc, /sys, /dev and /run (but for
// /run/media) are left out. The root comes first, then by mount point.
std::vector<Volume> mountedVolumes(const std::filesystem::path& mountsTable = "/proc/mounts");

// The folder that holds the running program.
std::filesystem::path programFolder();

} // namespace sys
