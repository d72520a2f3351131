// The resource mapping names every key the game asks for, and each value exists in the baked
// folder where the asking screen can reach it (the sheets that screen loads).
#include "BakedResources.h"

#include "Classes/cards/rules/CaptionTable.h"
#include "Classes/cards/rules/VariantRules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {
const BakedResources& R() { return BakedResources::get(); }

// Appends each suffix to the stem in turn: "gamepage_btn_deal" with "_normal" gives
// "gamepage_btn_deal_normal".
std::vector<std::string> expand(const std::string& stem, std::initializer_list<const char*> suffixes) {
    std::vector<std::string> v;
    for (const char* s : suffixes) v.push_back(stem + s);
    return v;
}

// These are mapping keys, not file names; the sound test looks up the file behind each.
const std::vector<std::string> kSounds = {"music_background", "music_click",   "music_bet",     "music_deal",
                                          "music_hold_do",    "music_hold_re", "music_hold_mi", "music_hold_fa",
                                          "music_hold_so",    "music_lose1",   "music_lose2",   "music_lose3",
                                          "music_lose4",      "music_win",     "music_jackpot", "music_royalflush"};

// The keys of the message strip's captions, from the game's captions table.
std::vector<std::string> captionKeys() {
    std::vector<std::string> keys;
    for (const Caption& c : CaptionTable::builtIn().all()) keys.push_back(c.key);
    return keys;
}

const char* kSuits[4] = {"heart", "spade", "club", "diamond"};

// Builds the 52 face names, from poker_card_heart01_normal.png to poker_card_diamond13_normal.png,
// then adds one back per variant. These are frame names already, so the card test passes them to
// inSheets without going through value().
std::vector<std::string> cardFrames() {
    std::vector<std::string> v;
    for (int s = 0; s < 4; ++s)
        for (int n = 1; n <= 13; ++n) {
            // The longest name, poker_card_diamond13_normal.png, takes 31 characters and the
            // terminator, so 64 bytes leave room.
            char buf[64];
            std::snprintf(buf, sizeof buf, "poker_card_%s%02d_normal.png", kSuits[s], n);
            v.push_back(buf);
        }
    for (const VariantRules& r : VariantRules::all()) v.push_back(r.pictures.cardBack);
    return v;
}

// frame keys the play table of variant n asks for, with the sheets it has loaded by then
struct TableKeys {
    // Comes from the variant's pictures.sheet and picks its own sheet: 3 leads to "play_item3".
    int n;
    std::vector<std::string> keys;
};

// Collects the keys shared by the tables once, then gives each variant a copy and adds its own
// pictures. A key put into common is thus checked against the sheets of every variant.
std::vector<TableKeys> tableKeys() {
    std::vector<std::string> common = {"gamepage_btn_setting_normal",
                                       "gamepage_btn_setting_selected",
                                       "gamepage_bg_mark_normal",
                                       "gamepage_btn_arrow_normal",
                                       "play_card_hold",
                                       "play_card_wild",
                                       "play_card_high_light",
                                       "win_royal_jackpot1",
                                       "win_royal_jackpot2",
                                       "win_royal_flush1",
                                       "win_royal_flush2"};
    // A variant may have no unlock popup, hence the null check. The popups go into common because
    // each table must be able to show those of the other variants as well.
    for (const VariantRules& r : VariantRules::all())
        if (r.pictures.unlockPopup) common.push_back(r.pictures.unlockPopup);
    for (const char* b : {"gamepage_btn_betone", "gamepage_btn_betmax", "gamepage_btn_deal", "gamepage_btn_hold"})
        for (auto& k : expand(b, {"_normal", "_selected", "_unselected"})) common.push_back(k);
    for (const std::string& c : captionKeys()) common.push_back(c);
    std::vector<TableKeys> v;
    for (const VariantRules& r : VariantRules::all()) {
        const VariantPictures& p = r.pictures;
        TableKeys t{p.sheet, common};
        // A braced list in a range-for needs elements of one type, so the plain character pointers
        // are wrapped in std::string to match the other entries.
        for (const std::string& k : {std::string(p.upKey), std::string(p.downKey), p.backNormal(), p.backSelected(),
                                     p.paytableNormal(), p.paytableSelected()})
            t.keys.push_back(k);
        // Optional as well: a null pointer must not reach the std::string constructor.
        if (p.shineKey) t.keys.push_back(p.shineKey);
        if (p.fire)
            for (const char* f : {"gamepage_bg_fire1_normal", "gamepage_bg_fire2_normal", "gamepage_bg_fire3_normal"})
                t.keys.push_back(f);
        v.push_back(t);
    }
    return v;
}

