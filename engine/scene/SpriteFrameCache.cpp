/*
 * Keeps two linked maps: frames by name, each with one reference held by the cache, and for each
 * loaded atlas the names it supplied. Loading resolves the atlas path, chooses its picture, cuts a
 * frame per entry and passes it to addSpriteFrame; unloading walks the recorded names and drops
 * those frames. A sprite that retained a frame keeps it after it leaves the cache.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cstdio>

#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace kv {

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache* cache = new SpriteFrameCache();  // frames may be released after main
    return *cache;
}

// The key is the string as passed, so the same atlas under another spelling of its path counts as
// not loaded.
bool SpriteFrameCache::isPlistLoaded(const std::string& plist) const {
    return m_framesOfPlist.find(plist) != m_framesOfPlist.end();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (isPlistLoaded(plist)) return;
    std::string full = FileUtils::shared().fullPathForFilename(plist);
    if (full.empty()) {
        std::printf("[sprites] atlas not found: %s\n", plist.c_str());
        return;
    }
    Dictionary* root = PropertyList::readDictionaryFromFile(full);
    Dictionary* frames = root->dictionaryForKey("frames");
    if (!frames) {
        std::printf("[sprites] atlas %s has no frames\n", plist.c_str());
        return;
    }
    // The picture is chosen in this order: the caller's textureFile as given, the plist's texture
    // entry, then the atlas path with .png, as in ui/cards.plist to ui/cards.png. A relative entry
    // is taken beside the plist when that file exists, otherwise it goes unchanged to the texture
    // cache.
    std::string textureName = textureFile;
    if (textureName.empty()) {
        textureName = root->valueForKey("texture")->str();
        if (!textureName.empty() && !FileUtils::isAbsolutePath(textureName)) {
            std::string besidePlist = FileUtils::directoryOf(full) + textureName;
            if (FileUtils::shared().isFileExist(besidePlist)) textureName = besidePlist;
        }
    }
    if (textureName.empty()) {
        // Conventional fallback: the picture next to the atlas with the same stem.
        textureName = full.substr(0, full.find_last_of('.')) + ".png";
    }
    Texture2D* texture = TextureCache::shared().addImage(textureName);
    if (!texture) {
        std::printf("[sprites] atlas %s: picture %s missing, no frames added\n", plist.c_str(), textureName.c_str());
        return;
    }
    // Creating this entry is what marks the atlas as loaded, so it waits until the picture is
    // there; a failed attempt can be repeated.
    std::set<std::string>& names = m_framesOfPlist[plist];
    for (auto& entry : *frames) {
        auto* f = dynamic_cast<Dictionary*>(entry.second);
        if (!f) continue;
        Rect rect(f->valueForKey("x")->floatValue(), f->valueForKey("y")->floatValue(),
                  f->valueForKey("w")->floatValue(), f->valueForKey("h")->floatValue());
        SpriteFrame* frame = SpriteFrame::create(texture, rect);
        addSpriteFrame(frame, entry.first);
        names.insert(entry.first);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old entry is released: adding the frame already stored under this name
    // moves its count up and then down, not through zero.
    frame->retain();
    frame->setName(name);
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        m_frames.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    SpriteFrame* f = findSpriteFrame(name);
    if (!f) std::printf("[sprites] no sprite frame named '%s'\n", name.c_str());
    return f;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    SpriteFrame* f = it->second;
    // Erased before the release, so the map does not hold a pointer to a frame that may just have
    // been destroyed.
    m_frames.erase(it);
    f->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = m_framesOfPlist.find(plist);
    if (it == m_framesOfPlist.end()) return;
    // removeSpriteFrameByName changes only m_frames, so the set being walked stays intact. Names
    // already removed one by one are skipped there.
    for (const std::string& name : it->second) removeSpriteFrameByName(name);
    m_framesOfPlist.erase(it);
}

}  // namespace kv
