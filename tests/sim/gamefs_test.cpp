/*
 * Checks a file tree that merges loose files under a root folder with the contents of zip archives
 * lying directly in Add-Ons, where Add-Ons/Foo.zip appears as the folder Add-Ons/Foo. Two table
 * tests cover path validation and wildcard matching without touching the disk. The others share a
 * fixture that makes a fresh temporary root, fills it through helpers that bypass GameFs, and
 * compares the answers of GameFs with those files. Some tests change the disk after building the
 * object, because it has to show such changes without being rebuilt.
 */
#include "engine/gamefs.h"

#include <gtest/gtest.h>

#include <minizip/zip.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using grix::sim::GameFs;
using grix::sim::globMatch;
using Strings = std::vector<std::string>;

namespace {

// One entry for makeZip. The kind selects how it is written; OtherMethod entries are first stored
// like Store ones and relabelled once the archive is closed.
struct ZipItem {
    std::string name;
    std::string data;
    enum Kind { Deflate, Store, Encrypted, OtherMethod } kind = Deflate;
};

class GameFsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No mkdtemp: the same tests run on Windows.
        std::random_device rd;
        // create_directory returns false when the name is already taken, so the loop draws another
        // number. An empty root_ means that no folder has been claimed yet.
        for (int tries = 0; tries < 100 && root_.empty(); ++tries) {
            fs::path p = fs::temp_directory_path() / ("gamefs-" + std::to_string(rd()));
            if (fs::create_directory(p))
                root_ = p;
        }
        // A fatal failure in SetUp keeps the test body from running. Otherwise the helpers would
        // resolve their paths against the current directory.
        ASSERT_FALSE(root_.empty());
    }

    // Windows disks fold case, so two names that differ only in case cannot
    // both be made there.
    bool caseSensitiveDisk()
    {
        // Writes one spelling and looks for the other. The probe is removed again so that it
        // cannot turn up in a later listing.
        put("case-probe", "");
        const bool folded = fs::exists(root_ / "CASE-PROBE");
        fs::remove(root_ / "case-probe");
        return !folded;
    }
    void TearDown() override
    {
        // With an error code remove_all reports trouble without throwing, so a failed cleanup does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Straight to disk, bypassing GameFs, so that reads are checked against
    // files the code under test did not write.
    void put(const std::string& rel, const std::string& data)
    {
        fs::path p = root_ / rel;
        fs::create_directories(p.parent_path());
        // Opening truncates, so a second put replaces the file. Binary mode keeps Windows from
        // translating line ends, which would change sizes and checksums.
        std::ofstream out(p, std::ios::binary);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(out.good()) << rel;
    }

    // Returns the raw bytes. A missing file gives an empty string, so use it where the file is
    // known to exist or the expected content is not empty.
    std::string disk(const std::string& rel)
    {
        std::ifstream in(root_ / rel, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Builds an archive with minizip, one entry per item in the given order. An archive already at
    // that path is replaced, which lets a test swap its contents by calling this again.
    void makeZip(const std::string& rel, const std::vector<ZipItem>& items)
    {
        fs::path p = root_ / rel;
        fs::create_directories(p.parent_path());
        zipFile zf = zipOpen64(p.string().c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(zf, nullptr);
        // Closes the archive on the way out of a failed assertion as well.
        std::unique_ptr<void, void (*)(void*)> guard(zf, [](void* z) { zipClose(z, nullptr); });
        for (const ZipItem& it : items) {
            zip_fileinfo zi{};
            // The encrypted form needs the checksum of the plain data before any of it is written,
            // because it goes into the encryption header.
            const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(it.data.data()),
                                    static_cast<uInt>(it.data.size()));
            int rc = ZIP_OK;
            switch (it.kind) {
            case ZipItem::Deflate:
            case ZipItem::Store:
            case ZipItem::OtherMethod:
                // Method 0 stores the data unchanged, so its text can be found in the archive
                // bytes. Other tests rely on that to damage it in a chosen place.
                rc = zipOpenNewFileInZip(zf, it.name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                         it.kind == ZipItem::Deflate ? Z_DEFLATED : 0,
                                         Z_DEFAULT_COMPRESSION);
                break;
            case ZipItem::Encrypted:
                rc = zipOpenNewFileInZip3(zf, it.name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                          0, 0, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                          "secret", crc);
                break;
            }
            ASSERT_EQ(rc, ZIP_OK) << it.name;
            ASSERT_EQ(zipWriteInFileInZip(zf, it.data.data(), static_cast<unsigned>(it.data.size())),
                      ZIP_OK);
            ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
        }
        // Release hands the archive over to this explicit close, so that its result is checked and
        // the guard does not close it twice. The central directory is written here, so the bytes
        // are complete only after this call.
        ASSERT_EQ(zipClose(guard.release(), nullptr), ZIP_OK);

        // minizip writes no other method, so relabel stored entries as bzip2
        // (12) in their local and central headers.
        std::string bytes = disk(rel);
        for (const ZipItem& it : items) {
            if (it.kind != ZipItem::OtherMethod)
                continue;
            // An entry's name appears in its local header and again in the central directory, so
            // the search goes on after the first hit.
            for (size_t at = bytes.find(it.name); at != std::string::npos; at = bytes.find(it.name, at + 1)) {
                // The name follows the fixed part of its header, 30 bytes in a local header and 46
                // in a central one, with the method at offset 8 or 10. The signature check rules
                // out a chance match inside file data, and the size check keeps the subtraction
                // from wrapping around.
                if (at >= 30 && bytes.compare(at - 30, 4, "PK\x03\x04") == 0)
                    bytes[at - 30 + 8] = 12;
                else if (at >= 46 && bytes.compare(at - 46, 4, "PK\x01\x02") == 0)
                    bytes[at - 46 + 10] = 12;
            }
        }
        put(rel, bytes);
    }

    // Empty until SetUp has made the folder.
    fs::path root_;
};

TEST(GameFsPath, ValidPathTable)
{
    struct Case {
        std::string path;
        bool ok;
    };
    // Dots are refused when they make up a whole segment, even three of them, while names that
    // merely start with a dot are fine. Colons and backslashes are refused in any position because
    // Windows gives them a meaning. The last row passes a length so that the zero byte stays in
    // the string.
    const Case cases[] = {
        {"x", true},
        {"Add-Ons/Foo/server.cs", true},
        {"a b/c.d.e", true},
        {".hidden/x", true},
        {"a/.x", true},
        {"", false},
        {"/x", false},
        {"//server/share", false},
        {"..", false},
        {"../x", false},
        {"a/..", false},
        {"a/../b", false},
        {"a/.../b", false},
        {".", false},
        {"./x", false},
        {"a/./b", false},
        {"a//b", false},
        {"a/", false},
        {"C:/x", false},
        {"C:x", false},
        {"a/b:c", false},
        {"a\\b", false},
        {"\\x", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameFs::validPath(c.path), c.ok) << '"' << c.path << '"';
}

TEST(GameFsGlob, MatchTable)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool ok;
    };
    // Both wildcards also match a slash, case is ignored, and brackets stand for themselves. "*ab"
    // against "aab" needs backtracking: starting at the first a fails on the second letter, so the
    // star has to take one character more.
    const Case cases[] = {
        {"*", "", true},
        {"*", "a/b/c", true},
        {"", "", true},
        {"", "a", false},
        {"a", "", false},
        {"?", "", false},
        {"?", "a", true},
        {"?", "ab", false},
        {"??", "a/", true},
        {"Add-Ons/*/server.*", "Add-Ons/Foo/server.cs", true},
        {"Add-Ons/*/server.*", "Add-Ons/Foo/sub/server.lua", true},
        {"Add-Ons/*/server.*", "Add-Ons/Foo/client.cs", false},
        {"add-ons/*/SERVER.CS", "Add-Ons/Foo/server.cs", true},
        {"*.cs", "a/b.cs", true},
        {"*.cs", "a/b.cs.bak", false},
        {"*.cs", "x.cs/y", false},
        {"a*b*c", "abbbc", true},
        {"a*b*c", "acb", false},
        {"*a*a", "aaaa", true},
        {"*ab", "aab", true},
        {"a**b", "ab", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"b/?.cs", "b/cd.cs", false},
        {"[a]", "a", false},
        {"[a]", "[A]", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(globMatch(c.pattern, c.text), c.ok) << c.pattern << " ~ " << c.text;
}

TEST_F(GameFsTest, LooseFiles)
{
    put("config/check.txt", "123456789");
    put("config/empty.txt", "");
    put("bin.dat", std::string("\0\xff\r\n", 4));
    GameFs g(root_);

    EXPECT_TRUE(g.isFile("config/check.txt"));
    EXPECT_EQ(g.read("config/check.txt"), "123456789");
    // The checksum is returned as a signed 32-bit number: 0xCBF43926 is 3421780262, and
    // subtracting 4294967296 gives -873187034.
    EXPECT_EQ(g.crc("config/check.txt"), -873187034); // 0xCBF43926
    EXPECT_FALSE(g.isInZip("config/check.txt"));

    EXPECT_EQ(g.read("config/empty.txt"), "");
    // An empty file has the checksum 0, which must stay distinct from the empty result for a
    // missing file below.
    EXPECT_EQ(g.crc("config/empty.txt"), 0);
    EXPECT_EQ(g.read("bin.dat"), std::string("\0\xff\r\n", 4));

    EXPECT_FALSE(g.isFile("config"));
    EXPECT_EQ(g.read("config"), std::nullopt);
    EXPECT_FALSE(g.isFile("config/missing.txt"));
    EXPECT_EQ(g.crc("config/missing.txt"), std::nullopt);
    // A file used as if it were a folder is a plain miss, not an error.
    EXPECT_FALSE(g.isFile("config/check.txt/x"));
    // A valid file reached through an invalid spelling stays refused.
    EXPECT_FALSE(g.isFile("./config/check.txt"));
    EXPECT_FALSE(g.isFile("config//check.txt"));
    // An absolute path is refused even though it names an existing file under the root.
    EXPECT_EQ(g.read((root_ / "config/check.txt").string()), std::nullopt);
}

TEST_F(GameFsTest, ZippedFiles)
{
    // Compresses to a tiny fraction of its length, so the reader has to go by the unpacked size.
    const std::string big(100000, 'z');
    // Were the odd names joined to the mount folder and resolved, "../evil.cs" would land at
    // Add-Ons/evil.cs and "sub/../up.cs" at Add-Ons/Foo/up.cs. The loop below probes exactly those
    // places.
    makeZip("Add-Ons/Foo.zip", {
                                   {"server.cs", "123456789"},
                                   {"stored.txt", "plain bytes", ZipItem::Store},
                                   {"big.txt", big},
                                   {"sub/", ""},
                                   {"sub/x.cs", "nested"},
                                   {"../evil.cs", "no"},
                                   {"/abs.cs", "no"},
                                   {"sub/../up.cs", "no"},
                                   {"win\\slash.cs", "no"},
                                   {"C:/drive.cs", "no"},
                                   {"locked.cs", "no", ZipItem::Encrypted},
                                   {"bz.cs", "no", ZipItem::OtherMethod},
                               });
    GameFs g(root_);

    EXPECT_TRUE(g.isFile("Add-Ons/Foo/server.cs"));
    EXPECT_TRUE(g.isInZip("Add-Ons/Foo/server.cs"));
    EXPECT_EQ(g.read("Add-Ons/Foo/server.cs"), "123456789");
    EXPECT_EQ(g.crc("Add-Ons/Foo/server.cs"), -873187034);
    EXPECT_EQ(g.read("Add-Ons/Foo/stored.txt"), "plain bytes");
    EXPECT_EQ(g.read("Add-Ons/Foo/big.txt"), big);
    EXPECT_EQ(g.read("Add-Ons/Foo/sub/x.cs"), "nested");

    // The folder itself, folder entries and refused entries are no files.
    for (const char* p : {"Add-Ons/Foo", "Add-Ons/Foo/sub", "Add-Ons/evil.cs", "Add-Ons/Foo/up.cs",
                          "Add-Ons/Foo/locked.cs", "Add-Ons/Foo/bz.cs", "Add-Ons/Foo/missing"}) {
        EXPECT_FALSE(g.isFile(p)) << p;
        EXPECT_FALSE(g.isInZip(p)) << p;
        EXPECT_EQ(g.read(p), std::nullopt) << p;
    }
    // The zip is a loose file of its own.
    EXPECT_TRUE(g.isFile("Add-Ons/Foo.zip"));
    EXPECT_FALSE(g.isInZip("Add-Ons/Foo.zip"));

    // Of the twelve entries four are listed. The folder entry, the five misnamed ones, the
    // encrypted one and the one with the unsupported method are left out.
    EXPECT_EQ(g.find("*"), (Strings{"Add-Ons/Foo.zip", "Add-Ons/Foo/big.txt", "Add-Ons/Foo/server.cs",
                                    "Add-Ons/Foo/stored.txt", "Add-Ons/Foo/sub/x.cs"}));
}

TEST_F(GameFsTest, FindPatternsAndOrder)
{
    put("a.cs", "");
    put("b/c.cs", "");
    put("b/cd.cs", "");
    put("b/d.txt", "");
    put("b/e/f.cs", "");
    put("Add-Ons/Foo/b.cs", "");
    // Foo exists both as a loose folder and as an archive, so its listing has to merge b.cs from
    // disk with a.cs and c.cs from the zip.
    makeZip("Add-Ons/Foo.zip", {{"a.cs", ""}, {"c.cs", ""}, {"sub/server.cs", ""}});
    makeZip("Add-Ons/Bar.zip", {{"server.cs", ""}, {"client.cs", ""}});
    GameFs g(root_);

    // Loose and zipped files are sorted together by full path, not source by source. "a.cs"
    // precedes "Add-Ons" because a dot sorts before a letter.
    EXPECT_EQ(g.find("*.cs"), (Strings{"a.cs", "Add-Ons/Bar/client.cs", "Add-Ons/Bar/server.cs",
                                       "Add-Ons/Foo/a.cs", "Add-Ons/Foo/b.cs", "Add-Ons/Foo/c.cs",
                                       "Add-Ons/Foo/sub/server.cs", "b/c.cs", "b/cd.cs", "b/e/f.cs"}));
    // The pattern is matched against the whole path, so files in folders do not count as one
    // character plus ".cs".
    EXPECT_EQ(g.find("?.cs"), (Strings{"a.cs"}));
    EXPECT_EQ(g.find("b/?.cs"), (Strings{"b/c.cs"}));
    EXPECT_EQ(g.find("b/*"), (Strings{"b/c.cs", "b/cd.cs", "b/d.txt", "b/e/f.cs"}));
    // The star spans slashes, so it also matches "Foo/sub".
    EXPECT_EQ(g.find("add-ons/*/SERVER.*"), (Strings{"Add-Ons/Bar/server.cs", "Add-Ons/Foo/sub/server.cs"}));
    // Folders are not listed, even when the pattern names one exactly.
    EXPECT_EQ(g.find("b"), Strings{});
    EXPECT_EQ(g.find("nothing*"), Strings{});
    EXPECT_EQ(g.find("../*"), Strings{});

    // Every listed path is a file whose bytes can be read.
    for (const std::string& p : g.find("*")) {
        EXPECT_TRUE(g.isFile(p)) << p;
        EXPECT_TRUE(g.read(p).has_value()) << p;
    }
}

TEST_F(GameFsTest, SortIgnoresCaseByLowering)
{
    // Lower-casing puts '_' before letters; byte order or upper-casing would not.
    put("s/Zeta", "");
    put("s/_under", "");
    put("s/alpha", "");
    put("s/Beta", "");
    GameFs g(root_);
    // The underscore is 0x5F, between the upper-case letters (up to 0x5A) and the lower-case ones
    // (from 0x61). Byte order would give Beta, Zeta, _under, alpha, and upper-casing would put
    // _under last.
    EXPECT_EQ(g.find("s/*"), (Strings{"s/_under", "s/alpha", "s/Beta", "s/Zeta"}));
}

TEST_F(GameFsTest, CaseInsensitiveLookup)
{
    put("Config/Prefs.TXT", "prefs");
    makeZip("Add-Ons/Foo.zip", {{"Sub/Server.cs", "zipped"}});
    GameFs g(root_);

    EXPECT_EQ(g.read("config/prefs.txt"), "prefs");
    EXPECT_EQ(g.crc("CONFIG/PREFS.txt"), g.crc("Config/Prefs.TXT"));
    // Results carry the spelling found on disk or in the archive, not that of the pattern.
    EXPECT_EQ(g.find("config/*"), (Strings{"Config/Prefs.TXT"}));

    EXPECT_TRUE(g.isInZip("add-ons/FOO/sub/server.CS"));
    EXPECT_EQ(g.read("ADD-ONS/foo/SUB/server.cs"), "zipped");
    EXPECT_EQ(g.find("*server.cs"), (Strings{"Add-Ons/Foo/Sub/Server.cs"}));
}

TEST_F(GameFsTest, CaseVariantFoldersAreSearchedInTurn)
{
    if (!caseSensitiveDisk())
        GTEST_SKIP() << "needs a case-sensitive disk";
    // Possible only on a case-sensitive disk: the first matching folder does
    // not hold the file, the second does.
    put("data/keep.txt", "");
    put("Data/x.txt", "found");
    GameFs g(root_);
    EXPECT_EQ(g.read("data/x.txt"), "found");
    // DATA matches neither folder exactly, so both have to be tried. The result is an empty string
    // rather than no value, because the file exists and is empty.
    EXPECT_EQ(g.read("DATA/keep.txt"), "");
}

TEST_F(GameFsTest, LooseFileBeatsZipEntry)
{
    put("Add-Ons/Foo/Server.cs", "loose");
    // The zipped name differs from the loose one in case only, and still counts as the same file.
    makeZip("Add-Ons/Foo.zip", {{"server.cs", "zipped"}, {"only.cs", "zip only"}});
    GameFs g(root_);

    EXPECT_EQ(g.read("Add-Ons/Foo/server.cs"), "loose");
    EXPECT_FALSE(g.isInZip("Add-Ons/Foo/server.cs"));
    EXPECT_EQ(g.crc("Add-Ons/Foo/server.cs"), g.crc("Add-Ons/Foo/Server.cs"));
    EXPECT_TRUE(g.isInZip("Add-Ons/Foo/only.cs"));
    // The hidden zip entry adds no second line; the loose file's spelling is the one listed.
    EXPECT_EQ(g.find("Add-Ons/Foo/*"), (Strings{"Add-Ons/Foo/only.cs", "Add-Ons/Foo/Server.cs"}));
}

TEST_F(GameFsTest, FirstOfDuplicateEntriesWins)
{
    if (!caseSensitiveDisk())
        GTEST_SKIP() << "needs a case-sensitive disk";
    // Duplicates occur at two levels. Within Foo.zip the entry written first wins over DUP.cs, and
    // across the archives Foo.zip wins over foo.zip.
    makeZip("Add-Ons/Foo.zip", {{"dup.cs", "first"}, {"DUP.cs", "second"}});
    makeZip("Add-Ons/foo.zip", {{"dup.cs", "other zip"}, {"extra.cs", "from foo"}});
    GameFs g(root_);
    EXPECT_EQ(g.read("Add-Ons/Foo/dup.cs"), "first");
    EXPECT_EQ(g.read("Add-Ons/Foo/extra.cs"), "from foo");
    // Both archives provide the same folder, so extra.cs is still found, listed under the spelling
    // of its own archive.
    EXPECT_EQ(g.find("*.cs"), (Strings{"Add-Ons/Foo/dup.cs", "Add-Ons/foo/extra.cs"}));
}

TEST_F(GameFsTest, OnlyZipsDirectlyInAddOnsMount)
{
    makeZip("Add-Ons/Sub/Nested.zip", {{"x.cs", ""}});
    makeZip("other/Thing.zip", {{"x.cs", ""}});
    makeZip("Thing.zip", {{"x.cs", ""}});
    // Without its extension this name is empty, so there is no folder name to mount it under.
    makeZip("Add-Ons/.zip", {{"x.cs", ""}});
    GameFs g(root_);
    EXPECT_FALSE(g.isFile("Add-Ons/Sub/Nested/x.cs"));
    EXPECT_FALSE(g.isFile("other/Thing/x.cs"));
    EXPECT_FALSE(g.isFile("Thing/x.cs"));
    EXPECT_EQ(g.find("*x.cs"), Strings{});
    // The archives that are not mounted still count as ordinary loose files.
    EXPECT_EQ(g.find("*"), (Strings{"Add-Ons/.zip", "Add-Ons/Sub/Nested.zip", "other/Thing.zip", "Thing.zip"}));
}

TEST_F(GameFsTest, BrokenZipsAreSkipped)
{
    // data.txt is stored rather than compressed so that its text can be found and altered in the
    // archive bytes below.
    makeZip("Add-Ons/Good.zip", {{"ok.cs", "fine"}, {"data.txt", "HELLOHELLOHELLO", ZipItem::Store}});
    const std::string good = disk("Add-Ons/Good.zip");
    put("Add-Ons/Garbage.zip", "this is not a zip archive at all");
    put("Add-Ons/Empty.zip", "");
    // The first half lacks the end record, which is where a reader starts looking for the
    // directory.
    put("Add-Ons/Trunc.zip", good.substr(0, good.size() / 2));
    // Cut inside the central directory, with the end record kept.
    const size_t central = good.rfind(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    // Keeps ten bytes of the last directory header and then the 22-byte end record, which still
    // describes the uncut directory. The whole archive must be skipped, even though the record of
    // ok.cs comes first and is complete.
    put("Add-Ons/Chopped.zip", good.substr(0, central + 10) + good.substr(good.size() - 22));
    // Damaged data under an intact directory: listed, but the CRC check fails.
    std::string damaged = good;
    const size_t at = damaged.find("HELLOHELLO");
    ASSERT_NE(at, std::string::npos);
    // Changes one letter without changing the length, so sizes and offsets still agree and only
    // the checksum tells.
    damaged[at] = 'J';
    put("Add-Ons/Damaged.zip", damaged);
    GameFs g(root_);

    EXPECT_EQ(g.find("Add-Ons/*/*"), (Strings{"Add-Ons/Damaged/data.txt", "Add-Ons/Damaged/ok.cs",
                                              "Add-Ons/Good/data.txt", "Add-Ons/Good/ok.cs"}));
    EXPECT_EQ(g.read("Add-Ons/Good/data.txt"), "HELLOHELLOHELLO");
    EXPECT_EQ(g.read("Add-Ons/Damaged/ok.cs"), "fine");
    EXPECT_EQ(g.read("Add-Ons/Damaged/data.txt"), std::nullopt);
    // crc has to fail like read, instead of handing out the sum recorded in the directory.
    EXPECT_EQ(g.crc("Add-Ons/Damaged/data.txt"), std::nullopt);
    for (const char* p : {"Add-Ons/Garbage/ok.cs", "Add-Ons/Trunc/ok.cs", "Add-Ons/Chopped/ok.cs"})
        EXPECT_FALSE(g.isFile(p)) << p;
    // An unreadable zip provides no folder, so it does not block writing there.
    EXPECT_TRUE(g.write("Add-Ons/Garbage/new.cs", "x", false));
}

TEST_F(GameFsTest, EveryDamagedByteIsSurvived)
{
    // Each byte of a small zip flipped in turn: no crash, the listing and the
    // lookups keep agreeing about which files exist, and damaged data is
    // refused rather than handed out.
    makeZip("Add-Ons/Foo.zip", {{"a.cs", "alpha alpha alpha"}, {"sub/b.txt", "beta", ZipItem::Store}});
    const std::string good = disk("Add-Ons/Foo.zip");
    GameFs g(root_);
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        // Inverting all eight bits guarantees that the byte differs from the good one.
        bad[i] = static_cast<char>(bad[i] ^ 0xff);
        put("Add-Ons/Foo.zip", bad);
        // The listing is taken anew for each damaged archive, since a changed byte in a name gives
        // a different path and one in the structure may leave nothing to list.
        for (const std::string& p : g.find("Add-Ons/Foo/*")) {
            EXPECT_TRUE(g.isFile(p)) << p << " with byte " << i << " flipped";
            EXPECT_TRUE(g.isInZip(p)) << p << " with byte " << i << " flipped";
            auto bytes = g.read(p);
            // Having no bytes is an accepted outcome for a listed file: its data may be what was
            // damaged.
            if (bytes) {
                // Either content is accepted for any path, because a damaged name no longer tells
                // which entry it was.
                EXPECT_TRUE(*bytes == "alpha alpha alpha" || *bytes == "beta")
                    << p << " read as '" << *bytes << "' with byte " << i << " flipped";
            }
        }
    }
}

TEST_F(GameFsTest, WriteCreatesAppendsAndTruncates)
{
    GameFs g(root_);
    ASSERT_TRUE(g.write("config/server/prefs.cs", "one\n", false));
    EXPECT_EQ(disk("config/server/prefs.cs"), "one\n");
    ASSERT_TRUE(g.write("config/server/prefs.cs", "two\n", true));
    EXPECT_EQ(g.read("config/server/prefs.cs"), "one\ntwo\n");
    ASSERT_TRUE(g.write("config/server/prefs.cs", "three", false));
    EXPECT_EQ(disk("config/server/prefs.cs"), "three");
    ASSERT_TRUE(g.write("config/new.bin", std::string("\0\n", 2), false));
    EXPECT_EQ(disk("config/new.bin"), std::string("\0\n", 2));
    // Appending nothing to a missing file still creates it.
    ASSERT_TRUE(g.write("fresh.txt", "", true));
    EXPECT_TRUE(g.isFile("fresh.txt"));

    // Existing folders and files are reused whatever the spelling.
    ASSERT_TRUE(g.write("CONFIG/Server/PREFS.cs", "four", false));
    EXPECT_EQ(disk("config/server/prefs.cs"), "four");
    // On a case-sensitive disk a second folder tree could have appeared; a single result shows
    // that it did not.
    EXPECT_EQ(g.find("*prefs.cs"), (Strings{"config/server/prefs.cs"}));
    // The existing folder keeps its spelling "config", while the new one takes the spelling given,
    // "Other".
    ASSERT_TRUE(g.write("Config/Other/x.txt", "x", false));
    EXPECT_EQ(disk("config/Other/x.txt"), "x");

    // A folder is not overwritten and a file is not made a folder.
    EXPECT_FALSE(g.write("config/server", "x", false));
    EXPECT_FALSE(g.write("fresh.txt/child", "x", false));
}

TEST_F(GameFsTest, WriteRefusesZipFoldersAndBadPaths)
{
    makeZip("Add-Ons/Foo.zip", {{"server.cs", "zipped"}});
    GameFs g(root_);
    // Derived from the random root name, so the path beside the root is unlikely to exist already
    // and make the check below fail by chance.
    const std::string escape = root_.filename().string() + "-escape";
    const fs::path outside = root_.parent_path() / escape;
    // Covers files in a zipped folder, whether or not the entry exists, the folder itself, and
    // paths that are malformed or lead out of the root.
    const std::string refused[] = {"Add-Ons/Foo/server.cs", "add-ons/FOO/server.cs", "Add-Ons/Foo/new/x.cs",
                                   "Add-Ons/Foo", "", outside.string(), "../" + escape, "a/../../" + escape,
                                   "./x", "C:/x", "a\\b", "a/"};
    for (const std::string& p : refused) {
        EXPECT_FALSE(g.write(p, "x", false)) << p;
        EXPECT_FALSE(g.write(p, "x", true)) << p;
    }
    EXPECT_EQ(g.read("Add-Ons/Foo/server.cs"), "zipped");
    // A refused write must leave no trace, not even the folders it would have needed on the way.
    EXPECT_FALSE(fs::exists(root_ / "Add-Ons/Foo"));
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(root_ / "a"));
    // Other add-on folders are ordinary folders.
    EXPECT_TRUE(g.write("Add-Ons/Foobar/server.cs", "loose", false));
}

TEST_F(GameFsTest, ChangesOnDiskAreSeenAtOnce)
{
    // Built over an empty root, so whatever is found later cannot come from a listing made at
    // construction.
    GameFs g(root_);
    EXPECT_EQ(g.find("*.cs"), Strings{});
    put("a.cs", "");
    makeZip("Add-Ons/Foo.zip", {{"server.cs", "v1"}});
    EXPECT_EQ(g.find("*.cs"), (Strings{"a.cs", "Add-Ons/Foo/server.cs"}));
    EXPECT_EQ(g.read("Add-Ons/Foo/server.cs"), "v1");

    // The new content has the same length and may be written within the same clock tick, so size
    // and modification time alone might not reveal the change.
    makeZip("Add-Ons/Foo.zip", {{"server.cs", "v2"}});
    EXPECT_EQ(g.read("Add-Ons/Foo/server.cs"), "v2");

    fs::remove(root_ / "Add-Ons/Foo.zip");
    fs::remove(root_ / "a.cs");
    EXPECT_EQ(g.find("*.cs"), Strings{});
    EXPECT_FALSE(g.isFile("Add-Ons/Foo/server.cs"));
}

TEST_F(GameFsTest, FindDoesNotFollowFolderLinks)
{
    put("real/x.cs", "x");
    std::error_code ec;
    // The link points back at the root, so following it would descend without end.
    fs::create_directory_symlink(".", root_ / "loop", ec);
    if (ec) // Windows grants links to administrators and developer mode only
        GTEST_SKIP() << "cannot make symbolic links here: " << ec.message();
    // Following this link would list x.cs a second time as alias/x.cs.
    fs::create_directory_symlink("real", root_ / "alias");
    // Links to files, unlike links to folders, are listed and can be read.
    fs::create_symlink("real/x.cs", root_ / "link.cs");
    fs::create_symlink("nowhere", root_ / "dangling.cs");
    GameFs g(root_);
    EXPECT_EQ(g.find("*"), (Strings{"link.cs", "real/x.cs"}));
    EXPECT_EQ(g.read("link.cs"), "x");
    EXPECT_FALSE(g.isFile("dangling.cs"));
}

TEST_F(GameFsTest, MissingRootIsEmpty)
{
    // Construction must succeed without a root folder, and lookups then simply find nothing.
    GameFs g(root_ / "absent");
    EXPECT_EQ(g.find("*"), Strings{});
    EXPECT_FALSE(g.isFile("x"));
    EXPECT_EQ(g.read("x"), std::nullopt);
}

} // namespace
