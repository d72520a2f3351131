// The play table, settlement and presentation: hand rules, automatic holds, paying a hand,
// levels, statistics, and the banners, particles and sounds that show the result.
#include "Classes/table/ZylPlayScene.h"

#include <algorithm>
#include <cstring>

#include "Classes/app/GameApp.h"
#include "Classes/app/Sound.h"
#include "Classes/cards/NumberArray.h"
#include "Classes/cards/PokerCard.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/persistence/Saturating.h"
#include "Classes/table/TableCalendar.h"
#include "Classes/table/TableCoach.h"
#include "Classes/table/TableHandRules.h"
#include "Classes/table/TableLevels.h"
#include "Classes/table/TableParticles.h"
#include "Classes/table/ZylBuildRegion.h"
#include "Classes/table/ZylPlaySceneShared.h"
#include "Classes/table/round/TableRound.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace zyl_play_scene;

// ------------------------------------------------------------------------------------------------
// Hand rules, advisor, settlement

int ZylPlayScene::classify(kv::Array* cards) const { return TableHandRules::classify(gameLevel, cards); }

// Each of these named methods passes its own fixed level, so its answer does not depend on
// gameLevel; classify() is the one that follows the table's current variant.
int ZylPlayScene::awardJackOrBetter(kv::Array* h) { return TableHandRules::classify(PLAY_LEVEL_JACKS_OR_BETTER, h); }
int ZylPlayScene::awardTensOrBetter(kv::Array* h) { return TableHandRules::classify(PLAY_LEVEL_TENS_OR_BETTER, h); }
int ZylPlayScene::awardAllAmerican(kv::Array* h) { return TableHandRules::classify(PLAY_LEVEL_ALL_AMERICAN, h); }
int ZylPlayScene::awardAceAndEights(kv::Array* h) { return TableHandRules::classify(PLAY_LEVEL_ACES_AND_EIGHTS, h); }
int ZylPlayScene::awardDecuesWild(kv::Array* h) { return TableHandRules::classify(PLAY_LEVEL_DEUCES_WILD, h); }
int ZylPlayScene::awardBonusDeuces(kv::Array* h) { return TableHandRules::classify(PLAY_LEVEL_BONUS_DEUCES, h); }
int ZylPlayScene::awardDoubleBonus(kv::Array* h) { return TableHandRules::classify(PLAY_LEVEL_DOUBLE_BONUS, h); }
int ZylPlayScene::awardDoubleDoubleBonus(kv::Array* h) {
    return TableHandRules::classify(PLAY_LEVEL_DOUBLE_DOUBLE_BONUS, h);
}

// The old slots are cleared first, so an unknown variant leaves the list empty and showBright()
// lights nothing.
void ZylPlayScene::awardBright(kv::Array* cards) {
    brightPositions->removeAllNumber();
    if (!VariantRules::isKnown(gameLevel)) return;
    for (int slot : TableHandRules::brightSlots(gameLevel, cards)) brightPositions->addInt(slot);
}

void ZylPlayScene::holdSlot(int position) {
    // Adds one bit to the mask and never clears one: with mask 1 and position 2 the new mask is 1
    // | 4 = 5. Positions count from 0, and outside the Dealt phase the holds stay as they are.
    if (round && round->phase() == RoundState::Dealt) round->setHolds(round->holdMask() | (1 << position));
    showHolds();
}

void ZylPlayScene::holdAll() {
    // 0x1f sets bits 0 to 4, one for each of the five slots, whatever the mask was before.
    if (round && round->phase() == RoundState::Dealt) round->setHolds(0x1f);
    showHolds();
}

// The array argument is ignored; the round picks the holds from its own state and showHolds() then
// displays them.
void ZylPlayScene::AutomaticHoldPoker(kv::Array*) {
    // The round holds the cards of any paying hand (and disarms the advisor until the next deal).
    if (round) round->autoHold();
    showHolds();
}

