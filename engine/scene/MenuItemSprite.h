#pragma once
// The button shown by up to three nodes.
#include "engine/scene/MenuItem.h"

namespace kv {

/// A menu item shown by up to three nodes (usually sprites): normal, selected (while pressed)
/// and disabled; a missing selected/disabled image falls back to the normal one. The item
/// retains its images as children; its content size is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  std::function<void(Ref*)> callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, std::function<void(Ref*)> callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, std::function<void(Ref*)> callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normalImage; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabledImage; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

protected:
    void replaceImage(Node*& slot, Node* image, int z);
    void updateImagesVisibility();
    Node* m_normalImage = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabledImage = nullptr;
};

}  // namespace kv
