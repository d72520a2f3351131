#pragma once
// One picture of every baked frame with its name, for looking the art over.
#include "tools/baker/Output.h"

#include <string>

/// One picture of every baked frame and loose picture with its name, for looking the art over.
class ContactSheet {
public:
    /// Writes the sheet to `path`; pictures larger than 240 px are shown scaled down.
    /// With `previewDir` set, the screen mock-ups are also written there at full size. The
    /// mock-ups read the layout files of `layoutDir`; a fault in them fails the sheet, named.
    static bool write(Output& out, const std::string& path, const std::string& layoutDir,
                      const std::string& previewDir = "");
};
