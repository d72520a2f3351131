#pragma once
// Readers for the baked resources folder, shared by the resource tests.
#include <map>
#include <set>
#include <string>
#include <vector>

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
};

/// One sprite sheet: its texture file and its frames.
struct Sheet {
    std::string texture;
    std::map<std::string, FrameRect> frames;
};

/// The baked folder: both mapping dictionaries and every sheet, read once.
class BakedResources {
public:
    static const BakedResources& get();
    static std::string dir();
    static bool exists(const std::string& file);
    /// Width and height of a PNG file (0, 0 when it is not one).
    static std::pair<int, int> pngSize(const std::string& file);

    std::map<std::string, std::string> mapping;    // ResourcesMapping.plist
    std::map<std::string, std::string> positions;  // gameitemposition.plist
    std::map<std::string, Sheet> sheets;           // by plist file name
    /// The sheet file a mapping key names ("play_bg" -> value of "play_bg_plist").
    const Sheet* sheetOfKey(const std::string& stem) const;
    /// True when any sheet has the frame.
    bool anySheetHas(const std::string& frame) const;

private:
    BakedResources();
};

/// A flat dictionary of string values from an XML property list; false when unreadable.
bool readStringDict(const std::string& path, std::map<std::string, std::string>& out);
