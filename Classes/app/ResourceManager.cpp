/*
 * Loads two property lists into retained dictionaries and answers key look-ups from them. A
 * look-up goes through stringValue, which treats an absent key and a value of another kind alike,
 * so callers get an empty name or the point (0, 0) instead of a failure. Name and position
 * look-ups record what they could not find, while the pure queries hasResource and
 * missingPositions stay silent. Card names do not use the dictionaries at all but are passed on to
 * CardResources, and atlas textures come from the shared sprite-frame cache.
 */
#include "Classes/app/ResourceManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Classes/cards/CardResources.h"
#include "Classes/cards/rules/VariantRules.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

const char* const kMappingFile = "ResourcesMapping.plist";
const char* const kPositionFile = "gameitemposition.plist";

// The string stored under `key`, or nullptr when the key is absent or holds another kind.
const kv::String* stringValue(const kv::Dictionary* dict, const std::string& key) {
    if (!dict) return nullptr;
    return dynamic_cast<const kv::String*>(dict->objectForKey(key));
}

}  // namespace

// The instance is a static object and not a heap one, so callers must not release it the way they
// would other Ref objects.
ResourceManager* ResourceManager::defaultResourceManager() {
    static ResourceManager manager;
    return &manager;
}

ResourceManager::ResourceManager() { loadMappings(kMappingFile, kPositionFile); }

ResourceManager::~ResourceManager() {
    if (m_mapping) m_mapping->release();
    if (m_positions) m_positions->release();
}

// Gives the caller a dictionary that is never null and carries one reference the caller must
// release. loadMappings stores it in a member, and the destructor or the next loadMappings drops
// that reference.
kv::Dictionary* ResourceManager::loadDictionary(const std::string& file) {
    kv::Dictionary* dict = nullptr;
    std::string path = kv::FileUtils::shared().fullPathForFilename(file);
    if (path.empty()) {
        std::printf("[resources] %s not found, its keys resolve to nothing\n", file.c_str());
    } else {
        dict = kv::PropertyList::readDictionaryFromFile(path);
    }
    // Covers both a file that was not found and one that could not be read as a dictionary, so the
    // retain below always has an object.
    if (!dict) dict = kv::Dictionary::create();
    dict->retain();
    return dict;
}

void ResourceManager::loadMappings(const std::string& mappingFile, const std::string& positionFile) {
    // Both new dictionaries are complete before the old ones are released, so the members go
    // straight from one valid pair to the next. On the first call, from the constructor, the old
    // pointers are still null, hence the checks.
    kv::Dictionary* mapping = loadDictionary(mappingFile);
    kv::Dictionary* positions = loadDictionary(positionFile);
    if (m_mapping) m_mapping->release();
    if (m_positions) m_positions->release();
    m_mapping = mapping;
    m_positions = positions;
}

std::string ResourceManager::getResourceName(const std::string& key) const {
    const kv::String* value = stringValue(m_mapping, key);
    if (!value) noteMissing("resource", key);
    return value ? value->str() : std::string();
}

// Runs from const look-ups, which is why m_missing is mutable. The kind is part of the stored
// entry, so the same key missing as a resource and as a position is reported once for each.
void ResourceManager::noteMissing(const char* kind, const std::string& key) const {
    // One line per key: a key the game asks for but the baked mappings lack is a packaging
    // fault, and the end-to-end walks look for these lines.
    if (m_missing.insert(std::string(kind) + ":" + key).second)
        std::printf("[resources] missing %s key '%s'\n", kind, key.c_str());
}

std::string ResourceManager::getMusicName(const std::string& key) const { return getResourceName(key); }

// Unlike getResourceName this records nothing, so it suits probing for a key that may rightly be
// absent.
bool ResourceManager::hasResource(const std::string& key) const { return stringValue(m_mapping, key) != nullptr; }

bool ResourceManager::hasMappings() const { return m_mapping && m_mapping->count() > 0; }

const char* ResourceManager::mappingFile() { return kMappingFile; }

