// Runs one script case in grix-sim and compares the console with the case's
// expected lines, byte for byte.
//
//   case-runner --sim PATH --cases DIR [--timeout SECONDS] [--lib NAME=PATH]...
//               [--platform linux|windows] AREA/CASE.cs [-- SIM-ARGS...]
//   case-runner --list --cases DIR AREA/CASE.cs
//
// The expected lines are read top to bottom: the case's `// expect:` and
// `// expect-x:` lines (and the start-up lines `// banner:` stands for) in
// the order they stand, where a code line that names a Lua file in a string
// literal ("std/_tables.lua", as luaexec or dofile is given it) takes at that
// place the `-- expect:`/`-- expect-x:` lines of that file, and of the Lua
// files that one names in turn. So a fixture's lines stand beside the line
// that prints them, and count where the case runs the fixture. A named file
// that does not exist adds nothing.
//
// --list prints the expected lines without running anything, one per line:
// where it was written (FILE:LINE, banner@FILE:LINE for the start-up lines of
// a `// banner:`), a tab, and the line escaped as `// expect-x:` takes it.
//
// --lib names a plug-in that cases may ask for: `// library: NAME` loads it
// with --library, and `// library-path: NAME` (also implied by library:) sets
// $CaseLib[NAME] to its path for simLoadLibrary().
//
// SIM-ARGS (for instance --library FILE) go right after --game-dir, before the
// case's own `// args:`. --platform names the sim's platform (default linux);
// a case whose `// platform:` lines leave it out is skipped.
//
// Exit status: 0 pass, 1 fail, 2 bad invocation, 77 skipped.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "case_file.h"

