// The application, sound: the sound setting and its music and effects switches, and the
// music operations that honour them.
#include "Classes/app/GameApp.h"
#include "Classes/app/Sound.h"
#include "Classes/persistence/GameStates.h"

void GameApp::restartMusicIfAllowed() {
    if (gameStates && gameStates->getIsPlayBgMusic() && gameStates->getIsMusic())
        playBackgroundSound();
    else
        stopBackgroundSound();
}

bool GameApp::getisMusicOn() {
    if (gameStates) isMusicOn = gameStates->getIsMusic();
    return isMusicOn;
}

void GameApp::setisMusicOn(bool on) {
    isMusicOn = on;
    if (gameStates) gameStates->setIsMusic(on);
    // The sound setting is the master switch: off silences the music too, wherever it is set.
    if (!on && sound && sound->isPlaySound()) pauseBackgroundSound();
}

bool GameApp::getIsMusicTrackOn() { return gameStates ? gameStates->getIsMusicTrackOn() : true; }

void GameApp::setIsMusicTrackOn(bool on) {
    if (gameStates) gameStates->setIsMusicTrackOn(on);
    if (!on && sound && sound->isPlaySound()) pauseBackgroundSound();
}

bool GameApp::getIsEffectsOn() { return gameStates ? gameStates->getIsEffectsOn() : true; }

void GameApp::setIsEffectsOn(bool on) {
    if (gameStates) gameStates->setIsEffectsOn(on);
    if (sound) sound->setEffectsOn(on);
}

void GameApp::playBackgroundSound() {
    if (!getIsMusicTrackOn()) {
        // The music switch is off: the track stays silent even where the sound setting is on.
        if (sound && sound->isPlaySound()) sound->pauseSoundBackground();
        if (gameStates) gameStates->setIsPlayBgMusic(false);
        return;
    }
    if (sound) sound->playSoundBackground();
    if (gameStates) gameStates->setIsPlayBgMusic(true);
}

void GameApp::pauseBackgroundSound() {
    if (sound) sound->pauseSoundBackground();
    if (gameStates) gameStates->setIsPlayBgMusic(false);
}

void GameApp::stopBackgroundSound() {
    if (sound) sound->stopSoundBackground();
}
