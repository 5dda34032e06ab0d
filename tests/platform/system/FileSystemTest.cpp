/*
 * Runs the folder listing and the program folder lookup on the real file system, and the mount
 * reader on both a written table and the machine's own. TempFolder supplies the files and removes
 * them afterwards, so the expected lists can be exact.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/system/FileSystem.h"

using Names = std::vector<std::string>;

TEST(FileSystem, ListDirectorySplitsFoldersAndMatchingFiles)
{
    TempFolder tmp;
    // The names with a slash also create their folders. The dot names are hidden entries, which
    // must show up neither as files nor as folders.
    for (const char* name : {"Vendas.rpt", "clientes.RPT", "Notas.txt", "Área.rpt", ".oculto.rpt", "BackUp/x.zip",
                             "Arquivo/y.txt", ".git/z"})
        tmp.write(name, "x");

    struct Case {
        const char* pattern;
        Names files;
    };
    const Case cases[] = {
        {"*.rpt", {"Área.rpt", "clientes.RPT", "Vendas.rpt"}},
        {"*", {"Área.rpt", "clientes.RPT", "Notas.txt", "Vendas.rpt"}},
        {"*.rpt;*.txt", {"Área.rpt", "clientes.RPT", "Notas.txt", "Vendas.rpt"}},
        {"V*", {"Vendas.rpt"}},
        {"*.zip", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        auto listing = sys::listDirectory(tmp.path(), c.pattern);
        // Names match and sort without regard to case, and accents do not count in the order:
        // "*.rpt" finds clientes.RPT, and Área comes first.
        EXPECT_EQ(listing.files, c.files);
        // The pattern filters files only; the folders are the same for each row.
        EXPECT_EQ(listing.folders, (Names{"Arquivo", "BackUp"}));
    }
    EXPECT_THROW(sys::listDirectory(tmp.path() / "nao-existe"), std::filesystem::filesystem_error);
}

TEST(FileSystem, MountedVolumesSkipsPseudoFileSystems)
{
    TempFolder tmp;
    // Type alone does not decide: /run/lock is ext4 and still left out, while /run/media is kept.
    // The table writes a blank in a path as octal \040, and the repeated /home must be listed
    // once.
    auto table = tmp.write("mounts",
                           "overlay / overlay rw,relatime 0 0\n"
                           "proc /proc proc rw 0 0\n"
                           "tmpfs /dev tmpfs rw 0 0\n"
                           "sysfs /sys sysfs ro 0 0\n"
                           "cgroup /sys/fs/cgroup cgroup2 ro 0 0\n"
                           "/dev/sda2 /home ext4 rw 0 0\n"
                           "tmpfs /tmp tmpfs rw 0 0\n"
                           "/dev/sda3 /run/lock ext4 rw 0 0\n"
                           "/dev/sdb1 /media/Pen\\040Drive vfat rw 0 0\n"
                           "/dev/sdc1 /run/media/loja/BACKUP vfat rw 0 0\n"
                           "/dev/sda2 /home ext4 rw 0 0\n");
    auto volumes = sys::mountedVolumes(table);
    Names points;
    for (const auto& v : volumes) points.push_back(v.mountPoint);
    EXPECT_EQ(points, (Names{"/", "/home", "/media/Pen Drive", "/run/media/loja/BACKUP"}));
    EXPECT_EQ(volumes[2].device, "/dev/sdb1");
    EXPECT_EQ(volumes[2].type, "vfat");

    // The real table always has the root.
    auto real = sys::mountedVolumes();
    // An assertion that stops the test is needed here, since front() on an empty vector is
    // undefined.
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.front().mountPoint, "/");
}

TEST(FileSystem, ProgramFolderHoldsTheRunningProgram)
{
    auto folder = sys::programFolder();
    EXPECT_TRUE(folder.is_absolute());
    // This ties the test to its executable's name: renaming test_system means changing this line.
    EXPECT_TRUE(std::filesystem::exists(folder / "test_system"));
}