void ZylPlayScene::calculateWinLose() {
    if (!round || round->phase() != RoundState::Drawn || round->getIsDealing()) return;
    // Everything the round earns is recorded with its pay, in the same write: the presentation
    // after the pause only shows it, and a table left or killed in the pause loses nothing.
    settle();
    // The round's settlement counted the round and moved the level; a variant it opened for the
    // first time is announced.
    if (settled.unlockedVariant) showIntoNextLevel(PLAY_LEVEL_TYPE(settled.unlockedVariant));
    trackRound();
}

// These entries all do the same thing. Unlike calculateWinLose() they check no phase, announce no
// unlocked variant and do not call trackRound().
void ZylPlayScene::calculateWinLoseJackOrBetter() { settle(); }
void ZylPlayScene::calculateWinLoseTensOrBetter() { settle(); }
void ZylPlayScene::calculateWinLoseAllAmerican() { settle(); }
void ZylPlayScene::calculateWinLoseAceAndEights() { settle(); }
void ZylPlayScene::calculateWinLoseDecuesWild() { settle(); }
void ZylPlayScene::calculateWinLoseBonusDeuces() { settle(); }
void ZylPlayScene::calculateWinLoseDoubleBonus() { settle(); }
void ZylPlayScene::calculateWinLoseDoubleDoubleBonus() { settle(); }

void ZylPlayScene::settle() {
    // The round does the paying and fills settled. A refusal ends the method here, so no banner or
    // caption appears for a call that paid nothing.
    if (!round || round->settle(&settled) != RoundRefusal::None) return;
    // The jackpot goes first: when both flags are set only its banner is shown, as the two would
    // lie on the same spot.
    if (settled.jackpot)
        showJackpot();
    else if (settled.royal)
        showRoylayFlush();
    // A negative caption means there is none to show, and the display keeps what it has.
    if (settled.caption >= 0) rewardDisplay->setShowRewardNumber(static_cast<SHOW_NUMBER_REWARD>(settled.caption));
}

void ZylPlayScene::trackRound() {
    if (practice) return;  // a practice round is no round of the game
    const int balance = roundCredits();
    const int curBet = getCurBet(), curWin = getCurWin();
    kv::debugLog("table", "cash count is %d,  %d, %d", curBet, curWin, balance);
    GameApp* app = TableServices::app();
    if (!app) return;
    // Ads are asked for only after a win, while the coins are tracked for wins and losses alike.
    // Without an app the method has already stopped after its log line.
    if (curWin >= 1) app->showVungleAds();
    app->trackCoinItem(curBet, curWin);
}

// Shows the result in one pass: the card lights, then either the win effects or the loss ones, and
// finally finishRound(). awardBright() has to fill brightPositions beforehand, because
// showBright() only reads it.
void ZylPlayScene::present() {
    showBright();
    const int jackpot = variant().jackpot;
    const int curWin = getCurWin(), curBet = getCurBet();
    if (curWin != 0) {
        Sound* sound = TableServices::effects();
        // The two inner tests are separate, so a win equal to both the jackpot and 250 times the
        // bet plays two sounds. With a bet of 4, a win of 1000 meets the second test; a win of 100
        // gets the plain sound unless the jackpot is 100.
        if (curWin == jackpot || curWin == curBet * 250) {
            if (sound && curWin == jackpot) sound->playJackpotSound();
            if (sound && curWin == curBet * 250) sound->playRoyalflushSound();
        } else if (sound) {
            sound->playWinSound();
        }
        // Only a hand of exactly five cards is classified. Otherwise the code is 0, which
        // sizeBurstFor() does not count as a high hand.
        const int code = hand && hand->count() == 5 ? classify(hand) : 0;
        lightPaytableRow(code);
        // The burst is configured before it starts, since startJetParticle() restarts the system
        // with whatever configuration it has by then.
        sizeBurstFor(code);
        startJetParticle();
    } else {
        rewardDisplay->setShowRewardNumber(BackgroundDiaplay::captionNumber("reward_good_luck"));
        displayInfoForLose();
    }
    // Comes last, after the lights, sounds and captions have read the hand and pay of this round.
    if (round) round->finishRound();
}

