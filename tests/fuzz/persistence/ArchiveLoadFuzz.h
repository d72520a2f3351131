#pragma once
// The fuzz test of opening a data file and loading its document.
#include <cstddef>
#include <cstdint>

/// One fuzz input: the first byte picks the mode, the rest is the payload.
///   mode even: the payload is a data file (zip archive) opened as the game opens its files;
///   mode odd:  the payload is document text, archived with the password and then opened.
/// A document that loads must survive a save and a reload with every value unchanged;
/// anything else aborts. Returns 0.
int fuzzArchiveLoad(const uint8_t* data, size_t size);
