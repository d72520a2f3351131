#pragma once
// The state document in memory: typed keys and values, read from and written to a data file.
#include <memory>
#include <string>

#include "Classes/persistence/zipUtility.h"
#include "engine/base/Ref.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

/// The game's persisted state in memory: an XML document of key-value elements under one
/// root, read from and written to a password-protected zip archive with a single entry.
/// It knows no game keys and no file rotation; the data file manager owns one instance and
/// decides which archive to open and where to save.
///
/// Document: a declaration whose text is "1.0", one root element "Root", one child element
/// per key holding the value as its text, in the order keys were first written.
class GameDataOperate : public kv::Ref {
public:
    KV_CREATE_FUNC(GameDataOperate)
    GameDataOperate();
    ~GameDataOperate() override;
    bool init() { return true; }

    /// The key's text; `def` when the key is null, absent or has no text.
    std::string getStringForKey(const char* key, const std::string& def);
    /// True only for the exact text "true"; `def` when absent.
    bool getBoolForKey(const char* key, bool def);
    /// The text read with atoi rules (non-numbers read 0); `def` when absent.
    int getIntegerForKey(const char* key, int def);
    /// The text read with strtod; `def` when absent.
    double getDoubleForKey(const char* key, double def);
    /// getDoubleForKey narrowed to float.
    float getFloatForKey(const char* key, float def);

    /// Stores the text in memory (first write appends an element; later writes replace its
    /// text in place). A null key does nothing; nothing is stored without a root element.
    void setStringForKey(const char* key, const std::string& value);
    /// Stores "true" or "false".
    void setBoolForKey(const char* key, bool value);
    /// Stores the "%d" text.
    void setIntegerForKey(const char* key, int value);
    /// Stores the "%f" text (six decimals).
    void setDoubleForKey(const char* key, double value);
    /// setDoubleForKey with the value widened.
    void setFloatForKey(const char* key, float value);

    /// True when anything (a file, a link, a FIFO, a directory) exists under the name.
    bool isFileExist(const std::string& path);
    /// Replaces the document by the declaration and an empty "Root". Always true.
    bool createDefaultXMLDoc();
    /// Loads the archive at `path` (with the password, then once without) into a new document.
    /// True when the archive held a well-formed document whose one top-level element holds at
    /// least one key (an empty root, a second element or stray text make it unreadable). A missing file
    /// leaves the current document untouched; any other failure leaves an empty document.
    bool openXMLFile(const char* path);
    /// Remembers path, entry name (text after the last '/') and password, then opens; a missing
    /// file gives the default document (true). False when the file exists but cannot be read.
    /// The flag is ignored.
    bool openFileWithAppID(const char* path, const char* password, bool flag);
    /// Makes `path` the current archive and writes the document there. True when written.
    bool saveFileTo(const char* path);
    /// Writes the document as a fresh archive at the current path, replacing the old file only
    /// once the new one is complete. True when written; false (and the old file untouched) on
    /// any failure or without a document.
    bool flush();

    /// Why the last open failed (None after a success): a file that could not be opened at all,
    /// one whose password does not match, or a damaged one. errno of an open error, else 0.
    zipUtility::Failure getOpenFailure() const { return openFailure; }
    int getOpenErrno() const { return openErrno; }
    /// errno of the last failed flush() (no space, a read-only file system ...), 0 when it
    /// succeeded or failed for another reason.
    int getSaveErrno() const { return saveErrno; }
    /// Attributes kept per element of a loaded document; more are dropped.
    static const size_t kMaxAttributes = 16;

    /// Keeps at most `maxKeys` elements of the root whose names `isKnown` rejects, holding at
    /// most `maxBytes` of printed text together; the rest (in document order) are deleted.
    /// Returns how many were deleted.
    size_t limitUnknownElements(bool (*isKnown)(const char* key), size_t maxKeys, size_t maxBytes);

    /// Documents loaded from now on keep at most `maxKeys` elements of the root whose names
    /// `isKnown` rejects (the first ones); the rest are not even copied. No filter by default.
    void setKeyFilter(bool (*isKnown)(const char* key), size_t maxKeys) {
        keyFilter = isKnown;
        maxUnknownKeys = maxKeys;
    }
    /// Unknown keys the filter left out of the document loaded last (zero again after the call).
    size_t takeFilteredUnknownKeys() {
        const size_t n = unknownKeysFiltered;
        unknownKeysFiltered = 0;
        return n;
    }
    /// True when a document with a root element is loaded.
    bool hasRootElement() const;
    /// The document printed in indented form ("" without a document).
    std::string printDocument() const;
    /// The current archive path, entry name and password.
    const std::string& getZipPath() const { return zipPath; }
    void setZipPath(const std::string& path) { zipPath = path; }
    const std::string& getEntryName() const { return entryName; }
    const std::string& getPassword() const { return password; }

private:
    tinyxml2::XMLElement* findElement(const char* key) const;
    void storeText(const char* key, const char* value);
    bool loadArchive(const char* path, const std::string& pw);

    std::unique_ptr<tinyxml2::XMLDocument> document;
    std::string entryName;
    std::string zipPath;
    std::string password;
    zipUtility::Failure openFailure = zipUtility::Failure::None;
    int openErrno = 0;
    int saveErrno = 0;
    bool (*keyFilter)(const char* key) = nullptr;
    size_t maxUnknownKeys = 0;
    size_t unknownKeysFiltered = 0;
};
