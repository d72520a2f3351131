#include "Classes/persistence/GameDataOperate.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include <tinyxml2.h>

#include "engine/base/SafeFile.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

namespace {

std::unique_ptr<XMLDocument> newDocument() {
    return std::make_unique<XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
}

std::string lastComponent(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The document's one element, when the text holds exactly one element at its top level (after
// the declaration, comments and whitespace only) and that element holds at least one key;
// nullptr otherwise. An empty root, an element before or after the root, or stray text are
// not a save the game wrote.
XMLElement* soleRoot(XMLDocument& document) {
    XMLElement* root = nullptr;
    for (XMLNode* node = document.FirstChild(); node; node = node->NextSibling()) {
        if (node->ToDeclaration() || node->ToComment()) continue;
        if (XMLElement* e = node->ToElement()) {
            if (root) return nullptr;
            root = e;
            continue;
        }
        const char* text = node->Value();
        if (node->ToText() && text && std::strspn(text, " \t\r\n") == std::strlen(text)) continue;
        return nullptr;
    }
    return root && root->FirstChildElement() ? root : nullptr;
}

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text with at most `maxAttributes` attributes left in every start tag, in one pass. The
// XML parser checks each attribute against those before it in the same tag, so a tag of
// thousands would cost time growing with their square before anything else could look at it.
// Anything the scan does not understand is copied unchanged for the parser to judge.
std::string limitAttributes(const char* text, size_t size, size_t maxAttributes) {
    std::string out;
    out.reserve(size);
    size_t i = 0;
    auto copyThrough = [&](const char* end, size_t from) {
        // Copies up to and including `end` (or the rest of the text); returns the new position.
        const char* hit = nullptr;
        const size_t n = std::strlen(end);
        for (size_t k = from; k + n <= size; ++k)
            if (std::memcmp(text + k, end, n) == 0) {
                hit = text + k;
                break;
            }
        const size_t stop = hit ? static_cast<size_t>(hit - text) + n : size;
        out.append(text + i, stop - i);
        return stop;
    };
    auto startsWith = [&](size_t at, const char* head) {
        const size_t n = std::strlen(head);
        return at + n <= size && std::memcmp(text + at, head, n) == 0;
    };
    while (i < size) {
        if (text[i] != '<') {
            const void* next = std::memchr(text + i, '<', size - i);
            const size_t stop = next ? static_cast<size_t>(static_cast<const char*>(next) - text) : size;
            out.append(text + i, stop - i);
            i = stop;
            continue;
        }
        if (startsWith(i, "<!--")) {
            i = copyThrough("-->", i + 4);
        } else if (startsWith(i, "<![CDATA[")) {
            i = copyThrough("]]>", i + 9);
        } else if (startsWith(i, "<?")) {
            i = copyThrough("?>", i + 2);
        } else if (startsWith(i, "<!") || startsWith(i, "</")) {
            i = copyThrough(">", i + 2);
        } else {
            // A start tag: its name, then attributes name="value" or name='value'.
            size_t j = i + 1;
            while (j < size && !isXmlSpace(text[j]) && text[j] != '/' && text[j] != '>') ++j;
            out.append(text + i, j - i);
            i = j;
            size_t kept = 0;
            for (;;) {
                size_t k = i;
                while (k < size && isXmlSpace(text[k])) ++k;
                if (k >= size || text[k] == '/' || text[k] == '>' || text[k] == '<') {
                    out.append(text + i, k - i);
                    i = k;
                    break;
                }
                size_t e = k;
                while (e < size && !isXmlSpace(text[e]) && text[e] != '=' && text[e] != '/' && text[e] != '>') ++e;
                while (e < size && isXmlSpace(text[e])) ++e;
                if (e >= size || text[e] != '=') break;  // not an attribute: left to the parser
                ++e;
                while (e < size && isXmlSpace(text[e])) ++e;
                if (e >= size || (text[e] != '"' && text[e] != '\'')) break;
                const void* close = std::memchr(text + e + 1, text[e], size - e - 1);
                if (!close) break;
                const size_t end = static_cast<size_t>(static_cast<const char*>(close) - text) + 1;
                if (kept++ < maxAttributes) out.append(text + i, end - i);
                i = end;
            }
        }
    }
    return out;
}

// A copy of `source` into `target` that keeps at most `maxAttributes` attributes of every
// element. Setting an attribute looks through those already set, so copying every one of a
// hostile element's thousands would take time growing with their square; none of the game's
// own elements has any.
XMLElement* boundedClone(const XMLElement* source, XMLDocument* target, size_t maxAttributes) {
    XMLElement* copy = target->NewElement(source->Name());
    size_t kept = 0;
    for (const tinyxml2::XMLAttribute* a = source->FirstAttribute(); a && kept < maxAttributes; a = a->Next(), ++kept)
        copy->SetAttribute(a->Name(), a->Value());
    for (const XMLNode* node = source->FirstChild(); node; node = node->NextSibling()) {
        if (const XMLElement* e = node->ToElement())
            copy->InsertEndChild(boundedClone(e, target, maxAttributes));
        else
            copy->InsertEndChild(node->ShallowClone(target));
    }
    return copy;
}

bool isBlank(const XMLNode* node) {
    const char* text = node->Value();
    return node->ToText() && text && std::strspn(text, " \t\r\n") == std::strlen(text);
}

// The root of a loaded document as the game keeps it: its keys (elements), the first of each
// name only, since a key is always read from its first element, with the blank text before
// each; comments and stray text between the keys are dropped. Every key lookup walks the
// root's children, so a flood of duplicates or comments would make each one slow.
// Unknown keys (those `isKnown` rejects) beyond `maxUnknown` are not copied at all.
XMLElement* cleanRoot(const XMLElement* root, XMLDocument* target, size_t maxAttributes,
                      bool (*isKnown)(const char* key), size_t maxUnknown, size_t& unknownDropped) {
    XMLElement* copy = target->NewElement(root->Name());
    size_t kept = 0;
    for (const tinyxml2::XMLAttribute* a = root->FirstAttribute(); a && kept < maxAttributes; a = a->Next(), ++kept)
        copy->SetAttribute(a->Name(), a->Value());
    std::unordered_set<std::string_view> seen;  // names stay in `root`'s document
    const XMLNode* blank = nullptr;
    size_t unknown = 0;
    for (const XMLNode* node = root->FirstChild(); node; node = node->NextSibling()) {
        if (const XMLElement* e = node->ToElement()) {
            const bool wanted = !isKnown || isKnown(e->Name()) || unknown < maxUnknown;
            if (!wanted) ++unknownDropped;
            if (wanted && seen.insert(e->Name()).second) {
                if (isKnown && !isKnown(e->Name())) ++unknown;
                if (blank) copy->InsertEndChild(blank->ShallowClone(target));
                copy->InsertEndChild(boundedClone(e, target, maxAttributes));
            }
            blank = nullptr;
        } else if (isBlank(node)) {
            blank = node;
        }
    }
    if (blank) copy->InsertEndChild(blank->ShallowClone(target));
    return copy;
}

}  // namespace

GameDataOperate::GameDataOperate() = default;
GameDataOperate::~GameDataOperate() = default;

XMLElement* GameDataOperate::findElement(const char* key) const {
    if (!key || !document) return nullptr;
    XMLElement* root = document->FirstChildElement();
    if (!root) return nullptr;
    for (XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        if (std::strcmp(e->Name(), key) == 0) return e;
    return nullptr;
}

bool GameDataOperate::hasRootElement() const { return document && document->FirstChildElement(); }

std::string GameDataOperate::getStringForKey(const char* key, const std::string& def) {
    XMLElement* e = findElement(key);
    const char* text = e ? e->GetText() : nullptr;
    return text ? std::string(text) : def;
}

bool GameDataOperate::getBoolForKey(const char* key, bool def) {
    XMLElement* e = findElement(key);
    const char* text = e ? e->GetText() : nullptr;
    return text ? std::strcmp(text, "true") == 0 : def;
}

int GameDataOperate::getIntegerForKey(const char* key, int def) {
    XMLElement* e = findElement(key);
    const char* text = e ? e->GetText() : nullptr;
    if (!text) return def;
    // atoi semantics (leading digits, else 0) without its undefined behaviour on overflow.
    long long v = std::strtoll(text, nullptr, 10);
    if (v > 2147483647LL) v = 2147483647LL;
    if (v < -2147483647LL - 1) v = -2147483647LL - 1;
    return static_cast<int>(v);
}

double GameDataOperate::getDoubleForKey(const char* key, double def) {
    XMLElement* e = findElement(key);
    const char* text = e ? e->GetText() : nullptr;
    return text ? std::strtod(text, nullptr) : def;
}

float GameDataOperate::getFloatForKey(const char* key, float def) {
    return static_cast<float>(getDoubleForKey(key, def));
}

void GameDataOperate::storeText(const char* key, const char* value) {
    if (!key || !value || !document) return;
    if (XMLElement* e = findElement(key)) {
        XMLNode* first = e->FirstChild();
        if (first && first->ToText()) {
            first->SetValue(value);
        } else {
            e->DeleteChildren();
            e->InsertEndChild(document->NewText(value));
        }
        return;
    }
    XMLElement* root = document->FirstChildElement();
    if (!root) return;
    XMLElement* e = document->NewElement(key);
    e->InsertEndChild(document->NewText(value));
    root->InsertEndChild(e);
}

void GameDataOperate::setStringForKey(const char* key, const std::string& value) { storeText(key, value.c_str()); }

void GameDataOperate::setBoolForKey(const char* key, bool value) { setStringForKey(key, value ? "true" : "false"); }

void GameDataOperate::setIntegerForKey(const char* key, int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    storeText(key, text);
}

void GameDataOperate::setDoubleForKey(const char* key, double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%f", value);
    storeText(key, text);
}

void GameDataOperate::setFloatForKey(const char* key, float value) { setDoubleForKey(key, static_cast<double>(value)); }

size_t GameDataOperate::limitUnknownElements(bool (*isKnown)(const char* key), size_t maxKeys, size_t maxBytes) {
    XMLElement* root = document ? document->FirstChildElement() : nullptr;
    if (!root || !isKnown) return 0;
    size_t kept = 0, bytes = 0, dropped = 0;
    for (XMLNode* node = root->FirstChild(); node;) {
        XMLNode* next = node->NextSibling();
        XMLElement* e = node->ToElement();
        if (!e || isKnown(e->Name())) {
            node = next;
            continue;
        }
        bool keep = kept < maxKeys;
        if (keep) {
            // Printed only while within the bounds, so a flood of keys costs one pass.
            tinyxml2::XMLPrinter printer(nullptr, true);
            e->Accept(&printer);
            size_t size = printer.CStrSize() > 0 ? static_cast<size_t>(printer.CStrSize() - 1) : 0;
            keep = bytes + size <= maxBytes;
            if (keep) bytes += size;
        }
        if (keep) {
            ++kept;
        } else {
            // Whitespace before the element goes with it.
            XMLNode* prev = e->PreviousSibling();
            if (prev && prev->ToText() && std::strspn(prev->Value(), " \t\r\n") == std::strlen(prev->Value()))
                root->DeleteChild(prev);
            root->DeleteChild(e);
            ++dropped;
        }
        node = next;
    }
    return dropped;
}

bool GameDataOperate::isFileExist(const std::string& path) {
    return kv::SafeFile::kindOf(path) != kv::SafeFile::Kind::Missing;
}

bool GameDataOperate::createDefaultXMLDoc() {
    document = newDocument();
    document->InsertEndChild(document->NewDeclaration("1.0"));
    document->InsertEndChild(document->NewElement("Root"));
    return true;
}

bool GameDataOperate::loadArchive(const char* path, const std::string& pw) {
    unknownKeysFiltered = 0;
    zipUtility zip;  // short-lived helper, kept off the autorelease pool
    if (!zip.unzipOpenFile(path, pw.c_str())) {
        openFailure = zip.getLastFailure();
        openErrno = zip.getLastErrno();
        return false;
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    openFailure = zipUtility::Failure::Damaged;
    if (zip.unzipFileToMemory(&buffer, &size) && buffer) {
        document->Clear();
        // A text that does not parse counts as no document at all, even if it began well.
        const std::string text = limitAttributes(reinterpret_cast<const char*>(buffer), size, kMaxAttributes);
        if (document->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) document->Clear();
    } else if (zip.getLastFailure() == zipUtility::Failure::WrongPassword)
        openFailure = zipUtility::Failure::WrongPassword;
    std::free(buffer);
    zip.unzipCloseFile();
    XMLElement* root = soleRoot(*document);
    if (!root) {
        document->Clear();
        return false;
    }
    openFailure = zipUtility::Failure::None;
    // Keep the declaration and the root's tree only, with a bounded number of attributes per
    // element (the game writes none; more are dropped and never saved again).
    std::unique_ptr<XMLDocument> clean = newDocument();
    clean->InsertEndChild(clean->NewDeclaration("1.0"));
    clean->InsertEndChild(cleanRoot(root, clean.get(), kMaxAttributes, keyFilter, maxUnknownKeys, unknownKeysFiltered));
    document = std::move(clean);
    return true;
}

bool GameDataOperate::openXMLFile(const char* path) {
    openFailure = zipUtility::Failure::None;
    openErrno = 0;
    if (!path || !isFileExist(path)) {
        openFailure = zipUtility::Failure::Missing;
        return false;
    }
    document = newDocument();
    if (loadArchive(path, password)) return true;
    // Archives written without a password still load; a wrong password, a damaged entry or a
    // document without a root element fail both ways. A file that cannot be opened at all is
    // not tried twice.
    if (password.empty()) return false;
    const zipUtility::Failure first = openFailure;
    if (first != zipUtility::Failure::Damaged && first != zipUtility::Failure::WrongPassword) return false;
    if (loadArchive(path, std::string())) return true;
    // Without a password an encrypted entry always fails its check; the first answer stands.
    if (first == zipUtility::Failure::WrongPassword) openFailure = first;
    return false;
}

bool GameDataOperate::openFileWithAppID(const char* path, const char* pw, bool /*flag*/) {
    if (!path) return false;
    std::printf("[data] %s\n", path);
    zipPath = path;
    entryName = lastComponent(zipPath);
    password = pw ? pw : "";
    if (openXMLFile(path)) return true;
    if (!isFileExist(path)) return createDefaultXMLDoc();
    return false;
}

bool GameDataOperate::saveFileTo(const char* path) {
    if (!path) return false;
    zipPath = path;
    if (std::strchr(path, '/')) entryName = lastComponent(zipPath);
    return flush();
}

std::string GameDataOperate::printDocument() const {
    if (!document) return std::string();
    tinyxml2::XMLPrinter printer(nullptr, false);
    document->Print(&printer);
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0));
}

bool GameDataOperate::flush() {
    if (!document) return false;
    std::string text = printDocument();
    zipUtility zip;
    if (!zip.createZipFile(zipPath.c_str(), password.c_str())) {
        saveErrno = 0;
        std::printf("[zip] fail save to zip file\n");
        return false;
    }
    saveErrno = 0;
    bool added = zip.addFileToZipWithMemory(text.data(), text.size(), entryName.c_str());
    bool closed = zip.closeZipFile();
    if (!closed) saveErrno = zip.getLastErrno();
    if (!added || !closed) {
        std::printf("[zip] fail save to zip file\n");
        return false;
    }
    return true;
}
