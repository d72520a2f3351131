/*
 * Collects named pictures and packs them into one sheet image with an XML list of where each frame
 * lies. add() takes the mutex and write() does not, so adding must be over before write() starts.
 * write() sorts indices by height to place frames on shelves, copies the pictures into a Canvas,
 * saves the PNG and then writes the list in name order. Both orders are index lists, so m_frames
 * keeps its insertion order and places[i] belongs to m_frames[i].
 */
#include "tools/baker/Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>

// A repeated name warns and replaces the earlier picture in its slot, so names stay unique and the
// name sorts in write() have no ties.
void Atlas::add(const std::string& frame, CanvasPtr picture) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& f : m_frames) {
        if (f.first == frame) {
            std::fprintf(stderr, "[baker] frame %s added twice to %s\n", frame.c_str(), m_stem.c_str());
            f.second = std::move(picture);
            return;
        }
    }
    m_frames.emplace_back(frame, std::move(picture));
}

bool Atlas::write(const std::string& dir) {
    const int pad = 2;
    std::vector<size_t> order(m_frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        int ha = m_frames[a].second->height(), hb = m_frames[b].second->height();
        // Similar heights on one shelf waste little space. The name breaks ties, so the layout
        // does not depend on which painter added its frame first.
        if (ha != hb) return ha > hb;
        return m_frames[a].first < m_frames[b].first;
    });
    double area = 0;
    int widest = 1;
    for (auto& f : m_frames) {
        area += double(f.second->width() + pad) * (f.second->height() + pad);
        widest = std::max(widest, f.second->width() + pad);
    }
    // Aims at a square sheet with 15% spare: a padded area of 10000 gives ceil(sqrt(11500)) = 108.
    int sheetW = std::max(widest, int(std::ceil(std::sqrt(area * 1.15))));
    sheetW = std::min(std::max(sheetW, widest), 4096);

    struct Place {
        int x, y;
    };
    std::vector<Place> places(m_frames.size());
    int x = 0, y = 0, shelfH = 0;
    for (size_t i : order) {
        const Canvas& c = *m_frames[i].second;
        // The last frame on a shelf needs no padding. With sheetW 108 and frames 50 wide, the
        // second ends at 102 and the third, starting at 104, wraps.
        if (x + c.width() > sheetW) {
            x = 0;
            y += shelfH + pad;
            shelfH = 0;
        }
        places[i] = {x, y};
        x += c.width() + pad;
        shelfH = std::max(shelfH, c.height());
    }
    int sheetH = std::max(1, y + shelfH);

    Canvas sheet(sheetW, sheetH);
    // SOURCE copies colour and alpha as they are instead of blending them.
    cairo_set_operator(sheet.cr(), CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < m_frames.size(); ++i) {
        cairo_set_source_surface(sheet.cr(), m_frames[i].second->surface(), places[i].x, places[i].y);
        cairo_rectangle(sheet.cr(), places[i].x, places[i].y, m_frames[i].second->width(),
                        m_frames[i].second->height());
        cairo_fill(sheet.cr());
    }
    if (!sheet.savePng(dir + "/" + pngName())) return false;

    std::vector<size_t> byName(m_frames.size());
    std::iota(byName.begin(), byName.end(), 0);
    std::sort(byName.begin(), byName.end(), [&](size_t a, size_t b) { return m_frames[a].first < m_frames[b].first; });
    std::ofstream out(dir + "/" + plistName(), std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
        << "  <key>texture</key><string>" << pngName() << "</string>\n  <key>frames</key><dict>\n";
    for (size_t i : byName) {
        const Canvas& c = *m_frames[i].second;
        out << "    <key>" << m_frames[i].first << "</key><dict><key>x</key><integer>" << places[i].x
            << "</integer><key>y</key><integer>" << places[i].y << "</integer><key>w</key><integer>" << c.width()
            << "</integer><key>h</key><integer>" << c.height() << "</integer></dict>\n";
    }
    out << "  </dict>\n</dict></plist>\n";
    if (!out) {
        std::fprintf(stderr, "[baker] cannot write %s/%s\n", dir.c_str(), plistName().c_str());
        return false;
    }
    return true;
}
