// The grix-sim command line, run as a program: exit codes, input order, and
// standard output holding the console and nothing else.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "abi/signatures.h"

namespace {

// A status of -1 remains when the command could not be started, and matches none of the statuses
// the tests expect.
struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The shell expands nothing inside single quotes. A quote in the text closes the string, adds an
// escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

SimRun sim(const std::vector<std::string>& args, const std::string& input = "", const std::string& cwd = "") {
    // ctest runs each test as its own process, side by side.
    std::string tag = std::to_string(getpid());
    std::string errFile = testing::TempDir() + "cli_stderr_" + tag + ".txt";
    std::string inFile = testing::TempDir() + "cli_stdin_" + tag + ".txt";
    if (FILE* f = std::fopen(inFile.c_str(), "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
    std::string cmd = cwd.empty() ? "" : "cd " + quote(cwd) + " && ";
    cmd += quote(GRIX_SIM_PATH);
    for (const std::string& a : args) cmd += " " + quote(a);
    cmd += " <" + quote(inFile) + " 2>" + quote(errFile);
    SimRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    if (FILE* f = std::fopen(errFile.c_str(), "rb")) {
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) r.err.append(buf.data(), n);
        std::fclose(f);
    }
    std::remove(errFile.c_str());
    std::remove(inFile.c_str());
    return r;
}

TEST(Cli, EvalPrintsTheConsoleLineOnly) {
    SimRun r = sim({"--eval", "echo(1/3);"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "0.333333\n");
}

TEST(Cli, UsageErrorsExitTwoWithNothingOnTheConsole) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--eval"}, {"--exec"}, {"--game-dir"},
        {"--break-signature", std::to_string(grix::sim::abi::kSignatureRows)}, {"--break-signature", "x"},
        {"--game-dir", "/no/such/folder/anywhere"}, {"--parse"}, {"--parse", "--eval", "1;"},
    };
    for (const auto& args : bad) {
        SimRun r = sim(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_NE(r.err, "") << args[0];
    }
}

TEST(Cli, InputsRunInCommandLineOrderAndQuitEndsThem) {
    // The third text and the console line come after quit(), so neither "d" nor "e" is printed,
    // and the console line is not echoed either.
    SimRun r = sim({"--eval", "echo(\"a\");", "--eval", "echo(\"b\"); quit(); echo(\"c\");", "--eval", "echo(\"d\");",
                 "--console"},
                "echo(\"e\");\n");
    EXPECT_EQ(r.status, 0);
    // quit() lets the running text finish, then skips the rest.
    EXPECT_EQ(r.out, "a\nb\nc\n");
}

TEST(Cli, ConsoleLinesGoThroughConsoleEntry) {
    // Each console line is echoed after "==>" before it runs. A syntax error prints its message
    // and the offending line, and leaves the exit status at 0.
    SimRun r = sim({"--console"}, "echo(\"hi\");\nfoo(;\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "==>echo(\"hi\");\nhi\n==>foo(;\nSyntax error in eval, line 1: unexpected ';'.\n>>> foo(;\n");
}

TEST(Cli, MissingExecFileIsReportedNotFatal) {
    SimRun r = sim({"--exec", "no_such_file.cs", "--eval", "echo(\"after\");"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "exec: file not found: no_such_file.cs\nafter\n");
}

// A library that cannot be opened is a wrong command line: nothing runs.
TEST(Cli, MissingLibraryIsAUsageError) {
    SimRun r = sim({"--library", "/no/such/library.so", "--eval", "echo(\"after\");"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("grix-sim: cannot open the library '/no/such/library.so': No such file or directory"),
              std::string::npos)
        << r.err;
}

// --library is the shell's path, from the current directory, even with a
// game directory elsewhere; a file that opens but is no library leaves the
// sim running, as a library that refuses to attach does.
TEST(Cli, LibraryPathIsTakenFromTheCurrentDirectory) {
    std::string base = testing::TempDir() + "cli_lib_" + std::to_string(getpid());
    std::string here = base + "/here", game = base + "/game";
    ASSERT_EQ(std::system(("mkdir -p " + quote(here) + " " + quote(game)).c_str()), 0);
    if (FILE* f = std::fopen((here + "/fake.so").c_str(), "wb")) {
        std::fputs("not a library\n", f);
        std::fclose(f);
    }
    SimRun r = sim({"--game-dir", game, "--library", "fake.so", "--eval", "echo(\"after\");"}, "", here);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "after\n");
    EXPECT_NE(r.err.find("library '" + here + "/fake.so' not loaded"), std::string::npos) << r.err;
    SimRun wrong = sim({"--library", "fake.so", "--eval", "echo(\"after\");"}, "", game);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    std::system(("rm -rf " + quote(base)).c_str());
}

}  // namespace

// The failing runs of --parse are a script case (lang/parse_option.cs); a
// clean one prints nothing on the console and exits 0.
TEST(Cli, ParseOfFilesThatCompileIsSilentAndExitsZero) {
    std::string dir = std::string(VESK_SOURCE_DIR) + "/tests/cases";
    SimRun r = sim({"--game-dir", dir, "--parse", "lang/_parse/good.cs", "lang/constructs.cs"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "grix-sim --parse: 2 files, 0 with errors\n");
}
