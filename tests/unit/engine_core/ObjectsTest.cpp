// Reference counting through the autorelease pool, containers, property lists, user store.
#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Bool.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Integer.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/base/UserDefault.h"
#include "tests/support/TempDir.h"

namespace {

// Checks object lifetimes, property lists, the user store, file lookup and the clock through their
// visible effects. Tracked adds one to a counter owned by the test when it is destroyed, which
// shows exactly when a last reference goes. Objects from create() belong to the autorelease pool,
// so the raw pointers stay usable until drain() and must not be touched after it unless something
// retained them. Pool, store, file lookup and clock are shared by the whole process, so tests
// drain or reset what they changed.
struct Tracked : kv::Ref {
    explicit Tracked(int* counter) : deaths(counter) {}
    ~Tracked() override { ++*deaths; }
    int* deaths;
};

TEST(RefCounting, PoolDropsTheCreatorsReferenceAtDrain) {
    // The pool is shared, so objects left over from earlier work go now and the drain below
    // handles just the two made here.
    kv::AutoreleasePool::shared().drain();
    int deaths = 0;
    auto* kept = new Tracked(&deaths);
    kept->autorelease();
    kept->retain();  // a holder keeps it
    auto* dropped = new Tracked(&deaths);
    dropped->autorelease();
    // One reference from new plus one from retain() makes 2. autorelease() does not lower the
    // count by itself; it leaves the creator's reference for drain() to drop.
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    kv::AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 1);  // only the unheld one died
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    // The holder's reference is the last one: the count goes from 1 to 0 and the object destroys
    // itself, so kept must not be used afterwards.
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(RefCounting, ContainersRetainAndReleaseTheirElements) {
    int deaths = 0;
    auto* a = new Tracked(&deaths);
    auto* b = new Tracked(&deaths);
    {
        // The same object may sit in an array twice, and each place holds its own reference. With
        // the dictionary, a goes 1 + 2 + 1 = 4, and 3 once the creator lets go; b goes 1 + 1 - 1 =
        // 1.
        kv::Array* array = kv::Array::create({a, b, a});
        kv::Dictionary* dict = kv::Dictionary::create();
        dict->setObject(a, "k");
        a->release();
        b->release();  // the containers now own them
        EXPECT_EQ(a->getReferenceCount(), 3u);
        // Leaves [b, a] and takes a from 3 references to 2; the exchange below then turns the
        // order into [a, b].
        array->removeObject(a);  // first occurrence only
        EXPECT_EQ(array->count(), 2u);
        EXPECT_EQ(array->objectAtIndex(0), b);
        EXPECT_EQ(array->indexOfObject(a), 1);
        array->exchangeObjectAtIndex(0, 1);
        EXPECT_EQ(array->lastObject(), b);
        // An index past the end gives null rather than failing; only two elements are left here.
        EXPECT_EQ(array->objectAtIndex(7), nullptr);
        dict->setObject(b, "k");  // replacing releases the old value
        EXPECT_EQ(a->getReferenceCount(), 1u);
        EXPECT_EQ(deaths, 0);
    }
    // Leaving the block frees nothing, as array and dict are plain pointers. The drain destroys
    // both containers, and they release a (1 reference) and b (2 references, array and
    // dictionary).
    kv::AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 2);
}

TEST(Dictionary, ValueForKeyWritesOutNumbersAndIsEmptyWhenAbsent) {
    kv::Dictionary* d = kv::Dictionary::create();
    d->setObject(kv::Integer::create(42), "i");
    d->setObject(kv::Bool::create(true), "b");
    d->setObject(kv::String::create("7.5"), "s");
    // valueForKey() gives a string whatever type was stored, so the number is written out and
    // parsed back. objectForKey() would return the stored object itself.
    EXPECT_EQ(d->valueForKey("i")->intValue(), 42);
    EXPECT_TRUE(d->valueForKey("b")->boolValue());
    EXPECT_FLOAT_EQ(d->valueForKey("s")->floatValue(), 7.5f);
    // An absent key gives an empty string object, not null, so callers may chain calls on the
    // result.
    ASSERT_NE(d->valueForKey("missing"), nullptr);
    EXPECT_EQ(d->valueForKey("missing")->length(), 0u);
    // The keys went in as i, b, s and come back sorted.
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"b", "i", "s"}));
    kv::AutoreleasePool::shared().drain();
}

