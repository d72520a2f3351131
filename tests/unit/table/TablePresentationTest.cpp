// The presentation after settlement: loss mask and sounds, highlights, burst and banners.
#include "TableFixture.h"

namespace {

// Settles a rigged hand, then steps the clock through what the table shows and plays afterwards.
// settleHeld stops at the first settled frame, so a test can look at the state before the short
// pause and then run 0.15 s to get past it. Sounds are usually cleared between the two, which
// leaves just those of the presentation to count. The cards and the bet decide the outcome: mask
// and loss sound, or highlights, burst and banner.
class TablePresentation : public TableTest {
protected:
    /// Deals `cards`, holds them all and draws; returns once the round is settled.
    void settleHeld(const std::vector<std::pair<int, int>>& cards) {
        dealHand(cards);
        // Holding all five means the draw replaces nothing, so the rigged cards are the ones that
        // get paid.
        holdAll();
        m_table->btnDealPressed(nullptr);
        while (!m_table->getIsSettled()) frames(1);
    }
    // The mask counts as shown while it is a child of the table; its visible flag is not looked
    // at.
    bool maskShown() { return probe().loseMask()->getParent() == m_table; }
    // Adds up the four loss sounds, so a result of 1 means exactly one was played, whichever it
    // was.
    int lossSounds() {
        return countEffect("music_lose1") + countEffect("music_lose2") + countEffect("music_lose3") +
               countEffect("music_lose4");
    }
};

TEST_F(TablePresentation, LossShowsTheMaskAndALossSoundAfterThePause) {
    open(10001);
    // Five different ranks in mixed suits, with no straight: 2, 5, 9, 11, 13 pays nothing.
    settleHeld({{S, 2}, {H, 5}, {C, 9}, {D, 11}, {S, 13}});
    clearSounds();
    EXPECT_FALSE(maskShown());
    runFor(0.15);
    EXPECT_TRUE(maskShown());
    EXPECT_EQ(lossSounds(), 1);
    EXPECT_EQ(probe().reward()->getShowRewardNumber(), BackgroundDiaplay::captionNumber("reward_good_luck"));
    EXPECT_EQ(m_table->getRoundState(), 0);
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(probe().highlight(k)->isVisible());
    m_table->btnDealPressed(nullptr);
    // No frame runs after the press, so Deal itself must remove the mask.
    EXPECT_FALSE(maskShown());
}

TEST_F(TablePresentation, LossIsSilentWithTheSoundOff) {
    open(10001);
    m_app->setisMusicOn(false);
    settleHeld({{S, 2}, {H, 5}, {C, 9}, {D, 11}, {S, 13}});
    clearSounds();
    runFor(0.15);
    EXPECT_TRUE(maskShown());
    // The list must be empty, not just free of loss sounds; the mask still appears with the sound
    // off.
    EXPECT_TRUE(effects().empty());
}

TEST_F(TablePresentation, WinBlinksThePaidCardsAndRunsTheBurst) {
    open(10001);
    // The queens lie in slots 1 and 3, so two positions are lit and highlights 1 and 3 get actions
    // while 2 gets none.
    settleHeld({{S, 12}, {H, 5}, {C, 12}, {D, 9}, {S, 3}});
    EXPECT_EQ(probe().reward()->getShowRewardNumber(), BackgroundDiaplay::captionNumber("reward_jacks_or_better"));
    clearSounds();
    runFor(0.15);
    EXPECT_EQ(countEffect("music_win"), 1);
    EXPECT_FALSE(maskShown());
    EXPECT_TRUE(probe().isJetRunning());
    EXPECT_EQ(probe().bright()->count(), 2);
    EXPECT_GT(probe().highlight(1)->getNumberOfRunningActions(), 0u);
    EXPECT_GT(probe().highlight(3)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(probe().highlight(2)->getNumberOfRunningActions(), 0u);
    runFor(1.0);  // the first burst of a visit lasts 1 s
    EXPECT_FALSE(probe().isJetRunning());
    // The next deal's shuffle clears the highlight.
    m_table->btnDealPressed(nullptr);
    EXPECT_EQ(probe().bright()->count(), 0);
    EXPECT_FALSE(probe().highlight(1)->isVisible());
}

TEST_F(TablePresentation, JackpotBannerLastsThreeSeconds) {
    open(10001);
    setCredits(1000);
    // A royal flush at a bet of 5 brings the jackpot banner and its sound; the same cards at a bet
    // of 2 bring the royal one, as the next test shows.
    probe().curBet() = 5;
    settleHeld({{D, 1}, {D, 13}, {D, 12}, {D, 11}, {D, 10}});
    ASSERT_NE(probe().jackpotFlash(), nullptr);
    EXPECT_TRUE(probe().isFlashing());
    clearSounds();
    runFor(0.15);
    EXPECT_EQ(countEffect("music_jackpot"), 1);
    EXPECT_EQ(countEffect("music_royalflush"), 0);
    EXPECT_EQ(probe().bright()->count(), 5);
    // Together with the 0.15 s above this is 2.85 s after settlement, with the banner still up;
    // the next 0.3 s makes 3.15 s, when it must be gone. The two checks bracket the three seconds.
    runFor(2.7);
    EXPECT_NE(m_table->getChildByName("jackpotFlash"), nullptr);
    runFor(0.3);
    EXPECT_EQ(m_table->getChildByName("jackpotFlash"), nullptr);
    EXPECT_FALSE(probe().isFlashing());
}

TEST_F(TablePresentation, DealTakesTheBannerDownAtOnce) {
    open(10001);
    setCredits(1000);
    probe().curBet() = 2;
    settleHeld({{D, 1}, {D, 13}, {D, 12}, {D, 11}, {D, 10}});
    ASSERT_NE(m_table->getChildByName("royalFlash"), nullptr);
    clearSounds();
    runFor(0.15);
    EXPECT_EQ(countEffect("music_royalflush"), 1);
    EXPECT_EQ(countEffect("music_jackpot"), 0);
    m_table->btnDealPressed(nullptr);
    // Checked with no frame in between: the press must take the banner down by itself, not leave
    // it to the timer.
    EXPECT_EQ(m_table->getChildByName("royalFlash"), nullptr);
    EXPECT_FALSE(probe().isFlashing());
    runFor(3.5);  // the stop scheduled for later finds nothing left to do
    EXPECT_EQ(m_table->getChildByName("royalFlash"), nullptr);
}

TEST_F(TablePresentation, ParticleSystemsCarryTheirProperties) {
    open(10001);
    // This system is there as soon as the table opens, while the jet is looked up only after a
    // paid hand has settled.
    auto* normal = dynamic_cast<kv::ParticleSystemQuad*>(m_table->getChildByName("normalParticle"));
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->getTotalParticles(), 100);
    EXPECT_FLOAT_EQ(normal->getConfig().emissionRate, 300);
    EXPECT_FLOAT_EQ(normal->getConfig().angleVar, 180);
    EXPECT_EQ(normal->getPosition(), kv::Vec2(240, 600));
    EXPECT_EQ(normal->getPosVar(), ResourceManager::defaultResourceManager()->getItemPosition("play_particle_normal"));
    EXPECT_EQ(normal->getLocalZOrder(), 1);
    // four of a kind and up get the full burst
    settleHeld({{S, 12}, {H, 12}, {C, 12}, {D, 12}, {S, 3}});
    runFor(0.15);
    auto* jet = dynamic_cast<kv::ParticleSystemQuad*>(m_table->getChildByName("jetParticle"));
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->getTotalParticles(), 3000);
    EXPECT_FLOAT_EQ(jet->getConfig().emissionRate, 6000);
    EXPECT_EQ(jet->getConfig().gravity, kv::Vec2(0, 355));
    EXPECT_EQ(jet->getPosition(), kv::Vec2(240, 500));
    EXPECT_FLOAT_EQ(jet->getConfig().duration, -1);
}

