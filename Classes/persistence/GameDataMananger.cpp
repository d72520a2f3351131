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
#include "engine/base/Clock.h"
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

GameDataMananger*& GameDataMananger::instanceSlot() { return holder().instance; }

GameDataMananger* GameDataMananger::sharedGameDataMananger() {
    GameDataMananger*& instance = instanceSlot();
    if (!instance) instance = new GameDataMananger();
    return instance;
}

bool GameDataMananger::saveSharedIfDirty() {
    GameDataMananger* instance = instanceSlot();
    return instance && instance->saveIfDirty();
}

long GameDataMananger::filesWritten() { return g_filesWritten; }

GameDataMananger::GameDataMananger() {
    operate = new GameDataOperate();
    operate->setKeyFilter(&GameStates::isStateKey, kMaxUnknownKeys);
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
    candidates.clear();
    findAllFiles(dir.c_str());
    // Newest first; equal names keep their order.
    std::stable_sort(fileNames.begin(), fileNames.end(), [](const std::string& a, const std::string& b) {
        return compareFileName(a.c_str(), b.c_str()) == 1;
    });
    // This version's files and older ones are tried newest first; files of a newer version
    // (written before a downgrade) only when none of those reads, and they are never
    // written, set aside or deleted.
    std::string highest;
    for (const std::string& name : fileNames) {
        if (!isNewerVersion(name)) candidates.push_back(name);
        std::string t, number;
        splitStringWithStr(name, t, number);
        if (t == tag && (highest.empty() || compareNumbers(number, highest) > 0)) highest = numberText(number);
    }
    for (const std::string& name : fileNames)
        if (isNewerVersion(name)) candidates.push_back(name);
    // The session writes two names above every number in use: the first save goes to the
    // first one and stays as the state the session started from; every later save replaces
    // the second one, the newest state.
    const std::string base = highest.empty() ? std::string("2") : highest;
    sessionStartName = prefix + incremented(base) + ".xml";
    sessionNewestName = prefix + incremented(incremented(base)) + ".xml";
    names.primary = sessionStartName;
    names.backup1.clear();
    names.backup2.clear();
    names.backup3.clear();
    return 0;
}

bool GameDataMananger::isNewerVersion(const std::string& name) {
    std::string tag, number;
    splitStringWithStr(name, tag, number);
    return compareFileVersion(tag, getCurAppVersion()) == 1;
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
    // change time), so damaged copies cannot pile up; a copy made by this start is never
    // deleted, however many there are.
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
    std::sort(found.begin(), found.end(), [](const Aside& a, const Aside& b) {
        if (a.changed.tv_sec != b.changed.tv_sec) return a.changed.tv_sec > b.changed.tv_sec;
        if (a.changed.tv_nsec != b.changed.tv_nsec) return a.changed.tv_nsec > b.changed.tv_nsec;
        return a.name > b.name;
    });
    size_t kept = 0;
    for (const Aside& aside : found) {
        const bool madeNow = std::find(setAsideNow.begin(), setAsideNow.end(), aside.name) != setAsideNow.end();
        if (madeNow || kept < kMaxSetAsideFiles) {
            ++kept;
            continue;
        }
        if (removeIfExists(pathOf(dataPath, aside.name)))
            std::printf("[data] old unreadable copy %s deleted\n", aside.name.c_str());
    }
}

void GameDataMananger::pruneOldFiles() {
    // Only files older than the one the state was read from go, and only the ones beyond the
    // four newest: nothing that was not read is deleted, and with nothing read nothing is.
    if (curFileName.empty()) return;
    std::vector<std::string> present;
    for (const std::string& name : {sessionNewestName, sessionStartName})
        if (kv::SafeFile::kindOf(pathOf(dataPath, name)) == kv::SafeFile::Kind::Regular) present.push_back(name);
    for (const std::string& name : candidates)
        if (!isNewerVersion(name) && compareFileName(name.c_str(), curFileName.c_str()) <= 0 &&
            kv::SafeFile::kindOf(pathOf(dataPath, name)) == kv::SafeFile::Kind::Regular)
            present.push_back(name);
    for (size_t i = kKeptFiles; i < present.size(); ++i)
        if (compareFileName(present[i].c_str(), curFileName.c_str()) < 0 &&
            removeIfExists(pathOf(dataPath, present[i])))
            std::printf("[data] old data file %s deleted\n", present[i].c_str());
    // What the directory holds from here on, newest first, for getDataFile().
    std::string* slots[] = {&dataFile.backup1, &dataFile.backup2, &dataFile.backup3};
    size_t slot = 0;
    for (size_t i = 0; i < present.size() && i < kKeptFiles && slot < 3; ++i)
        if (present[i] != dataFile.primary) *slots[slot++] = present[i];
}

void GameDataMananger::documentInPlace(const std::vector<std::string>& damaged) {
    for (const std::string& name : damaged) {
        const std::string aside = setAside(name);
        if (!aside.empty()) setAsideNow.push_back(aside.substr(aside.rfind('/') + 1));
    }
    pruneSetAsideFiles();
    pruneOldFiles();
    size_t dropped = operate->takeFilteredUnknownKeys() +
                     operate->limitUnknownElements(&GameStates::isStateKey, kMaxUnknownKeys, kMaxUnknownBytes);
    if (dropped)
        std::printf("[data] %zu unknown keys dropped (at most %zu unknown keys and %zu bytes are kept)\n", dropped,
                    kMaxUnknownKeys, kMaxUnknownBytes);
}

