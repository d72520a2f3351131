#pragma once
// The quit dialog over the home screen.
#include <string>

#include "engine/scene/Layer.h"

namespace kv {
class MenuItemImage;
class Sprite;
}  // namespace kv
class QuitLayerDelegate;

/// The quit dialog over the home screen: background, a banner for the sibling game and three
/// buttons (exit ends the application, cancel closes, try closes and opens the sibling game's
/// store page). The back key cancels; a tap on the banner acts as try. Built in code. It
/// retains its banner and items; the delegate is not owned. Its parent is the home screen,
/// whose listeners it resumes (through quitLayerCloseCallback) whenever it closes.
class QuitLayer : public kv::Layer {
public:
    QuitLayer();
    ~QuitLayer() override;
    KV_CREATE_FUNC(QuitLayer)
    bool init() override;

    /// The three buttons click first (when sound is on).
    /// Ends the application (the dialog stays, the delegate is not told).
    virtual void exitOkPress(kv::Ref* sender);
    /// Closes the dialog.
    virtual void exitCancelPress(kv::Ref* sender);
    /// Closes the dialog and opens the sibling game's store page.
    virtual void downPress(kv::Ref* sender);
    virtual QuitLayerDelegate* getDelegate() { return delegate; }
    virtual void setDelegate(QuitLayerDelegate* d) { delegate = d; }

    /// A touch on the banner acts as try; the touch is never claimed.
    bool onTouchBegan(kv::Touch* touch, kv::Event* event) override;
    /// The back key (6) closes; other keys are ignored.
    void onKeyRelease(int keyCode, kv::Event* event);
    void onKeyReleased(int keyCode, kv::Event* event) override { onKeyRelease(keyCode, event); }
    /// Builds the background, banner and buttons.
    void initViewWithImage();

    /// The sibling game's store page: store address + "/details?id=" + sibling package.
    static std::string siblingStoreUrl();

    kv::Sprite* getBanner() const { return banner; }

private:
    void close();
    /// Closes the dialog and opens the sibling game's store page.
    void openSibling();
    void notifyParentClosing();

    kv::Sprite* banner = nullptr;
    kv::MenuItemImage* exitItem = nullptr;
    kv::MenuItemImage* cancelItem = nullptr;
    kv::MenuItemImage* tryItem = nullptr;
    QuitLayerDelegate* delegate = nullptr;
    bool closed = false;
};
