#pragma once
// The traditional zip password encryption of the data files.
#include <cstddef>
#include <cstdint>
#include <string>

/// The traditional PKWARE zip encryption ("ZipCrypto"): three 32-bit keys seeded from the
/// password, a 12-byte encryption header before the data whose last byte checks the password.
/// Used by zipUtility on the raw (already deflated) entry data, so that archives open in any
/// zip tool that knows the password. One instance per entry.
class ZipCrypto {
public:
    /// Size of the encryption header that precedes the data.
    static const size_t kHeaderSize = 12;

    /// Seeds the keys from `password`.
    explicit ZipCrypto(const std::string& password);

    /// Fills `header` with 10 random bytes and the two high bytes of `crc` (the data's CRC-32),
    /// encrypted, and leaves the keys ready for encrypt().
    void makeHeader(uint8_t header[kHeaderSize], uint32_t crc);
    /// Decrypts a header in place and returns its last byte, which must equal the expected
    /// check byte (high byte of the CRC, or of the DOS time when a data descriptor follows).
    uint8_t readHeader(uint8_t header[kHeaderSize]);
    /// Encrypts or decrypts `size` bytes in place.
    void encrypt(uint8_t* data, size_t size);
    void decrypt(uint8_t* data, size_t size);

private:
    void updateKeys(uint8_t plain);
    uint8_t keyStreamByte() const;

    uint32_t keys[3];
};
