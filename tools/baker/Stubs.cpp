/*
 * Gives seven painter and layout methods empty bodies, so calls to them link and return at once
 * without drawing anything.
 */
#include "tools/baker/Painters.h"
void PaytablePainter::paint(Output&, const GameData&) {}
void HomePainter::paint(Output&, const GameData&) {}
void ChooserPainter::paintPage(Output&, const GameData&) {}
void ChooserPainter::paintItems(Output&, const GameData&) {}
void ScreenPainter::paint(Output&, const GameData&) {}
void ScreenPainter::paintDialogs(Output&, const GameData&) {}
void Layouts::positions() {}
