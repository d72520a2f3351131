#pragma once

/// Installs the screens the play table opens over itself or in its place (settings, paytable,
/// out of credits, minimum bet). Idempotent; the splash does it at launch, tests call it directly.
class TableScreens {
public:
    static void install();
};
