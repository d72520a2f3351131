/*
 * Converts between property-list XML and the engine's reference-counted objects. Reading goes from
 * loadFile() or a given string through readRoot() to readValue(), which recurses through arrays
 * and, by way of readDict(), through dictionaries. The first error stops the whole read: its text
 * travels up in a shared string while each level returns nullptr, and readRoot() prints it.
 * Writing is a single recursive walk in writeValue(). Reading creates autoreleased objects, so it
 * belongs on the main thread, like the pool.
 */
#include "engine/base/PropertyList.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <tinyxml2.h>

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

namespace kv {
namespace {

using tinyxml2::XMLElement;

// Builds the value of one element; returns an autoreleased object, or nullptr (with `error`
// set) when the element is not a known value.
Ref* readValue(const XMLElement* e, std::string& error);

// Walks the children in pairs, a key and then its value. On an error the half-filled dictionary
// needs no cleanup here, because the autorelease pool already owns it.
Dictionary* readDict(const XMLElement* e, std::string& error) {
    Dictionary* dict = Dictionary::create();
    for (const XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
        if (std::string(k->Name()) != "key") {
            error = std::string("expected <key> in <dict>, found <") + k->Name() + ">";
            return nullptr;
        }
        const XMLElement* v = k->NextSiblingElement();
        if (!v) {
            error = std::string("key '") + (k->GetText() ? k->GetText() : "") + "' has no value";
            return nullptr;
        }
        Ref* value = readValue(v, error);
        if (!value) return nullptr;
        // GetText() is null for an empty key element, which is stored under "". A repeated key
        // replaces the earlier value.
        dict->setObject(value, k->GetText() ? k->GetText() : "");
        // Moves onto the value, so the loop's own step lands on the next key. With children k1,
        // v1, k2, v2 the loop body sees k1 and k2.
        k = v;
    }
    return dict;
}

Ref* readValue(const XMLElement* e, std::string& error) {
    std::string name = e->Name();
    // An empty element has null text. Using "" makes an empty string element a valid empty String,
    // while an empty integer or real is rejected below.
    const char* text = e->GetText() ? e->GetText() : "";
    if (name == "dict") return readDict(e, error);
    if (name == "array") {
        Array* array = Array::create();
        for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            Ref* value = readValue(c, error);
            if (!value) return nullptr;
            array->addObject(value);
        }
        return array;
    }
    // Dates and data keep their text undecoded, so toXml() writes them back as string elements.
    if (name == "string" || name == "date" || name == "data") return String::create(text);
    if (name == "integer") {
        char* end = nullptr;
        long long v = std::strtoll(text, &end, 10);
        // strtoll() leaves end at the start when it finds no digits, which tells bad text from a
        // real 0.
        if (end == text) {
            error = std::string("bad integer '") + text + "'";
            return nullptr;
        }
        return Integer::create(static_cast<int>(v));
    }
    if (name == "real") {
        char* end = nullptr;
        double v = std::strtod(text, &end);
        if (end == text) {
            error = std::string("bad real '") + text + "'";
            return nullptr;
        }
        return Double::create(v);
    }
    if (name == "true") return Bool::create(true);
    if (name == "false") return Bool::create(false);
    error = "unknown element <" + name + ">";
    return nullptr;
}

// The first value element under <plist> (or the document root itself when it is a value).
Ref* readRoot(const std::string& xml, const std::string& what) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) {
        std::printf("[plist] %s: malformed XML (%s)\n", what.c_str(), doc.ErrorStr());
        return nullptr;
    }
    const XMLElement* root = doc.RootElement();
    if (root && std::string(root->Name()) == "plist") root = root->FirstChildElement();
    // Reached for a plist element with no child element inside it.
    if (!root) {
        std::printf("[plist] %s: no value\n", what.c_str());
        return nullptr;
    }
    std::string error;
    Ref* value = readValue(root, error);
    if (!value) std::printf("[plist] %s: %s\n", what.c_str(), error.c_str());
    return value;
}

std::string loadFile(const std::string& path, bool& ok) {
    std::string full = FileUtils::shared().fullPathForFilename(path);
    // The flag tells a missing file from an empty one: both give an empty string, but an empty
    // file goes on to the parser and is reported there.
    ok = !full.empty();
    if (!ok) {
        std::printf("[plist] %s: file not found\n", path.c_str());
        return {};
    }
    return FileUtils::shared().getStringFromFile(full);
}

// Works one character at a time, so the ampersands it adds are not escaped again. "a<b&c" becomes
// "a&lt;b&amp;c". Quotes can stay, as the text goes only between tags, not into attributes.
void escape(std::string& out, const std::string& s) {
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
}

// Appends v to out, indented by two spaces per depth level. Dictionary keys get two more spaces,
// which lines them up with their values at depth + 1. Entries come out in the map's sorted key
// order, so equal contents give equal text.
void writeValue(std::string& out, const Ref* v, int depth) {
    std::string pad(static_cast<size_t>(depth) * 2, ' ');
    if (auto* d = dynamic_cast<const Dictionary*>(v)) {
        out += pad + "<dict>\n";
        for (auto& kv : *d) {
            out += pad + "  <key>";
            escape(out, kv.first);
            out += "</key>\n";
            writeValue(out, kv.second, depth + 1);
        }
        out += pad + "</dict>\n";
    } else if (auto* a = dynamic_cast<const Array*>(v)) {
        out += pad + "<array>\n";
        for (Ref* e : *a) writeValue(out, e, depth + 1);
        out += pad + "</array>\n";
    } else if (auto* s = dynamic_cast<const String*>(v)) {
        out += pad + "<string>";
        escape(out, s->str());
        out += "</string>\n";
    } else if (auto* i = dynamic_cast<const Integer*>(v)) {
        out += pad + "<integer>" + std::to_string(i->getValue()) + "</integer>\n";
    } else if (auto* r = dynamic_cast<const Double*>(v)) {
        char buf[64];
        // Seventeen significant digits are enough for a finite double to read back as exactly the
        // same value.
        std::snprintf(buf, sizeof buf, "%.17g", r->getValue());
        out += pad + "<real>" + buf + "</real>\n";
    } else if (auto* b = dynamic_cast<const Bool*>(v)) {
        out += pad + (b->getValue() ? "<true/>\n" : "<false/>\n");
    }
}

}  // namespace

Dictionary* PropertyList::readDictionaryFromString(const std::string& xml) {
    Ref* value = readRoot(xml, "<text>");
    // The cast also yields nullptr when reading failed. readRoot() has printed that error already,
    // so the message below is limited to a value of the wrong type.
    if (auto* d = dynamic_cast<Dictionary*>(value)) return d;
    if (value) std::printf("[plist] <text>: top-level value is not a dict\n");
    return Dictionary::create();
}

// Callers get a dictionary even on failure, so they can't tell a missing or bad file from an empty
// dictionary except by the printed message.
Dictionary* PropertyList::readDictionaryFromFile(const std::string& path) {
    bool ok = false;
    std::string xml = loadFile(path, ok);
    if (!ok) return Dictionary::create();
    Ref* value = readRoot(xml, path);
    if (auto* d = dynamic_cast<Dictionary*>(value)) return d;
    if (value) std::printf("[plist] %s: top-level value is not a dict\n", path.c_str());
    return Dictionary::create();
}

std::string PropertyList::toXml(const Ref* root) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    // Depth 0 puts the top value at the same indentation as the plist element around it.
    writeValue(out, root, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace kv
