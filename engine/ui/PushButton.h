#pragma once
// A three-picture button that reports raw touch events to its listener.
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace kv {

class EventListenerTouchOneByOne;
class Sprite;

/// A button of three pictures (normal, pressed, disabled) that reports raw touch events to
/// its listener: began (0) when a touch lands on it, moved (1) while it moves, ended (2) when
/// it lifts over the button, cancelled (3) when it lifts elsewhere or is cancelled. The
/// pressed picture shows while the finger is over it. A disabled or invisible button takes
/// no touches. Picture names as for menu items: "#frame", a cached frame name or a file;
/// "" for pressed or disabled falls back to the normal picture. Anchor (0.5, 0.5); content
/// size is the normal picture's. Swallows the touches it takes.
class PushButton : public Node {
public:
    static constexpr int kTouchBegan = 0;
    static constexpr int kTouchMoved = 1;
    static constexpr int kTouchEnded = 2;
    static constexpr int kTouchCancelled = 3;
    using TouchCallback = std::function<void(Ref* sender, int type)>;

    PushButton();
    ~PushButton() override;
    static PushButton* create(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");
    bool initWithImages(const std::string& normal, const std::string& pressed, const std::string& disabled);

    /// The listener (sender = this button, type 0..3); replaces an earlier one.
    void addTouchEventListener(TouchCallback callback) { m_callback = std::move(callback); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    /// True while a touch is down on the button and over it.
    bool isHighlighted() const { return m_highlighted; }

    void onEnter() override;
    void onExit() override;
    std::string getDescription() const override;

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch, bool cancelled);
    bool shownOnScreen() const;
    void refreshImages();
    void emit(int type);

    Node* m_normal = nullptr;
    Node* m_pressed = nullptr;
    Node* m_disabled = nullptr;
    EventListenerTouchOneByOne* m_listener = nullptr;
    TouchCallback m_callback;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_tracking = false;
    std::string m_normalName;
};

}  // namespace kv