// These go straight to present(), with no countdown and no phase check. The lights come from
// whatever brightPositions already holds, as awardBright() is not called on this path.
void ZylPlayScene::showWinLoseJackOrBetter() { present(); }
void ZylPlayScene::showWinLoseTensOrBetter() { present(); }
void ZylPlayScene::showWinLoseAllAmerican() { present(); }
void ZylPlayScene::showWinLoseAceAndEights() { present(); }
void ZylPlayScene::showWinLoseDecuesWild() { present(); }
void ZylPlayScene::showWinLoseBonusDeuces() { present(); }
void ZylPlayScene::showWinLoseDoubleBonus() { present(); }
void ZylPlayScene::showWinLoseDoubleDoubleBonus() { present(); }

// ------------------------------------------------------------------------------------------------
// Levels and statistics

void ZylPlayScene::judgeIntoNextLevel() {
    // Settlement runs this step itself; on its own it levels up and announces what opened.
    if (!round) return;
    // A local record, so this step leaves settled, the result of the last settle(), untouched.
    RoundSettlement step;
    round->judgeIntoNextLevel(&step);
    if (step.unlockedVariant) showIntoNextLevel(PLAY_LEVEL_TYPE(step.unlockedVariant));
}

void ZylPlayScene::showIntoNextLevel(PLAY_LEVEL_TYPE unlocked) {
    const VariantRules* row = VariantRules::forId(unlocked);
    // A variant with no row or no popup picture is skipped without any announcement.
    const char* key = row ? row->pictures.unlockPopup : nullptr;
    if (!key) return;
    kv::Sprite* popup = frameSprite(key);
    popup->setName("unlockPopup");
    const kv::Size visible = kv::Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height, ph = popup->getContentSize().height;
    // The popup waits above the top edge and slides down to leave a gap of a quarter of its
    // height. With h = 320 and ph = 80 it moves from 360 to 260, so a centred sprite spans 220 to
    // 300. It stays 5 seconds and slides back, 7 seconds in all.
    popup->setPosition(w / 2, h + ph / 2);
    addChild(popup, 5);
    popup->runAction(
        kv::Sequence::create({kv::MoveTo::create(1.0f, kv::Vec2(w / 2, h - 3 * ph / 4)), kv::DelayTime::create(5.0f),
                              kv::MoveTo::create(1.0f, kv::Vec2(w / 2, h + ph / 2))}));
}

void ZylPlayScene::updateStatisticsValue() {
    // Settlement runs this step itself (in the same write as the pay); on its own it counts the
    // round's bet and win.
    if (round) round->updateStatisticsValue();
}

// ------------------------------------------------------------------------------------------------
// Presentation

void ZylPlayScene::showWinLose(float dt) {
    if (!round || round->phase() != RoundState::Drawn || round->getIsDealing()) return;
    // The timer must fall below zero, so exactly 0 waits for one more call. With 1.0 left and
    // steps of 0.5 the result appears on the third call.
    winLoseTimer -= dt;
    if (winLoseTimer >= 0) return;
    awardBright(hand);
    present();
    // Rearmed for the next round, because the countdown above only runs down and nothing else in
    // this method resets it.
    winLoseTimer = winLoseDelay();
}

void ZylPlayScene::showBright() {
    // Slot v uses highlight v + 1: slot 0 is highlight1 and slot 4 is highlight5.
    kv::Sprite* lights[5] = {highlight1, highlight2, highlight3, highlight4, highlight5};
    for (int i = 0; i < brightPositions->count(); ++i) {
        const int v = brightPositions->intWithIndex(i);
        // Keeps the index inside the five-entry array and skips a highlight that does not exist.
        if (v < 0 || v > 4 || !lights[v]) continue;
        lights[v]->setVisible(true);
        // One blink takes a second, half hidden and half shown, and repeats until removeBright()
        // stops it.
        lights[v]->runAction(kv::RepeatForever::create(kv::Sequence::create(
            {kv::Hide::create(), kv::DelayTime::create(0.5f), kv::Show::create(), kv::DelayTime::create(0.5f)})));
    }
}

void ZylPlayScene::removeBright() {
    for (kv::Sprite* light : {highlight1, highlight2, highlight3, highlight4, highlight5}) {
        if (!light) continue;
        // The endless blink has to stop before the light is hidden; otherwise its next Show would
        // turn the light on again.
        light->stopAllActions();
        light->setVisible(false);
    }
    if (brightPositions) brightPositions->removeAllNumber();
}

