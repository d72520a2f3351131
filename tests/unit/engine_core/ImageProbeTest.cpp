// Judging picture files before decoding them: format and size from the header, completeness
// from the tail, and a full decode that must agree with the header.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>

#include "engine/render/ImageProbe.h"
#include "tests/support/TempDir.h"

namespace {

using kv::ImageProbe;

// Writes a w x h picture through SDL_image and returns its bytes.
std::string encoded(kv::test::TempDir& dir, int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 40, 90));
    // Pictures of one kind share a file name and overwrite each other, which is why the bytes are
    // returned and not the path.
    const std::string file = dir.file(jpeg ? "src.jpg" : "src.png");
    const int rc = jpeg ? IMG_SaveJPG(s, file.c_str(), 90) : IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    // This has to be EXPECT and not ASSERT, because ASSERT returns without a value and does not
    // compile in a function that returns a string.
    EXPECT_EQ(rc, 0) << IMG_GetError();
    return dir.read(jpeg ? "src.jpg" : "src.png");
}

// Three checks of rising cost look at the same bytes: the header alone, the header with limits and
// the tail, then a full decode. Oversized and cut files must still report the size in their
// header, as the limits belong to the later two.
TEST(ImageProbeTest, HeaderTailAndDecodeJudgeEachFile) {
    kv::test::TempDir dir;
    const std::string png = encoded(dir, 120, 40, false);
    // The metadata variant built from these bytes puts its segment right after the two-byte start
    // marker. The length field 0xEA62 is 60002: the 60000 filler bytes plus the two bytes of the
    // field itself.
    const std::string jpeg = encoded(dir, 64, 32, true);
    // One pixel wider than the limit of 1024 used below, with a height well inside it.
    const std::string wide = encoded(dir, 1025, 8, false);
    // A large metadata segment before the frame header, as cameras write.
    const std::string jpegWithExif = jpeg.substr(0, 2) + "\xFF\xE1\xEA\x62" + std::string(60000, 'e') + jpeg.substr(2);
    std::string huge = png;  // header says 20000 x 20000
    // In a PNG, width and height are two big-endian 32-bit numbers at bytes 16 to 23, and 0x4E20
    // is 20000. The length 8 must be given, because a string built from the bare literal would
    // stop at its first zero byte.
    huge.replace(16, 8, std::string("\x00\x00\x4E\x20\x00\x00\x4E\x20", 8));
    std::string garbled = png;  // head and tail intact, the pixel data damaged
    // Leaving the last 20 bytes alone keeps the closing IEND chunk, which takes 12 bytes, so the
    // tail still looks whole.
    for (size_t i = 45; i < png.size() - 20; ++i) garbled[i] = static_cast<char>(0x5A);

    struct Case {
        const char* what;
        std::string bytes;
        ImageProbe::Format format;
        int w, h;
        // complete is what the header, the limits and the tail suggest, while decodes needs the
        // pixels to be readable. Only the damaged pixel data sets them apart.
        bool complete, decodes;
    };
    const Case cases[] = {
        {"png", png, ImageProbe::Format::Png, 120, 40, true, true},
        {"jpeg", jpeg, ImageProbe::Format::Jpeg, 64, 32, true, true},
        {"jpeg with metadata", jpegWithExif, ImageProbe::Format::Jpeg, 64, 32, true, true},
        {"wider than allowed", wide, ImageProbe::Format::Png, 1025, 8, false, false},
        {"huge dimensions", huge, ImageProbe::Format::Png, 20000, 20000, false, false},
        {"png cut short", png.substr(0, png.size() / 2), ImageProbe::Format::Png, 120, 40, false, false},
        {"jpeg cut short", jpeg.substr(0, jpeg.size() - 10), ImageProbe::Format::Jpeg, 64, 32, false, false},
        {"damaged pixel data", garbled, ImageProbe::Format::Png, 120, 40, true, false},
        {"html", "<html><body>503 Service Unavailable</body></html>", ImageProbe::Format::None, 0, 0, false, false},
        {"empty", "", ImageProbe::Format::None, 0, 0, false, false},
        {"signature only", png.substr(0, 8), ImageProbe::Format::None, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reuses one file name, so a failed write must stop the test, or the bytes of
        // the case before would be judged again.
        ASSERT_TRUE(dir.write("probe.bin", c.bytes));
        const std::string file = dir.file("probe.bin");
        const ImageProbe::Header h = ImageProbe::readHeader(file);
        EXPECT_EQ(h.format, c.format);
        EXPECT_EQ(h.width, c.w);
        EXPECT_EQ(h.height, c.h);
        EXPECT_EQ(ImageProbe::looksComplete(file, 1024, 1024), c.complete);
        EXPECT_EQ(ImageProbe::decodes(file, 1024, 1024), c.decodes);
    }
    // A missing file gives the same answer as unknown content, not an error of its own.
    EXPECT_EQ(ImageProbe::readHeader(dir.file("no-such-file")).format, ImageProbe::Format::None);
}

// A 2 x 2 two-colour GIF (codes written three bits wide) and the bounds of sides and pixels.
TEST(ImageProbeTest, GifsAndThePixelBound) {
    kv::test::TempDir dir;
    // The length 36 is given because the data holds zero bytes, at which a string made from the
    // literal alone would end.
    const std::string gif("GIF89a\x02\x00\x02\x00\x80\x00\x00"
                          "\xc8\x30\x30\x20\x60\xc8"
                          "\x2c\x00\x00\x00\x00\x02\x00\x02\x00\x00"
                          "\x02\x03\x4c\x98\x14\x00\x3b",
                          36);
    ASSERT_TRUE(dir.write("pic.gif", gif));
    const ImageProbe::Header h = ImageProbe::readHeader(dir.file("pic.gif"));
    EXPECT_EQ(h.format, ImageProbe::Format::Gif);
    EXPECT_EQ(h.width, 2);
    EXPECT_EQ(h.height, 2);
    EXPECT_TRUE(ImageProbe::looksComplete(dir.file("pic.gif"), 16, 16));
    EXPECT_TRUE(ImageProbe::decodes(dir.file("pic.gif"), 16, 16));
    // Losing just the last byte, the GIF trailer, is enough to count as incomplete.
    ASSERT_TRUE(dir.write("cut.gif", gif.substr(0, gif.size() - 1)));
    EXPECT_FALSE(ImageProbe::looksComplete(dir.file("cut.gif"), 16, 16));

    // Both sides and the product are bounded, limits included: 4000 x 4000 is exactly 16000000 and
    // fits, 4096 x 3906 is 15998976 and fits, 4096 x 4000 is 16384000 and does not. A side of 0
    // never fits.
    struct Case {
        int w, h;
        bool fits;
    } cases[] = {{4096, 3906, true}, {4000, 4000, true}, {4096, 4000, false}, {4097, 1, false},
                 {1, 4097, false},   {1, 1, true},       {0, 10, false}};
    for (const Case& c : cases) {
        ImageProbe::Header p{ImageProbe::Format::Png, c.w, c.h};
        EXPECT_EQ(ImageProbe::fits(p, 4096, 4096, 16000000), c.fits) << c.w << " x " << c.h;
    }
    EXPECT_FALSE(ImageProbe::fits(ImageProbe::Header{}, 4096, 4096));
    // 4096 x 4096 is 16777216 pixels, more than the bound used above. It passes here because the
    // call leaves the pixel bound at its default.
    EXPECT_TRUE(ImageProbe::fits(ImageProbe::Header{ImageProbe::Format::Jpeg, 4096, 4096}, 4096, 4096));
}

}  // namespace
