// Signature scanning over 6 MiB of real x86 code, against the plain byte
// loop and memchr over the same bytes.
//
// The image: the first 6 MiB of the .text section of Debian's libLLVM-15
// (x86-64 code, found by its ELF section headers); if that library is not
// there, the .text sections of cc1plus and of other large libraries are
// concatenated until 6 MiB are had. It is copied into a mapping below 4 GiB,
// and the binding table's nineteen signatures are written into its last
// 1.5 KiB (their wildcard positions keep the code bytes that lie there), so
// that every scan reads nearly the whole image. Before timing, each row's
// match is checked to be its planted copy.
//
// Cases, each reporting bytes of image per second:
//   plain/<row>    the plain rule: compare at every address, byte by byte
//   scan/<row>     tsh_ScanCode (best path of this processor)
//   sse2/<row>     the SSE2 path, as a machine without AVX2 runs it
//   binding        tsh_ScanText of row 0 and tsh_i_ScanTextMany of rows 1 to 18
//   memchr         memchr for the image's rarest byte, restarted after each
//                  hit, to the end (one pass over the bytes)
// After the report a table gives each row's speed as a share of memchr's and
// as a multiple of the plain loop, and the binding's time in memchr passes.
#include <benchmark/benchmark.h>
#include <elf.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host/binding.h"
#include "scan/scan_engine.h"
#include "scan/scanner.h"

namespace {

constexpr size_t kImageSize = 6u << 20;

const char* const* const kRows = tsf_i_SignatureTexts();

// The executable .text section of a 64-bit ELF file, or nothing.
std::vector<unsigned char> textSection(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < sizeof(Elf64_Ehdr) || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0 ||
        file[EI_CLASS] != ELFCLASS64)
        return {};
    Elf64_Ehdr eh;
    std::memcpy(&eh, file.data(), sizeof eh);
    if (eh.e_shoff + uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr) > file.size() || eh.e_shstrndx >= eh.e_shnum) return {};
    auto header = [&](unsigned i) {
        Elf64_Shdr sh;
        std::memcpy(&sh, file.data() + eh.e_shoff + i * sizeof(Elf64_Shdr), sizeof sh);
        return sh;
    };
    const Elf64_Shdr names = header(eh.e_shstrndx);
    for (unsigned i = 0; i < eh.e_shnum; ++i) {
        const Elf64_Shdr sh = header(i);
        if (names.sh_offset + sh.sh_name + 6 > file.size()) continue;
        if (std::strcmp(reinterpret_cast<const char*>(file.data() + names.sh_offset + sh.sh_name), ".text") != 0)
            continue;
        if (sh.sh_type != SHT_PROGBITS || sh.sh_offset + sh.sh_size > file.size()) return {};
        return {file.begin() + long(sh.sh_offset), file.begin() + long(sh.sh_offset + sh.sh_size)};
    }
    return {};
}

struct Pattern {
    std::vector<unsigned char> bytes;
    std::string mask;
};

Pattern convert(const char* text) {
    unsigned char* p = nullptr;
    char* m = nullptr;
    tsh_i_PatternTextToCode(text, &p, &m);
    Pattern out{{p, p + std::strlen(m)}, m};
    std::free(p);
    std::free(m);
    return out;
}

// The plain rule, as written: every address, byte by byte.
__attribute__((noinline)) uintptr_t plainScan(const unsigned char* pattern, const char* mask) {
    const size_t n = std::strlen(mask);
    if (ImageSize <= n) return 0;
    const uintptr_t end = uintptr_t(ImageBase) + ImageSize - n;
    for (uintptr_t a = ImageBase; a < end; ++a) {
        const auto* d = reinterpret_cast<const unsigned char*>(a);
        const unsigned char* p = pattern;
        const char* m = mask;
        for (; *m; ++m, ++d, ++p)
            if (*m == 'x' && *d != *p) break;
        if (!*m) return a;
    }
    return 0;
}

struct Fixture {
    unsigned char* image = nullptr;
    Pattern rows[19];
    uintptr_t planted[19] = {};
    int rareByte = 0;
    std::string source;
    bool ok = false;
};

Fixture& fixture() {
    static Fixture f = [] {
        Fixture f;
        std::vector<unsigned char> code;
        const char* const candidates[] = {
            "/usr/lib/x86_64-linux-gnu/libLLVM-15.so.1", "/usr/lib/gcc/x86_64-linux-gnu/12/cc1plus",
            "/usr/lib/x86_64-linux-gnu/libLLVM-14.so.1", "/usr/lib/x86_64-linux-gnu/libstdc++.so.6",
            "/usr/lib/x86_64-linux-gnu/libc.so.6",       "/usr/bin/cmake",
        };
        for (const char* path : candidates) {
            if (code.size() >= kImageSize) break;
            std::vector<unsigned char> t = textSection(path);
            if (t.empty()) continue;
            f.source += (f.source.empty() ? "" : " + ") + std::string(path);
            code.insert(code.end(), t.begin(), t.end());
        }
        if (code.size() < kImageSize) {
            std::fprintf(stderr, "bench-scan: fewer than 6 MiB of code found\n");
            return f;
        }
        void* m = mmap(nullptr, kImageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
        if (m == MAP_FAILED) return f;
        f.image = static_cast<unsigned char*>(m);
        std::memcpy(f.image, code.data(), kImageSize);
        ImageBase = uint32_t(reinterpret_cast<uintptr_t>(f.image));
        ImageSize = uint32_t(kImageSize);
        for (int r = 0; r < 19; ++r) {
            f.rows[r] = convert(kRows[r]);
            const size_t at = kImageSize - 1536 + size_t(r) * 72;
            for (size_t i = 0; i < f.rows[r].mask.size(); ++i)
                if (f.rows[r].mask[i] == 'x') f.image[at + i] = f.rows[r].bytes[i];
            f.planted[r] = ImageBase + at;
        }
        size_t counts[256] = {};
        for (size_t i = 0; i < kImageSize; ++i) ++counts[f.image[i]];
        for (int b = 0; b < 256; ++b)
            if (counts[b] < counts[f.rareByte]) f.rareByte = b;
        f.ok = true;
        for (int r = 0; r < 19; ++r) {
            const uintptr_t got = plainScan(f.rows[r].bytes.data(), f.rows[r].mask.c_str());
            if (got != f.planted[r]) {
                std::fprintf(stderr, "bench-scan: row %d is found at %#lx, not at its planted copy\n", r,
                             static_cast<unsigned long>(got));
                f.ok = false;
            }
        }
        std::printf("image: %zu bytes of %s; rarest byte %02X occurs %zu times\n", kImageSize, f.source.c_str(),
                    f.rareByte, counts[f.rareByte]);
        return f;
    }();
    return f;
}

void bytes(benchmark::State& state) { state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kImageSize)); }

