/*
 * Collects the names the bake publishes and turns them into two property lists and a manifest.
 * Registration may come from several threads, so m_mutex guards the containers wherever they are
 * touched. Keys, positions and frames sit in ordered maps, which gives sorted output; loose files
 * are sorted in write(). Both write() and keysFor() see only what is registered by then, so they
 * belong after the painting.
 */
#include "tools/baker/Catalog.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

Catalog& catalog() {
    static Catalog c;
    return c;
}

void Catalog::key(const std::string& key, const std::string& value, Kind kind, const std::string& sheet) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_keys.find(key);
    // The same key with the same value may come again in silence; only a different value is
    // reported. Kind and sheet are not compared.
    if (it != m_keys.end() && it->second.value != value)
        std::fprintf(stderr, "[baker] key %s mapped twice (%s, %s)\n", key.c_str(), it->second.value.c_str(),
                     value.c_str());
    // The last registration wins, also after the warning.
    m_keys[key] = Entry{value, kind, sheet};
}

std::string Catalog::frameKey(const std::string& k, const std::string& sheet) {
    std::string value = k + ".png";
    // key() takes the lock itself. Locking here as well would deadlock, since std::mutex is not
    // recursive.
    key(k, value, Kind::Frame, sheet);
    return value;
}

void Catalog::position(const std::string& key, double x, double y) {
    char buf[64];
    // %g keeps six significant digits, so 123.45678 is stored as 123.457 and positionOf() reads
    // back the rounded number.
    std::snprintf(buf, sizeof buf, "%g,%g", x, y);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_positions[key] = buf;
}

bool Catalog::positionOf(const std::string& key, double& x, double& y) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_positions.find(key);
    x = y = 0;
    return it != m_positions.end() && std::sscanf(it->second.c_str(), "%lf,%lf", &x, &y) == 2;
}

void Catalog::frame(const std::string& frame, const std::string& sheet) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frames[frame] = sheet;
}

void Catalog::file(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files.push_back(name);
}

std::string Catalog::keysFor(const std::string& value) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string out;
    // Sheet keys are left out, and the map's order makes the list alphabetical.
    for (auto& [k, e] : m_keys)
        if (e.value == value && e.kind != Kind::Sheet) out += (out.empty() ? "" : ", ") + k;
    return out;
}

namespace {
void writeDict(std::ofstream& out, const std::map<std::string, std::string>& d) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
    for (auto& [k, v] : d) out << "  <key>" << k << "</key>\n  <string>" << v << "</string>\n";
    out << "</dict>\n</plist>\n";
}

const char* kindName(Catalog::Kind k) {
    switch (k) {
    case Catalog::Kind::Frame: return "frame";
    case Catalog::Kind::Picture: return "picture";
    case Catalog::Kind::Sound: return "sound";
    case Catalog::Kind::Sheet: return "sheet";
    case Catalog::Kind::Font: return "font";
    }
    return "?";
}
}  // namespace

bool Catalog::write(const std::string& dir) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::map<std::string, std::string> mapping;
    for (auto& [k, e] : m_keys) mapping[k] = e.value;
    std::ofstream m(dir + "/ResourcesMapping.plist", std::ios::binary);
    writeDict(m, mapping);
    std::ofstream p(dir + "/gameitemposition.plist", std::ios::binary);
    writeDict(p, m_positions);

    // One line per fact, tab separated, sorted: lets tests check every name the game may ask for.
    std::ofstream man(dir + "/resource-manifest.txt", std::ios::binary);
    man << "# kind\tname\tvalue\tsheet\n";
    for (auto& [k, e] : m_keys)
        man << "key\t" << k << '\t' << e.value << '\t' << kindName(e.kind) << '\t' << e.sheet << '\n';
    for (auto& [k, v] : m_positions) man << "position\t" << k << '\t' << v << '\n';
    for (auto& [f, s] : m_frames) man << "frame\t" << f << '\t' << s << '\n';
    std::vector<std::string> files = m_files;
    std::sort(files.begin(), files.end());
    // std::unique drops only adjacent duplicates, so the sort has to come first.
    files.erase(std::unique(files.begin(), files.end()), files.end());
    for (auto& f : files) man << "file\t" << f << '\n';
    // A stream that failed to open ignores the output above and stays failed, so one test here
    // covers all three.
    if (!m || !p || !man) {
        std::fprintf(stderr, "[baker] cannot write the mapping files into %s\n", dir.c_str());
        return false;
    }
    return true;
}
