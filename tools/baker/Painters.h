#pragma once
#include "tools/baker/GameData.h"
#include "tools/baker/Output.h"

// The painters of the game's pictures, one per screen family. Each fills its sheets and loose
// pictures into the Output and registers the resource keys it provides in the catalog.

/// The play table: shared sheet (buttons, captions, popups, mask), per-variant sheets
/// (backgrounds with the paytable grid, back and paytable buttons) and the shine sheet (banners).
class TablePainter {
public:
    static void paintCommon(Output& out, const GameData& data);
    static void paintVariant(Output& out, const VariantData& v);
    static void paintShine(Output& out);
    /// A reward caption ribbon (300 x 34) with its words.
    static CanvasPtr caption(const Caption& c);
};

/// The paytable overlay: tall paytable pictures, headers and close buttons in four sheets.
class PaytablePainter {
public:
    static void paint(Output& out, const GameData& data);
};

/// Splash, home screen sheet (title frames, lights, buttons) and its background.
class HomePainter {
public:
    static void paint(Output& out, const GameData& data);
    /// The window icon at `size` x `size` (the baked one is 64; the desktop's icons use the others).
    static CanvasPtr appIcon(int size);
};

/// The game chooser: page sheet (dots, bars, buttons, dialogs), the item sheet and the offer.
class ChooserPainter {
public:
    static void paintPage(Output& out, const GameData& data);
    static void paintItems(Output& out, const GameData& data);
};

/// Settings, help, statistics, high score, out-of-credits, minimum-bet and quit screens,
/// and the particle textures.
class ScreenPainter {
public:
    static void paint(Output& out, const GameData& data);
    static void paintDialogs(Output& out, const GameData& data);
};
