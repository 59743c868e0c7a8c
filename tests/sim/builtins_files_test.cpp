// The file built-ins, the add-on loaders of the host scripts and the dumps,
// driven through TS in a scratch game directory. Zips are made here, at run
// time, so that no archive is committed.
#include <gtest/gtest.h>

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "ts/interp.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

// The engine and the interpreter outlive a test, while the fixture object and its scratch
// directory do not. Globals, functions and namespaces that one test sets can therefore still be
// there in the next, so a test sets the state it depends on and puts back what could disturb
// others.
class SimFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // create_directory returns false when the name is already taken, so a clash just draws
        // another number. root_ stays empty until a directory was really made, which ends the loop
        // and is what the assertion after it checks.
        for (int tries = 0; tries < 100 && root_.empty(); ++tries) {
            fs::path p = fs::temp_directory_path() / ("simfiles-" + std::to_string(rd()));
            if (fs::create_directory(p)) root_ = p;
        }
        ASSERT_FALSE(root_.empty());
        home_ = fs::current_path();
        // The tests hand the engine relative paths and look for the results under root_, so the
        // process has to stand in the scratch directory before the engine starts and before
        // scripts run.
        fs::current_path(root_);
        static bool started = false;
        // The static flag starts the engine once per process, in the first test that gets here;
        // later tests reuse it with a new current directory.
        if (!started) {
            grix::sim::startEngine();
            started = true;
        }
        grix::ts::Interp& in = grix::ts::interp();
        savedOutput_ = in.output;
        // The lambda holds a pointer to this fixture object, which gtest destroys after the test.
        // TearDown must put the old output back, or the next printed line would go through a
        // dangling pointer.
        in.output = [this](std::string_view line) { lines_.emplace_back(line); };
    }

    void TearDown() override {
        grix::ts::interp().output = savedOutput_;
        // Leave the scratch directory before removing it, since some platforms refuse to delete
        // the current directory of a process. The error_code overload keeps a failed removal from
        // throwing.
        fs::current_path(home_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Runs TS and returns the console lines it printed.
    Lines run(const std::string& code) {
        // Lines left over from an earlier call are dropped first, so the result holds just what
        // this code printed. The exchange hands the lines out and leaves lines_ empty.
        lines_.clear();
        grix::ts::interp().eval(code, "test");
        return std::exchange(lines_, {});
    }

    // Evaluates one TS expression, given without its semicolon, and returns its text. The
    // expression is expected to print nothing: a console line fails the test, but the value still
    // comes back, so the caller's own check runs too.
    std::string value(const std::string& expr) {
        lines_.clear();
        std::string v = grix::ts::interp().eval("return " + expr + ";", "test").str();
        EXPECT_EQ(lines_, Lines{}) << expr;
        return v;
    }

    // Binary mode keeps line ends such as \r\n exactly as given, which the CRC and readLine checks
    // rely on. Empty data still creates the file. A failed ASSERT here returns from the helper,
    // not from the calling test.
    void put(const std::string& rel, const std::string& data) {
        fs::path p = root_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        ASSERT_TRUE(out.good()) << rel;
    }

    // Reads the raw bytes without newline translation. A missing file gives the same empty string
    // as an empty one.
    std::string disk(const std::string& rel) {
        std::ifstream in(root_ / rel, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Writes the entries in the order given, as files with no separate folder entries, so a folder
    // such as data/ exists just as part of an entry's name. It returns void because the gtest
    // ASSERT macros need that.
    void makeZip(const std::string& rel, const std::vector<std::pair<std::string, std::string>>& entries) {
        fs::path p = root_ / rel;
        fs::create_directories(p.parent_path());
        zipFile zf = zipOpen64(p.string().c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(zf, nullptr);
        for (const auto& [name, data] : entries) {
            zip_fileinfo info{};
            ASSERT_EQ(zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                          Z_DEFAULT_COMPRESSION),
                      ZIP_OK);
            ASSERT_EQ(zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size())), ZIP_OK);
            ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
        }
        // Closing writes the zip's central directory, without which readers cannot find the
        // entries, so the archive is usable only after this call.
        ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
    }

    // Gives the CRC-32 as signed 32-bit decimal text, the form the scripts print: 0xFFFFFFFF
    // becomes "-1". uLong may be 64 bits wide, hence the step through uint32_t before the sign is
    // applied.
    static std::string crcText(const std::string& data) {
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
        return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(crc)));
    }

    fs::path root_;
    fs::path home_;
    Lines lines_;
    std::function<void(std::string_view)> savedOutput_;
};

