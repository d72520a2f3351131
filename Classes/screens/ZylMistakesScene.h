#pragma once
// The screen of the hands the player drew worse than the best hold.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace kv {
class Scene;
}
class ScreenPlaces;

/// The "Mistakes" screen: the hands drawn worse than the best hold (MistakeLog), newest first,
/// nine to a page, each with small pictures of its dealt cards (the player's hold marked below,
/// the best hold above), the variant, the bet, the best hold, the coins it gave away and when;
/// over the list the number of hands, their total cost and the draw they were measured with.
/// Built in code, read from the state store when it opens.
///
/// Two ways in: over the play table (a child of the table, made through TableOverlays, which
/// keeps the table's buttons off until it closes) and as a scene of its own pushed over the home
/// screen (scene). BACK or the back key closes it; PRACTISE THESE opens a practice table over
/// it (ZylPlayScene::practiceScene) that comes back here when left.
class ZylMistakesScene : public kv::Layer {
public:
    KV_CREATE_FUNC(ZylMistakesScene)
    ~ZylMistakesScene() override;
    bool init() override;
    /// The nodes of "mistakesscene" (a file of places) the screen is placed by.
    static const std::vector<std::string>& places();

    /// A new scene holding the screen (autoreleased), to push.
    static kv::Scene* scene();

    /// Swallows every touch outside the buttons.
    bool onTouchBegan(kv::Touch* touch, kv::Event* event) override;
    /// The back key closes the screen.
    void onKeyReleased(int keyCode, kv::Event* event) override;
    void close();
    /// "Practise these": a practice table deals the logged hands again, newest first.
    void practise();

    /// Shows page `page` (0 = the newest nine; clamped to the pages there are).
    void showPage(int page);
    int getPage() const { return m_page; }
    int pageCount() const;

    static constexpr int kRowsPerPage = 9;

private:
    bool build();
    std::unique_ptr<ScreenPlaces> m_places;
    bool closed = false;
    int m_page = 0;
    int m_records = 0;
};