// true when `frame` is in one of the sheets named by the given sheet keys
bool inSheets(const std::string& frame, std::initializer_list<std::string> stems) {
    // A key that leads to no sheet is skipped, so it shows up as a frame not found and not as a
    // null dereference.
    for (const std::string& s : stems) {
        const Sheet* sheet = R().sheetOfKey(s);
        if (sheet && sheet->frames.count(frame)) return true;
    }
    return false;
}

// Gives "" for an unknown key, and also for a key mapped to nothing. Most callers that go on to
// use the result as a file or frame name assert first that it is not empty. The look-up uses find
// because the shared resources are const and must not gain entries.
std::string value(const std::string& key) {
    auto it = R().mapping.find(key);
    return it == R().mapping.end() ? "" : it->second;
}
}  // namespace

TEST(ResourceMapping, EveryValueExistsInTheBakedFolder) {
    ASSERT_FALSE(R().mapping.empty()) << "no ResourcesMapping.plist in " << BakedResources::dir();
    for (auto& [key, v] : R().mapping) {
        ASSERT_FALSE(v.empty()) << key;
        // The size check keeps v.size() - 6 from wrapping around on a short value, which would
        // make compare throw. A value that is nothing but ".plist" is treated as an ordinary file
        // name.
        if (v.size() > 6 && v.compare(v.size() - 6, 6, ".plist") == 0) {
            // Fatal, because at() on the next line would throw for a sheet that is not there.
            ASSERT_TRUE(R().sheets.count(v)) << key << " -> " << v << " is not a sheet";
            EXPECT_TRUE(BakedResources::exists(R().sheets.at(v).texture)) << v;
        } else {
            // An ordinary value may be a file of its own or a frame in some sheet. Whether the
            // right screen can reach that frame is left to the tests further down.
            EXPECT_TRUE(BakedResources::exists(v) || R().anySheetHas(v)) << key << " -> " << v;
        }
    }
}

TEST(ResourceMapping, SheetKeyPairsNameOneSheet) {
    for (const char* stem : {"play_bg",        "play_shine",       "play_card",    "play_card_item", "home_all",
                             "choose_page",    "choose_page_item", "setting_page", "paytable_item1", "paytable_item2",
                             "paytable_item3", "paytable_item4",   "play_item1",   "play_item2",     "play_item3",
                             "play_item4",     "play_item5",       "play_item6",   "play_item7",     "play_item8"}) {
        const Sheet* s = R().sheetOfKey(stem);
        ASSERT_NE(s, nullptr) << stem;
        // Both the "_png" and the "_img" key have to give the very texture that the sheet names;
        // otherwise the frame rectangles would be applied to another picture.
        EXPECT_EQ(value(std::string(stem) + "_png"), s->texture) << stem;
        EXPECT_EQ(value(std::string(stem) + "_img"), s->texture) << stem;  // the package-name look-up
    }
}

TEST(ResourceMapping, SoundsArePlayableWaveFiles) {
    for (const std::string& key : kSounds) {
        std::string file = value(key);
        ASSERT_FALSE(file.empty()) << key;
        std::ifstream in(BakedResources::dir() + "/" + file, std::ios::binary);
        char h[44] = {};
        // Reads the 44 bytes of a plain WAV header; a shorter file fails here, before its bytes
        // are looked at.
        ASSERT_TRUE(in.read(h, 44)) << file;
        EXPECT_EQ(std::string(h, 4), "RIFF") << file;
        EXPECT_EQ(std::string(h + 8, 4), "WAVE") << file;
        uint32_t bytes;
        // In this header layout bytes 40 to 43 hold the size of the sample data. They are copied
        // with memcpy because the char buffer need not be aligned for a 32-bit read.
        std::memcpy(&bytes, h + 40, 4);
        EXPECT_GT(bytes, 1000u) << file;
    }
}

