/*
 * Feeds one fuzz input to the saved-data loader and checks that whatever loads survives a save and
 * reload. The input becomes a file in a per-process scratch directory, either as raw bytes or as
 * text packed into an archive first. A file the loader refuses ends the run quietly; a loaded one
 * is read, saved under a second name and loaded again, and the two lists of values must match. A
 * broken expectation aborts the process.
 */
#include "ArchiveLoadFuzz.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "Classes/persistence/GameDataOperate.h"
#include "Classes/persistence/zipUtility.h"

namespace {

const char* const kPassword = "net.wrenlark.Thistledew";

// One scratch directory per process, removed at exit.
struct Scratch {
    std::string dir;
    Scratch() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/kv-fuzz-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        // mkdtemp overwrites the XXXXXX in place, so it needs a writable, terminated buffer. If it
        // fails, dir stays empty and fuzzArchiveLoad returns early.
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) dir = buf.data();
    }
    // rmdir removes only an empty directory, so both files go first.
    ~Scratch() {
        if (dir.empty()) return;
        ::unlink((dir + "/GameData_1_0_0_3.xml").c_str());
        ::unlink((dir + "/GameData_1_0_0_4.xml").c_str());
        ::rmdir(dir.c_str());
    }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzzArchiveLoad: %s\n", what);
    std::abort();
}

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // fclose comes first in the test so that the file is closed even after a short write; an error
    // while flushing also counts as failure.
    return std::fclose(f) == 0 && ok;
}

// The values of the root's direct children, as the key lookups see them.
std::vector<std::pair<std::string, std::string>> values(GameDataOperate& op, const std::string& printed) {
    std::vector<std::pair<std::string, std::string>> out;
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(printed.data(), printed.size()) != tinyxml2::XML_SUCCESS) return out;
    tinyxml2::XMLElement* root = doc.FirstChildElement();
    // Names come from the printed text, values from op's own lookup. The default literal is split
    // because "\x01ab" would read as one longer hex escape.
    for (tinyxml2::XMLElement* e = root ? root->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
        out.emplace_back(e->Name(), op.getStringForKey(e->Name(), "\x01"
                                                                  "absent"));
    return out;
}

}  // namespace

int fuzzArchiveLoad(const uint8_t* data, size_t size) {
    if (size == 0 || scratch().dir.empty()) return 0;
    const std::string source = scratch().dir + "/GameData_1_0_0_3.xml";
    const std::string copy = scratch().dir + "/GameData_1_0_0_4.xml";
    // The low bit of the first byte picks the mode and the rest is the payload: 03 then "<a/>"
    // gives 3 & 1 = 1, so those four characters are archived.
    const bool textMode = (data[0] & 1) != 0;
    ++data;
    --size;

    if (textMode) {
        zipUtility zip;
        if (!zip.createZipFile(source.c_str(), kPassword) ||
            !zip.addFileToZipWithMemory(data, size, "GameData_1_0_0_3.xml") || !zip.closeZipFile())
            fail("could not archive the text");
    } else if (!writeFile(source, data, size)) {
        return 0;
    }

    GameDataOperate op;
    bool loaded = op.openFileWithAppID(source.c_str(), kPassword, false);
    if (loaded != op.hasRootElement()) fail("open result and document disagree");
    if (!loaded) return 0;

    // Typed reads never fail, whatever the text.
    (void)op.getIntegerForKey("record_money", 500);
    (void)op.getBoolForKey("game_states_ismusic", true);
    (void)op.getDoubleForKey("game_states_last_bonus_time", 0.0);

    const std::string printed = op.printDocument();
    const auto before = values(op, printed);
    if (!op.saveFileTo(copy.c_str())) fail("a loaded document could not be saved");
    // A fresh object, so the values compared come from the saved copy and not from op's memory.
    GameDataOperate again;
    if (!again.openFileWithAppID(copy.c_str(), kPassword, false)) fail("a saved document did not load");
    const auto after = values(again, again.printDocument());
    if (before.size() != after.size()) fail("element count changed across save and reload");
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) fail("a value changed across save and reload");
    return 0;
}
