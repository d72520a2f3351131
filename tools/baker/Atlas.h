#pragma once
// One sprite sheet of the bake: named frames packed into a picture with its frame list.
#include "tools/baker/Canvas.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

/// One sprite sheet: named frames packed into a single PNG with its XML frame list.
/// Owns the frame pictures until it is written (the contact sheet reads them afterwards);
/// frames are read only after every painter has finished.
class Atlas {
public:
    /// `stem` names the files: <stem>.png and <stem>.plist.
    explicit Atlas(std::string stem) : m_stem(std::move(stem)) {}

    /// Adds a frame; the frame name is used as given (e.g. "poker_card_heart01_normal.png").
    /// Several painters may add to one sheet at once.
    void add(const std::string& frame, CanvasPtr picture);
    /// Packs the frames (largest first, shelves, 2 px apart) and writes both files into `dir`.
    bool write(const std::string& dir);

    const std::string& stem() const { return m_stem; }
    std::string plistName() const { return m_stem + ".plist"; }
    std::string pngName() const { return m_stem + ".png"; }
    const std::vector<std::pair<std::string, CanvasPtr>>& frames() const { return m_frames; }

private:
    std::string m_stem;
    std::mutex m_mutex;
    std::vector<std::pair<std::string, CanvasPtr>> m_frames;
};
