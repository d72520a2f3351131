#pragma once
// The button made from picture names.
#include <string>

#include "engine/scene/MenuItemSprite.h"

namespace kv {

class SpriteFrame;

/// A sprite menu item built from picture names. Each name is "#frame" (a cached sprite frame),
/// a cached sprite-frame name, or a picture file; "" means no image of that kind.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 std::function<void(Ref*)> callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 std::function<void(Ref*)> callback = nullptr);
    bool initWithNames(const std::string& normal, const std::string& selected, const std::string& disabled,
                       std::function<void(Ref*)> callback);

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

    /// The sprite for one picture name (rules above); nullptr for "".
    static Node* spriteForName(const std::string& name);
};

}  // namespace kv
