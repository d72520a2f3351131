#pragma once
// Resource keys to file names, sprite-frame names and screen positions, from the baked mapping files.
#include <set>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace kv {
class Dictionary;
class Texture2D;
}  // namespace kv

/// Turns the game's resource keys into file names, sprite-frame names and screen positions.
/// Two property lists from the resources carry the mappings: "ResourcesMapping.plist"
/// (key -> file or frame name) and "gameitemposition.plist" (key -> "x,y"). One process-wide
/// instance, created on first use and kept until exit; it owns (retains) both dictionaries.
/// Main thread only.
class ResourceManager : public kv::Ref {
public:
    /// The shared instance; the first call loads both property lists.
    static ResourceManager* defaultResourceManager();

    /// The file or frame name mapped to `key`; "" when the key is absent or not a string.
    std::string getResourceName(const std::string& key) const;
    /// Same look-up as getResourceName (kept for sound callers).
    std::string getMusicName(const std::string& key) const;
    /// True when `key` maps to a name.
    bool hasResource(const std::string& key) const;
    /// True when the resource mappings were found and hold keys: false means the baked
    /// resources are missing altogether.
    bool hasMappings() const;
    /// The name of the mapping file, the one file every set of baked resources has.
    static const char* mappingFile();
    /// The design-space point stored as "x,y" under `key`; (0, 0) when absent or not a string,
    /// y = 0 when the text has no comma.
    kv::Vec2 getItemPosition(const std::string& key) const;
    /// The keys of `keys` the positions file does not hold as text, in the order given.
    std::vector<std::string> missingPositions(const std::vector<std::string>& keys) const;
    /// Every position key the game places something by: the launch refuses to start when the
    /// baked positions lack one (a button drawn at the corner is a packaging fault).
    static std::vector<std::string> positionKeys();

    /// Frame name of a card face, e.g. suit 0 number 1 -> "poker_card_heart01_normal.png";
    /// "" for a suit outside 0..3 or a number outside 1..13.
    static std::string getPokerCard(int suit, int number);
    /// Frame name of the card back a variant uses; an unknown variant gets the plain back.
    static std::string getPokerCardBg(int variant);

    /// The mapped name of `name` + "_plist" (wantPlist) or of the atlas picture: `name` + "_img",
    /// and, when that key is absent, `name` + "_png" (the key the resources actually carry).
    /// "" when neither exists.
    std::string getTexturePackageName(bool wantPlist, const std::string& name) const;
    /// Loads the atlas description `atlasFile` into the sprite-frame cache and returns the
    /// texture of its frame `frameName` (nullptr when the frame is missing).
    kv::Texture2D* getTextureFromPackage(const std::string& frameName, const std::string& atlasFile) const;

    /// Replaces both dictionaries with the contents of the given property-list files
    /// (resolved through FileUtils; a missing file gives an empty dictionary and one
    /// diagnostic line). Used at construction and by tests with fixture files.
    void loadMappings(const std::string& mappingFile, const std::string& positionFile);

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;
    ~ResourceManager() override;

private:
    ResourceManager();
    static kv::Dictionary* loadDictionary(const std::string& file);
    /// Prints one diagnostic the first time an absent key of a kind is asked for.
    void noteMissing(const char* kind, const std::string& key) const;
    mutable std::set<std::string> m_missing;

    kv::Dictionary* m_mapping = nullptr;
    kv::Dictionary* m_positions = nullptr;
};
