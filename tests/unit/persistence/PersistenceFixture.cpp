/*
 * Gives each test a temporary directory of its own and points the shared settings at it, so the
 * data manager under test works on real files there. SetUp fills the settings before it purges the
 * shared manager, and TearDown undoes both and deletes the directory. The write helpers build on
 * each other: writeState composes XML and hands it to writeArchive, while writeRaw bypasses the
 * archive format.
 */
#include "PersistenceFixture.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/zipUtility.h"
#include "engine/base/Clock.h"
#include "engine/base/Settings.h"
#include "tests/support/game/SharedGameData.h"

const std::string PersistenceTest::kPassword = "net.wrenlark.Thistledew";

void PersistenceTest::SetUp() {
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp requires the six trailing X characters
    // and replaces them with a unique suffix.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kv-persist-XXXXXX";
    // mkdtemp edits its argument in place, so it gets a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    ASSERT_NE(::mkdtemp(buf.data()), nullptr);
    dir = buf.data();
    kv::Settings::shared().reset();
    kv::Settings::shared().set("app_id", kPassword);
    kv::Settings::shared().set("data_dir", dir);
    kv::Settings::shared().set("app_version", "1.0");
    kv::test::purgeSharedGameDataMananger();
}

void PersistenceTest::TearDown() {
    kv::test::purgeSharedGameDataMananger();
    kv::Clock::useSystem();
    // The single quotes keep a TMPDIR containing spaces as one argument of rm.
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
    kv::Settings::shared().reset();
}

std::vector<std::string> PersistenceTest::listDir() const {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool PersistenceTest::exists(const std::string& name) const { return ::access(path(name).c_str(), F_OK) == 0; }

void PersistenceTest::writeArchive(const std::string& name, const std::string& xml, const std::string& password) const {
    zipUtility zip;
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(zip.createZipFile(path(name).c_str(), password.c_str()));
    ASSERT_TRUE(zip.addFileToZipWithMemory(xml.data(), xml.size(), name.c_str()));
    ASSERT_TRUE(zip.closeZipFile());
}

void PersistenceTest::writeState(const std::string& name,
                                 const std::vector<std::pair<std::string, std::string>>& keys) const {
    std::string xml = "<?1.0?>\n<Root>\n";
    // Keys and values are inserted verbatim, so they must already be valid XML: {"record_money",
    // "5"} becomes <record_money>5</record_money>.
    for (const auto& kv : keys) xml += "    <" + kv.first + ">" + kv.second + "</" + kv.first + ">\n";
    xml += "</Root>\n";
    writeArchive(name, xml);
}

void PersistenceTest::writeRaw(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string PersistenceTest::readRaw(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void PersistenceTest::restart() {
    kv::test::purgeSharedGameDataMananger();
    // Called for its effect: the manager is built now, not at the test's next access.
    GameDataMananger::sharedGameDataMananger();
}
