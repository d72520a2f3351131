#pragma once
// The chooser's picture button with an open and a locked look.
#include <string>

#include "engine/scene/Sprite.h"

/// A picture button of the chooser's carousel with an open and a locked picture (frames of
/// the chooser's sheet). It does no touch handling: the chooser hit-tests and calls activate(),
/// which calls the handler on the target with this sprite as sender. The target is not owned.
class MenuSprite : public kv::Sprite {
public:
    /// A handler of the target taking the sender.
    using Handler = void (kv::Ref::*)(kv::Ref* sender);

    /// Loads the chooser's sheet ("choose_page_plist" with "choose_page_png").
    MenuSprite();
    /// A new item (autoreleased) showing the open picture (empty when that frame is missing).
    static MenuSprite* create(const std::string& openName, const std::string& lockedName, kv::Ref* target,
                              Handler handler);
    /// Keeps both frame names (resource keys already turned into frame names), shows the open
    /// one and keeps target and handler. Always true.
    bool initWithImageName(const std::string& openName, const std::string& lockedName, kv::Ref* target,
                           Handler handler);

    virtual bool getIsLock() const { return isLock; }
    /// Stores the flag and shows the locked picture (true) or the open one (false).
    virtual void setIsLock(bool lock);
    /// Calls the handler on the target; nothing when either is missing.
    void activate();

    const std::string& getOpenName() const { return openName; }
    const std::string& getLockedName() const { return lockedName; }

private:
    std::string openName;
    std::string lockedName;
    Handler handler = nullptr;
    kv::Ref* target = nullptr;
    bool isLock = false;
};
