/*
 * Shows one of up to three child images according to the button's state. The image setters fill a
 * slot through replaceImage(), and changes of image or state end in updateImagesVisibility(),
 * which chooses from the flags kept by MenuItem. The slots are plain pointers; the nodes live as
 * children of the item.
 */
#include "engine/scene/MenuItemSprite.h"

namespace kv {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       std::function<void(Ref*)> callback) {
    auto* item = new MenuItemSprite();
    item->initWithNormalSprite(normal, selected, disabled, std::move(callback));
    item->autorelease();
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, std::function<void(Ref*)> callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          std::function<void(Ref*)> callback) {
    // Comes first because it sets the enabled and selected flags that the image setters read
    // through updateImagesVisibility().
    initWithCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int z) {
    // Setting the same node again must stop here, or it would be added a second time and then
    // removed as the old image.
    if (image == slot) return;
    if (image) {
        addChild(image, 0, z);
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
    }
    if (slot) removeChild(slot, true);
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normalImage, image, 1);
    // The item takes its size from the normal image alone; clearing that image keeps the last
    // size.
    if (m_normalImage) setContentSize(m_normalImage->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image, 2);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabledImage, image, 3);
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Exactly one image shows: disabled, selected or normal, falling back to normal.
    Node* shown = m_normalImage;
    // Disabled wins over selected: a disabled item without a disabled image shows the normal one
    // even while m_selected is set.
    if (!m_enabled && m_disabledImage)
        shown = m_disabledImage;
    else if (m_enabled && m_selected && m_selectedImage)
        shown = m_selectedImage;
    for (Node* n : {m_normalImage, m_selectedImage, m_disabledImage})
        if (n) n->setVisible(n == shown);
}

}  // namespace kv
