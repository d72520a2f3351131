#pragma once
// Named sprite frames loaded from atlas property lists.
#include <map>
#include <set>
#include <string>

namespace kv {

class SpriteFrame;

/// Named sprite frames loaded from atlas property lists:
///   <dict><key>texture</key><string>cards.png</string>
///         <key>frames</key><dict><key>NAME</key><dict> x y w h (integers) </dict>...</dict></dict>
/// x, y from the picture's top-left, in pixels; `texture` is relative to the plist's folder.
/// Retains its frames. Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    /// Loads every frame of an atlas (a plain name is looked up through FileUtils). A non-empty
    /// `textureFile` overrides the plist's texture. Loading the same plist again does nothing.
    /// Missing or malformed atlas or picture: a diagnostic line, no frames.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile = "");
    /// Adds (retains) one frame under `name`, replacing an older one.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame of that name; nullptr and a diagnostic line when missing.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    /// Like getSpriteFrameByName but without the diagnostic.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return findSpriteFrame(name) != nullptr; }
    /// Removes the frames that came from this plist.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    /// True once this plist has been loaded.
    bool isPlistLoaded(const std::string& plist) const;

private:
    SpriteFrameCache() = default;
    std::map<std::string, SpriteFrame*> m_frames;
    std::map<std::string, std::set<std::string>> m_framesOfPlist;
};

}  // namespace kv
