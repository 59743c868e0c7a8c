// The library's start-up in the sim, one fresh process per sample.
//
// This program links the sim's core and the library's own objects (the core,
// the bridge, the embedded scripts and the module, compiled as the Vesk
// deliverable), so the start-up it times is the deliverable's code, only
// linked into the host instead of loaded beside it. Each sample starts this
// program again as a child (`--child MODE FD`), which
//
//   1. fills the image's padding with real x86 code (not timed), so that the
//      image the scanner records is about 6 MiB, with the sim's signature
//      block (in .bss) after all of it: every scan reads nearly the whole image;
//   2. times the host's own start: the interpreter, startEngine() with its
//      host scripts, the host interface's attach() and the signature block.
//      That is the floor;
//   3. MODE init: times init() as the entry calls it, attach to
//      "  Vesk: Done Loading";
//      MODE steps: runs init's own table of steps (scripts/startup.list) one
//      by one and times each: scanning, binding, the Lua state, every
//      embedded script, the rest;
//   4. reads the Lua state's size (collectgarbage("count")), as start-up left
//      it and after a full collection, and the size of the state before the
//      first script (the memory floor);
//   5. writes "name value" lines to FD and exits after deinit().
//
// The parent checks each child's console for "  Vesk: Done Loading" and no
// error line; a sample without it is an error, not a time. Google Benchmark
// takes the child's own time of the measured span as the iteration time and
// the rest as counters (milliseconds, KiB), median of the repetitions.
#include <benchmark/benchmark.h>

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "abi/plugincalls.h"
#include "abi/signatures.h"
#include "bridge/luacore.h"
#include "engine/engine.h"
#include "module/module.h"
#include "scan/scanner.h"
#include "ts/interp.h"

#ifndef VESK_BENCH_GAME_DIR
#define VESK_BENCH_GAME_DIR "."
#endif

// The padding: read-only bytes between the sim's code and its .bss. Sized so
// that with the sim and the library the image comes to about 6 MiB; the
// child prints the exact size it measured.
#define VESK_PAD_BYTES 5275648
#define VESK_STR2(x) #x
#define VESK_STR(x) VESK_STR2(x)
asm(".section .rodata.vesk_bench_pad,\"a\",@progbits\n"
    ".balign 4096\n"
    "vesk_bench_pad:\n"
    ".skip " VESK_STR(VESK_PAD_BYTES) "\n"
    ".previous\n");

