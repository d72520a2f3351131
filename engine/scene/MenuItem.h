#pragma once
// The base of the buttons inside a menu.
#include <functional>

#include "engine/scene/Node.h"

namespace kv {

/// A button inside a Menu. The menu calls selected() on press, unselected() when the finger
/// moves off or lifts, and activate() on a release inside; activate() calls the callback with
/// the item as sender. A disabled item ignores touches. Cascades opacity to its images.
class MenuItem : public Node {
public:
    KV_CREATE_FUNC(MenuItem)
    static MenuItem* create(std::function<void(Ref*)> callback);
    bool init() override;
    bool initWithCallback(std::function<void(Ref*)> callback);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    /// Calls the callback when enabled.
    virtual void activate();
    void setCallback(std::function<void(Ref* sender)> callback) { m_callback = std::move(callback); }
    /// The item's box in its parent's space (like boundingBox()).
    Rect rect() const { return boundingBox(); }
    /// "disabled" / "selected" for dumps ("" when enabled and idle).
    std::string getDescription() const override;

protected:
    std::function<void(Ref*)> m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

}  // namespace kv
