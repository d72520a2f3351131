#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"

class GameDataOperate;

/// The data file names in use: `primary` is the file the state was read from (the first name
/// this run writes when none was read); the backups are the next older files kept beside it
/// ("" when there are fewer).
struct _datafile {
    std::string primary;
    std::string backup1;
    std::string backup2;
    std::string backup3;
};

/// Keeps the state document on disk: at construction it reads the newest readable data file
/// in the data directory (trying every older one in turn, and state written by an older
/// application version), and saves the document (once per frame that changed it, see the
/// setters) into files named "GameData_<major>_<minor>_<patch>_<number>.xml" (zip archives
/// encrypted with the application identifier). Directory, password and version come from
/// kv::Settings ("data_dir", "app_id", "app_version").
///
/// Each run writes two new names above every number in use: its first save goes to the first
/// one, which then keeps the state the run started from; every later save replaces the second
/// one, and once a minute of play has passed the second one is first renamed over the first,
/// so the first holds a state at most about a minute older than the newest. Once a new file stands, files older than
/// the one read beyond the four newest are deleted, so the directory holds the newest state, the start of this run (or
/// its last minute), the end of the last run and an older state of the last run. Files of a newer application version
/// are never written, set aside or deleted.
///
/// A process-wide singleton owning the one GameDataOperate; main thread only.
class GameDataMananger : public kv::Ref {
public:
    /// The single instance, built (and the data loaded) on the first call.
    static GameDataMananger* sharedGameDataMananger();

    bool getBoolForKey(const char* key, bool def);
    int getIntegerForKey(const char* key, int def);
    float getFloatForKey(const char* key, float def);
    double getDoubleForKey(const char* key, double def);
    std::string getStringForKey(const char* key, const std::string& def);

    /// Each setter changes the document in memory and, when the stored text changed, marks it
    /// unsaved; the application writes
    /// it once per frame (saveIfDirty), when it goes to the background and when it quits, so
    /// every change made in one frame lands on disk in the same durable write.
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    /// Writes the document to this run's file (see the class comment). True when it is on disk
    /// (and for a refused start, which writes nothing); false when the write failed: every
    /// file stays as it was, the document stays unsaved and getSaveNotice() says why.
    bool saveDataFile();
    /// saveDataFile() when a setter changed the document since the last save; true when it
    /// wrote. After a failed write the next kRetryFrames calls wait instead of writing.
    bool saveIfDirty();
    /// Seconds of play after which the run's first file takes over the newest one (see the
    /// class comment).
    static constexpr double kCheckpointSeconds = 60;
    /// Calls saveIfDirty() waits after a failed write before it tries again (about 2 s).
    static const int kRetryFrames = 120;
    /// True while the last write failed and the document holds changes not on disk.
    bool isSaveFailing() const { return saveFailing; }
    /// The notice the player sees while progress is not being saved ("Progress cannot be
    /// saved: the disk is full", "... read-only"); "" while saves succeed.
    std::string getSaveNotice() const;
    /// The notice for a failed write's errno.
    static std::string noticeFor(int err);
    /// getSaveNotice() of the instance, "" when none exists (none is built for it).
    static std::string sharedSaveNotice();
    /// At quit: writes the unsaved changes of the instance at once (no pause); true when
    /// nothing is left unsaved.
    static bool saveSharedNow();
    /// True when the document holds changes not yet written.
    bool isDirty() const { return dirty; }
    /// saveIfDirty() on the instance if one exists (none is built for it); true when it wrote.
    static bool saveSharedIfDirty();
    /// Archives written by this process so far (every save counts each file it wrote).
    static long filesWritten();
    /// Chooses the files and loads the newest readable one, trying every file in turn; damaged
    /// ones of this or an older version newer than it are set aside under numbered
    /// ".unreadable" names, and with none readable the default document is used. False (and
    /// nothing changed on disk) when the start is refused, see getRefusal().
    bool openDataFile();
    /// Finds and sorts (newest first) the data files of `directory`, chooses the order they
    /// are tried in and the two names this run writes, and fills `names`. Returns 0.
    int createDataFile(_datafile& names, const char* directory);
    /// Adds to the found names every data file directly in `directory` (regular files whose
    /// names have the data file form; subdirectories and other names are ignored). -1 when the
    /// directory cannot be opened, else the number added.
    int findAllFiles(const char* directory);
    /// True when `path` itself (symbolic links not followed) is a directory.
    static bool isDirectory(const char* path);
    /// True when anything exists under the name (symbolic links not followed).
    static bool isFileExist(const std::string& path);
    /// The version tag of the application version: always three decimal components joined by
    /// "_" ("1.0" gives 1_0_0, "2" gives 2_0_0, "1.2.3" gives 1_2_3).
    std::string getCurAppVersion();
    /// Splits "GameData_1_0_0_12.xml" into the tag "1_0_0" and the number "12".
    static void splitStringWithStr(const std::string& name, std::string& versionTag, std::string& number);
    /// Compares two version tags component by component as integers: -1, 0 or 1.
    static int compareFileVersion(const std::string& a, const std::string& b);
    /// Orders two data file names by version tag, then by number as an integer: -1, 0 or 1.
    static int compareFileName(const char* a, const char* b);
    /// True for a bare name of the data file form GameData_<n>_<n>_<n>_<n>.xml (n decimal).
    static bool isDataFileName(const std::string& name);

