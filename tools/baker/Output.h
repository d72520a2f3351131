#pragma once
// What the painters make (sheets and loose pictures), kept until the baker writes it.
#include "tools/baker/Atlas.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

/// Collects what the painters make (sheets and loose pictures) until the baker writes it.
/// Safe to call from several painter threads at once.
class Output {
public:
    /// The sheet named `stem`, created on first use.
    Atlas& atlas(const std::string& stem);
    /// A loose picture written as `file` (e.g. "splash.png").
    void picture(const std::string& file, CanvasPtr c);

    std::vector<Atlas*> atlases();
    std::vector<std::pair<std::string, const Canvas*>> pictures();
    /// Writes every sheet and picture into `dir` with `jobs` threads; false on any failure.
    bool write(const std::string& dir, int jobs);

private:
    std::mutex m_mutex;
    std::map<std::string, std::unique_ptr<Atlas>> m_atlases;
    std::map<std::string, CanvasPtr> m_pictures;
};
