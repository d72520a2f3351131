/*
 * Reads each seed file from the corpus directory into memory and passes its bytes to the fuzz
 * entry function, which must return 0.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/persistence/ArchiveLoadFuzz.h"

// Replays the fuzzer's seed corpus through its entry function; a failed invariant aborts.
TEST(FuzzCorpusTest, EverySeedRunsCleanly) {
    const std::string dir = std::string(KV_SOURCE_DIR) + "/tests/fuzz/persistence/corpus";
    std::vector<std::string> files;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') files.push_back(dir + "/" + e->d_name);
        ::closedir(d);
    }
    // A directory that cannot be opened also leaves the list empty; without this check the test
    // would pass having replayed nothing.
    ASSERT_FALSE(files.empty()) << "no seeds in " << dir;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string data = bytes.str();
        SCOPED_TRACE(file);
        EXPECT_EQ(fuzzArchiveLoad(reinterpret_cast<const uint8_t*>(data.data()), data.size()), 0);
    }
}