    /// Why the data files could not be used ("" when they could): a save that is not a regular
    /// file, cannot be opened (permissions), or, like every other save, fails the password
    /// check. Nothing in the data directory is then read further, written, renamed or deleted,
    /// and the game must not start.
    const std::string& getRefusal() const { return refusal; }
    bool isRefused() const { return !refusal.empty(); }

    /// At most this many set-aside (".unreadable") copies are kept, the newest ones (and every
    /// copy made by the current start).
    static const size_t kMaxSetAsideFiles = 3;
    /// Data files kept: the newest ones, of which only those older than the file read go.
    static const size_t kKeptFiles = 4;
    /// Keys the game does not know are carried through saves up to these bounds.
    static const size_t kMaxUnknownKeys = 1000;
    static const size_t kMaxUnknownBytes = 64 * 1024;

    /// The files in use, the one the document came from, and the names found at start-up.
    const _datafile& getDataFile() const { return dataFile; }
    const std::string& getCurFileName() const { return curFileName; }
    const std::vector<std::string>& getFileNames() const { return fileNames; }
    /// The names this run writes: its first save, then every later one.
    const std::string& getSessionStartName() const { return sessionStartName; }
    const std::string& getSessionNewestName() const { return sessionNewestName; }
    /// The data directory (ends in '/').
    const std::string& getDataPath() const { return dataPath; }
    /// The state document (owned by the manager).
    GameDataOperate* getOperate() const { return operate; }

private:
    GameDataMananger();
    ~GameDataMananger() override;
    friend struct GameDataManangerHolder;
    /// Where the process-wide instance is kept (null until the first sharedGameDataMananger());
    /// released at process exit.
    static GameDataMananger*& instanceSlot();

    std::string pathOf(const std::string& directory, const std::string& name) const;
    bool writeFile(const std::string& name);
    bool isNewerVersion(const std::string& name);
    std::string textOf(const char* key);
    void markDirty() { dirty = true; }
    void fillFile(const std::string& name);
    void removeFile(const std::string& name);
    void removeStaleTemporaryFiles(const char* directory);
    void migrate(const std::string& directory, const std::string& newName, const std::string& currentTag);
    void refuse(const std::string& path, const std::string& reason);
    bool checkDataDirectory();
    std::string setAside(const std::string& name);
    void pruneSetAsideFiles();
    void pruneOldFiles();
    void documentInPlace(const std::vector<std::string>& damaged);

    GameDataOperate* operate = nullptr;
    std::string curFileName;
    std::vector<std::string> fileNames;
    _datafile dataFile;
    std::string dataPath;
    std::string appID;
    std::string appVersion;
    std::string refusal;
    bool dirty = false;
    std::vector<std::string> candidates;   // data files in the order they are tried
    std::vector<std::string> setAsideNow;  // set-aside names made by this start
    std::string sessionStartName, sessionNewestName;
    bool wroteStart = false, wroteNewest = false;
    double lastCheckpoint = 0;  // wall-clock seconds the first file last took over
    bool saveFailing = false;
    int saveErrno = 0;
    int retryFramesLeft = 0;
};
