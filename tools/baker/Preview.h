#pragma once
// Mock-ups of whole screens from the baked frames at their published positions, for judging the art in place.
#include "tools/baker/Output.h"

#include <string>
#include <utility>
#include <vector>

/// Mock-ups of whole screens composed from the baked frames at their published positions, for
/// judging the art in place (shown on the contact sheet, optionally written full size).
class Preview {
public:
    /// Named full-screen mock-ups (480 x 800).
    static std::vector<std::pair<std::string, CanvasPtr>> screens(Output& out);
};
