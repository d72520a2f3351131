#pragma once
// The layout loader of one screen class, shared by every screen read from a layout file.
#include <new>

#include "engine/layout/LayerLoader.h"

/// The loader of one screen class: makes a new screen (create() = construct + init, nullptr
/// when init fails) for the layout element of its class name. Keeps no state.
template <class Screen> class ScreenLoader : public kv::LayerLoader {
public:
    kv::Node* createNode(kv::Node*, kv::LayoutReader*) override { return Screen::create(); }
    const char* kindName() const override { return "screen"; }

protected:
    template <class Self> static Self* make() {
        Self* l = new (std::nothrow) Self();
        if (l) l->autorelease();
        return l;
    }
};

/// Declares `Name` as the stateless loader of `Screen` with an autoreleased `loader()` factory.
#define SCREEN_LOADER(Name, Screen)                                                                                    \
    class Name : public ScreenLoader<Screen> {                                                                         \
    public:                                                                                                            \
        static Name* loader() { return make<Name>(); }                                                                 \
    }
