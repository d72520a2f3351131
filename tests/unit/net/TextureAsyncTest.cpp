/*
 * Checks asynchronous texture loading with one picture that exists and one that does not. The test
 * writes a small BMP, requests both, then pumps the main thread queue until both callbacks have
 * run or ten seconds pass. The callbacks write plain locals, which works because they run on this
 * thread, inside drain().
 */
#include <SDL.h>
#include <chrono>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using namespace kv;

// Banner pictures load in the background and arrive on the main thread, cached.
TEST(TextureCacheAsync, DecodesInTheBackgroundAndCompletesOnTheMainThread) {
    std::string dir = ::testing::TempDir();
    std::string path = dir + "kv_banner-" + std::to_string(getpid()) + ".bmp";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xFF336699);
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
    SDL_FreeSurface(s);

    TextureCache& cache = TextureCache::shared();
    // Forgets any entry under this key, so that the first request has to load the file.
    cache.removeTextureForKey(path);
    const std::thread::id mainId = std::this_thread::get_id();
    int calls = 0;
    Texture2D* got = nullptr;
    // Starts as a non-null marker, never dereferenced, so the null check further down passes only
    // if the callback really delivered null.
    Texture2D* missing = reinterpret_cast<Texture2D*>(1);
    cache.addImageAsync(path, [&](Texture2D* t) {
        EXPECT_EQ(std::this_thread::get_id(), mainId);
        ++calls;
        got = t;
    });
    cache.addImageAsync(dir + "kv-no-such-banner.png", [&](Texture2D* t) {
        ++calls;
        missing = t;
    });
    EXPECT_EQ(calls, 0);  // never inside the call
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (calls < 2 && std::chrono::steady_clock::now() < deadline) {
        MainThreadQueue::shared().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(calls, 2);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getPixelsWide(), 64);
    EXPECT_EQ(got->getPixelsHigh(), 32);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(cache.getTextureForKey(path), got);

    // A cached picture also answers asynchronously, with the same texture.
    Texture2D* again = nullptr;
    cache.addImageAsync(path, [&](Texture2D* t) { again = t; });
    // Still null although the texture is cached: the answer waits in the queue, and a single drain
    // delivers it.
    EXPECT_EQ(again, nullptr);
    MainThreadQueue::shared().drain();
    EXPECT_EQ(again, got);
    cache.removeTextureForKey(path);
    AutoreleasePool::shared().drain();
    std::remove(path.c_str());
}
