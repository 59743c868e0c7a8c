// The game directory as the host's file functions see it: loose files plus the
// entries of every zipped add-on "Add-Ons/<Name>.zip", which appear as if they
// were the files of the folder "Add-Ons/<Name>/" (entry "sub/x.cs" is
// "Add-Ons/<Name>/sub/x.cs"). The operating system sees only the loose files.
//
// Rules (docs/sim/files.md tells them at more length):
// - Paths are game-relative and "/"-separated; see validPath. Callers expand
//   names relative to a running script ("./x") before they get here.
// - The game runs on Windows, so lookups are ASCII case-insensitive: an exact
//   spelling is tried first, then every spelling that differs only in case,
//   folder by folder. find() returns the spelling on disk or in the zip.
// - A loose file hides a zip entry of the same path. Only zips directly in
//   "Add-Ons/" are mounted. A zip that minizip cannot open or whose directory
//   cannot be walked is skipped whole. Entries that are folders, encrypted,
//   stored with a method other than store/deflate, or whose names fail
//   validPath ("..", absolute, backslash) are not files.
// - Nothing is cached: every call looks at the disk again, so files and zips
//   added or removed while the sim runs are seen at once.
// - find() does not descend into symlinked folders (no loops); direct lookups
//   go through the operating system and so do follow them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grix::sim {

class GameFs {
public:
    explicit GameFs(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // Non-empty, relative, "/"-separated; no empty component (so no leading,
    // trailing or doubled "/"), no component made of dots only (".", "..",
    // "..." - Windows would fold the last into a parent step), no ":"
    // anywhere (drive letters and alternate streams), no backslash, no NUL.
    static bool validPath(std::string_view p);

    // Loose or zipped; false for invalid paths and for folders.
    bool isFile(std::string_view p) const;

    // All bytes of the file, or nothing when it is missing or unreadable
    // (a zip entry whose data fails its CRC check is unreadable).
    std::optional<std::string> read(std::string_view p) const;

    // Loose files only. Existing folders and an existing file are matched
    // case-insensitively; missing folders are created with the given
    // spelling. Refuses invalid paths and every path at or below a folder
    // that a mounted zip provides ("Add-Ons/<Name>" and below), so a write
    // never shadows or pretends to change a zipped file.
    bool write(std::string_view p, std::string_view data, bool append);

    // Files (never folders) whose path matches the pattern (globMatch), loose
    // and zipped together, each path once. Sorted by path compared byte by
    // byte after ASCII lower-casing; paths that differ only in case can occur
    // only on a case-sensitive disk and are the same file to the game, so the
    // first in byte order is kept.
    std::vector<std::string> find(std::string_view pattern) const;

    // CRC-32 (zlib's crc32) of the file's bytes, as a signed 32-bit number.
    std::optional<int32_t> crc(std::string_view p) const;

    // The path names a file that is served from a zip (no loose file hides it).
    bool isInZip(std::string_view p) const;

private:
    std::filesystem::path root_;
};

// '*' matches any run of characters, '/' included; '?' exactly one character;
// every other character itself, ASCII case-insensitively.
bool globMatch(std::string_view pattern, std::string_view text);

} // namespace grix::sim
