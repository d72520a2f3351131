#pragma once
// The strategy screen: a variant's strategy chart for the table's draw, in three tiers.
#include <memory>
#include <string>
#include <vector>

#include "Classes/cards/rules/DrawRule.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace kv {
class Menu;
class Node;
class Scene;
}  // namespace kv

/// The "Strategy" screen: the strategy chart of one variant for the draw the table deals with, in
/// three tiers (at most 12, 25 and 45 lines) chosen by tabs; each line shows its rule, a dealt hand
/// it decides as small cards (the cards it keeps marked) and how often it decides; the header gives
/// the tier's return and what it costs against perfect play. Fifteen lines a page. Built in code
/// from the charts baked with the resources.
///
/// Two ways in: over the paytable overlay of the table (a child of the overlay, for the table's
/// variant) and as a scene of its own pushed from the help screen, where arrows step through the
/// variants. BACK or the back key closes it.
class ScreenPlaces;

class ZylStrategyScene : public kv::Layer {
public:
    /// A screen for `variant` (an unknown one shows Jacks or Better); `chooseVariant` adds the arrows.
    static ZylStrategyScene* create(int variant, bool chooseVariant);
    /// A new scene holding the screen (autoreleased), to push.
    static kv::Scene* scene(int variant, bool chooseVariant);
    bool init() override;

    /// Shows the tier of at most `limit` lines (12, 25 or 45) from its first page.
    void showTier(int limit);
    /// Shows page `page` (0-based, clamped) of the tier.
    void showPage(int page);
    /// Steps to the next (+1) or previous (-1) variant, wrapping.
    void stepVariant(int step);
    int variant() const { return m_variant; }
    int tier() const { return m_limit; }
    int page() const { return m_page; }

    /// Swallows every touch outside its buttons.
    bool onTouchBegan(kv::Touch* touch, kv::Event* event) override;
    /// The back key closes the screen.
    void onKeyReleased(int keyCode, kv::Event* event) override;
    void close();

    /// The nodes of "strategyscene" (a file of places) the screen is placed by.
    static const std::vector<std::string>& places();
    ~ZylStrategyScene() override;

private:
    void rebuild();
    /// A button `place`'s size, at the place (its position moved by `offset`).
    kv::Node* button(const std::string& name, const std::string& text, const char* place, bool lit,
                     std::function<void()> action, const kv::Vec2& offset = kv::Vec2());
    std::unique_ptr<ScreenPlaces> m_places;

    int m_variant = 0;
    bool m_chooseVariant = false;
    int m_limit = 12;
    int m_page = 0;
    bool m_closed = false;
    DrawRule m_draw = DrawRule::Table;
    kv::Node* m_content = nullptr;  ///< everything but the background, rebuilt on each change
    std::vector<kv::Node*> m_buttons;
};
