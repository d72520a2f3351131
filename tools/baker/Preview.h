#pragma once
// Mock-ups of whole screens from the baked frames at their published positions, for judging the art in place.
#include "tools/baker/Output.h"

#include <string>
#include <utility>
#include <vector>

/// Mock-ups of whole screens composed from the baked frames, for judging the art in place (shown
/// on the contact sheet, optionally written full size). The table and the dialogs the game
/// builds in code are placed at the published positions; the other screens are drawn from their
/// layout files in `layoutDir`, as the game reads them.
class Preview {
public:
    /// Named full-screen mock-ups (480 x 800). A layout file that cannot be read, or lacks a
    /// node or a published position a mock-up needs, adds one line to `errors`.
    static std::vector<std::pair<std::string, CanvasPtr>> screens(Output& out, const std::string& layoutDir,
                                                                  std::vector<std::string>& errors);
};
