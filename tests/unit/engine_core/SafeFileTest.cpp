// The file primitives of the data and writable directories against whatever sits under a name.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/SafeFile.h"
#include "tests/support/TempDir.h"

namespace {

using kv::SafeFile;
using Status = SafeFile::Status;

// Checks SafeFile's reads, writes, renames and removals when a name is free, taken by a regular
// file, or taken by something else such as a link, FIFO or directory. The first test plants one
// occupant per case, then reads, writes and asks for the kind, and looks for side effects each
// time. The second covers the size limit and the calls that must refuse to replace or remove.
// entries() lists a directory without . and .. in no set order, and gives an empty list if it
// cannot be opened.
std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

TEST(SafeFile, OnlyRegularFilesAreReadAndNothingElseIsReplaced) {
    kv::test::TempDir dir;
    // Stands for a place the links lead to. Nothing in it may change, whatever is done to the
    // names in dir.
    ASSERT_EQ(::mkdir(dir.file("outside").c_str(), 0700), 0);
    ASSERT_TRUE(dir.write("outside/precious", "not the game's"));
    struct Case {
        const char* occupant;
        std::function<void(const std::string&)> plant;
        Status read, write;
        SafeFile::Kind after;  // what the name holds after the write
    };
    const std::string outside = dir.file("outside/precious");
    // Each row gives the occupant, how to plant it, the expected read and write results, and the
    // kind found afterwards. The regular file's row cuts the directory off the path because
    // dir.write() takes names relative to it.
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, Status::Missing, Status::Ok, SafeFile::Kind::Regular},
        {"a regular file", [&](const std::string& p) { dir.write(p.substr(dir.path().size()), "old"); }, Status::Ok,
         Status::Ok, SafeFile::Kind::Regular},
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, Status::NotRegular, Status::NotRegular,
         SafeFile::Kind::Other},
        {"a link to a file outside", [&](const std::string& p) { (void)::symlink(outside.c_str(), p.c_str()); },
         Status::NotRegular, Status::NotRegular, SafeFile::Kind::Other},
        {"a dangling link", [&](const std::string& p) { (void)::symlink(dir.file("outside/none").c_str(), p.c_str()); },
         Status::NotRegular, Status::NotRegular, SafeFile::Kind::Other},
        {"a directory", [](const std::string& p) { ::mkdir(p.c_str(), 0700); }, Status::NotRegular, Status::NotRegular,
         SafeFile::Kind::Directory},
        {"a device", [](const std::string& p) { (void)::symlink("/dev/zero", p.c_str()); }, Status::NotRegular,
         Status::NotRegular, SafeFile::Kind::Other},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.occupant);
        // A fresh name per case, entry0 to entry6, so no occupant meets one left by an earlier
        // case.
        const std::string name = "entry" + std::to_string(n++);
        const std::string path = dir.file(name);
        c.plant(path);
        std::string text;
        // The read comes first, while the planted occupant is untouched; after a successful write
        // the free name would no longer be Missing.
        EXPECT_EQ(SafeFile::readFile(path, text, 1024), c.read);  // never blocks on the FIFO
        EXPECT_EQ(SafeFile::writeFile(path, "new", 3), c.write);
        // A link reports Other even when it points to a regular file, so kindOf() judges the link
        // itself, not its target.
        EXPECT_EQ(SafeFile::kindOf(path), c.after);
        if (c.write == Status::Ok) {
            EXPECT_EQ(SafeFile::readFile(path, text, 1024), Status::Ok);
            EXPECT_EQ(text, "new");
            struct stat st;
            ASSERT_EQ(::lstat(path.c_str(), &st), 0);
            // The mask drops the file type bits. Only the owner may read and write the result,
            // whether the file is new or replaces an old one.
            EXPECT_EQ(st.st_mode & 0777, 0600u);
        }
        EXPECT_EQ(dir.read("outside/precious"), "not the game's");
        // A write that followed the dangling link would have created a second entry, none, in
        // here.
        EXPECT_EQ(entries(dir.file("outside")), std::vector<std::string>{"precious"});
    }
    // No temporary file is left behind, whatever happened.
    for (const std::string& e : entries(dir.path())) EXPECT_FALSE(SafeFile::isTemporaryName(e)) << e;
}

TEST(SafeFile, LimitsAndRenamesWithoutReplacing) {
    kv::test::TempDir dir;
    dir.write("big", std::string(2000, 'x'));
    std::string text;
    // The limit is inclusive: 2000 bytes fail at 1999 and pass at 2000. On failure no partial text
    // is handed back.
    EXPECT_EQ(SafeFile::readFile(dir.file("big"), text, 1999), Status::TooLarge);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(SafeFile::readFile(dir.file("big"), text, 2000), Status::Ok);
    // A missing parent directory is an error; it is not created.
    EXPECT_EQ(SafeFile::writeFile(dir.file("no-such-dir/file"), "x", 1), Status::Failed);

    dir.write("a", "first");
    dir.write("b", "second");
    // The target exists, so the rename is refused and b keeps its content. The same call with the
    // free name c succeeds.
    EXPECT_FALSE(SafeFile::renameNoReplace(dir.file("a"), dir.file("b")));
    EXPECT_EQ(dir.read("b"), "second");
    EXPECT_TRUE(SafeFile::renameNoReplace(dir.file("a"), dir.file("c")));
    EXPECT_EQ(dir.read("c"), "first");
    EXPECT_EQ(SafeFile::kindOf(dir.file("a")), SafeFile::Kind::Missing);

    ASSERT_EQ(::symlink(dir.file("c").c_str(), dir.file("link").c_str()), 0);
    EXPECT_FALSE(SafeFile::removeRegular(dir.file("link")));  // links stay
    EXPECT_EQ(SafeFile::kindOf(dir.file("link")), SafeFile::Kind::Other);
    // Succeeds only because c is still there: the refused call on the link did not remove its
    // target either.
    EXPECT_TRUE(SafeFile::removeRegular(dir.file("c")));
}

}  // namespace