TEST(PropertyList, ReadsEveryValueKind) {
    kv::Dictionary* d = kv::PropertyList::readDictionaryFromString(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>name</key><string>cards &amp; chips</string>
  <key>count</key><integer>-3</integer>
  <key>ratio</key><real>0.25</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>list</key><array><integer>1</integer><string>two</string><dict/></array>
  <key>nested</key><dict><key>x</key><integer>10</integer></dict>
</dict></plist>)");
    ASSERT_EQ(d->count(), 7u);
    EXPECT_EQ(d->valueForKey("name")->str(), "cards & chips");
    // The cast checks the stored type: an integer element must become an Integer, not a string
    // that merely reads as -3.
    EXPECT_EQ(dynamic_cast<kv::Integer*>(d->objectForKey("count"))->getValue(), -3);
    EXPECT_DOUBLE_EQ(dynamic_cast<kv::Double*>(d->objectForKey("ratio"))->getValue(), 0.25);
    auto* on = dynamic_cast<kv::Bool*>(d->objectForKey("on"));
    auto* off = dynamic_cast<kv::Bool*>(d->objectForKey("off"));
    ASSERT_TRUE(on && off);
    EXPECT_TRUE(on->getValue());
    EXPECT_FALSE(off->getValue());
    kv::Array* list = d->arrayForKey("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    EXPECT_EQ(dynamic_cast<kv::String*>(list->objectAtIndex(1))->str(), "two");
    // An empty <dict/> still counts as an element and becomes a real, empty Dictionary.
    EXPECT_NE(dynamic_cast<kv::Dictionary*>(list->objectAtIndex(2)), nullptr);
    EXPECT_EQ(d->dictionaryForKey("nested")->valueForKey("x")->intValue(), 10);

    // Written out and read back, nothing changes.
    kv::Dictionary* again = kv::PropertyList::readDictionaryFromString(kv::PropertyList::toXml(d));
    EXPECT_EQ(again->allKeys(), d->allKeys());
    // The ampersand must be escaped again on writing, or the second parse would meet a bare & and
    // fail.
    EXPECT_EQ(again->valueForKey("name")->str(), "cards & chips");
    EXPECT_EQ(again->arrayForKey("list")->count(), 3u);
    kv::AutoreleasePool::shared().drain();
}

TEST(PropertyList, MalformedInputGivesAnEmptyDictionary) {
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>x</string>",     // unterminated
        "<plist><dict><key>a</key></dict></plist>",        // key without value
        "<plist><dict><string>x</string></dict></plist>",  // value without key
        "<plist><dict><key>a</key><integer>abc</integer></dict></plist>",
        "<plist><dict><key>a</key><blob>1</blob></dict></plist>",  // unknown element
        "<plist><array><integer>1</integer></array></plist>",      // not a dict
    };
    for (const char* xml : cases) {
        kv::Dictionary* d = kv::PropertyList::readDictionaryFromString(xml);
        ASSERT_NE(d, nullptr) << xml;
        // It is all or nothing: the unterminated case holds a complete pair, a = x, before the
        // text breaks off, and still no entry is returned.
        EXPECT_EQ(d->count(), 0u) << xml;
    }
    EXPECT_EQ(kv::PropertyList::readDictionaryFromFile("/no/such/file.plist")->count(), 0u);
    kv::AutoreleasePool::shared().drain();
}

TEST(UserDefault, ValuesSurviveAReloadAndFollowTheDataDir) {
    std::string firstDir;
    {
        kv::test::TempDir dir;
        firstDir = dir.path();
        kv::UserDefault& store = kv::UserDefault::shared();
        // Nothing is stored yet, so the caller's default comes back.
        EXPECT_EQ(store.getIntegerForKey("coins", 500), 500);
        store.setIntegerForKey("coins", 1234);
        // The store is a text file, so a newline and a backslash inside a value must come back
        // unchanged and not be taken for file structure.
        store.setStringForKey("line", "two\nlines \\ here");
        store.setBoolForKey("music", true);
        // No flush comes before this read: a setter has to reach the file by itself.
        EXPECT_NE(dir.read("UserDefault.txt").find("coins=1234"), std::string::npos);
        {
            kv::test::TempDir other;  // another data dir: a different, empty store
            EXPECT_EQ(store.getIntegerForKey("coins", 7), 7);
        }
        // With the inner TempDir gone the first directory is the data dir again, and the same
        // store object must serve its values, not the ones cached for the other.
        EXPECT_EQ(store.getIntegerForKey("coins"), 1234);
        EXPECT_EQ(store.getStringForKey("line"), "two\nlines \\ here");
        EXPECT_TRUE(store.getBoolForKey("music"));
    }
}

}  // namespace

namespace {

TEST(FileUtils, SearchPathsFindFilesInOrderAndMissingIsEmpty) {
    kv::test::TempDir first, second;
    first.write("same.txt", "first");
    second.write("same.txt", "second");
    second.write("only.txt", "only");
    kv::FileUtils& files = kv::FileUtils::shared();
    files.setSearchPaths({first.path(), second.path()});
    EXPECT_EQ(files.getStringFromFile("same.txt"), "first");
    // A name missing from the first path is looked up in the next one.
    EXPECT_EQ(files.fullPathForFilename("only.txt"), second.file("only.txt"));
    EXPECT_EQ(files.fullPathForFilename("absent.txt"), "");
    EXPECT_FALSE(files.isFileExist("absent.txt"));
    EXPECT_TRUE(files.getDataFromFile("absent.txt").empty());
    EXPECT_EQ(files.getStringFromFile(second.file("only.txt")), "only");  // absolute path as is
    EXPECT_EQ(files.getWritablePath(), second.path());                    // the last TempDir is the data dir now
    // The search paths are shared state and would otherwise go on naming directories that vanish
    // with this test.
    files.resetSearchPaths();
}

}  // namespace

namespace {

TEST(Clock, FixedClockKeepsFractionsForSubSecondReadings) {
    kv::Clock::set(1000);
    // Thirty steps of 1/60 s add up to 0.5 s. A clock that cut each step to whole seconds would
    // stay at 1000.
    for (int i = 0; i < 30; ++i) kv::Clock::advance(1.0 / 60);
    EXPECT_EQ(kv::Clock::now(), 1000);  // whole seconds only
    EXPECT_NEAR(kv::Clock::nowSeconds(), 1000.5, 1e-6);
    // 1/60 has no exact binary form, so the sum may be off by a hair; two microseconds are
    // allowed.
    EXPECT_NEAR(static_cast<double>(kv::Clock::nowMicros()), 1000.5e6, 2);
    kv::Clock::useSystem();
    // A reading this large shows that real time is back. The int64_t makes the product 64 bits
    // wide, as it would overflow a 32-bit int.
    EXPECT_GT(kv::Clock::nowMicros(), int64_t(1600000000) * 1000000);
}

}  // namespace