TEST(ResourceMapping, EachTableFindsItsFramesInTheSheetsItLoads) {
    for (const TableKeys& t : tableKeys()) {
        // Each variant may use the shared sheets and its own item sheet. For variant 3 that is
        // play_item3, so a frame found just in play_item4 fails.
        std::string item = "play_item" + std::to_string(t.n);
        for (const std::string& key : t.keys) {
            std::string frame = value(key);
            ASSERT_FALSE(frame.empty()) << "variant " << t.n << ": " << key;
            EXPECT_TRUE(inSheets(frame, {"play_bg", item, "play_shine", "play_card_item"}))
                << "variant " << t.n << ": " << key << " -> " << frame;
        }
    }
}

TEST(ResourceMapping, CaptionsLiveInTheTableSheet) {
    // Counts entries, so a caption key listed twice would count twice.
    ASSERT_EQ(captionKeys().size(), 30u);  // the strip's thirty captions
    for (const std::string& key : captionKeys()) EXPECT_TRUE(inSheets(value(key), {"play_bg"})) << key;
}

TEST(ResourceMapping, CardFacesAndBacksLiveInBothCardSheetKeys) {
    for (const std::string& f : cardFrames()) {
        // The two sheets are asked separately: a single call with both names would pass as soon as
        // either one had the frame.
        EXPECT_TRUE(inSheets(f, {"play_card"})) << f;
        EXPECT_TRUE(inSheets(f, {"play_card_item"})) << f;
    }
}

// Yields two mapping keys per variant, the picture of the open item and that of the locked one.
std::vector<std::string> chooserItems() {
    std::vector<std::string> v;
    for (const VariantRules& r : VariantRules::all()) {
        v.push_back(r.pictures.chooserOpen);
        v.push_back(r.pictures.chooserLocked);
    }
    return v;
}

TEST(ResourceMapping, ScreenFramesLiveInTheirScreensSheets) {
    // Pairs a sheet's key stem with mapping keys whose frames must all be in that sheet. A sheet
    // may appear in more than one case, as choose_page does.
    struct Case {
        const char* sheet;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        {"home_all", {"homepage_kestra_vane_normal", "homepage_kestra_vane_on_normal"}},
        {"choose_page",
         {"chosepage_point_lock_normal", "chosepage_point_on_normal", "chosepage_lock_on_normal",
          "chosepage_lock_lock_normal"}},
        // the item widget loads only the page sheet before it shows an item
        {"choose_page", chooserItems()},
        {"setting_page", {"setting_btn_soundyes_normal", "setting_btn_soundno_normal"}},
    };
    for (const Case& c : cases)
        for (const std::string& key : c.keys) {
            ASSERT_FALSE(value(key).empty()) << key;
            EXPECT_TRUE(inSheets(value(key), {c.sheet})) << key;
        }
}

TEST(ResourceMapping, PaytablePicturesLiveInTheirVariantsSheet) {
    for (const VariantRules& r : VariantRules::all()) {
        const PaytablePictures& p = r.pictures.paytable;
        // Cuts the key's ending to get the stem: "paytable_item3_plist" becomes "paytable_item3",
        // from which the "_png" key is built and the sheet is found.
        const std::string plist = p.plist, sheet = plist.substr(0, plist.rfind("_plist"));
        // Compares the mapped values, not the keys, so the variant may use a differently named key
        // as long as it leads to the same texture.
        EXPECT_EQ(value(p.png), value(sheet + "_png")) << r.name;
        for (const char* key : {p.paytable, p.header, p.closeNormal, p.closeSelected})
            EXPECT_TRUE(inSheets(value(key), {sheet})) << key;
    }
}