void runPlain(benchmark::State& state, int row) {
    Fixture& f = fixture();
    if (!f.ok) return state.SkipWithError("no image");
    for (auto _ : state) benchmark::DoNotOptimize(plainScan(f.rows[row].bytes.data(), f.rows[row].mask.c_str()));
    bytes(state);
}

void runScan(benchmark::State& state, int row) {
    Fixture& f = fixture();
    if (!f.ok) return state.SkipWithError("no image");
    for (auto _ : state) {
        const uintptr_t a = tsh_ScanCode(f.rows[row].bytes.data(), f.rows[row].mask.c_str());
        if (a != f.planted[row]) return state.SkipWithError("wrong match");
        benchmark::DoNotOptimize(a);
    }
    bytes(state);
}

void runSse2(benchmark::State& state, int row) {
    Fixture& f = fixture();
    if (!f.ok) return state.SkipWithError("no image");
    const Pattern& p = f.rows[row];
    for (auto _ : state) {
        const uintptr_t a = vesk::scan::find(vesk::scan::Isa::Sse2, ImageBase, ImageSize - p.mask.size(),
                                             p.bytes.data(), p.mask.c_str());
        if (a != f.planted[row]) return state.SkipWithError("wrong match");
        benchmark::DoNotOptimize(a);
    }
    bytes(state);
}

void runBinding(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ok) return state.SkipWithError("no image");
    uintptr_t results[18];
    for (auto _ : state) {
        const uintptr_t printer = tsh_ScanText(kRows[0]);
        tsh_i_ScanTextMany(kRows + 1, 18, results);
        if (printer != f.planted[0]) return state.SkipWithError("wrong match");
        for (int r = 1; r < 19; ++r)
            if (results[r - 1] != f.planted[r]) return state.SkipWithError("wrong match");
        benchmark::DoNotOptimize(results);
    }
    bytes(state);
}

void runMemchr(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ok) return state.SkipWithError("no image");
    for (auto _ : state) {
        const unsigned char* at = f.image;
        const unsigned char* end = f.image + kImageSize;
        size_t hits = 0;
        while (const void* hit = std::memchr(at, f.rareByte, size_t(end - at))) {
            ++hits;
            at = static_cast<const unsigned char*>(hit) + 1;
        }
        benchmark::DoNotOptimize(hits);
    }
    bytes(state);
}

// The console report, then the table of ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if ((r.run_type != Run::RT_Iteration && !median) || r.error_occurred || r.iterations == 0) continue;
            seconds_[r.run_name.function_name] = r.real_accumulated_time / static_cast<double>(r.iterations);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const double mem = at("memchr");
        if (mem <= 0) return;
        const double gbps = double(kImageSize) / 1e9;
        std::printf("\nmemchr: %.2f GB/s\n", gbps / mem);
        std::printf("%-4s %10s %10s %10s %10s %10s\n", "row", "plain GB/s", "scan GB/s", "sse2 GB/s", "scan/memchr",
                    "scan/plain");
        for (int r = 0; r < 19; ++r) {
            const double plain = at("plain/" + std::to_string(r)), scan = at("scan/" + std::to_string(r)),
                         sse2 = at("sse2/" + std::to_string(r));
            if (scan <= 0) continue;
            std::printf("%-4d %10.2f %10.2f %10.2f %10.0f%% %10.1f\n", r, plain > 0 ? gbps / plain : 0.0, gbps / scan,
                        sse2 > 0 ? gbps / sse2 : 0.0, 100 * mem / scan, plain > 0 ? plain / scan : 0.0);
        }
        const double binding = at("binding");
        if (binding > 0)
            std::printf("binding (19 rows): %.3f ms = %.2f memchr passes (goal: 8 or fewer)\n", binding * 1e3,
                        binding / mem);
        std::fflush(stdout);
    }

private:
    double at(const std::string& name) const {
        auto it = seconds_.find(name);
        return it == seconds_.end() ? 0 : it->second;
    }
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("memchr", runMemchr);
    for (int r = 0; r < 19; ++r) {
        benchmark::RegisterBenchmark(("plain/" + std::to_string(r)).c_str(), runPlain, r);
        benchmark::RegisterBenchmark(("scan/" + std::to_string(r)).c_str(), runScan, r);
        benchmark::RegisterBenchmark(("sse2/" + std::to_string(r)).c_str(), runSse2, r);
    }
    benchmark::RegisterBenchmark("binding", runBinding);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
