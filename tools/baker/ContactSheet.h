#pragma once
#include "tools/baker/Output.h"

#include <string>

/// One picture of every baked frame and loose picture with its name, for looking the art over.
class ContactSheet {
public:
    /// Writes the sheet to `path`; pictures larger than 240 px are shown scaled down.
    static bool write(Output& out, const std::string& path);
};