namespace {

using vesk::cases::escape;

// Applies to standard output and standard error separately.
constexpr size_t kMaxCapture = 16u << 20;  // a runaway loop must not eat the machine
constexpr size_t kMaxReportLines = 500;

struct RunResult {
    std::string out;
    std::string err;
    // Stays 0 when no child was started, which reads as a normal exit with status 0, so spawnError
    // must be looked at as well.
    int status = 0;  // raw waitpid status
    bool timedOut = false;
    bool truncated = false;
    std::string spawnError;
};

int usage(const char* msg) {
    std::fprintf(stderr,
                 "case-runner: %s\nusage: case-runner --sim PATH --cases DIR [--timeout SECONDS] "
                 "[--lib NAME=PATH]... [--platform linux|windows] AREA/CASE.cs [-- SIM-ARGS...]\n"
                 "       case-runner --list --cases DIR AREA/CASE.cs\n",
                 msg);
    return 2;
}

// Adds the flag to those already set instead of replacing them.
void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Starts argv[0] and, until both of its output pipes are closed or the time is up, serves all
// pipes from one poll loop, then reaps the child. Output and input must be handled together: a sim
// blocked on a full output pipe would stop reading its input. With feedInput false the input text
// is ignored.
RunResult run(const std::vector<std::string>& argv, const std::string& input, bool feedInput,
              int timeoutSec) {
    RunResult r;
    int outPipe[2], errPipe[2], inPipe[2] = {-1, -1};
    // Close-on-exec keeps the pipe ends themselves out of the sim; only the copies that dup2 makes
    // as 0, 1 and 2 survive. If the sim held the write end of its own input, it would never see
    // that input end.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0 ||
        (feedInput && pipe2(inPipe, O_CLOEXEC) != 0)) {
        r.spawnError = std::string("pipe: ") + std::strerror(errno);
        return r;
    }
    std::vector<char*> cargv;
    // The pointers borrow from argv, which outlives the execv call; execv takes non-const
    // pointers, hence the cast.
    for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) {
        r.spawnError = std::string("fork: ") + std::strerror(errno);
        return r;
    }
    if (pid == 0) {
        // If ctest kills the runner on its own timeout, the sim goes too.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Without input lines the sim reads end of file at once instead of sharing the runner's
        // standard input.
        int in = feedInput ? inPipe[0] : open("/dev/null", O_RDONLY);
        // _exit skips the exit handlers and stdio buffers copied from the parent, so nothing the
        // parent had buffered is written twice.
        if (in < 0 || dup2(in, 0) < 0 || dup2(outPipe[1], 1) < 0 || dup2(errPipe[1], 2) < 0) _exit(127);
        execv(cargv[0], cargv.data());
        // Standard error is already the pipe here, so the message arrives in RunResult::err and
        // the failure shows up as exit status 127.
        std::fprintf(stderr, "case-runner: cannot run %s: %s\n", cargv[0], std::strerror(errno));
        _exit(127);
    }
    // While the parent holds a write end, reading that pipe never reports end of file, and the
    // loop below would run until the deadline.
    close(outPipe[1]);
    close(errPipe[1]);
    int inFd = -1;
    if (feedInput) {
        close(inPipe[0]);
        inFd = inPipe[1];
        // A blocking write of more than the pipe can hold would stop this loop from draining the
        // output.
        setNonBlocking(inFd);
    }
    setNonBlocking(outPipe[0]);
    setNonBlocking(errPipe[0]);

    // The steady clock does not jump when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSec);
    size_t written = 0;
    int outFd = outPipe[0], errFd = errPipe[0];
    // With nothing to write, closing the pipe at once gives the sim its end of input.
    if (inFd >= 0 && input.empty()) {
        close(inFd);
        inFd = -1;
    }
    char buf[65536];
    // Input still waiting does not keep the loop alive; only the two output pipes do.
    while (outFd >= 0 || errFd >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            r.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd fds[3];
        int n = 0;
        // Closed descriptors are left out of the array, so positions shift from round to round; -1
        // marks a stream that is not polled this time.
        int outIdx = -1, errIdx = -1, inIdx = -1;
        if (outFd >= 0) {
            outIdx = n;
            fds[n++] = {outFd, POLLIN, 0};
        }
        if (errFd >= 0) {
            errIdx = n;
            fds[n++] = {errFd, POLLIN, 0};
        }
        if (inFd >= 0) {
            inIdx = n;
            fds[n++] = {inFd, POLLOUT, 0};
        }
        // Waits a second at most, so the deadline is looked at again even if nothing happens. The
        // count is above 0 here, so poll never gets a negative, endless timeout.
        int ready = poll(fds, n, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0) {
            if (errno == EINTR) continue;
            r.spawnError = std::string("poll: ") + std::strerror(errno);
            kill(pid, SIGKILL);
            break;
        }
        auto drain = [&](int idx, int& fd, std::string& into) {
            // A hang-up is read as well: data may still be in the pipe, and only a read of 0 bytes
            // shows that it is empty and closed.
            if (idx < 0 || !(fds[idx].revents & (POLLIN | POLLHUP | POLLERR))) return;
            ssize_t got = read(fd, buf, sizeof buf);
            if (got > 0) {
                // With 16777000 bytes held and 65536 read, room is 216: that many are kept and
                // truncated is set. Reading goes on past the limit, so the sim does not block on a
                // full pipe.
                size_t room = kMaxCapture - std::min(kMaxCapture, into.size());
                if (static_cast<size_t>(got) > room) r.truncated = true;
                into.append(buf, std::min(room, static_cast<size_t>(got)));
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                close(fd);
                fd = -1;
            }
        };
        drain(outIdx, outFd, r.out);
        drain(errIdx, errFd, r.err);
        if (inIdx >= 0 && (fds[inIdx].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t put = write(inFd, input.data() + written, input.size() - written);
            // A write may take only part of the rest; the next round goes on from here.
            if (put > 0) written += static_cast<size_t>(put);
            // EPIPE: the sim stopped reading (quit()); what it read is what counts.
            if ((put < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
                // Closing the pipe after the last byte is how the sim learns that its input has
                // ended.
                close(inFd);
                inFd = -1;
            }
        }
    }
    // After a timeout or a poll error the output pipes are still open, and input may be left
    // unwritten when the sim closes its outputs first.
    for (int fd : {inFd, outFd, errFd}) {
        if (fd >= 0) close(fd);
    }
    // Reaps the child whether it ended by itself or was killed; a signal that interrupts the wait
    // only repeats it.
    while (waitpid(pid, &r.status, 0) < 0 && errno == EINTR) {
    }
    return r;
}

// Sanitizer reports fail a case whatever its exit status: their default exit
// status of 1 could otherwise pass a case that expects 1.
bool hasSanitizerReport(const std::string& err) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             ": runtime error: ", "ERROR: UndefinedBehaviorSanitizer"}) {
        if (err.find(mark) != std::string::npos) return true;
    }
    return false;
}

