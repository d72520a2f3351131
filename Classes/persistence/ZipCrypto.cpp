/*
 * Implements a byte-wise stream cipher whose three keys advance with each plaintext byte. Both
 * directions must therefore feed the same plaintext in the same order: the 12-byte header first,
 * then the data, on one instance. A skipped or repeated byte garbles what follows.
 */
#include "Classes/persistence/ZipCrypto.h"

#include <random>

#include <zlib.h>

namespace {

// One step of the CRC-32 register without the usual pre- and post-inversion.
uint32_t crcStep(uint32_t crc, uint8_t byte) {
    static const z_crc_t* table = get_crc_table();
    return static_cast<uint32_t>(table[(crc ^ byte) & 0xff]) ^ (crc >> 8);
}

}  // namespace

ZipCrypto::ZipCrypto(const std::string& password) {
    keys[0] = 0x12345678u;
    keys[1] = 0x23456789u;
    keys[2] = 0x34567890u;
    for (unsigned char c : password) updateKeys(c);
}

void ZipCrypto::updateKeys(uint8_t plain) {
    keys[0] = crcStep(keys[0], plain);
    keys[1] = (keys[1] + (keys[0] & 0xff)) * 134775813u + 1u;
    keys[2] = crcStep(keys[2], static_cast<uint8_t>(keys[1] >> 24));
}

uint8_t ZipCrypto::keyStreamByte() const {
    // Only 16 bits are kept, so the product below fits in 32 bits.
    uint32_t t = (keys[2] | 2u) & 0xffffu;
    return static_cast<uint8_t>((t * (t ^ 1u)) >> 8);
}

void ZipCrypto::encrypt(uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        // Saved before the in-place overwrite, because the keys advance on the plaintext and not
        // on the ciphertext.
        uint8_t plain = data[i];
        data[i] = static_cast<uint8_t>(plain ^ keyStreamByte());
        updateKeys(plain);
    }
}

void ZipCrypto::decrypt(uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        uint8_t plain = static_cast<uint8_t>(data[i] ^ keyStreamByte());
        data[i] = plain;
        updateKeys(plain);
    }
}

void ZipCrypto::makeHeader(uint8_t header[kHeaderSize], uint32_t crc) {
    static std::random_device device;
    for (size_t i = 0; i < kHeaderSize - 2; ++i) header[i] = static_cast<uint8_t>(device());
    header[kHeaderSize - 2] = static_cast<uint8_t>(crc >> 16);
    header[kHeaderSize - 1] = static_cast<uint8_t>(crc >> 24);
    encrypt(header, kHeaderSize);
}

// Also moves the keys past the header, which decrypt() needs before it can read the data.
uint8_t ZipCrypto::readHeader(uint8_t header[kHeaderSize]) {
    decrypt(header, kHeaderSize);
    return header[kHeaderSize - 1];
}
