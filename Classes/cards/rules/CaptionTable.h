#pragma once
#include <map>
#include <string>
#include <vector>

/// One caption of the message strip: its number (the strip's shown number), the resource key of
/// its picture, the style the picture is painted in and the words it shows.
struct Caption {
    int number = 0;
    std::string key;
    std::string style;  ///< "win", "prompt", "lose" or "big"
    std::string words;
};

/// The message strip's captions, read from the captions file (assets/captions.txt). It is the one
/// table of the captions: the strip, the paytable rows and the resource baker name a caption by
/// its key and take its number and words from here. A file line is
/// `<number> <key> <style> "<words>"`; `#` starts a comment line.
class CaptionTable {
public:
    /// The game's table: the captions file as the build compiled it into the program, read on
    /// first use. A built-in file that does not read is a fault of the build: the reason is
    /// printed and the program stops.
    static const CaptionTable& builtIn();
    /// Reads a table from the text of a captions file. False, with `error` set to one line naming
    /// `source`, the line and the offending key or number, when a line is malformed, a key or a
    /// number appears twice, the numbers do not run 0, 1, 2 … in order, or the file has no caption.
    static bool parse(const std::string& text, const std::string& source, CaptionTable& out, std::string& error);
    /// parse() on the contents of the file at `path`; false and a reason when it cannot be read.
    static bool readFile(const std::string& path, CaptionTable& out, std::string& error);

    /// The caption with `key`; nullptr when none has it.
    const Caption* byKey(const std::string& key) const;
    /// The caption with `number`; nullptr when none has it.
    const Caption* byNumber(int number) const;
    /// Number of the caption with `key`; -1 when none has it.
    int number(const std::string& key) const;
    /// Every caption, by number from 0.
    const std::vector<Caption>& all() const { return m_captions; }

private:
    std::vector<Caption> m_captions;
    std::map<std::string, int> m_byKey;
};
