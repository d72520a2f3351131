/*
 * Exercises zipUtility by round trips, against the system's zip and unzip commands, and along its
 * failure paths. Archives are made in the fixture's directory and read back through extract, which
 * turns a failed open, a failed read and the contents into one comparable string. The class is
 * used in strict sequences: create, add, close for writing and open, read, close for reading. A
 * new archive takes the target's name only when the close succeeds.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "Classes/persistence/zipUtility.h"
#include "PersistenceFixture.h"

namespace {

// Runs a shell command and returns its standard output (exit status in `status`).
std::string run(const std::string& cmd, int* status = nullptr) {
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    // The early return leaves status untouched, so callers preset it to -1 to have a failed start
    // count as an error.
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // pclose gives a wait status, not the plain exit code, so the tests only compare it with zero.
    int rc = ::pclose(p);
    if (status) *status = rc;
    return out;
}

// Returns the contents of the archive's entry, or a marker telling a failed open from a failed
// read.
std::string extract(const std::string& archive, const std::string& password) {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    zipUtility zip;
    if (!zip.unzipOpenFile(archive.c_str(), password.c_str())) return "<no open>";
    bool ok = zip.unzipFileToMemory(&buffer, &size);
    // The buffer outlives the reader: it belongs to the caller and is released with free().
    zip.unzipCloseFile();
    // The size is passed explicitly, so the text may contain null bytes and needs no terminator.
    std::string text = ok ? std::string(reinterpret_cast<char*>(buffer), size) : "<no data>";
    std::free(buffer);
    return text;
}

const std::string kXml = "<?1.0?>\n<Root>\n    <record_money>500</record_money>\n</Root>\n";

}  // namespace

using ZipUtilityTest = PersistenceTest;

TEST_F(ZipUtilityTest, RoundTripsWithAndWithoutPassword) {
    writeArchive("locked.xml", kXml, kPassword);
    writeArchive("open.xml", kXml, "");
    EXPECT_EQ(extract(path("locked.xml"), kPassword), kXml);
    EXPECT_EQ(extract(path("open.xml"), ""), kXml);
    // A wrong password decrypts to garbage that fails to inflate or its CRC check.
    EXPECT_EQ(extract(path("locked.xml"), "wrong"), "<no data>");
    // The password is not checked on opening: a wrong one yields "<no data>", not "<no open>".
    EXPECT_EQ(extract(path("locked.xml"), ""), "<no data>");
}

TEST_F(ZipUtilityTest, ArchivesAreReadableByStandardZipTools) {
    writeArchive("GameData_1_0_0_3.xml", kXml, kPassword);
    writeArchive("plain.xml", kXml, "");
    int status = -1;
    // With -p, unzip writes just the entry's bytes to standard output, so the result can be
    // compared with the XML exactly.
    EXPECT_EQ(run("unzip -P '" + kPassword + "' -p '" + path("GameData_1_0_0_3.xml") + "'", &status), kXml);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run("unzip -p '" + path("plain.xml") + "'", &status), kXml);
    EXPECT_EQ(status, 0);
    // The entry is encrypted: the wrong password is refused by the tool too.
    run("unzip -P nope -p '" + path("GameData_1_0_0_3.xml") + "' >/dev/null 2>&1", &status);
    EXPECT_NE(status, 0);
    // -Z -v asks for the detailed listing, which names the compression method and the encryption
    // state.
    std::string listing = run("unzip -Z -v '" + path("GameData_1_0_0_3.xml") + "'");
    EXPECT_NE(listing.find("deflated"), std::string::npos) << listing;
    EXPECT_NE(listing.find("encrypted"), std::string::npos) << listing;
}

TEST_F(ZipUtilityTest, ReadsArchivesMadeByStandardZipTools) {
    int status = -1;
    run("command -v zip >/dev/null 2>&1", &status);
    // GTEST_SKIP returns from the test, so nothing below runs without the zip command.
    if (status != 0) GTEST_SKIP() << "no zip command";
    writeRaw("doc.xml", kXml);
    const std::string pw = "'" + kPassword + "'";
    // Deflated, stored, and streamed from a pipe (sizes and CRC in a trailing data descriptor).
    run("cd '" + dir + "' && zip -q -P " + pw + " deflated.zip doc.xml && zip -q -0 -P " + pw +
            " stored.zip doc.xml && zip -q -P " + pw + " streamed.zip - < doc.xml && zip -q plain.zip doc.xml",
        &status);
    ASSERT_EQ(status, 0);
    // Each of the three layouts must be read correctly and must also reject a wrong password.
    for (const char* archive : {"deflated.zip", "stored.zip", "streamed.zip"}) {
        EXPECT_EQ(extract(path(archive), kPassword), kXml) << archive;
        EXPECT_EQ(extract(path(archive), "not it"), "<no data>") << archive;
    }
    EXPECT_EQ(extract(path("plain.zip"), ""), kXml);
}

TEST_F(ZipUtilityTest, WriterAndReaderStateRules) {
    zipUtility zip;
    // With no archive open, adding and closing on the writing side fail, while closing the reading
    // side succeeds as a no-op. None of them may create a file.
    EXPECT_FALSE(zip.addFileToZipWithMemory("x", 1, "x"));
    EXPECT_FALSE(zip.closeZipFile());
    EXPECT_TRUE(zip.unzipCloseFile());
    EXPECT_TRUE(listDir().empty());

    ASSERT_TRUE(zip.createZipFile(path("a.zip").c_str(), "secret"));
    // The password is held only while an archive is open; both kinds of close clear it.
    EXPECT_EQ(zip.getPassword(), "secret");
    EXPECT_TRUE(zip.addFileToZipWithMemory("abc", 3, "a"));
    EXPECT_TRUE(zip.closeZipFile());
    EXPECT_EQ(zip.getPassword(), "");

    ASSERT_TRUE(zip.unzipOpenFile(path("a.zip").c_str(), "secret"));
    EXPECT_TRUE(zip.unzipCloseFile());
    EXPECT_EQ(zip.getPassword(), "");
    // A missing file already fails at opening, unlike a wrong password.
    EXPECT_FALSE(zip.unzipOpenFile(path("missing.zip").c_str(), nullptr));
}

TEST_F(ZipUtilityTest, FailedWriteLeavesTheOldArchiveAndNoTemporaryFile) {
    writeArchive("data.xml", kXml, kPassword);
    const std::string before = readRaw("data.xml");

    {  // An entry that cannot be added: the archive is abandoned, the target untouched.
        zipUtility zip;
        ASSERT_TRUE(zip.createZipFile(path("data.xml").c_str(), kPassword.c_str()));
        // A null pointer with a nonzero size is refused, and that one failure makes the later
        // close fail too.
        EXPECT_FALSE(zip.addFileToZipWithMemory(nullptr, 10, "data.xml"));
        EXPECT_FALSE(zip.closeZipFile());
    }
    {  // Released without closing (a crash in the middle of a write looks the same on disk).
        zipUtility zip;
        ASSERT_TRUE(zip.createZipFile(path("data.xml").c_str(), kPassword.c_str()));
        // There is no close: leaving the scope destroys the writer, which must discard its
        // unfinished file.
        EXPECT_TRUE(zip.addFileToZipWithMemory("new", 3, "data.xml"));
    }
    {  // The disk fills up in the middle of the write.
        // The fixed seed gives the same bytes on every run.
        std::mt19937 rng(7);
        std::string big(200000, 'x');  // incompressible, so the archive outgrows the limit
        for (char& c : big) c = static_cast<char>(rng());
        rlimit old{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. When it
        // is ignored, the write returns an error that zipUtility can report.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Only the soft limit is lowered, so the old value can be restored without privileges.
        small.rlim_cur = 4096;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        zipUtility zip;
        // Results are kept in variables while the limit is active; an ASSERT failing here would
        // return early and leave the limit and signal handler changed for later tests.
        bool created = zip.createZipFile(path("data.xml").c_str(), kPassword.c_str());
        bool added = created && zip.addFileToZipWithMemory(big.data(), big.size(), "data.xml");
        bool closed = created && zip.closeZipFile();
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
        // The error may surface while adding or only at the close, so either one counts.
        EXPECT_FALSE(added && closed);
    }
    // Comparing inside EXPECT_TRUE keeps binary archive bytes out of the failure message.
    EXPECT_TRUE(readRaw("data.xml") == before);
    EXPECT_EQ(extract(path("data.xml"), kPassword), kXml);
    // Checked once for the three attempts above: a leftover from any of them would show up as a
    // second name.
    EXPECT_EQ(listDir(), std::vector<std::string>{"data.xml"});
}

TEST_F(ZipUtilityTest, ExtractionToFilesStaysInsideTheDestination) {
    {
        zipUtility zip;
        ASSERT_TRUE(zip.createZipFile(path("safe.zip").c_str(), ""));
        ASSERT_TRUE(zip.addFileToZipWithMemory("hello", 5, "inner.txt"));
        ASSERT_TRUE(zip.closeZipFile());
        // A writer can be reused for another archive once it is closed.
        ASSERT_TRUE(zip.createZipFile(path("evil.zip").c_str(), ""));
        ASSERT_TRUE(zip.addFileToZipWithMemory("owned", 5, "../escaped.txt"));
        ASSERT_TRUE(zip.closeZipFile());
    }
    ASSERT_EQ(::system(("mkdir -p '" + path("out") + "'").c_str()), 0);
    zipUtility reader;
    ASSERT_TRUE(reader.unzipOpenFile(path("safe.zip").c_str(), nullptr));
    // The path contributes only its directory: the entry inner.txt lands in out/inner.txt, and no
    // file named ignored is expected.
    EXPECT_TRUE(reader.unzipFile((path("out") + "/ignored").c_str(), false));
    reader.unzipCloseFile();
    EXPECT_EQ(readRaw("out/inner.txt"), "hello");

    ASSERT_TRUE(reader.unzipOpenFile(path("evil.zip").c_str(), nullptr));
    // Seen from out, ../escaped.txt would land in the data directory itself, which is where the
    // check below looks.
    EXPECT_FALSE(reader.unzipFile((path("out") + "/ignored").c_str(), false));
    reader.unzipCloseFile();
    EXPECT_FALSE(exists("escaped.txt"));
}

TEST_F(ZipUtilityTest, AddsAFileFromDisk) {
    writeRaw("source.txt", "file body");
    unsigned char buf[64];
    unsigned long crc = 0;
    // The return value is a status, 0 or -1; the checksum comes back through the last argument.
    EXPECT_EQ(getFileCrc(path("source.txt").c_str(), buf, sizeof buf, &crc), 0);
    EXPECT_EQ(crc, 0x29d614c2ul);  // CRC-32 of "file body"
    EXPECT_EQ(getFileCrc(path("none.txt").c_str(), buf, sizeof buf, &crc), -1);
    FILE* f = std::fopen(path("source.txt").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fsize(f), 9);
    std::fclose(f);

    zipUtility zip;
    ASSERT_TRUE(zip.createZipFile(path("f.zip").c_str(), "pw"));
    EXPECT_TRUE(zip.addFileToZip(path("source.txt").c_str(), "source.txt"));
    // The entry added before this one was good, yet it is lost along with the failed one.
    EXPECT_FALSE(zip.addFileToZip(path("none.txt").c_str(), "none.txt"));
    EXPECT_FALSE(zip.closeZipFile());  // one entry failed: nothing is committed
    EXPECT_FALSE(exists("f.zip"));
}

TEST_F(ZipUtilityTest, AnArchiveOfSeveralEntriesIsNoSave) {
    // A second entry appended to a save (by hand or by a tool) makes the archive unreadable:
    // neither entry is taken for the state.
    {
        zipUtility zip;
        ASSERT_TRUE(zip.createZipFile(path("two.zip").c_str(), kPassword.c_str()));
        ASSERT_TRUE(zip.addFileToZipWithMemory(kXml.data(), kXml.size(), "GameData_1_0_0_3.xml"));
        ASSERT_TRUE(zip.addFileToZipWithMemory("<Root/>", 7, "GameData_1_0_0_4.xml"));
        ASSERT_TRUE(zip.closeZipFile());
    }
    zipUtility reader;
    // Opening still succeeds; the number of entries matters only when the contents are read.
    ASSERT_TRUE(reader.unzipOpenFile(path("two.zip").c_str(), kPassword.c_str()));
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    EXPECT_FALSE(reader.unzipFileToMemory(&buffer, &size));
    // The buffer stays null on failure, so there is nothing to free.
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(reader.getLastFailure(), zipUtility::Failure::Damaged);
    reader.unzipCloseFile();
}