namespace {

kv::Sprite* makeBanner(kv::Layer* table, const char* firstKey, const char* secondKey, const char* name) {
    // Loaded before the two picture lookups below, so that the atlas frames are there to be found.
    addAtlas("play_shine_plist", "play_shine_png");
    kv::Sprite* banner = frameSprite(firstKey);
    banner->setName(name);
    const kv::Size visible = kv::Director::getInstance()->getVisibleSize();
    banner->setPosition(visible.width / 2, visible.height / 2);
    table->addChild(banner, 7);
    // The second picture is optional: when its frame is not in the cache the banner still appears,
    // just without animation.
    if (kv::SpriteFrame* second = kv::SpriteFrameCache::shared().getSpriteFrameByName(TableServices::res(secondKey))) {
        kv::Animation* animation = kv::Animation::createWithSpriteFrames({second}, 0.2f);
        animation->setRestoreOriginalFrame(true);
        banner->runAction(kv::RepeatForever::create(kv::Animate::create(animation)));
    }
    return banner;
}

}  // namespace

void ZylPlayScene::showJackpot() {
    // A banner left from an earlier win is taken down first. The pointer is about to be
    // overwritten, and stopShowFlash() could then no longer reach the old one.
    if (jackpotFlash && jackpotFlash->getParent()) jackpotFlash->removeFromParentAndCleanup(true);
    jackpotFlash = makeBanner(this, "win_royal_jackpot1", "win_royal_jackpot2", "jackpotFlash");
    // Both banners use this key and the same callback, which clears whichever of them is up after
    // 3 seconds.
    schedule([this](float dt) { stopShowFlash(dt); }, kFlashKey, 3.0f);
    isFlashing = true;
}

void ZylPlayScene::showRoylayFlush() {
    if (royalFlash && royalFlash->getParent()) royalFlash->removeFromParentAndCleanup(true);
    royalFlash = makeBanner(this, "win_royal_flush1", "win_royal_flush2", "royalFlash");
    schedule([this](float dt) { stopShowFlash(dt); }, kFlashKey, 3.0f);
    isFlashing = true;
}

void ZylPlayScene::stopShowFlash(float) {
    isFlashing = false;
    // Walks over the addresses of the two members, so the assignment in the loop clears the
    // members themselves and not copies. The show methods read these pointers again later, so none
    // may be left pointing at a removed banner.
    for (kv::Node** flash : {&jackpotFlash, &royalFlash}) {
        if (*flash && (*flash)->getParent() == this) {
            (*flash)->stopAllActions();
            removeChild(*flash, true);
        }
        *flash = nullptr;  // not retained: removing it from the table released it
    }
    // Cancels the repeating timer, so the callback runs once for a banner and not every 3 seconds.
    unschedule(kFlashKey);
}

void ZylPlayScene::createParticleSystem() {
    const char* key = variant().pictures.particleKey;
    // One texture serves both systems. If it is null they are still built, with a width of 0 and
    // no texture set.
    kv::Texture2D* texture = kv::TextureCache::shared().addImage(TableServices::res(key));
    initNormalParticleWithTexture(texture);
    initJetParticleWithTexture(texture);
}

void ZylPlayScene::initNormalParticleWithTexture(kv::Texture2D* texture) {
    const float texWidth = texture ? float(texture->getPixelsWide()) : 0.0f;
    kv::ParticleConfig c = TableParticles::normal(texWidth);
    // Gives up the reference to the previous system and leaves null behind. If create() then
    // fails, the start method finds null and does nothing.
    KV_SAFE_RELEASE_NULL(normalParticle);
    normalParticle = kv::ParticleSystemQuad::create(c);
    if (!normalParticle) return;
    // The system joins the table only in startNormalParticle(), so it needs this reference to live
    // until then.
    normalParticle->retain();
    normalParticle->setName("normalParticle");
    if (texture) normalParticle->setTexture(texture);
}