bool GameDataMananger::openDataFile() {
    refusal.clear();
    curFileName.clear();
    candidates.clear();
    setAsideNow.clear();
    wroteStart = false;
    wroteNewest = false;
    saveFailing = false;
    saveErrno = 0;
    retryFramesLeft = 0;
    if (!checkDataDirectory()) {
        // Nothing is read, written, renamed or deleted; the document stays empty.
        operate->createDefaultXMLDoc();
        return false;
    }
    createDataFile(dataFile, dataPath.c_str());
    std::vector<std::string> damaged;
    std::string firstPasswordFailure;
    size_t existing = 0, passwordFailures = 0;
    for (const std::string& name : candidates) {
        const std::string path = pathOf(dataPath, name);
        if (kv::SafeFile::kindOf(path) == kv::SafeFile::Kind::Missing) continue;
        ++existing;
        if (operate->openFileWithAppID(path.c_str(), appID.c_str(), false)) {
            curFileName = name;
            break;
        }
        // A file of a newer version that does not read is left exactly as it is.
        const bool ours = !isNewerVersion(name);
        switch (operate->getOpenFailure()) {
        case zipUtility::Failure::WrongPassword:
            ++passwordFailures;
            if (firstPasswordFailure.empty()) firstPasswordFailure = path;
            if (ours) damaged.push_back(name);
            break;
        case zipUtility::Failure::Denied:
            refuse(path, "cannot be read: permission denied (it may belong to another user)");
            break;
        case zipUtility::Failure::NotRegular: refuse(path, "is not a regular file"); break;
        case zipUtility::Failure::OtherIO:
            refuse(path, std::string("cannot be read: ") +
                             kv::SafeFile::describe(kv::SafeFile::Status::Failed, operate->getOpenErrno()));
            break;
        default:
            if (ours) damaged.push_back(name);
            break;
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
    // With no save read the game starts from the default document (and the password the
    // saves are written with).
    if (curFileName.empty())
        operate->openFileWithAppID(pathOf(dataPath, sessionStartName).c_str(), appID.c_str(), false);
    else
        dataFile.primary = curFileName;
    documentInPlace(damaged);
    return true;
}

bool GameDataMananger::writeFile(const std::string& name) {
    bool ok = operate->saveFileTo(pathOf(dataPath, name).c_str());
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
    // Every write goes to a temporary file renamed over its name, so the file replaced stays
    // whole until the new one is complete, and a failed write leaves every file as it was.
    // Every minute of play the run's first file takes over the newest one before it is
    // replaced, so a damaged newest file costs at most about a minute, never the whole run.
    const double now = kv::Clock::nowSeconds();
    if (wroteNewest && now - lastCheckpoint >= kCheckpointSeconds &&
        ::rename(pathOf(dataPath, sessionNewestName).c_str(), pathOf(dataPath, sessionStartName).c_str()) == 0) {
        lastCheckpoint = now;
        wroteNewest = false;
    }
    const std::string& name = wroteStart ? sessionNewestName : sessionStartName;
    if (!writeFile(name)) {
        // The change stays unsaved and is written again after a pause (saveIfDirty) or at
        // the next explicit save.
        dirty = true;
        const int err = operate->getSaveErrno();
        if (!saveFailing || err != saveErrno) std::printf("[data] progress not saved: %s\n", noticeFor(err).c_str());
        saveFailing = true;
        saveErrno = err;
        retryFramesLeft = kRetryFrames;
        return false;
    }
    dirty = false;
    if (saveFailing) std::printf("[data] progress saved again\n");
    saveFailing = false;
    saveErrno = 0;
    retryFramesLeft = 0;
    // The session's first file, and then its second, take the place of the oldest ones.
    const bool newFile = !wroteStart || (name == sessionNewestName && !wroteNewest);
    if (!wroteStart) lastCheckpoint = now;
    if (wroteStart) wroteNewest = true;
    wroteStart = true;
    if (newFile) pruneOldFiles();
    return true;
}

bool GameDataMananger::saveIfDirty() {
    if (!dirty) return false;
    if (retryFramesLeft > 0) {
        --retryFramesLeft;
        return false;
    }
    return saveDataFile();
}

std::string GameDataMananger::noticeFor(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT: return "Progress cannot be saved: the disk is full";
    case EROFS: return "Progress cannot be saved: the disk is read-only";
    case EACCES:
    case EPERM: return "Progress cannot be saved: the data folder is read-only";
    case 0: return "Progress cannot be saved";
    default: return std::string("Progress cannot be saved: ") + std::strerror(err);
    }
}

std::string GameDataMananger::getSaveNotice() const { return saveFailing ? noticeFor(saveErrno) : std::string(); }

std::string GameDataMananger::sharedSaveNotice() {
    GameDataMananger* instance = instanceSlot();
    return instance ? instance->getSaveNotice() : std::string();
}

bool GameDataMananger::saveSharedNow() {
    GameDataMananger* instance = instanceSlot();
    if (!instance || !instance->dirty) return true;
    return instance->saveDataFile();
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
