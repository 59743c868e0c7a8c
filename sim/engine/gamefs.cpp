/*
 * Resolves game paths against the disk and the add-on zips for reading, writing, listing and
 * checksums. Lookups validate the path, split it into components and try findLoose() before
 * findZipped(), which is what puts loose files in front of zip entries. The object holds nothing
 * but the root, so a lookup that reaches the zips opens them and walks their directories again.
 * Disk and zip errors, exceptions included, reach the caller as false, nullopt or an empty list.
 */
#include "gamefs.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <tuple>
#include <utility>

#include <minizip/unzip.h>
#include <zlib.h>

namespace fs = std::filesystem;

namespace grix::sim {

namespace {

constexpr std::string_view kAddOns = "Add-Ons";

// Folds A to Z alone and ignores the locale, so the bytes of a UTF-8 name outside ASCII must match
// exactly.
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerStr(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = lowerAscii(c);
    return out;
}

bool iequal(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

bool iendsWith(std::string_view s, std::string_view suffix)
{
    // The length test comes first because the unsigned subtraction would wrap for a short s.
    return s.size() >= suffix.size() && iequal(s.substr(s.size() - suffix.size()), suffix);
}

// Only for paths that passed validPath, so no component is empty.
std::vector<std::string_view> splitPath(std::string_view p)
{
    // The views point into p, so the caller's path must outlive them.
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t slash = p.find('/', start);
        if (slash == std::string_view::npos) {
            out.push_back(p.substr(start));
            return out;
        }
        out.push_back(p.substr(start, slash - start));
        start = slash + 1;
    }
}

// With from at 2, the components of "Add-Ons/Foo/sub/x.cs" give "sub/x.cs", the name of the entry
// inside the zip.
std::string joinPath(const std::vector<std::string_view>& comps, size_t from)
{
    std::string out;
    for (size_t i = from; i < comps.size(); ++i) {
        if (i > from)
            out += '/';
        out += comps[i];
    }
    return out;
}

bool isRegularFile(const fs::path& p)
{
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool isDirectory(const fs::path& p)
{
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Names in `dir` that equal `name` but for case, without `name` itself, in byte
// order so that the choice among them does not depend on the directory order.
std::vector<std::string> caseVariants(const fs::path& dir, std::string_view name)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (entry != name && iequal(entry, name))
            out.push_back(std::move(entry));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Loose file at comps[i..] below dir. Backtracks over folders that differ only
// in case, which a case-sensitive disk can hold side by side.
std::optional<fs::path> findLoose(const fs::path& dir, const std::vector<std::string_view>& comps,
                                  size_t i)
{
    // The last component must be a regular file and the ones before it folders, so a path that
    // names a folder is not found.
    const bool last = i + 1 == comps.size();
    auto accept = [&](const fs::path& cand) -> std::optional<fs::path> {
        if (last)
            return isRegularFile(cand) ? std::optional<fs::path>(cand) : std::nullopt;
        if (!isDirectory(cand))
            return std::nullopt;
        return findLoose(cand, comps, i + 1);
    };
    // With Foo and foo side by side and x.cs only in foo, "Foo/x.cs" first fails below Foo and is
    // then found below foo by the loop.
    if (auto r = accept(dir / std::string(comps[i])))
        return r;
    for (const std::string& name : caseVariants(dir, comps[i]))
        if (auto r = accept(dir / name))
            return r;
    return std::nullopt;
}

// Settles for the first folder that matches and does not look at what lies below it. write() can
// accept that because it comes here only after findLoose() has found no existing file.
std::optional<fs::path> existingDir(const fs::path& dir, std::string_view name)
{
    fs::path exact = dir / std::string(name);
    if (isDirectory(exact))
        return exact;
    for (const std::string& v : caseVariants(dir, name))
        if (isDirectory(dir / v))
            return dir / v;
    return std::nullopt;
}

std::optional<std::string> readLoose(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string out;
    char buf[65536];
    // The last, short read sets the fail state yet still delivers bytes, so gcount() must be
    // tested too: 70000 bytes arrive as 65536 and then 4464.
    while (in.read(buf, sizeof buf) || in.gcount() > 0)
        out.append(buf, static_cast<size_t>(in.gcount()));
    if (in.bad())
        return std::nullopt;
    return out;
}

// The position has a meaning only within the zip it was taken from, which is why ZipHit carries
// the zip's path along with the entry.
struct ZipEntry {
    std::string name;
    unz64_file_pos pos;
};

class ZipFile {
public:
    // h_ is null when the zip cannot be opened; entries() and read() test for that, so
    // constructing never reports the failure itself.
    explicit ZipFile(const fs::path& p) : h_(unzOpen64(p.string().c_str())) {}
    ~ZipFile()
    {
        if (h_)
            unzClose(h_);
    }
    // The destructor closes the handle, so a copy would close it a second time.
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    // The usable file entries in directory order, or nothing when the zip
    // cannot be opened or its directory breaks off: a half-listed zip would
    // make find() and lookups disagree about which files exist.
    std::optional<std::vector<ZipEntry>> entries()
    {
        if (!h_)
            return std::nullopt;
        unz_global_info64 gi;
        if (unzGetGlobalInfo64(h_, &gi) != UNZ_OK)
            return std::nullopt;
        std::vector<ZipEntry> out;
        // An empty zip gives an empty list rather than nullopt, so zipMountedAt() still counts it
        // as mounted.
        if (gi.number_entry == 0)
            return out;
        int rc = unzGoToFirstFile(h_);
        while (rc == UNZ_OK) {
            unz_file_info64 info;
            // Asks for the sizes first; the second call then fills a buffer of exactly the name's
            // length.
            if (unzGetCurrentFileInfo64(h_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
                return std::nullopt;
            std::string name(info.size_filename, '\0');
            if (unzGetCurrentFileInfo64(h_, &info, name.data(), static_cast<uLong>(name.size()),
                                        nullptr, 0, nullptr, 0) != UNZ_OK)
                return std::nullopt;
            // Folder entries end in "/" and fail validPath with the other bad names.
            const bool encrypted = (info.flag & 1) != 0;
            const bool method = info.compression_method == 0 || info.compression_method == Z_DEFLATED;
            if (GameFs::validPath(name) && !encrypted && method) {
                ZipEntry e{std::move(name), {}};
                if (unzGetFilePos64(h_, &e.pos) != UNZ_OK)
                    return std::nullopt;
                out.push_back(std::move(e));
            }
            rc = unzGoToNextFile(h_);
        }
        if (rc != UNZ_END_OF_LIST_OF_FILE)
            return std::nullopt;
        return out;
    }

    std::optional<std::string> read(const ZipEntry& e)
    {
        unz64_file_pos pos = e.pos;
        if (!h_ || unzGoToFilePos64(h_, &pos) != UNZ_OK || unzOpenCurrentFile(h_) != UNZ_OK)
            return std::nullopt;
        std::string out;
        char buf[65536];
        for (;;) {
            int n = unzReadCurrentFile(h_, buf, sizeof buf);
            if (n < 0) {
                unzCloseCurrentFile(h_);
                return std::nullopt;
            }
            if (n == 0)
                break;
            out.append(buf, static_cast<size_t>(n));
        }
        // Reports UNZ_CRCERROR for data that inflated but is damaged.
        if (unzCloseCurrentFile(h_) != UNZ_OK)
            return std::nullopt;
        return out;
    }

private:
    unzFile h_;
};

struct Mount {
    fs::path zip;
    std::string folder; // "Add-Ons/<Name>" as spelled on disk
    std::string name;   // <Name>
};

// Zips directly in every folder that is "Add-Ons" but for case, in a fixed
// order: the exact spelling first, then byte order, and by file name within.
// Whether a zip opens is left to the caller, which opens it anyway.
std::vector<Mount> mountCandidates(const fs::path& root)
{
    std::vector<std::string> dirs;
    if (isDirectory(root / std::string(kAddOns)))
        dirs.emplace_back(kAddOns);
    for (std::string& v : caseVariants(root, kAddOns))
        if (isDirectory(root / v))
            dirs.push_back(std::move(v));

    std::vector<Mount> out;
    for (const std::string& d : dirs) {
        std::vector<Mount> here;
        std::error_code ec;
        for (fs::directory_iterator it(root / d, ec), end; !ec && it != end; it.increment(ec)) {
            std::string file = it->path().filename().string();
            // A file called just ".zip" has four characters and would leave an empty add-on name.
            if (!iendsWith(file, ".zip") || file.size() == 4 || !isRegularFile(it->path()))
                continue;
            std::string name = file.substr(0, file.size() - 4);
            // The braces evaluate their items from left to right, so the folder is built from name
            // before name is moved away. Swapping the two members of Mount would break this.
            here.push_back({it->path(), d + "/" + name, std::move(name)});
        }
        std::sort(here.begin(), here.end(),
                  [](const Mount& a, const Mount& b) { return a.name < b.name; });
        for (Mount& m : here)
            out.push_back(std::move(m));
    }
    return out;
}

// Zipped file for comps, as "Add-Ons", <Name>, entry path.
struct ZipHit {
    fs::path zip;
    ZipEntry entry;
};

std::optional<ZipHit> findZipped(const fs::path& root, const std::vector<std::string_view>& comps)
{
    // "Add-Ons/Foo" is the mounted folder itself; an entry needs at least a third component.
    if (comps.size() < 3 || !iequal(comps[0], kAddOns))
        return std::nullopt;
    const std::string inner = joinPath(comps, 2);
    // A matching zip that lacks the entry does not end the search, since a zip whose name differs
    // only in case may follow.
    for (const Mount& m : mountCandidates(root)) {
        if (!iequal(m.name, comps[1]))
            continue;
        ZipFile z(m.zip);
        auto list = z.entries();
        if (!list)
            continue;
        for (ZipEntry& e : *list)
            if (iequal(e.name, inner))
                return ZipHit{m.zip, std::move(e)};
    }
    return std::nullopt;
}

// The zip's directory is walked as well, so a broken zip that lookups skip does not block writes
// to the folder of the same name.
bool zipMountedAt(const fs::path& root, std::string_view name)
{
    for (const Mount& m : mountCandidates(root)) {
        if (iequal(m.name, name) && ZipFile(m.zip).entries())
            return true;
    }
    return false;
}

} // namespace

GameFs::GameFs(fs::path root) : root_(std::move(root)) {}

bool GameFs::validPath(std::string_view p)
{
    if (p.empty())
        return false;
    size_t start = 0;
    // The bound includes p.size() so that a trailing slash is seen: for "a/" the second round
    // starts at 2, the length, and meets an empty component. For "a" the start moves to 2, past
    // the length 1, and the loop ends.
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        if (slash == std::string_view::npos)
            slash = p.size();
        std::string_view comp = p.substr(start, slash - start);
        if (comp.empty())
            return false;
        if (comp.find_first_not_of('.') == std::string_view::npos)
            return false;
        for (char c : comp)
            if (c == '\\' || c == ':' || c == '\0')
                return false;
        start = slash + 1;
    }
    return true;
}

bool GameFs::isFile(std::string_view p) const
{
    try {
        if (!validPath(p))
            return false;
        auto comps = splitPath(p);
        return findLoose(root_, comps, 0) || findZipped(root_, comps);
    } catch (...) {
        return false;
    }
}

std::optional<std::string> GameFs::read(std::string_view p) const
{
    try {
        if (!validPath(p))
            return std::nullopt;
        auto comps = splitPath(p);
        // A loose file that exists but cannot be read gives nullopt; the search does not go on to
        // a zip entry it hides.
        if (auto loose = findLoose(root_, comps, 0))
            return readLoose(*loose);
        if (auto hit = findZipped(root_, comps))
            return ZipFile(hit->zip).read(hit->entry);
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

bool GameFs::write(std::string_view p, std::string_view data, bool append)
{
    try {
        if (!validPath(p))
            return false;
        auto comps = splitPath(p);
        // With Foo.zip mounted, "add-ons/foo/x.cs" is refused, and so is "Add-Ons/Foo" itself.
        // "Add-Ons/Foo.zip" is not, because its second component is "Foo.zip" and not the mount's
        // name "Foo".
        if (comps.size() >= 2 && iequal(comps[0], kAddOns) && zipMountedAt(root_, comps[1]))
            return false;

        fs::path target;
        if (auto existing = findLoose(root_, comps, 0)) {
            target = *existing;
        } else {
            // Follows existing folders as far as they match and appends the remaining components
            // as given. i carries over between the loops: with config on disk, "Config/new/a.txt"
            // becomes config/new/a.txt.
            fs::path dir = root_;
            size_t i = 0;
            for (; i + 1 < comps.size(); ++i) {
                auto d = existingDir(dir, comps[i]);
                if (!d)
                    break;
                dir = *d;
            }
            for (; i + 1 < comps.size(); ++i)
                dir /= std::string(comps[i]);
            target = dir / std::string(comps.back());
        }

        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        // A target can be an existing folder, because findLoose() accepts only regular files and
        // so does not report it.
        if (ec || isDirectory(target))
            return false;
        std::ofstream out(target, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
        if (!out)
            return false;
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Closing flushes the buffer, so a failure such as a full disk may show only now; fail()
        // has to be read afterwards.
        out.close();
        return !out.fail();
    } catch (...) {
        return false;
    }
}

std::vector<std::string> GameFs::find(std::string_view pattern) const
{
    try {
        // (lower-cased path, source rank, entry rank, path): loose files rank
        // before zips, zips in mount order, entries in directory order.
        using Hit = std::tuple<std::string, size_t, size_t, std::string>;
        std::vector<Hit> hits;
        auto consider = [&](std::string rel, size_t source, size_t entry) {
            // A disk may hold names that validPath() rejects, and listing them would return paths
            // read() refuses. std::move(rel) is only a cast here; the string is moved when the
            // tuple is built, after lowerStr() has run.
            if (validPath(rel) && globMatch(pattern, rel))
                hits.emplace_back(lowerStr(rel), source, entry, std::move(rel));
        };

        // An explicit stack replaces recursion. The order in which folders are visited does not
        // matter, as the hits are sorted at the end.
        std::vector<std::pair<fs::path, std::string>> todo{{root_, std::string()}};
        while (!todo.empty()) {
            auto [dir, prefix] = std::move(todo.back());
            todo.pop_back();
            std::error_code ec;
            for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
                std::string name = it->path().filename().string();
                std::string rel = prefix.empty() ? name : prefix + "/" + name;
                std::error_code sec;
                // Looks at the link itself, so a symlinked folder is not queued. It then fails
                // isRegularFile(), which follows the link, and is left out.
                fs::file_status st = it->symlink_status(sec);
                if (sec)
                    continue;
                if (fs::is_directory(st))
                    todo.emplace_back(it->path(), std::move(rel));
                else if (isRegularFile(it->path())) // a symlink to a file is that file
                    consider(std::move(rel), 0, 0);
            }
        }

        auto mounts = mountCandidates(root_);
        // Source numbers for zips start at 1 because loose files use 0, which lets the sort put a
        // loose file before its zipped twin.
        for (size_t m = 0; m < mounts.size(); ++m) {
            ZipFile z(mounts[m].zip);
            auto list = z.entries();
            if (!list)
                continue;
            for (size_t e = 0; e < list->size(); ++e)
                consider(mounts[m].folder + "/" + (*list)[e].name, m + 1, e);
        }

        // Paths equal but for case become neighbours, and the loop below keeps the first of them.
        // Two loose files tie on both ranks, so the spelling decides: "A.cs" comes before "a.cs".
        std::sort(hits.begin(), hits.end());
        std::vector<std::string> out;
        const std::string* lastKey = nullptr;
        for (Hit& h : hits) {
            if (lastKey && *lastKey == std::get<0>(h))
                continue;
            // Points at the key inside hits, which stays put; the next line moves only the path
            // out of the tuple.
            lastKey = &std::get<0>(h);
            out.push_back(std::move(std::get<3>(h)));
        }
        return out;
    } catch (...) {
        return {};
    }
}

std::optional<int32_t> GameFs::crc(std::string_view p) const
{
    auto bytes = read(p);
    if (!bytes)
        return std::nullopt;
    uLong c = crc32(0L, Z_NULL, 0);
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        // zlib takes the length as uInt, so larger data goes in pieces of at most 1 GiB. Passing c
        // back in makes the result the same as for one run over all bytes.
        const size_t n = std::min<size_t>(rest.size(), 1u << 30);
        c = crc32(c, reinterpret_cast<const Bytef*>(rest.data()), static_cast<uInt>(n));
        rest.remove_prefix(n);
    }
    // Values above 2147483647 come out negative: 0xFFFFFFFF becomes -1.
    return static_cast<int32_t>(static_cast<uint32_t>(c));
}

bool GameFs::isInZip(std::string_view p) const
{
    try {
        if (!validPath(p))
            return false;
        auto comps = splitPath(p);
        return !findLoose(root_, comps, 0) && findZipped(root_, comps);
    } catch (...) {
        return false;
    }
}

bool globMatch(std::string_view pattern, std::string_view text)
{
    // One backtrack point suffices: a later '*' can absorb anything an
    // earlier one would have had to.
    size_t p = 0, t = 0;
    // starP is the latest '*' and starT the text position where its run currently ends. For "*b"
    // and "abb", 'a' fails and the run grows to 1; 'b' matches but uses up the pattern with text
    // left, so the run grows to 2 and the last 'b' completes the match.
    size_t starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(text[t]))) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Stars left over can match nothing, so "a*" accepts "a"; other characters left over mean no
    // match.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace grix::sim