kv::Vec2 ResourceManager::getItemPosition(const std::string& key) const {
    const kv::String* value = stringValue(m_positions, key);
    if (!value) {
        noteMissing("position", key);
        return kv::Vec2(0, 0);
    }
    const std::string& text = value->str();
    // For "120,45" the comma is at index 3, which gives "120" and "45" and so the point (120, 45).
    // Without a comma, find returns npos, the first substr takes the whole text as x, and y is
    // parsed from an empty string, which strtod turns into 0. Text that does not start with a
    // number also counts as 0.
    size_t comma = text.find(',');
    std::string xs = text.substr(0, comma);
    std::string ys = comma == std::string::npos ? std::string() : text.substr(comma + 1);
    float x = static_cast<float>(std::strtod(xs.c_str(), nullptr));
    float y = static_cast<float>(std::strtod(ys.c_str(), nullptr));
    return kv::Vec2(x, y);
}

// Checks only that a text is stored, not that it parses as a point, and prints no diagnostics. An
// empty result means every asked key is present.
std::vector<std::string> ResourceManager::missingPositions(const std::vector<std::string>& keys) const {
    std::vector<std::string> missing;
    for (const std::string& key : keys)
        if (!stringValue(m_positions, key)) missing.push_back(key);
    return missing;
}

// Starts with the fixed keys and then adds the close-button key of each variant's paytable,
// skipping one already listed, so variants that share a position do not repeat it. A new key that
// is placed through getItemPosition has to be added here too, or a check based on this list will
// not notice its absence.
std::vector<std::string> ResourceManager::positionKeys() {
    std::vector<std::string> keys = {
        "play_bg_up",
        "play_bg_down",
        "play_btn_back",
        "play_btn_paytable",
        "play_btn_setting",
        "play_btn_betone",
        "play_btn_betmax",
        "play_btn_deal",
        "play_btn_hold1",
        "play_btn_hold2",
        "play_btn_hold3",
        "play_btn_hold4",
        "play_btn_hold5",
        "play_label_win",
        "play_label_bet",
        "play_label_credits",
        "play_label_reward",
        "play_layer_losemask",
        "play_sprite_shine",
        "play_sprite_fire",
        "play_paytable_cells",
        "play_paytable_cell_size",
        "play_particle_normal",
        "play_particle_jet",
        "main_label_reward",
        "common_down_admob",
        "quit_default_game",
        "quit_btn_exit",
        "quit_btn_cancel",
        "quit_btn_try",
        "play_paytable_grid",
        "play_paytable_row_edges",
        "play_meters_origin",
        "play_meters_size",
        "play_particle_normal_at",
        "play_particle_jet_at",
        "play_btn_values",
        "play_hint_rule_size",
        "play_hint_note_size",
        "play_values_panel",
        "play_values_panel_size",
        "play_values_rows",
        "play_values_columns",
        "play_values_cells",
        "play_label_practice",
        "play_practice_band_size",
    };
    // Each variant names where its paytable's close button sits.
    for (const VariantRules& v : VariantRules::all())
        if (std::find(keys.begin(), keys.end(), v.pictures.paytable.closePosition) == keys.end())
            keys.emplace_back(v.pictures.paytable.closePosition);
    return keys;
}

std::string ResourceManager::getPokerCard(int suit, int number) { return CardResources::frontName(suit, number); }

std::string ResourceManager::getPokerCardBg(int variant) { return CardResources::backName(variant); }

std::string ResourceManager::getTexturePackageName(bool wantPlist, const std::string& name) const {
    if (wantPlist) return getResourceName(name + "_plist");
    // Probed with hasResource first, because asking getResourceName directly would report the
    // "_img" key as missing even when the "_png" key serves. Only when both are absent is a line
    // printed, and it names the "_png" key.
    if (hasResource(name + "_img")) return getResourceName(name + "_img");
    return getResourceName(name + "_png");
}

kv::Texture2D* ResourceManager::getTextureFromPackage(const std::string& frameName,
                                                      const std::string& atlasFile) const {
    kv::SpriteFrameCache& cache = kv::SpriteFrameCache::shared();
    // The frames must be in the cache before the look-up by name below can find them.
    cache.addSpriteFramesWithFile(atlasFile);
    kv::SpriteFrame* frame = cache.getSpriteFrameByName(frameName);
    return frame ? frame->getTexture() : nullptr;
}