TEST(ResourceMapping, PicturesLoadedByFileExist) {
    std::vector<std::string> files = {"splash.png",     "bg_unlock.png",     "btn_cancel.png", "btn_cancel_on.png",
                                      "btn_unlock.png", "btn_unlock_on.png", "DS-DIGIT.TTF"};
    // Unlike the names above, these are keys, so each goes through the mapping before it joins the
    // list of files.
    for (const char* key : {"quit_bg", "quit_bg_quitGame", "quit_button_exit", "quit_button_exit_on",
                            "quit_button_cancel", "quit_button_cancel_on", "quit_button_try"}) {
        ASSERT_FALSE(value(key).empty()) << key;
        files.push_back(value(key));
    }
    for (const VariantRules& r : VariantRules::all()) {
        const std::string key = r.pictures.particleKey;
        ASSERT_FALSE(value(key).empty()) << key;
        files.push_back(value(key));
    }
    for (const std::string& f : files) {
        EXPECT_TRUE(BakedResources::exists(f)) << f;
        // Only names ending in .png have their width read; others, such as the font, are checked
        // for existence alone. The length test keeps the subtraction from wrapping around.
        if (f.size() > 4 && f.compare(f.size() - 4, 4, ".png") == 0) {
            EXPECT_GT(BakedResources::pngSize(f).first, 0) << f;
        }
    }
}

TEST(ResourceMapping, FramesLieInsideTheirTextures) {
    for (auto& [name, sheet] : R().sheets) {
        auto [w, h] = BakedResources::pngSize(sheet.texture);
        ASSERT_GT(w, 0) << name;
        for (auto& [frame, r] : sheet.frames) {
            // A frame may touch the right and bottom edges but not cross them: in a texture 128
            // wide, x 100 with width 28 ends at 128 and passes, while width 29 fails. Empty frames
            // are refused too.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= w && r.y + r.h <= h)
                << name << ": " << frame;
        }
    }
}

TEST(ItemPositions, EveryNamedPlaceIsOnTheDesign) {
    std::vector<std::string> keys = {"play_bg_up",         "play_bg_down",
                                     "play_btn_back",      "play_btn_betmax",
                                     "play_btn_betone",    "play_btn_deal",
                                     "play_btn_hold1",     "play_btn_hold2",
                                     "play_btn_hold3",     "play_btn_hold4",
                                     "play_btn_hold5",     "play_btn_paytable",
                                     "play_btn_setting",   "play_label_bet",
                                     "play_label_credits", "play_label_reward",
                                     "play_label_win",     "play_layer_losemask",
                                     "play_particle_jet",  "play_particle_normal",
                                     "play_sprite_fire",   "play_sprite_shine",
                                     "main_label_reward",  "common_down_admob",
                                     "paytable_btn_close", "paytable_btn_close_level5",
                                     "quit_default_game",  "quit_btn_exit",
                                     "quit_btn_try",       "quit_btn_cancel"};
    for (const std::string& k : keys) {
        auto it = R().positions.find(k);
        ASSERT_NE(it, R().positions.end()) << k;
        double x = -1, y = -1;
        char tail = 0;
        // The trailing %c catches leftovers. "240,400" converts two items and passes, "240,400px"
        // converts three and "240" just one, so both of those fail.
        ASSERT_EQ(std::sscanf(it->second.c_str(), "%lf,%lf%c", &x, &y, &tail), 2) << k << " = " << it->second;
        // The design is 480 by 800 points, and places right on its edges are allowed.
        EXPECT_TRUE(x >= 0 && x <= 480 && y >= 0 && y <= 800) << k << " = " << it->second;
    }
}

// Rebuilds both maps from the manifest's text and compares them whole, so an entry missing from
// either side, or with a different value, fails.
TEST(ResourceManifest, ListsEveryMappingKeyAndPosition) {
    std::ifstream in(BakedResources::dir() + "/resource-manifest.txt");
    ASSERT_TRUE(in);
    std::map<std::string, std::string> keys, positions;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        size_t a = 0, b;
        // Splits at tabs and keeps empty fields, so "a", two tabs and "b" give three fields. The
        // text after the last tab is added once the loop ends; f therefore has at least one entry
        // and f[0] can be read.
        while ((b = line.find('\t', a)) != std::string::npos) {
            f.push_back(line.substr(a, b - a));
            a = b + 1;
        }
        f.push_back(line.substr(a));
        // A record with fewer than three fields is ignored, fields after the third are not used,
        // and a repeated key keeps its last value.
        if (f[0] == "key" && f.size() >= 3) keys[f[1]] = f[2];
        if (f[0] == "position" && f.size() >= 3) positions[f[1]] = f[2];
    }
    EXPECT_EQ(keys, R().mapping);
    EXPECT_EQ(positions, R().positions);
}
