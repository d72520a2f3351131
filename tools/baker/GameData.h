#pragma once
#include "Classes/cards/rules/CaptionTable.h"
#include "tools/baker/Canvas.h"

#include <string>
#include <vector>

struct VariantRules;

/// One paying hand of a variant's paytable.
struct PayRow {
    int code = 0;
    int multiplier = 0;
    std::string caption;  // reward caption key
    std::string name;     // hand name as printed
};

/// One variant as the baker paints it, from the game's table of the variants (VariantRules).
struct VariantData {
    const VariantRules* rules = nullptr;  // its row: names, keys and pays
    int id = 0;
    int n = 0;  // 1 … 8
    std::string title;
    Rgba felt, accent;
    std::string back;    // card back frame name
    int ladder[5] = {};  // the Bet One ladder; the top bet is the maximum
    int jackpot = 0;
    bool wild = false;
    int unlockLevel = 1;
    std::vector<PayRow> rows;  // by code, royal flush first
    /// Coins paid for `row` at `bet` (the jackpot for the royal flush at the top bet).
    long pay(const PayRow& row, int bet) const;
};

/// The art inputs that are data: variants with their paytables and the caption words.
struct GameData {
    std::vector<VariantData> variants;
    CaptionTable captions;
    /// Reads the captions file and takes the variants from the game's table; false and a
    /// diagnostic naming the file and line, or the paytable row, on any error (a malformed line,
    /// a duplicate key, a caption a paytable row names that the file lacks).
    bool load(const std::string& captionsFile);
    const VariantData& variant(int n) const { return variants.at(n - 1); }
};
