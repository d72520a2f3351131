// kestravane baker: writes every resource the game loads into one flat folder.
#include "tools/baker/Baker.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    BakerOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& dst) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "[baker] %s needs a value\n", a.c_str());
                return false;
            }
            dst = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--help" || a == "-h") {
            std::printf("usage: baker --out DIR --assets DIR --font-sans TTF --font-sans-bold TTF\n"
                        "             --font-cond-bold TTF --font-serif-bold TTF --font-digit TTF\n"
                        "             [--jobs N] [--preview DIR] [--icons DIR]\n"
                        "Draws the sheets, pictures and sounds of the game, copies fonts and layouts,\n"
                        "and writes ResourcesMapping.plist, gameitemposition.plist, resource-manifest.txt\n"
                        "and contact-sheet.png into DIR; --icons also draws the window icon at the desktop's\n"
                        "sizes into app_icon_N.png files there.\n");
            return 0;
        } else if (a == "--out")
            ok = next(o.out);
        else if (a == "--assets")
            ok = next(o.assets);
        else if (a == "--font-sans")
            ok = next(o.fontSans);
        else if (a == "--font-sans-bold")
            ok = next(o.fontSansBold);
        else if (a == "--font-cond-bold")
            ok = next(o.fontCondBold);
        else if (a == "--font-serif-bold")
            ok = next(o.fontSerifBold);
        else if (a == "--font-digit")
            ok = next(o.fontDigit);
        else if (a == "--preview")
            ok = next(o.previewDir);
        else if (a == "--icons")
            ok = next(o.iconsDir);
        else if (a == "--jobs") {
            std::string n;
            ok = next(n);
            if (ok) o.jobs = std::atoi(n.c_str());
        } else {
            std::fprintf(stderr, "[baker] unknown argument %s (see --help)\n", a.c_str());
            return 2;
        }
        if (!ok) return 2;
    }
    if (o.out.empty() || o.assets.empty() || o.fontSans.empty() || o.fontSansBold.empty() || o.fontDigit.empty()) {
        std::fprintf(stderr, "[baker] --out, --assets and the font files are required (see --help)\n");
        return 2;
    }
    if (o.fontCondBold.empty()) o.fontCondBold = o.fontSansBold;
    if (o.fontSerifBold.empty()) o.fontSerifBold = o.fontSansBold;
    return Baker(o).run() ? 0 : 1;
}