// A block of a dump: the lines from `header` up to the next line that is
// not indented.
Lines block(const Lines& dump, const std::string& header) {
    // The header must match a whole line, parent attribute included, and the first match wins. The
    // result is empty both when the header is absent and when no indented line follows it.
    Lines out;
    for (size_t i = 0; i < dump.size(); ++i) {
        if (dump[i] != header) continue;
        for (size_t j = i + 1; j < dump.size() && dump[j].rfind("  ", 0) == 0; ++j) out.push_back(dump[j]);
        break;
    }
    return out;
}

// The parser's wording is its own business: a syntax error line is cut
// after the file and line that it names.
Lines cutSyntaxErrors(Lines lines) {
    for (std::string& l : lines)
        if (l.rfind("Syntax error in ", 0) == 0) l = l.substr(0, l.find(": ") + 1);
    return lines;
}

// Accepts letters, digits and underscores, and a digit may come first. The empty string fails,
// which is how an attribute with nothing after its "=" gets rejected.
bool isName(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Accepts one leading minus, needed for max=-1. Both "" and "-" fail, because no character is left
// at index i.
bool isInt(const std::string& s) {
    size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    return i < s.size() && std::all_of(s.begin() + static_cast<long>(i), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A quoted text whose only unescaped quote is the closing one.
bool isQuoted(const std::string& s) {
    // Without the size check a lone quote would count as both the opening and the closing one.
    if (s.size() < 2 || s.front() != '"') return false;
    size_t i = 1;
    // A backslash skips the character after it. For the four characters "a\" the index goes 1, 2,
    // 4 and jumps past the last quote at 3, so the text fails: its closing quote is escaped. For
    // "a"b" the bare quote at index 2 fails at once.
    while (i < s.size() - 1) {
        if (s[i] == '"') return false;
        i += s[i] == '\\' ? 2 : 1;
    }
    return i == s.size() - 1 && s.back() == '"';
}

// One record of the dump format of docs/sim/README.md.
bool wellFormed(const std::string& line) {
    if (line == "begin classes" || line == "end classes" || line == "begin functions" || line == "end functions")
        return true;
    std::string body = line.rfind("  ", 0) == 0 ? line.substr(2) : line;
    bool indented = body.size() != line.size();
    std::string usage;
    // The usage text may contain spaces, so it is cut off before the rest is split into words. 7
    // is the length of " usage=". The quotes stay in the text, so usage="" yields two characters
    // and counts as present, while an empty string means that the attribute is missing.
    if (size_t u = body.find(" usage="); u != std::string::npos) {
        usage = body.substr(u + 7);
        body.resize(u);
        if (!isQuoted(usage)) return false;
    }
    std::istringstream words(body);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.size() < 2 || !isName(w[1])) return false;
    // Checks that word i is key=value with a value that ok accepts. An index past the end gives
    // false, and since the index is fixed, attributes in another order are refused.
    auto attr = [&](size_t i, const std::string& key, bool (*ok)(const std::string&)) {
        return i < w.size() && w[i].rfind(key + "=", 0) == 0 && ok(w[i].substr(key.size() + 1));
    };
    if (!indented && w[0] == "class") return w.size() == 2 || (w.size() == 3 && attr(2, "parent", isName));
    if (!indented && w[0] == "namespace") return w.size() == 2;
    if (indented && w[0] == "field") return w.size() == 2;
    // Indentation decides which word is allowed: a method must sit under a class or namespace
    // header, and a function must stand at the left margin.
    if ((indented ? "method" : "function") != w[0]) return false;
    // The exact word counts refuse surplus attributes. A script record has a parameter count and
    // no usage; engine and plugin records must have a usage, and a plugin record names its return
    // type as well.
    if (w.size() == 4 && w[2] == "kind=script") return usage.empty() && attr(3, "params", isInt);
    if (w.size() == 5 && w[2] == "kind=engine") return !usage.empty() && attr(3, "min", isInt) && attr(4, "max", isInt);
    if (w.size() == 6 && w[2] == "kind=plugin")
        return !usage.empty() && attr(3, "returns", isName) && attr(4, "min", isInt) && attr(5, "max", isInt);
    return false;
}

bool contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

// -------------------------------------------------------------------- zips

TEST_F(SimFiles, ZippedAddOnIsSeenByEveryFileFunctionButNotWritten) {
    // One line ends in \r\n and the other in \n, so the readLine check below covers both. The
    // final newline must not produce a third, empty line.
    const std::string notes = "one\r\ntwo\n";
    makeZip("Add-Ons/Zipped.zip", {{"server.cs", "echo(\"zipped server ran from \" @ $Con::File);\n"},
                                   {"description.txt", "d"},
                                   {"data/notes.txt", notes},
                                   {"sub/bad.cs", "function (\n"}});
    put("Add-Ons/Loose/server.cs", "");

    // The pattern is in lower case and its * also matches across slashes. The archive is listed as
    // a file of its own next to its contents, and "Zipped.zip" sorts before "Zipped/..." because
    // '.' comes before '/'.
    EXPECT_EQ(run("for (%f = findFirstFile(\"add-ons/*\"); %f !$= \"\"; %f = findNextFile(\"\")) echo(%f);"),
              (Lines{"Add-Ons/Loose/server.cs", "Add-Ons/Zipped.zip", "Add-Ons/Zipped/data/notes.txt",
                     "Add-Ons/Zipped/description.txt", "Add-Ons/Zipped/server.cs", "Add-Ons/Zipped/sub/bad.cs"}));
    // The two are server.cs and sub/bad.cs, so the count reaches into subfolders.
    EXPECT_EQ(value("getFileCount(\"Add-Ons/Zipped/*.cs\")"), "2");
    EXPECT_EQ(value("isFile(\"Add-Ons/zipped/DATA/notes.txt\") SPC isFile(\"Add-Ons/Zipped/data\")"), "1 0");
    // The CRC is taken over the unpacked bytes of the entry, not over its compressed form.
    EXPECT_EQ(value("getFileCRC(\"Add-Ons/Zipped/data/notes.txt\")"), crcText(notes));

    // The two refused opens print their messages while the arguments of echo are being evaluated,
    // so both messages come before the "0 0" line. Append is refused even though the entry exists
    // and its path is spelled in another case.
    EXPECT_EQ(run("%f = new FileObject();"
                  "echo(%f.openForRead(\"Add-Ons/Zipped/data/notes.txt\"));"
                  "while (!%f.isEOF()) echo(\"[\" @ %f.readLine() @ \"]\");"
                  "echo(%f.openForWrite(\"Add-Ons/Zipped/new.txt\") SPC %f.openForAppend(\"add-ons/zipped/data/notes.txt\"));"
                  "%f.delete();"),
              (Lines{"1", "[one]", "[two]", "test (1): openForWrite: cannot write 'Add-Ons/Zipped/new.txt'.",
                     "test (1): openForAppend: cannot write 'add-ons/zipped/data/notes.txt'.", "0 0"}));
    // A refused write must not leave its folder behind on disk. Both spellings are checked because
    // a case-sensitive file system keeps them apart.
    EXPECT_FALSE(fs::exists(root_ / "Add-Ons/Zipped"));
    EXPECT_FALSE(fs::exists(root_ / "Add-Ons/zipped"));

    EXPECT_EQ(cutSyntaxErrors(run("echo(VerifyAddOnScripts(\"Zipped\"));")),
              (Lines{"Syntax error in Add-Ons/Zipped/sub/bad.cs, line 1:",
                     ">>> function (", "0"}));
    EXPECT_EQ(run("exec(\"Add-Ons/Zipped/server.cs\");"),
              (Lines{"Executing Add-Ons/Zipped/server.cs.", "zipped server ran from Add-Ons/Zipped/server.cs"}));
}

// -------------------------------------------------------------------- writing

TEST_F(SimFiles, FileObjectWritesThroughAndEachOpenModeStartsRight) {
    // The object gets the name Writer because the local %w is gone after this call, while the
    // later calls still need to reach the same object.
    EXPECT_EQ(run("%w = new FileObject(Writer);"
                  "echo(%w.openForWrite(\"config/client/out.txt\"));"
                  "%w.writeLine(\"alpha\");"
                  "%w.writeLine(\"tab\\there\");"),
              Lines{"1"});
    // Written through before any close, with the folders made on the way.
    EXPECT_EQ(disk("config/client/out.txt"), "alpha\ntab\there\n");

    // The path differs from the existing one in case, yet it has to reach the same file. Writing
    // an empty string adds a bare newline, which gives the blank line before "end".
    run("Writer.close(); Writer.openForAppend(\"CONFIG/client/OUT.txt\"); Writer.writeLine(\"\"); Writer.writeLine(\"end\");");
    EXPECT_EQ(disk("config/client/out.txt"), "alpha\ntab\there\n\nend\n");
    EXPECT_FALSE(fs::exists(root_ / "CONFIG"));

    // Opening for write truncates at once, even with nothing written.
    run("Writer.openForWrite(\"config/client/out.txt\");");
    EXPECT_EQ(disk("config/client/out.txt"), "");
    // Append creates a missing file; a closed object writes nothing.
    EXPECT_EQ(run("Writer.openForAppend(\"fresh.txt\"); Writer.writeLine(\"x\"); Writer.close(); Writer.writeLine(\"y\");"),
              Lines{"test (1): writeLine: the file is not open for writing."});
    EXPECT_EQ(disk("fresh.txt"), "x\n");

    // A deleted writer is closed; what it wrote reads back.
    EXPECT_EQ(run("Writer.openForAppend(\"fresh.txt\"); Writer.writeLine(\"z\"); Writer.delete();"
                  "%r = new FileObject(); %r.openForRead(\"fresh.txt\");"
                  "while (!%r.isEOF()) echo(%r.readLine()); %r.delete();"),
              (Lines{"x", "z"}));
}

TEST_F(SimFiles, ExportWritesTsThatGivesTheSameValuesBack) {
    grix::ts::Interp& in = grix::ts::interp();
    // The values cover what quoting has to handle: quotes, backslash, line ends, control bytes,
    // color codes, bytes above 0x7F and the empty string.
    const std::vector<std::pair<std::string, std::string>> vars = {
        {"ExpT::Plain", "two words"},
        {"ExpT::quotes", "say \"hi\" and 'bye' \\ done"},
        {"ExpT::control", "nl\ncr\rtab\t\x01\x7f colour\x02\x0f" " end"},
        {"ExpT::high", "caf\xc3\xa9 \xff"},
        {"ExpT::empty", ""},
    };
    // The values are set from C++ so that the exact bytes do not pass through the TS parser first.
    // The name is given without its leading $.
    for (const auto& [name, v] : vars) in.setGlobal(name, grix::ts::Value(v));
    // Shares the ExpT prefix but not the "::", so it must stay out of the first export.
    in.setGlobal("ExpTOther", grix::ts::Value("outside"));

    EXPECT_EQ(run("export(\"$ExpT::*\", \"config/vars.cs\", 0);"), Lines{});
    // The order ignores case, which puts Plain between high and quotes. Bytes 0x02 and 0x0F come
    // out as \c0 and \cr, 0x01 and 0x7F as hex escapes, and bytes above 0x7F unchanged.
    EXPECT_EQ(disk("config/vars.cs"),
              "$ExpT::control = \"nl\\ncr\\rtab\\t\\x01\\x7F colour\\c0\\cr end\";\n"
              "$ExpT::empty = \"\";\n"
              "$ExpT::high = \"caf\xc3\xa9 \xff\";\n"
              "$ExpT::Plain = \"two words\";\n"
              "$ExpT::quotes = \"say \\\"hi\\\" and \\'bye\\' \\\\ done\";\n");

    // The variables must be gone before the exec, or the comparison after it would pass on the old
    // values.
    run("deleteVariables(\"$ExpT::*\");");
    EXPECT_EQ(value("$ExpT::Plain @ $ExpT::quotes @ $ExpT::control"), "");
    EXPECT_EQ(run("exec(\"config/vars.cs\");"), Lines{"Executing config/vars.cs."});
    for (const auto& [name, v] : vars) EXPECT_EQ(in.getGlobal(name).str(), v) << name;

    // Append adds after what is there; without it the file is replaced.
    run("export(\"$ExpTOther\", \"config/vars.cs\", true);");
    // The text from the last "$ExpTOther" to the end of the file must be exactly this one line, so
    // nothing may follow it.
    EXPECT_EQ(disk("config/vars.cs").substr(disk("config/vars.cs").rfind("$ExpTOther")),
              "$ExpTOther = \"outside\";\n");
    // A pattern that matches nothing still replaces the file, leaving it empty.
    run("export(\"$ExpTNothing*\", \"config/vars.cs\");");
    EXPECT_EQ(disk("config/vars.cs"), "");
}

// -------------------------------------------------------------------- the game's add-on loaders

TEST_F(SimFiles, LoadAddOnsKeepsTheListAndRunsEnabledServerScripts) {
    // The list mixes the cases the loader has to sort out: Gone has no folder, Broken will not
    // parse, Zip has a state other than 1 or -1, NoDesc lacks its description, and New is not
    // listed at all.
    put("config/server/ADD_ON_LIST.cs",
        "$AddOn__Alpha = 1;\n$AddOn__Beta = 0;\n$AddOn__Gone = 1;\n$AddOn__Broken = 1;\n$AddOn__JVS_Content = 1;\n"
        "$AddOn__Support_LegacyDoors = 1;\n$AddOn__System_ReturnToGrix = 1;\n$AddOn__Zip = 5;\n$AddOn__NoDesc = 1;\n");
    auto addOn = [&](const std::string& name, const std::string& server) {
        put("Add-Ons/" + name + "/description.txt", "Title: " + name);
        put("Add-Ons/" + name + "/server.cs", server);
    };
    addOn("Alpha", "datablock AudioProfile(AlphaSound) {}; datablock AudioProfile(AlphaSound2) {}; echo(\"alpha ran\");");
    addOn("Beta", "echo(\"beta ran\");");
    addOn("New", "echo(\"new ran\");");
    addOn("Broken", "echo(\"broken ran\");");
    // The error is in a second script while server.cs itself parses, so the run shows that one bad
    // file keeps the whole add-on from running.
    put("Add-Ons/Broken/more.cs", "if (\n");
    addOn("JVS_Content", "echo(\"jvs ran\");");
    addOn("Support_LegacyDoors", "echo(\"doors ran\");");
    addOn("System_ReturnToGrix", "echo(\"return ran\");");
    put("Add-Ons/NoDesc/server.cs", "echo(\"nodesc ran\");");
    // With a server.lua but no server.cs, this folder gets no "Checking Add-On" line and no entry
    // in the list.
    put("Add-Ons/LuaOnly/description.txt", "");
    put("Add-Ons/LuaOnly/server.lua", "print('lua')");
    const std::string zipServer = "echo(\"zip ran\");";
    makeZip("Add-Ons/Zip.zip", {{"description.txt", "z"}, {"server.cs", zipServer}});
    // This is the CRC of the archive file itself, which the loading line shows, not that of an
    // entry inside it.
    const std::string zipCrc = crcText(disk("Add-Ons/Zip.zip"));

    // Puts the last progress update far in the past and zeroes the counter, so that the repaint
    // check further down measures this load alone.
    run("$lastProgressBarTime = -1000000; Canvas.repaintCount = 0; $Server::Dedicated = 0;");
    // System_ReturnToGrix runs before the others, which follow by name. Beta and New are checked
    // but not run because they are disabled, and JVS_Content gives way because Support_LegacyDoors
    // is enabled too.
    EXPECT_EQ(cutSyntaxErrors(run("loadAddOns();")),
              (Lines{"",
                     "\n--------- Updating Add-On List ---------",
                     "Executing config/server/ADD_ON_LIST.cs.",
                     "Checking Add-On Alpha",
                     "Checking Add-On Beta",
                     "Checking Add-On Broken",
                     "Checking Add-On JVS_Content",
                     "Checking Add-On New",
                     "Checking Add-On NoDesc",
                     "Checking Add-On Support_LegacyDoors",
                     "Checking Add-On System_ReturnToGrix",
                     "Checking Add-On Zip",
                     "",
                     "---------  Loading Add-Ons ---------",
                     "\x07Loading Add-On: System_ReturnToGrix",
                     "Executing Add-Ons/System_ReturnToGrix/server.cs.",
                     "return ran",
                     "\x04" "0 datablocks added.",
                     "",
                     "\x07Loading Add-On: Alpha",
                     "Executing Add-Ons/Alpha/server.cs.",
                     "alpha ran",
                     "\x04" "2 datablocks added.",
                     "",
                     "\x07Loading Add-On: Broken",
                     "Syntax error in Add-Ons/Broken/more.cs, line 2:",
                     ">>> ",
                     "\x05" "ADD-ON Broken CONTAINS SYNTAX ERRORS\n",
                     "  Skipping JVS_Content in favor of Support_LegacyDoors",
                     "\x07Loading Add-On: Support_LegacyDoors",
                     "Executing Add-Ons/Support_LegacyDoors/server.cs.",
                     "doors ran",
                     "\x04" "0 datablocks added.",
                     "",
                     "\x07Loading Add-On: Zip \x04(CRC:" + zipCrc + ")",
                     "Executing Add-Ons/Zip/server.cs.",
                     "zip ran",
                     "\x04" "0 datablocks added.",
                     "",
                     ""}));
    // New add-ons start disabled, invalid ones leave the list, states become 1 or -1.
    EXPECT_EQ(disk("config/server/ADD_ON_LIST.cs"),
              "$AddOn__Alpha = \"1\";\n$AddOn__Beta = \"-1\";\n$AddOn__Broken = \"1\";\n$AddOn__Gone = \"1\";\n"
              "$AddOn__JVS_Content = \"1\";\n$AddOn__New = \"-1\";\n$AddOn__Support_LegacyDoors = \"1\";\n"
              "$AddOn__System_ReturnToGrix = \"1\";\n$AddOn__Zip = \"1\";\n");
    // The double space is Beta's empty value: it was not loaded. Broken reads 1 although its
    // server.cs did not run, so this flag does not prove that a script was executed.
    EXPECT_EQ(value("$AddOnLoaded__Alpha SPC $AddOnLoaded__Beta SPC $AddOnLoaded__Broken SPC $AddOnLoaded__Zip"),
              "1  1 1");
    EXPECT_GE(std::stoi(value("Canvas.repaintCount")), 1);

    // A second pass reads the list it wrote; a dedicated server shows no loading screen.
    run("$lastProgressBarTime = -1000000; Canvas.repaintCount = 0; $Server::Dedicated = 1;");
    Lines again = run("loadAddOns();");
    // Reset before the checks, because the global would otherwise carry over into later tests.
    run("$Server::Dedicated = 0;");
    // Alpha runs again although $AddOnLoaded__Alpha is already 1 from the first pass, so that flag
    // does not block a reload.
    EXPECT_EQ(std::count(again.begin(), again.end(), "alpha ran"), 1);
    EXPECT_FALSE(contains(again, "new ran"));
    EXPECT_EQ(value("Canvas.repaintCount"), "0");
}

TEST_F(SimFiles, GameModeAndClientLoadersAndTheCustomGameList) {
    for (const char* name : {"Alpha", "Beta", "System_ReturnToGrix"}) {
        put(std::string("Add-Ons/") + name + "/description.txt", "");
        put(std::string("Add-Ons/") + name + "/server.cs", std::string("echo(\"server ") + name + "\");");
        put(std::string("Add-Ons/") + name + "/client.cs", std::string("echo(\"client ") + name + "\");");
    }
    put("Add-Ons/NoDesc/client.cs", "");
    put("Add-Ons/NoDesc/server.cs", "");
    // Both files are present but one folder too deep, so Deep must show up neither in the client
    // pass nor in the custom game list.
    put("Add-Ons/Deep/Inner/server.cs", "");
    put("Add-Ons/Deep/Inner/description.txt", "");

    // The game mode's list is loaded whatever the enabled states say.
    EXPECT_EQ(run("$lastProgressBarTime = getRealTime(); $AddOn__Beta = -1; $GameModeArg = \"Mode\";"
                  "$GameMode::AddOn[0] = \"Beta\"; $GameMode::AddOn[1] = \"NoDesc\"; $GameMode::AddOnCount = 2;"
                  "loadGameModeAddOns(); $GameModeArg = \"\"; $GameMode::AddOnCount = 0;"),
              (Lines{"", "---------  Loading Add-Ons (Game Mode) ---------", "\x07Loading Add-On: Beta",
                     "Executing Add-Ons/Beta/server.cs.", "server Beta", "\x04" "0 datablocks added.", "",
                     "isValidAddOn: add-on 'NoDesc' is not valid: it has no description.txt.",
                     "ERROR: Invalid add-on 'NoDesc' specified for game mode 'Mode'", ""}));
    EXPECT_EQ(value("$AddOnLoaded__Beta"), "1");

    // NoDesc gets its "checking" line but no loading line, even though it has a client.cs, because
    // it has no description.txt.
    EXPECT_EQ(run("loadClientAddOns();"),
              (Lines{"", "---------  Loading Client Add-Ons ---------",
                     "", "Client checking Add-On: System_ReturnToGrix", "\x07Loading Add-On: System_ReturnToGrix",
                     "Executing Add-Ons/System_ReturnToGrix/client.cs.", "client System_ReturnToGrix",
                     "", "Client checking Add-On: Alpha", "\x07Loading Add-On: Alpha",
                     "Executing Add-Ons/Alpha/client.cs.", "client Alpha",
                     "", "Client checking Add-On: Beta", "\x07Loading Add-On: Beta",
                     "Executing Add-Ons/Beta/client.cs.", "client Beta",
                     "", "Client checking Add-On: NoDesc", ""}));

    // A stale entry from an earlier listing is cleared first.
    EXPECT_EQ(run("$CustomGameGuiServer::AddOn[7] = \"stale\"; CustomGameGuiServer::populateAddOnList();"), Lines{});
    // NoDesc and Deep/Inner are left out, which gives a count of 3. The brackets make the cleared
    // entry 7 visible as empty.
    EXPECT_EQ(value("$CustomGameGuiServer::AddOnCount SPC $CustomGameGuiServer::AddOn[0] SPC "
                    "$CustomGameGuiServer::AddOn[1] SPC $CustomGameGuiServer::AddOn[2] SPC "
                    "\"[\" @ $CustomGameGuiServer::AddOn[7] @ \"]\""),
              "3 Alpha Beta System_ReturnToGrix []");
}

// -------------------------------------------------------------------- introspection

TEST_F(SimFiles, DumpsAreSortedWellFormedRecords) {
    // Sets up three kinds of script function: a method on an engine class, a function in a plain
    // namespace and a package override of talk. The package stays inactive for now, so the first
    // function dump must still show the engine's talk.
    run("function Player::dumpProbe(%this, %a, %b) {}"
        "function DumpScriptNs::helper(%x) {}"
        "package DumpPkg { function talk(%text, %extra) { } };");
    grix::ts::Interp& in = grix::ts::interp();
    // The null namespace makes this a global function. Only the record is filled in, because the
    // test dumps the entry and does not call it. kEntryBool is what the dump shows as
    // returns=bool.
    grix::sim::FuncEntry* e = in.createLocalEntry(nullptr, grix::ts::intern("dumpPluginFn"));
    e->rec.kind = grix::sim::kEntryBool;
    e->rec.minArgs = 2;
    e->rec.maxArgs = 3;
    e->rec.usage = "dumpPluginFn(\"x\")";

    // Names of the records that `prefix` starts, in order, checked to be sorted ignoring case.
    auto checkSorted = [](const Lines& dump, const std::string& prefix) {
        // For "class AIPlayer parent=Player" and the prefix "class ", the name runs from index 6
        // to the space at 14. With no space after the name, the huge length is clamped to the end
        // of the line by substr.
        std::vector<std::string> names;
        for (const std::string& l : dump)
            if (l.rfind(prefix, 0) == 0) names.push_back(grix::ts::lowerCopy(l.substr(prefix.size(), l.find(' ', prefix.size()) - prefix.size())));
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << prefix;
        return names.size();
    };

    Lines classes = run("dumpConsoleClasses();");
    // An ASSERT, because front() and back() on an empty vector would be undefined behavior.
    ASSERT_GE(classes.size(), 2u);
    EXPECT_EQ(classes.front(), "begin classes");
    EXPECT_EQ(classes.back(), "end classes");
    for (const std::string& l : classes) EXPECT_TRUE(wellFormed(l)) << l;
    EXPECT_GE(checkSorted(classes, "class "), 124u);
    EXPECT_TRUE(contains(classes, "class SimObject"));
    // Shows that wellFormed can also say no. The cases are a missing name, an empty parent, a
    // surplus word, a max that is no integer, a usage on a script record, a bare inner quote and
    // an escaped closing quote.
    for (const char* bad : {"class", "class A parent=", "  field a b", "function f kind=engine min=0 max=x usage=\"\"",
                            "function f kind=script params=1 usage=\"\"", "  method m kind=engine min=0 max=0 usage=\"a\"b\"",
                            "  method m kind=engine min=0 max=0 usage=\"a\\\""})
        EXPECT_FALSE(wellFormed(bad)) << bad;
    EXPECT_TRUE(contains(classes, "class AIPlayer parent=Player"));

    Lines fileObject = block(classes, "class FileObject parent=SimObject");
    EXPECT_EQ(fileObject, (Lines{"  method close kind=engine min=0 max=0 usage=\"file.close()\"",
                                 "  method isEOF kind=engine min=0 max=0 usage=\"file.isEOF()\"",
                                 "  method openForAppend kind=engine min=1 max=1 usage=\"file.openForAppend(path)\"",
                                 "  method openForRead kind=engine min=1 max=1 usage=\"file.openForRead(path)\"",
                                 "  method openForWrite kind=engine min=1 max=1 usage=\"file.openForWrite(path)\"",
                                 "  method readLine kind=engine min=0 max=0 usage=\"file.readLine()\"",
                                 "  method writeLine kind=engine min=1 max=1 usage=\"file.writeLine(text)\""}));
    // Fields include inherited ones; methods are only the class's own.
    Lines player = block(classes, "class Player parent=ShapeBase");
    EXPECT_TRUE(contains(player, "  field position"));
    // The count of 3 includes %this along with %a and %b.
    EXPECT_TRUE(contains(player, "  method dumpProbe kind=script params=3"));
    EXPECT_FALSE(contains(player, "  method getId kind=engine min=0 max=0 usage=\"obj.getId()\""));
    EXPECT_TRUE(contains(block(classes, "class SimObject"), "  method getId kind=engine min=0 max=0 usage=\"obj.getId()\""));

    Lines functions = run("dumpConsoleFunctions();");
    ASSERT_GE(functions.size(), 2u);
    EXPECT_EQ(functions.front(), "begin functions");
    EXPECT_EQ(functions.back(), "end functions");
    for (const std::string& l : functions) EXPECT_TRUE(wellFormed(l)) << l;
    EXPECT_GT(checkSorted(functions, "function "), 50u);
    checkSorted(functions, "namespace ");
    // echo takes any number of arguments, which the dump writes as max=-1.
    EXPECT_TRUE(contains(functions, "function echo kind=engine min=0 max=-1 usage=\"echo(text, ...)\""));
    EXPECT_TRUE(contains(functions, "function loadAddOns kind=script params=0"));
    EXPECT_TRUE(contains(functions, "function talk kind=engine min=1 max=1 usage=\"talk(text)\""));
    // The quotes inside the usage text are escaped in the dump, so the record still has a single
    // closing quote.
    EXPECT_TRUE(contains(functions, "function dumpPluginFn kind=plugin returns=bool min=2 max=3 usage=\"dumpPluginFn(\\\"x\\\")\""));
    EXPECT_EQ(block(functions, "namespace ConsoleEntry"), Lines{"  method eval kind=script params=1"});
    EXPECT_EQ(block(functions, "namespace DumpScriptNs"), Lines{"  method helper kind=script params=1"});
    EXPECT_TRUE(contains(block(functions, "namespace GameModeGuiServer"), "  method GetMissingAddOns kind=script params=1"));
    // Class namespaces are in the class dump only.
    EXPECT_TRUE(block(functions, "namespace Player").empty());

    // What a package shadows is dumped as it takes effect.
    run("activatePackage(DumpPkg);");
    // Two parameters identify the package's talk(%text, %extra), as the engine's version is listed
    // with min=1 max=1.
    EXPECT_TRUE(contains(run("dumpConsoleFunctions();"), "function talk kind=script params=2"));
    // Besides bringing the engine's record back for the last check, this keeps the override from
    // staying active in later tests.
    run("deactivatePackage(DumpPkg);");
    EXPECT_TRUE(contains(run("dumpConsoleFunctions();"), "function talk kind=engine min=1 max=1 usage=\"talk(text)\""));
}