void ZylPlayScene::initJetParticleWithTexture(kv::Texture2D* texture) {
    const float texWidth = texture ? float(texture->getPixelsWide()) : 0.0f;
    kv::ParticleConfig c = TableParticles::jet(texWidth);
    KV_SAFE_RELEASE_NULL(jetParticle);
    jetParticle = kv::ParticleSystemQuad::create(c);
    if (!jetParticle) return;
    // This reference also keeps the system alive while stopJetParticle() has it off the table.
    jetParticle->retain();
    jetParticle->setName("jetParticle");
    if (texture) jetParticle->setTexture(texture);
}

void ZylPlayScene::startNormalParticle() {
    if (!normalParticle) return;
    // Added on the first start only; a later start finds the parent and just repositions and
    // restarts the system.
    if (!normalParticle->getParent()) addChild(normalParticle, 1);
    normalParticle->setPosition(240, 600);
    normalParticle->setPosVar(TableServices::pos("play_particle_normal"));
    normalParticle->resetSystem();
}

void ZylPlayScene::sizeBurstFor(int code) {
    if (!jetParticle) return;
    kv::Texture2D* texture = jetParticle->getTexture();
    const float textureWidth = texture ? float(texture->getPixelsWide()) : 0.0f;
    // Every win gets the full burst unless the player chose calm effects.
    GameStates* states = TableServices::states();
    // Missing states count as not calm. This path returns early and leaves jetTimer as it was.
    if (!states || !states->getIsEffectsCalm()) {
        jetParticle->setConfig(TableParticles::burst(textureWidth, TableParticles::BurstSize::Full));
        return;
    }
    const VariantRules& rules = variant();
    const PaytableRow* row = rules.row(code);
    // Four of a kind and up: every row from the royal flush down to the last four or five.
    int lastFour = 0;
    // Only the first four letters are compared, and the last match wins, so the order of the
    // paytable matters. If the matching rows have codes 2 and 3 in that order, lastFour is 3 and
    // codes 1 to 3 count as high. With no match it stays 0 and no code qualifies.
    for (const PaytableRow& r : rules.paytable)
        if (std::strncmp(r.hand, "four", 4) == 0 || std::strncmp(r.hand, "five", 4) == 0) lastFour = r.code;
    // A code without a paytable row is sized as if it paid a multiplier of 1.
    const auto size = TableParticles::burstFor(row ? row->multiplier : 1, code >= 1 && code <= lastFour);
    jetParticle->setConfig(TableParticles::burst(textureWidth, size));
    // A smaller burst can only shorten the jet: with 5 seconds left and a burst of 2, jetTimer
    // becomes 2, but with 1 second left it stays 1.
    if (size != TableParticles::BurstSize::Full) jetTimer = std::min(jetTimer, TableParticles::burstSeconds(size));
}

void ZylPlayScene::startJetParticle() {
    if (!jetParticle) return;
    if (!jetParticle->getParent()) addChild(jetParticle, 1);
    isJetRunning = true;
    jetParticle->setPosition(240, 500);
    jetParticle->setPosVar(TableServices::pos("play_particle_jet"));
    jetParticle->resetSystem();
}

void ZylPlayScene::stopJetParticle() {
    // Removed without cleanup, so startJetParticle() can put the same system back. The flag below
    // is cleared even when the system was not on the table.
    if (jetParticle && jetParticle->getParent() == this) removeChild(jetParticle, false);
    isJetRunning = false;
}

void ZylPlayScene::clearLoseMask() {
    // The pointer stays set, so displayInfoForLose() can add the same mask after the next loss.
    if (loseMask && loseMask->getParent() == this) removeChild(loseMask, false);
}

void ZylPlayScene::displayInfoForLose() {
    if (Sound* sound = TableServices::effects()) {
        // Any number other than 1, 2 or 3 plays the fourth sound, so 4 and 5 sound alike.
        switch (randomNumber(1, 5)) {
        case 1: sound->playLose1Sound(); break;
        case 2: sound->playLose2Sound(); break;
        case 3: sound->playLose3Sound(); break;
        default: sound->playLose4Sound(); break;
        }
    }
    // The mask is shown with or without sound, and only when it has no parent yet, as a node
    // cannot be added twice.
    if (loseMask && !loseMask->getParent()) addChild(loseMask, 7);
}
