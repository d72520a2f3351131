#pragma once
// The paytable overlay over the play table.
#include "Classes/cards/Config.h"
#include "Classes/cards/rules/VariantRules.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace kv {
class MenuItemImage;
class ScrollView;
class Sprite;
}  // namespace kv
class ZylPaytableSceneDelegate;

/// The paytable overlay over the play table ("paytablescene"): the variant's paytable picture
/// in a vertical scroll area under its header, and a close button. The close button or any key
/// closes it, telling the delegate (the table, not owned) and resuming the table's input. It
/// retains its three bound members.
class ZylPaytableScene : public kv::Layer,
                         public kv::SelectorResolver,
                         public kv::MemberAssigner,
                         public kv::NodeLoaderListener {
public:
    /// The pictures of one variant (resource keys, from the variants' table).
    using Pictures = PaytablePictures;

    ~ZylPaytableScene() override;
    KV_CREATE_FUNC(ZylPaytableScene)
    bool init() override;
    /// The nodes of "paytablescene" the screen places its own button by.
    static const std::vector<std::string>& places();

    virtual PLAY_LEVEL_TYPE getGameType() { return gameType; }
    /// Stores the variant and shows its paytable, header and close button.
    virtual void setGameType(PLAY_LEVEL_TYPE variant);
    virtual ZylPaytableSceneDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(ZylPaytableSceneDelegate* d) { delegate = d; }

    std::function<void(kv::Ref*)> onResolveMenuSelector(kv::Ref* target, const char* name) override;
    bool onAssignMember(kv::Ref* target, const char* name, kv::Node* node) override;
    /// Bounce off, banner hook.
    void onNodeLoaded(kv::Node* node, kv::NodeLoader* loader) override;
    /// Any key closes the overlay as the close button does.
    void onKeyReleased(int keyCode, kv::Event* event) override;

    /// Fills the scroll area with the variant's paytable and sets the header (a known variant).
    void changePaytableContent(PLAY_LEVEL_TYPE variant);
    /// Sets the close button's pictures and moves it to its place (a known variant).
    void changeBackButtonTexture(PLAY_LEVEL_TYPE variant);
    /// Writes the variant's return under perfect play at the maximum bet into the layout's line
    /// "paytableReturn" ("96.60 % with perfect play"; with the casino draw on "99.54 % with
    /// perfect play, casino draw"), from the report of that draw baked with the resources; hides
    /// the line when the report lacks the variant.
    void showPerfectPlayReturn(PLAY_LEVEL_TYPE variant);
    /// The bet on the table: lights its column (0 … 4 on the ladder, -1 for none) on the paytable
    /// picture and gives the return with perfect play at that bet. Shown for the top bet until
    /// the table tells its own.
    void showBet(int bet, int column);
    void btnClosePressed(kv::Ref* sender);
    /// Opens the Strategy screen of the variant over the overlay (its "STRATEGY" button).
    void openStrategy();

    /// The pictures of a variant; nullptr for an unknown variant.
    static const Pictures* picturesOf(int variant);

    kv::ScrollView* getScroll() const { return paytableScroll; }
    kv::Sprite* getHeader() const { return paytableUp; }
    kv::MenuItemImage* getCloseButton() const { return btnClose; }

private:
    void addStrategyButton();

    kv::ScrollView* paytableScroll = nullptr;
    kv::Sprite* paytableUp = nullptr;
    kv::MenuItemImage* btnClose = nullptr;
    ZylPaytableSceneDelegate* delegate = nullptr;
    PLAY_LEVEL_TYPE gameType = PLAY_LEVEL_JACKS_OR_BETTER;
    bool closed = false;
};