namespace {

constexpr size_t kPadBytes = VESK_PAD_BYTES;

unsigned char* padBytes() {
    unsigned char* p;
    asm("lea vesk_bench_pad(%%rip), %0" : "=r"(p));
    return p;
}

// Up to `want` bytes of the .text section of a 64-bit ELF file, or nothing.
// Reads the headers and those bytes only: the files are large.
std::vector<unsigned char> codeOf(const char* path, size_t want) {
    std::ifstream in(path, std::ios::binary);
    auto readAt = [&](uint64_t at, void* to, size_t n) {
        in.seekg(std::streamoff(at));
        in.read(static_cast<char*>(to), std::streamsize(n));
        return in.good();
    };
    Elf64_Ehdr eh;
    if (!in || !readAt(0, &eh, sizeof eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 ||
        eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_shstrndx >= eh.e_shnum || eh.e_shentsize != sizeof(Elf64_Shdr))
        return {};
    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    if (!readAt(eh.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr))) return {};
    const Elf64_Shdr& names = sections[eh.e_shstrndx];
    for (const Elf64_Shdr& sh : sections) {
        char name[6] = {};
        if (!readAt(names.sh_offset + sh.sh_name, name, sizeof name) || std::memcmp(name, ".text", 6) != 0) continue;
        if (sh.sh_type != SHT_PROGBITS) return {};
        std::vector<unsigned char> code(std::min<uint64_t>(sh.sh_size, want));
        if (!readAt(sh.sh_offset, code.data(), code.size())) return {};
        return code;
    }
    return {};
}

// Fills the padding with code of the machine's largest binaries, in the
// order bench-scan takes them. Returns what it took, or "" if not enough.
std::string fillPad() {
    const char* const sources[] = {
        "/usr/lib/x86_64-linux-gnu/libLLVM-15.so.1", "/usr/lib/gcc/x86_64-linux-gnu/12/cc1plus",
        "/usr/lib/x86_64-linux-gnu/libLLVM-14.so.1", "/usr/lib/x86_64-linux-gnu/libstdc++.so.6",
        "/usr/lib/x86_64-linux-gnu/libc.so.6",       "/usr/bin/cmake",
    };
    std::vector<unsigned char> code;
    std::string taken;
    for (const char* s : sources) {
        if (code.size() >= kPadBytes) break;
        std::vector<unsigned char> t = codeOf(s, kPadBytes - code.size());
        if (t.empty()) continue;
        code.insert(code.end(), t.begin(), t.end());
        taken += (taken.empty() ? "" : ",") + std::string(s);
    }
    if (code.size() < kPadBytes) return "";
    unsigned char* pad = padBytes();
    if (mprotect(pad, kPadBytes, PROT_READ | PROT_WRITE) != 0) return "";
    std::memcpy(pad, code.data(), kPadBytes);
    if (mprotect(pad, kPadBytes, PROT_READ) != 0) return "";
    return taken;
}

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double luaKiB(lua_State* L) { return lua_gc(L, LUA_GCCOUNT, 0) + lua_gc(L, LUA_GCCOUNTB, 0) / 1024.0; }

struct Results {
    std::vector<std::pair<std::string, double>> rows;
    void add(const std::string& name, double v) { rows.emplace_back(name, v); }
};

// init's steps (module.h), each on the clock under its name. Returns false
// where init would; the time until then is in `total`. The size of the state
// after luaState, before the first script, is the memory floor.
bool steps(Results& r, double& luaFloor) {
    auto begin = Clock::now();
    for (int i = 0; i < vesk_i_StartupStepCount; ++i) {
        const vesk_i_Step& step = vesk_i_StartupSteps[i];
        auto t0 = Clock::now();
        bool ok = vesk_i_RunStep(step);
        r.add(step.name, ms(t0, Clock::now()));
        if (!ok) return false;
        if (std::strcmp(step.name, "luaState") == 0) luaFloor = luaKiB(gL);
    }
    r.add("total", ms(begin, Clock::now()));
    return true;
}

// The child: one start-up, its figures on `fd`.
int child(const std::string& mode, int fd) {
    Results r;
    std::string taken = fillPad();
    if (taken.empty()) {
        std::fprintf(stderr, "bench-startup: no 6 MiB of x86-64 code found on this machine for the image\n");
        return 3;
    }
    if (chdir(VESK_BENCH_GAME_DIR) != 0) return 3;

    auto t0 = Clock::now();
    grix::ts::interp();
    grix::sim::startEngine();
    grix::sim::abi::attach(grix::ts::interp());
    grix::sim::abi::installSignatures();
    r.add("host", ms(t0, Clock::now()));
    std::fflush(stdout);

    bool ok = false;
    double luaFloor = 0;
    if (mode == "init") {
        t0 = Clock::now();
        ok = init();
        r.add("total", ms(t0, Clock::now()));
    } else {
        ok = steps(r, luaFloor);
    }
    if (ok && gL) {
        r.add("lua_kib", luaKiB(gL));
        lua_gc(gL, LUA_GCCOLLECT, 0);
        r.add("lua_live_kib", luaKiB(gL));
        if (luaFloor > 0) r.add("lua_floor_kib", luaFloor);
    }
    r.add("image_bytes", double(ImageSize));
    r.add("ok", ok ? 1 : 0);
    std::fflush(stdout);
    deinit();
    std::fflush(stdout);

    std::string out;
    for (const auto& [name, v] : r.rows) out += name + " " + std::to_string(v) + "\n";
    const char* p = out.data();
    size_t left = out.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n <= 0) return 3;
        p += n;
        left -= size_t(n);
    }
    close(fd);
    return ok ? 0 : 1;
}

std::string selfPath() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

// Runs one child; its figures by name, its console text in `console`.
bool sample(const char* mode, std::map<std::string, double>& figures, std::string& console, std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "pipe failed";
        return false;
    }
    char logName[] = "/tmp/bench-startup-XXXXXX";
    int log = mkstemp(logName);
    if (log < 0) {
        error = "no temporary file";
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    unlink(logName);
    const std::string self = selfPath();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(log, STDOUT_FILENO);
        const std::string fd = std::to_string(fds[1]);
        execl(self.c_str(), self.c_str(), "--child", mode, fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        error = "the child did not start";
        close(log);
        return false;
    }
    console.clear();
    lseek(log, 0, SEEK_SET);
    for (ssize_t n; (n = read(log, buf, sizeof buf)) > 0;) console.append(buf, size_t(n));
    close(log);

    figures.clear();
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        size_t sp = line.find(' ');
        if (sp != std::string::npos) figures[line.substr(0, sp)] = std::atof(line.c_str() + sp + 1);
        at = end + 1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || figures["ok"] != 1) {
        error = std::string("start-up failed (exit ") + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                "): " + console.substr(0, 400);
        return false;
    }
    if (console.find("  Vesk: Done Loading\n") == std::string::npos ||
        console.find("Error executing") != std::string::npos || console.find("Lua error") != std::string::npos) {
        error = "unexpected console: " + console.substr(0, 400);
        return false;
    }
    return true;
}

void runSamples(benchmark::State& st, const char* mode) {
    std::map<std::string, double> f;
    std::string console, error;
    for (auto _ : st) {
        if (!sample(mode, f, console, error)) {
            st.SkipWithError(error.c_str());
            return;
        }
        st.SetIterationTime(f["total"] / 1000.0);
    }
    // One iteration per repetition: each counter is this sample's value.
    for (const auto& [name, v] : f) {
        if (name == "ok") continue;
        st.counters[name] = v;
    }
}

// The deliverable's init() as the entry calls it.
void BM_init(benchmark::State& st) { runSamples(st, "init"); }
// init's steps one by one, for the split.
void BM_steps(benchmark::State& st) { runSamples(st, "steps"); }

BENCHMARK(BM_init)->UseManualTime()->Iterations(1)->Repetitions(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_steps)->UseManualTime()->Iterations(1)->Repetitions(25)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return child(argv[2], std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
