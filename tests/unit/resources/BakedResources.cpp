/*
 * Reads the baked resource folder for the resource tests: two flat string dictionaries and the
 * sprite sheets, all XML property lists parsed with tinyxml2. The single instance loads everything
 * on the first get() and is not refreshed afterwards, so lookups work on maps in memory, while
 * exists and pngSize go to the disk on each call.
 */
#include "BakedResources.h"

#include <tinyxml2.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::string BakedResources::dir() { return std::string(KV_BINARY_DIR) + "/Resources"; }

bool BakedResources::exists(const std::string& file) { return fs::is_regular_file(dir() + "/" + file); }

std::pair<int, int> BakedResources::pngSize(const std::string& file) {
    std::ifstream in(dir() + "/" + file, std::ios::binary);
    unsigned char h[24] = {};
    // A PNG starts with an 8 byte signature, then the header chunk's length and type, which puts
    // width at byte 16 and height at 20, both big-endian. Bytes 0, 0, 1, 224 give 256 + 224 = 480.
    // A file shorter than 24 bytes counts as no PNG.
    if (!in.read(reinterpret_cast<char*>(h), 24) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
    return {be(16), be(20)};
}

// Each key is paired with the element right after it. The first value that is not a string ends
// the read with false, but pairs read before it stay in out; a repeated key keeps its last value.
bool readStringDict(const std::string& path, std::map<std::string, std::string>& out) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return false;
    auto* plist = doc.FirstChildElement("plist");
    auto* dict = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!dict) return false;
    for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        auto* v = k->NextSiblingElement();
        if (!v || std::string(v->Name()) != "string") return false;
        out[k->GetText() ? k->GetText() : ""] = v->GetText() ? v->GetText() : "";
    }
    return true;
}

namespace {
bool readSheet(const std::string& path, Sheet& s) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return false;
    auto* plist = doc.FirstChildElement("plist");
    auto* dict = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!dict) return false;
    bool hasFrames = false;
    for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        std::string key = k->GetText() ? k->GetText() : "";
        auto* v = k->NextSiblingElement();
        if (!v) return false;
        if (key == "texture" && v->GetText()) s.texture = v->GetText();
        if (key == "frames") {
            hasFrames = true;
            for (auto* fk = v->FirstChildElement("key"); fk; fk = fk->NextSiblingElement("key")) {
                auto* fd = fk->NextSiblingElement("dict");
                if (!fd) return false;
                FrameRect r;
                for (auto* ek = fd->FirstChildElement("key"); ek; ek = ek->NextSiblingElement("key")) {
                    auto* ev = ek->NextSiblingElement("integer");
                    // A missing or non-numeric integer becomes -1, whereas a key that does not
                    // occur leaves the field at 0.
                    int val = ev ? ev->IntText(-1) : -1;
                    std::string n = ek->GetText() ? ek->GetText() : "";
                    if (n == "x")
                        r.x = val;
                    else if (n == "y")
                        r.y = val;
                    else if (n == "w")
                        r.w = val;
                    else if (n == "h")
                        r.h = val;
                }
                s.frames[fk->GetText() ? fk->GetText() : ""] = r;
            }
        }
    }
    // The frames key is what tells a sheet from other property lists, so the constructor can try
    // each plist in the folder.
    return hasFrames;
}
}  // namespace

BakedResources::BakedResources() {
    readStringDict(dir() + "/ResourcesMapping.plist", mapping);
    readStringDict(dir() + "/gameitemposition.plist", positions);
    for (auto& e : fs::directory_iterator(dir())) {
        if (e.path().extension() != ".plist") continue;
        Sheet s;
        if (readSheet(e.path().string(), s)) sheets[e.path().filename().string()] = s;
    }
}

const BakedResources& BakedResources::get() {
    static BakedResources r;
    return r;
}

// Returns null when the key is unmapped or its file was not read as a sheet. The pointer refers
// into sheets, so the caller must not free it.
const Sheet* BakedResources::sheetOfKey(const std::string& stem) const {
    auto m = mapping.find(stem + "_plist");
    if (m == mapping.end()) return nullptr;
    auto s = sheets.find(m->second);
    return s == sheets.end() ? nullptr : &s->second;
}

bool BakedResources::anySheetHas(const std::string& frame) const {
    for (auto& [n, s] : sheets)
        if (s.frames.count(frame)) return true;
    return false;
}