void printLines(const std::vector<std::string>& lines, const std::string& tail) {
    size_t shown = std::min(lines.size(), kMaxReportLines);
    // Numbered from 1, like the line named in the mismatch message.
    for (size_t i = 0; i < shown; ++i) std::cout << "  " << i + 1 << "| " << escape(lines[i]) << "\n";
    if (shown < lines.size()) std::cout << "  ... " << lines.size() - shown << " more lines\n";
    if (!tail.empty()) std::cout << "  (no line feed at the end) " << escape(tail) << "\n";
}

// The text of a TS string literal for s (paths may hold backslashes).
std::string tsLiteral(const std::string& s) {
    std::string out;
    for (char ch : s) {
        // The path C:\a comes out as C:\\a, which the script's string literal reads back as C:\a.
        if (ch == '\\' || ch == '"') out += '\\';
        out += ch;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string sim, casesDir, casePath, platform = "linux";
    bool list = false;
    int timeoutSec = 100;
    std::vector<std::string> simArgs;
    std::map<std::string, std::string> libs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--") {
            simArgs.assign(argv + i + 1, argv + argc);
            break;
        }
        if (a == "--list") {
            list = true;
        } else if (a == "--lib" && i + 1 < argc) {
            std::string v = argv[++i];
            size_t eq = v.find('=');
            if (eq == 0 || eq == std::string::npos) return usage("--lib needs NAME=PATH");
            libs[v.substr(0, eq)] = v.substr(eq + 1);
        } else if ((a == "--sim" || a == "--cases" || a == "--timeout" || a == "--platform") && i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "--platform")
                platform = v;
            else if (a == "--sim")
                sim = v;
            else if (a == "--cases")
                casesDir = v;
            else
                timeoutSec = std::atoi(v.c_str());
        } else if (!a.empty() && a[0] != '-' && casePath.empty()) {
            casePath = a;
        } else {
            return usage(("unexpected argument " + a).c_str());
        }
    }
    if ((sim.empty() && !list) || casesDir.empty() || casePath.empty()) return usage("missing argument");
    if (timeoutSec <= 0) return usage("bad --timeout");
    if (platform != "linux" && platform != "windows") return usage("--platform is linux or windows");

    std::ifstream f(casesDir + "/" + casePath, std::ios::binary);
    if (!f) {
        std::cout << "FAIL " << casePath << ": cannot read " << casesDir << "/" << casePath << "\n";
        return 1;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string text = ss.str();

    auto readFixture = [&casesDir](const std::string& path) -> std::optional<std::string> {
        std::ifstream in(casesDir + "/" + path, std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream body;
        body << in.rdbuf();
        return body.str();
    };
    vesk::cases::ParseResult parsed = vesk::cases::parseCaseFile(text, readFixture);
    if (!parsed.ok()) {
        std::cout << "FAIL " << casePath;
        if (parsed.errorLine > 0) std::cout << ":" << parsed.errorLine;
        std::cout << ": " << parsed.error << "\n";
        return 1;
    }
    const vesk::cases::CaseFile& c = parsed.file;
    if (list) {
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const vesk::cases::Origin& o = c.origins[i];
            if (o.banner) std::cout << "banner@";
            std::cout << (o.file.empty() ? casePath : o.file) << ":" << o.line;
            std::cout << "\t" << escape(c.expected[i]) << "\n";
        }
        return 0;
    }
    if (!c.platforms.empty() && std::find(c.platforms.begin(), c.platforms.end(), platform) == c.platforms.end()) {
        std::cout << "SKIP " << casePath << ": not a case for " << platform << "\n";
        return 77;
    }

    std::vector<std::string> cmd = {sim, "--game-dir", casesDir};
    cmd.insert(cmd.end(), simArgs.begin(), simArgs.end());
    std::vector<std::string> wanted = c.libraryPaths;
    if (!c.library.empty()) wanted.push_back(c.library);
    for (const std::string& name : wanted) {
        auto lib = libs.find(name);
        if (lib == libs.end()) {
            std::cout << "FAIL " << casePath << ": the case asks for library " << name
                      << ", which the runner was not given (--lib " << name << "=PATH)\n";
            return 1;
        }
        if (name == c.library) {
            cmd.push_back("--library");
            cmd.push_back(lib->second);
        }
        cmd.push_back("--eval");
        cmd.push_back("$CaseLib[\"" + tsLiteral(name) + "\"] = \"" + tsLiteral(lib->second) + "\";");
    }
    cmd.insert(cmd.end(), c.args.begin(), c.args.end());
    cmd.push_back("--exec");
    cmd.push_back(casePath);
    std::string input;
    for (const std::string& l : c.stdinLines) input += l + "\n";
    if (!c.stdinLines.empty()) cmd.push_back("--console");

    signal(SIGPIPE, SIG_IGN);
    RunResult r = run(cmd, input, !c.stdinLines.empty(), timeoutSec);

    std::vector<std::string> problems;
    if (!r.spawnError.empty()) problems.push_back(r.spawnError);
    if (r.timedOut) problems.push_back("timed out after " + std::to_string(timeoutSec) + " s and was killed");
    if (r.truncated) problems.push_back("output beyond 16 MiB was dropped");
    if (!r.timedOut && WIFSIGNALED(r.status)) {
        int sig = WTERMSIG(r.status);
        problems.push_back("killed by signal " + std::to_string(sig) + " (" + strsignal(sig) + ")");
    } else if (!r.timedOut && WIFEXITED(r.status) && WEXITSTATUS(r.status) != c.exitStatus) {
        problems.push_back("exit status " + std::to_string(WEXITSTATUS(r.status)) + ", expected " +
                           std::to_string(c.exitStatus));
    }
    if (hasSanitizerReport(r.err)) problems.push_back("a sanitizer reported an error (see stderr)");
    for (const std::string& needle : c.stderrNeedles) {
        if (r.err.find(needle) == std::string::npos)
            problems.push_back("stderr lacks \"" + escape(needle) + "\"");
    }

    std::string tail;
    std::vector<std::string> got = vesk::cases::splitLines(r.out, &tail);
    size_t diff = 0;
    while (diff < got.size() && diff < c.expected.size() && vesk::cases::lineMatches(c.expected[diff], got[diff])) ++diff;
    bool linesDiffer = diff < got.size() || diff < c.expected.size() || !tail.empty();
    if (linesDiffer) {
        std::ostringstream m;
        if (diff < got.size() || diff < c.expected.size()) {
            m << "console line " << diff + 1 << " differs\n    expected: ";
            if (diff < c.expected.size())
                m << "\"" << escape(c.expected[diff]) << "\"";
            else
                m << "(no more lines)";
            m << "\n    got:      ";
            if (diff < got.size())
                m << "\"" << escape(got[diff]) << "\"";
            else
                m << "(output ended)";
        } else {
            m << "output does not end with a line feed: \"" << escape(tail) << "\"";
        }
        problems.push_back(m.str());
    }

    if (problems.empty()) {
        std::cout << "PASS " << casePath << " (" << got.size() << " lines)\n";
        return 0;
    }
    std::cout << "FAIL " << casePath << "\n";
    for (const std::string& p : problems) std::cout << "  " << p << "\n";
    std::cout << "command:";
    for (const std::string& a : cmd) std::cout << " " << a;
    std::cout << "\nactual output (" << got.size() << " lines):\n";
    printLines(got, tail);
    if (!r.err.empty()) {
        std::cout << "stderr:\n" << r.err;
        if (r.err.back() != '\n') std::cout << "\n";
    }
    return 1;
}