// Without calm effects a pair gets the same 3000 particles as four of a kind. With them the size
// follows the hand: 300 for a pair or two pair, 1000 for a flush, 3000 for four of a kind.
TEST_F(TablePresentation, BurstIsFullForEveryWinOrSizedByTheWinWhenCalm) {
    struct Case {
        std::vector<std::pair<int, int>> cards;
        bool calm;
        int particles;
        const char* what;
    };
    const Case cases[] = {
        {{{S, 12}, {H, 5}, {C, 12}, {D, 9}, {S, 3}}, false, 3000, "pair of queens"},
        {{{H, 2}, {H, 5}, {H, 12}, {H, 9}, {H, 7}}, false, 3000, "flush"},
        {{{S, 12}, {H, 12}, {C, 12}, {D, 12}, {S, 3}}, false, 3000, "four of a kind"},
        {{{S, 12}, {H, 5}, {C, 12}, {D, 9}, {S, 3}}, true, 300, "calm: pair of queens"},
        {{{S, 12}, {H, 5}, {C, 12}, {D, 5}, {S, 3}}, true, 300, "calm: two pair"},
        {{{H, 2}, {H, 5}, {H, 12}, {H, 9}, {H, 7}}, true, 1000, "calm: flush"},
        {{{S, 12}, {H, 12}, {C, 12}, {D, 12}, {S, 3}}, true, 3000, "calm: four of a kind"},
    };
    for (const Case& c : cases) {
        // Set anew on each pass before the table opens, so the flag of the case before does not
        // carry over.
        states()->setIsEffectsCalm(c.calm);
        open(10001);
        setCredits(1000);
        settleHeld(c.cards);
        runFor(0.15);
        auto* jet = dynamic_cast<kv::ParticleSystemQuad*>(m_table->getChildByName("jetParticle"));
        ASSERT_NE(jet, nullptr) << c.what;
        EXPECT_EQ(jet->getTotalParticles(), c.particles) << c.what;
        EXPECT_TRUE(jet->getHiddenAreas().empty()) << c.what;
        // At 0.15 s the burst runs with no hidden area yet. At 0.45 s the paytable row is lit and
        // exactly one area is hidden, starting at that row's position.
        runFor(0.3);
        // the lit row is clear of the burst from here on
        auto* row = m_table->getChildByName("paytableRowLight");
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(jet->getHiddenAreas().size(), 1u) << c.what;
        EXPECT_EQ(jet->getHiddenAreas()[0].origin, row->getPosition()) << c.what;
        closeTable();
    }
}

}  // namespace

