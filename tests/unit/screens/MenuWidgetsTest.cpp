// The chooser's item and page-dot sprites.
#include "Classes/screens/MenuSprite.h"
#include "Classes/screens/PagePoint.h"
#include "ScreensFixture.h"
#include "engine/scene/SpriteFrame.h"

namespace {

// Expected frame names come through the resource manager, so the tests follow whatever name a key
// resolves to instead of repeating file names.
std::string res(const char* key) { return ResourceManager::defaultResourceManager()->getResourceName(key); }
// A sprite without a frame gives an empty string, so a missing picture fails a comparison instead
// of crashing the test.
std::string frameOf(kv::Sprite* s) { return s->getSpriteFrame() ? s->getSpriteFrame()->getName() : ""; }

/// Counts the items that activate it.
class Counter : public kv::Ref {
public:
    // Keeps the sender of each call, so a test can check both how often the target was called and
    // by which item.
    void pressed(kv::Ref* sender) { senders.push_back(sender); }
    std::vector<kv::Ref*> senders;
};

class MenuWidgets : public ScreensTest {};

TEST_F(MenuWidgets, AnItemSwitchesBetweenItsTwoPicturesAndCallsItsTarget) {
    Counter counter;
    const std::string open = res("chosepage_level_02_normal");
    const std::string locked = res("chosepage_level_02lock_normal");
    MenuSprite* item = MenuSprite::create(open, locked, &counter, static_cast<MenuSprite::Handler>(&Counter::pressed));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(frameOf(item), open);
    // Lock, unlock and lock again, so the picture is checked in both directions. The item is left
    // locked, and the activation below still reaches the target.
    for (bool lock : {true, false, true}) {
        item->setIsLock(lock);
        EXPECT_EQ(item->getIsLock(), lock);
        EXPECT_EQ(frameOf(item), lock ? locked : open);
    }
    item->activate();
    ASSERT_EQ(counter.senders.size(), 1u);
    EXPECT_EQ(counter.senders[0], item);

    MenuSprite* orphan = MenuSprite::create(open, locked, nullptr, static_cast<MenuSprite::Handler>(&Counter::pressed));
    orphan->activate();  // no target: nothing happens
    // The counterpart of the orphan: a target but no handler. The count must stay at the one call
    // made by the first item.
    MenuSprite* mute = MenuSprite::create(open, locked, &counter, nullptr);
    mute->activate();
    EXPECT_EQ(counter.senders.size(), 1u);
}

TEST_F(MenuWidgets, ADotShowsTheRowOfItsTypeAndItsSelection) {
    PagePoint* dot = PagePoint::create();
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->getType(), POINT_OPEN);
    EXPECT_FALSE(dot->getIsSelected());
    EXPECT_EQ(frameOf(dot), res("chosepage_point_lock_normal"));
    struct Case {
        POINT_TYPE type;
        bool selected;
        const char* picture;
    } cases[] = {
        {POINT_OPEN, true, "chosepage_point_on_normal"},
        {POINT_LOCK, true, "chosepage_lock_lock_normal"},
        {POINT_LOCK, false, "chosepage_lock_on_normal"},
        {POINT_OPEN, false, "chosepage_point_lock_normal"},
    };
    // The last case leaves the dot as an unselected POINT_OPEN, and the checks after the loop
    // start from that picture.
    for (const Case& k : cases) {
        dot->setIsSelected(k.selected);
        dot->setType(k.type);
        EXPECT_EQ(frameOf(dot), res(k.picture)) << k.picture;
    }
    // Another type is kept but changes no picture until the selection changes.
    dot->setType(POINT_TYPE(2));
    EXPECT_EQ(dot->getType(), POINT_TYPE(2));
    EXPECT_EQ(frameOf(dot), res("chosepage_point_lock_normal"));
    // With type 2 still set, selecting the dot must give the same picture as a selected
    // POINT_LOCK.
    dot->setIsSelected(true);
    EXPECT_EQ(frameOf(dot), res("chosepage_lock_lock_normal"));
}

}  // namespace
