/*
 * Writes one PNG that shows the screen previews, atlas frames and loose pictures, each with its
 * label. The code first collects the items, then places them in rows from left to right, and only
 * then creates the canvas, whose height follows from the placing. Painting must be finished by
 * then, since frames and resource keys are read as they stand.
 */
#include "tools/baker/ContactSheet.h"

#include "tools/baker/Catalog.h"
#include "tools/baker/Preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

bool ContactSheet::write(Output& out, const std::string& path, const std::string& layoutDir,
                         const std::string& previewDir) {
    struct Item {
        std::string label;
        // Borrowed: the canvases are held by previews and out, which have to outlive the drawing
        // loop.
        const Canvas* c;
        double scale;
        double x, y, w, h;
    };
    std::vector<Item> items;
    std::vector<std::string> errors;
    auto previews = Preview::screens(out, layoutDir, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "[baker] preview: %s\n", e.c_str());
    // A single preview error stops the sheet, but only after all of them are printed.
    if (!errors.empty()) return false;
    for (auto& [name, c] : previews) {
        items.push_back({"preview: " + name, c.get(), 1, 0, 0, 0, 0});
        if (!previewDir.empty()) c->savePng(previewDir + "/preview-" + name + ".png");
    }
    for (Atlas* a : out.atlases())
        for (auto& f : a->frames()) {
            std::string keys = catalog().keysFor(f.first);
            std::string l = keys.empty() ? f.first : keys;
            items.push_back({l + " [" + a->stem() + "]", f.second.get(), 1, 0, 0, 0, 0});
        }
    for (auto& [name, c] : out.pictures()) {
        std::string keys = catalog().keysFor(name);
        items.push_back({(keys.empty() ? "" : keys + " = ") + name, c, 1, 0, 0, 0, 0});
    }

    const double sheetW = 2000, labelH = 14, gap = 10;
    double x = gap, y = gap, rowH = 0;
    for (Item& it : items) {
        double m = std::max(it.c->width(), it.c->height());
        // The label's prefix decides the limit, so "preview" has to stay at its start.
        double limit = it.label.rfind("preview", 0) == 0 ? 480 : 240;
        // Pictures are shrunk but not enlarged. One of 300 x 470 gets 240 / 470 = 0.51 and takes
        // 153 x 254 with its label; a 24 x 24 dot keeps its size but takes a width of 110 for the
        // text.
        it.scale = m > limit ? limit / m : 1;
        it.w = std::max(it.c->width() * it.scale, 110.0);
        it.h = it.c->height() * it.scale + labelH;
        if (x + it.w > sheetW - gap) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        it.x = x;
        it.y = y;
        x += it.w + gap;
        rowH = std::max(rowH, it.h);
    }
    // y is still the top of the last row, so that row's height is added here.
    int H = int(std::ceil(y + rowH + gap));
    Canvas sheet(int(sheetW), H);
    cairo_t* cr = sheet.cr();
    // a dark checker shows transparent parts
    for (int yy = 0; yy < H; yy += 16)
        for (int xx = 0; xx < sheetW; xx += 16) {
            bool odd = ((xx / 16) + (yy / 16)) % 2;
            sheet.set(odd ? rgb(62, 62, 66) : rgb(74, 74, 78));
            cairo_rectangle(cr, xx, yy, 16, 16);
            cairo_fill(cr);
        }
    for (const Item& it : items) {
        sheet.paint(*it.c, it.x, it.y, it.scale);
        std::string l = it.label;
        if (it.scale < 1) {
            char buf[16];
            std::snprintf(buf, sizeof buf, " (x%.2f)", it.scale);
            l += buf;
        }
        sheet.fitText(Font::Sans, 9.5, l, it.x, it.y + it.h - labelH / 2 + 1, 0, std::max(it.w, 110.0),
                      rgb(230, 230, 230));
    }
    return sheet.savePng(path);
}