namespace {

// True if a single area contains the whole box; shared edges count as inside. A box covered only
// by two areas together gives false, and so does an empty list.
bool covers(const std::vector<kv::Rect>& areas, const kv::Rect& box) {
    for (const kv::Rect& a : areas)
        if (a.getMinX() <= box.getMinX() && a.getMinY() <= box.getMinY() && a.getMaxX() >= box.getMaxX() &&
            a.getMaxY() >= box.getMaxY())
            return true;
    return false;
}

TEST_F(TablePresentation, SparklesKeepOffThePaytableAndNoParticleCrossesTheMeters) {
    open(10001);
    runFor(0.5);
    auto* normal = dynamic_cast<kv::ParticleSystemQuad*>(m_table->getChildByName("normalParticle"));
    auto* jet = dynamic_cast<kv::ParticleSystemQuad*>(m_table->getChildByName("jetParticle"));
    ASSERT_NE(normal, nullptr);
    // the paytable picture's grid, words and figures: from its left edge to its right, every row
    const kv::Vec2 cells = ResourceManager::defaultResourceManager()->getItemPosition("play_paytable_cells");
    const kv::Vec2 cellSize = ResourceManager::defaultResourceManager()->getItemPosition("play_paytable_cell_size");
    // The box runs from x 12 to 468, and in y from cells.y - cellSize.y up to cells.y, so the item
    // position gives its greatest y. One sheltered area must hold all of it.
    EXPECT_TRUE(covers(normal->getShelteredAreas(), kv::Rect(12, cells.y - cellSize.y, 456, cellSize.y)));
    for (const char* name : {"labelWin", "labelBet", "labelCredits"}) {
        SCOPED_TRACE(name);
        kv::Node* label = m_table->getChildByName(name);
        ASSERT_NE(label, nullptr);
        const kv::Rect box = label->getBoundingBox();
        EXPECT_TRUE(covers(normal->getShelteredAreas(), box));
        // No hand has been played, so the jet may not exist; its areas are checked only if it
        // does.
        if (jet) EXPECT_TRUE(covers(jet->getShelteredAreas(), box));
    }
}

}  // namespace
