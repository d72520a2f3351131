#include "tools/baker/Baker.h"

#include "tools/baker/CardPainter.h"
#include "tools/baker/Catalog.h"
#include "tools/baker/ContactSheet.h"
#include "tools/baker/DigitFont.h"
#include "tools/baker/GameData.h"
#include "tools/baker/ItemPositions.h"
#include "tools/baker/Output.h"
#include "tools/baker/Painters.h"
#include "tools/baker/SoundSynth.h"
#include "tools/baker/examples/PaytableExamples.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

bool Baker::writeDigitFont(const std::string& from, const std::string& to) const {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) bytes.clear();
    if (bytes.empty()) {
        std::fprintf(stderr, "[baker] cannot read %s\n", from.c_str());
        return false;
    }
    DigitFont::centreDigits(bytes);
    std::ofstream out(m_o.out + "/" + to, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "[baker] cannot write %s\n", to.c_str());
        return false;
    }
    catalog().file(to);
    return true;
}

bool Baker::copyFile(const std::string& from, const std::string& to) const {
    std::error_code ec;
    fs::copy_file(from, m_o.out + "/" + to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "[baker] cannot copy %s: %s\n", from.c_str(), ec.message().c_str());
        return false;
    }
    catalog().file(to);
    return true;
}

// The sizes desktops look for in an icon theme.
bool Baker::writeIcons() const {
    std::error_code ec;
    fs::create_directories(m_o.iconsDir, ec);
    if (ec) {
        std::fprintf(stderr, "[baker] cannot create %s: %s\n", m_o.iconsDir.c_str(), ec.message().c_str());
        return false;
    }
    bool ok = true;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string path = m_o.iconsDir + "/app_icon_" + std::to_string(size) + ".png";
        if (!HomePainter::appIcon(size)->savePng(path)) {
            std::fprintf(stderr, "[baker] cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}

bool Baker::run() {
    auto t0 = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::create_directories(m_o.out, ec);
    if (ec) {
        std::fprintf(stderr, "[baker] cannot create %s: %s\n", m_o.out.c_str(), ec.message().c_str());
        return false;
    }
    if (!Fonts::load(m_o.fontSans, m_o.fontSansBold, m_o.fontCondBold, m_o.fontSerifBold, m_o.fontDigit)) return false;
    GameData data;
    if (!data.load(m_o.assets + "/captions.txt")) return false;
    // every example hand on a paytable picture must be the hand its row pays for
    bool examplesOk = true;
    for (const VariantRules& rules : VariantRules::all())
        for (const std::string& line : PaytableExamples::mismatches(rules)) {
            std::fprintf(stderr, "[baker] wrong paytable example: %s\n", line.c_str());
            examplesOk = false;
        }
    if (!examplesOk) return false;

    int jobs = m_o.jobs > 0 ? m_o.jobs : int(std::max(2u, std::thread::hardware_concurrency()));
    Output out;
    std::atomic<bool> ok{true};
    const std::string dir = m_o.out;
    std::vector<std::function<void()>> work = {
        [&] { CardPainter::paint(out.atlas("cards")); }, [&] { TablePainter::paintCommon(out, data); },
        [&] { TablePainter::paintShine(out); },          [&] { PaytablePainter::paint(out, data); },
        [&] { HomePainter::paint(out, data); },          [&] { ChooserPainter::paintPage(out, data); },
        [&] { ChooserPainter::paintItems(out, data); },  [&] { ScreenPainter::paint(out, data); },
        [&] { ScreenPainter::paintDialogs(out, data); },
    };
    for (int n = 1; n <= 8; ++n) work.push_back([&, n] { TablePainter::paintVariant(out, data.variant(n)); });

    // The painters draw one after another: cairo drawing on several threads at once gave pictures
    // that differed by a few pixels from one bake to the next, and the resources must be the same
    // bytes on every build. The sounds are synthesised beside them; encoding the files is parallel.
    std::thread sounds([&] {
        if (!SoundSynth::writeAll(dir)) ok = false;
    });
    for (auto& job : work) job();
    sounds.join();
    auto tPaint = std::chrono::steady_clock::now();

    // the contact sheet is one large picture: draw and encode it beside the other files
    std::thread sheet([&] {
        if (!ContactSheet::write(out, dir + "/contact-sheet.png", m_o.previewDir)) ok = false;
    });
    if (!out.write(dir, jobs)) ok = false;

    // fonts: each written under its file name and published under the key the game opens it by
    // (the digit face is reworked on the way, the plain faces are copied as they are)
    struct FontFile {
        const char* key;
        const char* file;
        const std::string& from;
        bool digits;
    };
    const FontFile fonts[] = {
        {"font_digit", "DS-DIGIT.TTF", m_o.fontDigit, true},
        {"font_text", "DejaVuSans.ttf", m_o.fontSans, false},
        {"font_text_bold", "DejaVuSans-Bold.ttf", m_o.fontSansBold, false},
    };
    for (const FontFile& f : fonts) {
        if (!(f.digits ? writeDigitFont(f.from, f.file) : copyFile(f.from, f.file))) ok = false;
        catalog().key(f.key, f.file, Catalog::Kind::Font);
    }

    // layouts are written by hand in assets/layouts and copied as they are
    for (auto& e : fs::directory_iterator(m_o.assets + "/layouts", ec)) {
        if (e.path().extension() == ".layout" && !copyFile(e.path().string(), e.path().filename().string())) ok = false;
    }
    if (ec) {
        std::fprintf(stderr, "[baker] cannot list %s/layouts: %s\n", m_o.assets.c_str(), ec.message().c_str());
        ok = false;
    }
    ItemPositions::registerAll();
    if (!catalog().write(dir)) ok = false;
    if (!m_o.iconsDir.empty() && !writeIcons()) ok = false;
    sheet.join();

    auto t1 = std::chrono::steady_clock::now();
    auto ms = [](auto a, auto b) {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count());
    };
    std::printf("[baker] baked %s in %ld ms (painting %ld ms, %d threads)%s\n", dir.c_str(), ms(t0, t1), ms(t0, tPaint),
                jobs, ok ? "" : " WITH ERRORS");
    return ok;
}
