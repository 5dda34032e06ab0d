/*
 * Lists folders and mounted volumes for display, and finds the running program's folder.
 * listDirectory sorts entries into folders and files, filters the files through matches and orders
 * both lists with sortNames. mountedVolumes reads a mounts table line by line, decodes its fields,
 * drops kernel and system mounts, and puts the root first. Nothing is cached, so each call reads
 * the system afresh.
 */
#include "platform/system/FileSystem.h"

#include <fnmatch.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/runtime/Text.h"

namespace sys {

namespace {

bool matches(const std::string& name, std::string_view pattern)
{
    std::size_t start = 0;
    while (start <= pattern.size()) {
        std::size_t end = pattern.find(';', start);
        if (end == std::string_view::npos) end = pattern.size();
        // In "*.rpt; *.zip" the blank after the semicolon is trimmed off. Empty pieces are
        // skipped, so an empty pattern matches no file.
        std::string glob(rt::Trim(pattern.substr(start, end - start)));
        if (!glob.empty() && ::fnmatch(glob.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
        start = end + 1;
    }
    return false;
}

void sortNames(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string fa = rt::SortKey(a), fb = rt::SortKey(b);
        // Names that differ only in case or accents can share a key; comparing the names
        // themselves then gives them a fixed order.
        return fa != fb ? fa < fb : a < b;
    });
}

// /proc/mounts writes blanks and a few other bytes as octal escapes ("\040").
std::string unescapeMountField(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
                // "\040" is octal for 32, a blank. The loop's own step passes the backslash, and i
                // += 3 the digits.
                out += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool isPseudo(const std::string& type)
{
    static const std::set<std::string> pseudo = {
        "proc",       "sysfs",   "devtmpfs", "devpts",     "tmpfs",   "ramfs",       "cgroup",     "cgroup2",
        "securityfs", "pstore",  "debugfs",  "tracefs",    "mqueue",  "hugetlbfs",   "configfs",   "fusectl",
        "bpf",        "autofs",  "binfmt_misc", "rpc_pipefs", "nsfs", "efivarfs", "selinuxfs", "fuse.gvfsd-fuse",
        "fuse.portal", "squashfs",
    };
    return pseudo.count(type) > 0;
}

bool underSystemFolder(const std::string& mountPoint)
{
    auto under = [&](std::string_view root) {
        // The character after the root must be "/", so "/dev" does not take in "/devices".
        return mountPoint == root || (mountPoint.size() > root.size() && mountPoint.compare(0, root.size(), root) == 0 &&
                                      mountPoint[root.size()] == '/');
    };
    // Tested first, since /run/media also lies under /run.
    if (under("/run/media")) return false;
    return under("/proc") || under("/sys") || under("/dev") || under("/run") || under("/boot/efi");
}

} // namespace

DirectoryListing listDirectory(const std::filesystem::path& folder, std::string_view pattern)
{
    DirectoryListing listing;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // With an error code these tests do not throw, so an entry that cannot be examined is left
        // out instead of ending the listing. Folders are not held to the pattern.
        std::error_code ec;
        if (entry.is_directory(ec)) listing.folders.push_back(name);
        else if (entry.is_regular_file(ec) && matches(name, pattern)) listing.files.push_back(name);
    }
    sortNames(listing.folders);
    sortNames(listing.files);
    return listing;
}

std::vector<Volume> mountedVolumes(const std::filesystem::path& mountsTable)
{
    std::vector<Volume> volumes;
    std::ifstream in(mountsTable);
    std::string line;
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        if (!(fields >> device >> mountPoint >> type)) continue;
        // Decoded only after the split, since a blank inside a path would otherwise break it into
        // two fields.
        device = unescapeMountField(device);
        mountPoint = unescapeMountField(mountPoint);
        if (isPseudo(type) || underSystemFolder(mountPoint)) continue;
        if (!seen.insert(mountPoint).second) continue;   // one entry per mount point
        volumes.push_back({mountPoint, device, type});
    }
    std::sort(volumes.begin(), volumes.end(), [](const Volume& a, const Volume& b) {
        // Applies when exactly one of the two is the root; otherwise the mount points are compared
        // as plain text.
        if ((a.mountPoint == "/") != (b.mountPoint == "/")) return a.mountPoint == "/";
        return a.mountPoint < b.mountPoint;
    });
    return volumes;
}

std::filesystem::path programFolder()
{
    // On Linux this link names the running executable, so the answer does not depend on the
    // working folder. read_symlink throws if the link cannot be read.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

} // namespace sys
