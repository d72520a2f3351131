// The chooser tests' white-box access: the chooser's private fields, reached through member
// tags (tests/support/MemberAccess.h).
#include "ChooserFixture.h"
#include "tests/support/MemberAccess.h"

namespace kv {
namespace test {

// Fixes the class, so each tag below names only its field and the field's type. That type must
// match the declaration in the chooser, since C++ does not convert a pointer to one type of member
// into a pointer to another: countdown has to stay a float here for as long as it is one there.
template <typename T> using Chooser = MemberOf<ZylChooseScene, T>;

KV_TEST_ACCESS(Chooser_velocity, &ZylChooseScene::velocity, Chooser<kv::Vec2>);
KV_TEST_ACCESS(Chooser_countdown, &ZylChooseScene::countdown, Chooser<float>);
KV_TEST_ACCESS(Chooser_bonusPending, &ZylChooseScene::bonusPending, Chooser<int>);
KV_TEST_ACCESS(Chooser_layerExchange, &ZylChooseScene::layerExchange, Chooser<kv::Layer*>);
KV_TEST_ACCESS(Chooser_layerNoExchange, &ZylChooseScene::layerNoExchange, Chooser<kv::Layer*>);
KV_TEST_ACCESS(Chooser_layerExchangeSuc, &ZylChooseScene::layerExchangeSuc, Chooser<kv::Layer*>);
KV_TEST_ACCESS(Chooser_expBar, &ZylChooseScene::expBar, Chooser<kv::Sprite*>);
KV_TEST_ACCESS(Chooser_labelExResult, &ZylChooseScene::labelExResult, Chooser<kv::Label*>);
KV_TEST_ACCESS(Chooser_labelBonusTime, &ZylChooseScene::labelBonusTime, Chooser<kv::Label*>);
KV_TEST_ACCESS(Chooser_btnBack, &ZylChooseScene::btnBack, Chooser<kv::MenuItemImage*>);
KV_TEST_ACCESS(Chooser_btnExchange, &ZylChooseScene::btnExchange, Chooser<kv::MenuItemImage*>);

}  // namespace test
}  // namespace kv

using kv::test::member;

// These three return references into the chooser, so a test can set the field as well as read it.
// The reference is good only while the chooser lives.
kv::Vec2& ZylChooseSceneProbe::velocity() { return member<kv::test::Chooser_velocity>(c); }
float& ZylChooseSceneProbe::countdown() { return member<kv::test::Chooser_countdown>(c); }
int& ZylChooseSceneProbe::bonusPending() { return member<kv::test::Chooser_bonusPending>(c); }

// The name is compared by content, and must not be null. Whatever is neither "exchange" nor "none"
// gives the result layer, so the tests' "success" lands there, and so would a misspelt name.
kv::Layer* ZylChooseSceneProbe::layer(const char* which) {
    const std::string w = which;
    return w == "exchange" ? member<kv::test::Chooser_layerExchange>(c)
           : w == "none"   ? member<kv::test::Chooser_layerNoExchange>(c)
                           : member<kv::test::Chooser_layerExchangeSuc>(c);
}

kv::Sprite* ZylChooseSceneProbe::expBar() { return member<kv::test::Chooser_expBar>(c); }
kv::Label* ZylChooseSceneProbe::exResult() { return member<kv::test::Chooser_labelExResult>(c); }

std::string ZylChooseSceneProbe::bonusTime() {
    kv::Label* label = member<kv::test::Chooser_labelBonusTime>(c);
    // A missing label gives a text that no read-out has, so a comparison fails with a readable
    // message instead of calling through null.
    return label ? label->getString() : "<none>";
}

kv::MenuItemImage* ZylChooseSceneProbe::btnBack() { return member<kv::test::Chooser_btnBack>(c); }
kv::MenuItemImage* ZylChooseSceneProbe::btnExchange() { return member<kv::test::Chooser_btnExchange>(c); }
