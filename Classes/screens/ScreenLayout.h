#pragma once
// Opens the screens from their layout files and binds their members.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/layout/LayoutBinding.h"

namespace kv {
class MenuItemSprite;
class Node;
class NodeLoader;
class Ref;
class Scene;
}  // namespace kv

/// Opens screens from their layout files and binds their members. Every screen is read the
/// same way: a fresh loader library with the default loaders, the screen's class name
/// registered to its loader, a reader without extra hooks, the opening screen as owner.
class ScreenLayout {
public:
    /// Reads "<file>.layout" with `className` made by `loader`; the root (autoreleased) or
    /// nullptr when the file is missing or malformed, or lacks a node named in `places` (the
    /// nodes whose positions the screen reads): each missing one is a diagnostic line
    /// "[layout] <file>.layout: no node 'name' (the screen reads its position)".
    static kv::Node* read(const std::string& file, const std::string& className, kv::NodeLoader* loader, kv::Ref* owner,
                          const std::vector<std::string>& places = {});
    /// The names of `places` that no node of the tree under `root` has (all of them for no root).
    static std::vector<std::string> missingPlaces(kv::Node* root, const std::vector<std::string>& places);
    /// read(), wrapped in a new scene that is pushed; the screen or nullptr (nothing pushed).
    static kv::Node* push(const std::string& file, const std::string& className, kv::NodeLoader* loader, kv::Ref* owner,
                          const std::vector<std::string>& places = {});

    /// A gold text button of the size of `place` at its position, named `itemName`, in a menu of
    /// its own named `menuName` that is added to `parent` above the layout (z 2); the button.
    static kv::MenuItemSprite* addPlacedButton(kv::Node* parent, const kv::Node& place, const std::string& caption,
                                               float fontSize, const char* itemName, const char* menuName,
                                               std::function<void(kv::Ref*)> onPress);

    /// True when the reader asks `self` for the member or selector `wanted`.
    static bool asks(const void* self, const kv::Ref* target, const char* name, const char* wanted) {
        return static_cast<const void*>(target) == self && std::strcmp(name, wanted) == 0;
    }
    /// Binds a member (see kv::LayoutBinding::assign) and gives an unnamed node the member's
    /// name, so scripts and tests find it by that name.
    template <class T>
    static bool assign(T*& field, kv::Node* node, const char* member, const char* kind, const char* file,
                       const char* function, int line) {
        if (node && node->getName().empty()) node->setName(member);
        return kv::LayoutBinding::assign<T>(field, node, member, kind, file, function, line);
    }
};

/// The places of a layout file read with ScreenLayout::read and its `places` check (so every
/// name asked for is there): positions and sizes of named nodes, and the root's size. Keeps
/// the tree alive while it lives.
class ScreenPlaces {
public:
    explicit ScreenPlaces(kv::Node* root);
    ~ScreenPlaces();
    ScreenPlaces(const ScreenPlaces&) = delete;
    ScreenPlaces& operator=(const ScreenPlaces&) = delete;
    /// Position of the node `name` in its parent's space ((0, 0) when there is none).
    kv::Vec2 at(const char* name) const;
    /// Content size of the node `name` ((0, 0) when there is none).
    kv::Size size(const char* name) const;
    /// Content size of the root.
    kv::Size screen() const;

private:
    kv::Node* m_root;
};

/// Inside onAssignMember(target, name, node): binds member MEMBER of kind TYPE to FIELD.
#define SCREEN_MEMBER(MEMBER, TYPE, FIELD)                                                                             \
    do {                                                                                                               \
        if (ScreenLayout::asks(static_cast<kv::Ref*>(this), target, name, MEMBER))                                     \
            return ScreenLayout::assign<TYPE>(FIELD, node, MEMBER, #TYPE, __FILE__, __func__, __LINE__);               \
    } while (0)

/// Inside onResolveMenuSelector(target, name): hands out METHOD for selector SELECTOR.
#define SCREEN_SELECTOR(SELECTOR, METHOD)                                                                              \
    do {                                                                                                               \
        if (ScreenLayout::asks(static_cast<kv::Ref*>(this), target, name, SELECTOR))                                   \
            return [this](kv::Ref* sender) { this->METHOD(sender); };                                                  \
    } while (0)
