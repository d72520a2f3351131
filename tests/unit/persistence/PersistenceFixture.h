#pragma once
// The persistence tests' fixture: a fresh data directory and helpers for archives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh data directory per test: the settings point at it and the data file manager is
// rebuilt on first use. Helpers write and read archives and list the directory.
class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Path of `name` inside the data directory.
    std::string path(const std::string& name) const { return dir + "/" + name; }
    /// Bare names of the entries of the data directory, sorted.
    std::vector<std::string> listDir() const;
    bool exists(const std::string& name) const;
    /// Writes an archive holding `xml` under `name`, encrypted with `password` ("" = none).
    void writeArchive(const std::string& name, const std::string& xml, const std::string& password = kPassword) const;
    /// Writes a data file holding the given keys (text values).
    void writeState(const std::string& name, const std::vector<std::pair<std::string, std::string>>& keys) const;
    /// Writes raw bytes.
    void writeRaw(const std::string& name, const std::string& bytes) const;
    /// Reads a file's bytes.
    std::string readRaw(const std::string& name) const;
    /// Rebuilds the data file manager as a new process start would.
    void restart();

    static const std::string kPassword;
    std::string dir;
};
