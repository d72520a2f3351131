#include "Classes/persistence/GameDataMananger.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Classes/persistence/GameDataOperate.h"
#include "Classes/persistence/GameStates.h"
#include "engine/base/SafeFile.h"
#include "engine/base/Settings.h"

namespace {

const char* const kPrefix = "GameData";

bool isDigits(const std::string& s, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// The leading decimal digits of a text without leading zeros ("" stands for 0), as atoi reads
// it, kept as text so that numbers of any length compare and count exactly.
std::string numberText(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i < s.size() && s[i] == '+') ++i;
    size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    std::string digits = s.substr(start, i - start);
    size_t nz = digits.find_first_not_of('0');
    return nz == std::string::npos ? std::string() : digits.substr(nz);
}

int compareNumbers(const std::string& a, const std::string& b) {
    std::string x = numberText(a), y = numberText(b);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string incremented(const std::string& number) {
    std::string n = numberText(number);
    if (n.empty()) return "1";
    int i = static_cast<int>(n.size()) - 1;
    while (i >= 0 && n[static_cast<size_t>(i)] == '9') n[static_cast<size_t>(i--)] = '0';
    if (i < 0)
        n.insert(n.begin(), '1');
    else
        ++n[static_cast<size_t>(i)];
    return n;
}

std::vector<std::string> splitTag(const std::string& tag) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = tag.find('_', start);
        parts.push_back(tag.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// Only regular files are ever deleted: a link, FIFO or directory under a data file's name
// stays as it is.
bool removeIfExists(const std::string& path) { return kv::SafeFile::removeRegular(path); }

const char* const kAsideSuffix = ".unreadable";

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

const char* kindText(kv::SafeFile::Kind kind, const std::string& path) {
    struct stat st;
    if (kind == kv::SafeFile::Kind::Directory) return "a directory";
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return "a symbolic link";
        if (S_ISFIFO(st.st_mode)) return "a FIFO";
        if (S_ISSOCK(st.st_mode)) return "a socket";
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    }
    return "not a regular file";
}

long g_filesWritten = 0;

}  // namespace

// Owns the process-wide instance; releases it at process exit.
struct GameDataManangerHolder {
    GameDataMananger* instance = nullptr;
    ~GameDataManangerHolder() { KV_SAFE_RELEASE_NULL(instance); }
};

static GameDataManangerHolder& holder() {
    static GameDataManangerHolder h;
    return h;
}

GameDataMananger* GameDataMananger::sharedGameDataMananger() {
    GameDataManangerHolder& h = holder();
    if (!h.instance) h.instance = new GameDataMananger();
    return h.instance;
}

void GameDataMananger::purgeSharedGameDataMananger() { KV_SAFE_RELEASE_NULL(holder().instance); }

bool GameDataMananger::saveSharedIfDirty() {
    GameDataMananger* instance = holder().instance;
    return instance && instance->saveIfDirty();
}

long GameDataMananger::filesWritten() { return g_filesWritten; }

GameDataMananger::GameDataMananger() {
    operate = new GameDataOperate();
    const kv::Settings& settings = kv::Settings::shared();
    dataPath = settings.dataDir();
    appID = settings.get("app_id");
    appVersion = settings.get("app_version");
    if (appVersion.empty()) appVersion = "1.0";
    // A desktop data directory may not exist yet; without it no save could succeed.
    std::string partial;
    for (size_t i = 0; i < dataPath.size(); ++i) {
        partial += dataPath[i];
        if (dataPath[i] == '/' && partial.size() > 1) ::mkdir(partial.c_str(), 0700);
    }
    openDataFile();
}

GameDataMananger::~GameDataMananger() { KV_SAFE_RELEASE_NULL(operate); }

std::string GameDataMananger::pathOf(const std::string& directory, const std::string& name) const {
    if (!directory.empty() && directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

// ---------------------------------------------------------------------------------------
// Names

bool GameDataMananger::isDataFileName(const std::string& name) {
    const std::string head = std::string(kPrefix) + "_";
    const std::string tail = ".xml";
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    std::string middle = name.substr(head.size(), name.size() - head.size() - tail.size());
    std::vector<std::string> parts = splitTag(middle);
    if (parts.size() != 4) return false;
    for (const std::string& p : parts)
        if (!isDigits(p, 0, p.size())) return false;
    return true;
}

std::string GameDataMananger::getCurAppVersion() {
    // Exactly three numeric components, so every name written can be found and parsed again:
    // missing components are 0, extra ones are dropped, each is read as an integer.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = appVersion.find('.', start);
        parts.push_back(appVersion.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    std::string tag;
    for (size_t i = 0; i < 3; ++i) {
        std::string n = i < parts.size() ? numberText(parts[i]) : std::string();
        if (i) tag += "_";
        tag += n.empty() ? "0" : n;
    }
    return tag;
}

void GameDataMananger::splitStringWithStr(const std::string& name, std::string& versionTag, std::string& number) {
    versionTag.clear();
    number.clear();
    size_t first = name.find('_');
    size_t fourth = first;
    for (int i = 0; i < 3 && fourth != std::string::npos; ++i) fourth = name.find('_', fourth + 1);
    if (first == std::string::npos || fourth == std::string::npos) return;
    versionTag = name.substr(first + 1, fourth - first - 1);
    std::string rest = name.substr(fourth + 1);
    number = rest.size() >= 4 ? rest.substr(0, rest.size() - 4) : std::string();
}

int GameDataMananger::compareFileVersion(const std::string& a, const std::string& b) {
    std::vector<std::string> x = splitTag(a), y = splitTag(b);
    for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
        int c = compareNumbers(x[i], y[i]);
        if (c != 0) return c;
    }
    return 0;
}

int GameDataMananger::compareFileName(const char* a, const char* b) {
    std::string tagA, numA, tagB, numB;
    splitStringWithStr(a ? a : "", tagA, numA);
    splitStringWithStr(b ? b : "", tagB, numB);
    if (tagA == tagB) return compareNumbers(numA, numB);
    return compareFileVersion(tagA, tagB);
}

// ---------------------------------------------------------------------------------------
// Files

bool GameDataMananger::isDirectory(const char* path) {
    struct stat st;
    return path && ::lstat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool GameDataMananger::isFileExist(const std::string& path) {
    return kv::SafeFile::kindOf(path) != kv::SafeFile::Kind::Missing;
}

int GameDataMananger::findAllFiles(const char* directory) {
    DIR* dir = directory ? ::opendir(directory) : nullptr;
    if (!dir) return -1;
    int added = 0;
    while (struct dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.empty() || name[0] == '.' || !isDataFileName(name)) continue;
        struct stat st;
        std::string path = pathOf(directory, name);
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        std::printf("[data] %s\n", path.c_str());
        fileNames.push_back(name);
        ++added;
    }
    ::closedir(dir);
    return added;
}

void GameDataMananger::removeStaleTemporaryFiles(const char* directory) {
    // Left behind only when a save was interrupted; the archive they replace is intact.
    DIR* dir = directory ? ::opendir(directory) : nullptr;
    if (!dir) return;
    const std::string head = std::string(".") + kPrefix + "_";
    std::vector<std::string> stale;
    while (struct dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.compare(0, head.size(), head) == 0 && name.find(".xml.part-") != std::string::npos)
            stale.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : stale) removeIfExists(pathOf(directory, name));
}

void GameDataMananger::migrate(const std::string& directory, const std::string& newName,
                               const std::string& currentTag) {
    // The newest old-version file that reads carries the state into the new version; an
    // unreadable newest file falls back to the older copies beside it (at most three).
    for (size_t i = 1; i < fileNames.size() && i < 4; ++i) {
        std::string tag, number;
        splitStringWithStr(fileNames[i], tag, number);
        if (compareFileVersion(tag, currentTag) != -1) continue;
        std::string oldPath = pathOf(directory, fileNames[i]);
        GameDataOperate old;
        if (!old.openFileWithAppID(oldPath.c_str(), appID.c_str(), false) || !old.hasRootElement()) continue;
        // The entry inside keeps the old file's name; only the archive moves.
        old.setZipPath(pathOf(directory, newName));
        if (old.flush()) std::printf("[data] migrated %s to %s\n", fileNames[i].c_str(), newName.c_str());
        return;
    }
}

int GameDataMananger::createDataFile(_datafile& names, const char* directory) {
    const std::string dir = directory ? directory : "";
    const std::string tag = getCurAppVersion();
    const std::string prefix = std::string(kPrefix) + "_" + tag + "_";
    removeStaleTemporaryFiles(dir.c_str());
    fileNames.clear();
    findAllFiles(dir.c_str());
    if (fileNames.empty()) {
        names.primary = prefix + "3.xml";
        names.backup1 = prefix + "2.xml";
        names.backup2 = prefix + "1.xml";
        names.backup3 = prefix + "0.xml";
        return 0;
    }
    // Newest first; equal names keep their order.
    std::stable_sort(fileNames.begin(), fileNames.end(), [](const std::string& a, const std::string& b) {
        return compareFileName(a.c_str(), b.c_str()) == 1;
    });
    std::string newestTag, number;
    splitStringWithStr(fileNames.front(), newestTag, number);
    bool upgraded = compareFileVersion(newestTag, tag) == -1;
    if (upgraded) fileNames.insert(fileNames.begin(), prefix + "0.xml");
    names.primary = fileNames[0];
    if (upgraded) migrate(dir, names.primary, tag);
    names.backup1 = fileNames.size() >= 2 ? fileNames[1] : prefix + "2.xml";
    names.backup2 = fileNames.size() >= 3 ? fileNames[2] : prefix + "1.xml";
    names.backup3 = fileNames.size() >= 4 ? fileNames[3] : prefix + "0.xml";
    // Files from the fifth on are deleted once a document is in place (openDataFile), so that
    // a start that refuses to go on deletes nothing.
    return 0;
}

void GameDataMananger::refuse(const std::string& path, const std::string& reason) {
    const std::string subject = path == dataPath ? "the data directory " : "the save file ";
    refusal = "cannot start: " + subject + path + " " + reason + ". Nothing was changed in " + dataPath + ".";
    std::printf("[data] %s\n", refusal.c_str());
}

bool GameDataMananger::checkDataDirectory() {
    // Anything under a data file's name that the game could not read back is left exactly as
    // it is, and the game does not start: overwriting it would lose the player's state.
    DIR* dir = ::opendir(dataPath.c_str());
    if (!dir) {
        // A missing directory is a fresh install; one that exists but cannot be listed may hold
        // saves that the rotation would then overwrite unseen.
        if (errno == ENOENT || errno == ENOTDIR) return true;
        refuse(dataPath, std::string("cannot be read: ") + std::strerror(errno));
        return false;
    }
    std::vector<std::string> names;
    while (struct dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (!name.empty() && name[0] != '.' && isDataFileName(name)) names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = pathOf(dataPath, name);
        kv::SafeFile::Kind kind = kv::SafeFile::kindOf(path);
        if (kind == kv::SafeFile::Kind::Missing) continue;
        if (kind != kv::SafeFile::Kind::Regular && kind != kv::SafeFile::Kind::Inaccessible) {
            refuse(path, std::string("is ") + kindText(kind, path) + ", not a regular file");
            return false;
        }
        kv::SafeFile::Status status;
        int err = 0;
        int fd = kv::SafeFile::openForReading(path, status, &err);
        if (fd >= 0) {
            ::close(fd);
            continue;
        }
        if (status == kv::SafeFile::Status::Missing) continue;
        if (status == kv::SafeFile::Status::Denied)
            refuse(path, "cannot be read: permission denied (it may belong to another user)");
        else
            refuse(path, std::string("cannot be read: ") + kv::SafeFile::describe(status, err));
        return false;
    }
    return true;
}

std::string GameDataMananger::setAside(const std::string& name) {
    // A set-aside copy never replaces an earlier one: copies are numbered after the highest
    // number in use (NAME.unreadable counts as 1, then NAME.2.unreadable, ...).
    const std::string path = pathOf(dataPath, name);
    int highest = 0;
    if (DIR* dir = ::opendir(dataPath.c_str())) {
        while (struct dirent* entry = ::readdir(dir)) {
            const std::string other = entry->d_name;
            if (other == name + kAsideSuffix) highest = std::max(highest, 1);
            const std::string head = name + ".";
            const size_t tail = std::strlen(kAsideSuffix);
            if (other.size() <= head.size() + tail || other.compare(0, head.size(), head) != 0 ||
                !endsWith(other, kAsideSuffix))
                continue;
            const std::string digits = other.substr(head.size(), other.size() - head.size() - tail);
            if (digits.size() <= 6 && isDigits(digits, 0, digits.size()))
                highest = std::max(highest, std::stoi(digits));
        }
        ::closedir(dir);
    }
    for (int n = highest + 1; n <= highest + 100; ++n) {
        std::string aside = n == 1 ? path + kAsideSuffix : path + "." + std::to_string(n) + kAsideSuffix;
        if (kv::SafeFile::renameNoReplace(path, aside)) {
            std::printf("[data] unreadable data file %s set aside as %s\n", path.c_str(), aside.c_str());
            return aside;
        }
        if (errno != EEXIST) break;
    }
    std::printf("[data] unreadable data file %s could not be set aside; left in place\n", path.c_str());
    return std::string();
}

void GameDataMananger::pruneSetAsideFiles() {
    // Keeps the three newest set-aside files (by the time they were set aside, which is their
    // change time), so damaged copies cannot pile up.
    DIR* dir = ::opendir(dataPath.c_str());
    if (!dir) return;
    struct Aside {
        std::string name;
        struct timespec changed;
    };
    std::vector<Aside> found;
    const std::string head = std::string(kPrefix) + "_";
    while (struct dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.compare(0, head.size(), head) != 0 || !endsWith(name, kAsideSuffix)) continue;
        struct stat st;
        if (::lstat(pathOf(dataPath, name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        found.push_back({name, st.st_ctim});
    }
    ::closedir(dir);
    if (found.size() <= kMaxSetAsideFiles) return;
    std::sort(found.begin(), found.end(), [](const Aside& a, const Aside& b) {
        if (a.changed.tv_sec != b.changed.tv_sec) return a.changed.tv_sec > b.changed.tv_sec;
        if (a.changed.tv_nsec != b.changed.tv_nsec) return a.changed.tv_nsec > b.changed.tv_nsec;
        return a.name > b.name;
    });
    for (size_t i = kMaxSetAsideFiles; i < found.size(); ++i) {
        if (removeIfExists(pathOf(dataPath, found[i].name)))
            std::printf("[data] old unreadable copy %s deleted\n", found[i].name.c_str());
    }
}

void GameDataMananger::pruneOldFiles() {
    for (size_t i = 4; i < fileNames.size(); ++i) removeIfExists(pathOf(dataPath, fileNames[i]));
}

void GameDataMananger::documentInPlace(const std::vector<std::string>& damaged) {
    for (const std::string& name : damaged) setAside(name);
    pruneSetAsideFiles();
    pruneOldFiles();
    size_t dropped = operate->limitUnknownElements(&GameStates::isStateKey, kMaxUnknownKeys, kMaxUnknownBytes);
    if (dropped)
        std::printf("[data] %zu unknown keys dropped (at most %zu unknown keys and %zu bytes are kept)\n", dropped,
                    kMaxUnknownKeys, kMaxUnknownBytes);
}

bool GameDataMananger::openDataFile() {
    refusal.clear();
    if (!checkDataDirectory()) {
        // Nothing is read, written, renamed or deleted; the document stays empty.
        operate->createDefaultXMLDoc();
        curFileName.clear();
        return false;
    }
    createDataFile(dataFile, dataPath.c_str());
    const std::string* order[] = {&dataFile.primary, &dataFile.backup1, &dataFile.backup2, &dataFile.backup3};
    std::vector<std::string> damaged;
    std::string firstPasswordFailure;
    size_t existing = 0, passwordFailures = 0;
    // A missing name gives the default document, as a fresh start does; only when older files
    // exist without a primary (a migration that found nothing readable) are they all tried.
    const bool migrating =
        kv::SafeFile::kindOf(pathOf(dataPath, dataFile.primary)) == kv::SafeFile::Kind::Missing && !fileNames.empty();
    const std::string* landing = &dataFile.primary;
    for (const std::string* name : order) {
        const std::string path = pathOf(dataPath, *name);
        if (kv::SafeFile::kindOf(path) == kv::SafeFile::Kind::Missing) {
            if (migrating) continue;
            landing = name;
            break;
        }
        // A name met again after it failed is gone by then (set aside): the default document.
        if (std::find(damaged.begin(), damaged.end(), *name) != damaged.end()) {
            landing = name;
            break;
        }
        ++existing;
        curFileName = *name;
        if (operate->openFileWithAppID(path.c_str(), appID.c_str(), false)) {
            documentInPlace(damaged);
            return true;
        }
        switch (operate->getOpenFailure()) {
        case zipUtility::Failure::WrongPassword:
            ++passwordFailures;
            if (firstPasswordFailure.empty()) firstPasswordFailure = path;
            damaged.push_back(*name);
            break;
        case zipUtility::Failure::Denied:
            refuse(path, "cannot be read: permission denied (it may belong to another user)");
            break;
        case zipUtility::Failure::NotRegular: refuse(path, "is not a regular file"); break;
        case zipUtility::Failure::OtherIO:
            refuse(path, std::string("cannot be read: ") +
                             kv::SafeFile::describe(kv::SafeFile::Status::Failed, operate->getOpenErrno()));
            break;
        default: damaged.push_back(*name); break;
        }
        if (!refusal.empty()) break;
    }
    // Saves that all fail the password check are not damaged: the setting is wrong.
    if (refusal.empty() && existing > 0 && passwordFailures == existing)
        refuse(firstPasswordFailure, "does not open with the archive password (setting app_id), nor does any "
                                     "other save tried: the setting is probably wrong");
    if (!refusal.empty()) {
        operate->createDefaultXMLDoc();
        curFileName.clear();
        return false;
    }
    curFileName = *landing;
    documentInPlace(damaged);
    std::string path = pathOf(dataPath, curFileName);
    return operate->openFileWithAppID(path.c_str(), appID.c_str(), false);
}

bool GameDataMananger::writeFile(const std::string& name) {
    std::string path = pathOf(dataPath, name);
    // One save never writes the same file twice: the rotation may name the file the document
    // was last written to both as "the current archive" and as the next one.
    if (std::find(writtenThisSave.begin(), writtenThisSave.end(), path) != writtenThisSave.end()) return true;
    writtenThisSave.push_back(path);
    bool ok = operate->saveFileTo(path.c_str());
    if (ok) ++g_filesWritten;
    return ok;
}

bool GameDataMananger::flushCurrent() {
    const std::string& path = operate->getZipPath();
    if (std::find(writtenThisSave.begin(), writtenThisSave.end(), path) != writtenThisSave.end()) return true;
    writtenThisSave.push_back(path);
    bool ok = operate->flush();
    if (ok) ++g_filesWritten;
    return ok;
}

void GameDataMananger::fillFile(const std::string& name) {
    if (!isFileExist(pathOf(dataPath, name))) writeFile(name);
}

void GameDataMananger::removeFile(const std::string& name) { removeIfExists(pathOf(dataPath, name)); }

bool GameDataMananger::saveDataFile() {
    // A start that was refused writes nothing at all.
    if (!refusal.empty()) return true;
    // Every write goes to a temporary file renamed over its name, so "replacing" a file needs
    // no delete first: the old copy stays whole until the new one is complete.
    dirty = false;
    writtenThisSave.clear();
    if (curFileName == dataFile.primary) {
        std::string tag, number;
        splitStringWithStr(dataFile.primary, tag, number);
        std::string next = std::string(kPrefix) + "_" + tag + "_" + incremented(number) + ".xml";
        // The file the document came from is rewritten by the run's first save only; later
        // saves write the next file alone.
        if (operate->getZipPath() == pathOf(dataPath, curFileName)) flushCurrent();
        // The oldest backup goes only once the new file stands; a failed write keeps it.
        if (writeFile(next)) removeFile(dataFile.backup1);
        fillFile(dataFile.backup2);
        fillFile(dataFile.backup3);
    } else if (curFileName == dataFile.backup1) {
        if (operate->getZipPath() == pathOf(dataPath, curFileName)) flushCurrent();
        writeFile(dataFile.primary);
        fillFile(dataFile.backup2);
        fillFile(dataFile.backup3);
    } else if (curFileName == dataFile.backup2) {
        writeFile(dataFile.primary);
        writeFile(dataFile.backup1);
        fillFile(dataFile.backup3);
    } else if (curFileName == dataFile.backup3) {
        writeFile(dataFile.primary);
        writeFile(dataFile.backup1);
        fillFile(dataFile.backup2);
    }
    writtenThisSave.clear();
    return true;
}

bool GameDataMananger::saveIfDirty() {
    if (!dirty) return false;
    saveDataFile();
    return true;
}

// ---------------------------------------------------------------------------------------
// Keys

// The stored text of a key, or a value no text can have when it is absent: a setter that leaves
// the text as it was leaves nothing to write.
std::string GameDataMananger::textOf(const char* key) { return operate->getStringForKey(key, std::string(1, '\0')); }

bool GameDataMananger::getBoolForKey(const char* key, bool def) { return operate->getBoolForKey(key, def); }
int GameDataMananger::getIntegerForKey(const char* key, int def) { return operate->getIntegerForKey(key, def); }
float GameDataMananger::getFloatForKey(const char* key, float def) { return operate->getFloatForKey(key, def); }
double GameDataMananger::getDoubleForKey(const char* key, double def) { return operate->getDoubleForKey(key, def); }
std::string GameDataMananger::getStringForKey(const char* key, const std::string& def) {
    return operate->getStringForKey(key, def);
}

void GameDataMananger::setBoolForKey(const char* key, bool value) {
    const std::string before = textOf(key);
    operate->setBoolForKey(key, value);
    if (textOf(key) != before) markDirty();
}
void GameDataMananger::setIntegerForKey(const char* key, int value) {
    const std::string before = textOf(key);
    operate->setIntegerForKey(key, value);
    if (textOf(key) != before) markDirty();
}
void GameDataMananger::setFloatForKey(const char* key, float value) {
    const std::string before = textOf(key);
    operate->setFloatForKey(key, value);
    if (textOf(key) != before) markDirty();
}
void GameDataMananger::setDoubleForKey(const char* key, double value) {
    const std::string before = textOf(key);
    operate->setDoubleForKey(key, value);
    if (textOf(key) != before) markDirty();
}
void GameDataMananger::setStringForKey(const char* key, const std::string& value) {
    const std::string before = textOf(key);
    operate->setStringForKey(key, value);
    if (textOf(key) != before) markDirty();
}
