// The Windows side of the probe (probe.cpp): the host image as the library
// sees it, entries that must be code, and the DLL entry point that the
// loader calls inside LoadLibraryA and FreeLibrary.
#include <windows.h>
#include <psapi.h>

#include <cstdint>

int probeEntry(uint32_t reason);

bool probeFindImage(uintptr_t& base, uintptr_t& end) {
    MODULEINFO info{};
    if (!K32GetModuleInformation(GetCurrentProcess(), GetModuleHandleA(nullptr), &info, sizeof info)) return false;
    base = reinterpret_cast<uintptr_t>(info.lpBaseOfDll);
    end = base + info.SizeOfImage;
    return base != 0 && end > base;
}

namespace {

bool readable(DWORD protect) {
    if (protect & (PAGE_GUARD | PAGE_NOACCESS)) return false;
    return (protect & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                       PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY)) != 0;
}

}  // namespace

// Every page of the image committed and readable, so that a byte-by-byte scan
// cannot fault.
bool probeImageIsContiguous(uintptr_t base, uintptr_t end) {
    for (uintptr_t a = base; a < end;) {
        MEMORY_BASIC_INFORMATION mbi{};
        if (!VirtualQuery(reinterpret_cast<void*>(a), &mbi, sizeof mbi)) return false;
        if (mbi.State != MEM_COMMIT || !readable(mbi.Protect)) return false;
        a = reinterpret_cast<uintptr_t>(mbi.BaseAddress) + mbi.RegionSize;
    }
    return true;
}

// A signature of an operation is the operation's first bytes, so it must lie
// in executable memory; there the address is what the library calls.
void* probeResolve(uintptr_t signatureAddress) {
    MEMORY_BASIC_INFORMATION mbi{};
    if (!VirtualQuery(reinterpret_cast<void*>(signatureAddress), &mbi, sizeof mbi)) return nullptr;
    const DWORD exec = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    if (mbi.State != MEM_COMMIT || !(mbi.Protect & exec)) return nullptr;
    return reinterpret_cast<void*>(signatureAddress);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) return probeEntry(1) ? TRUE : FALSE;
    if (reason == DLL_PROCESS_DETACH) probeEntry(0);
    return TRUE;
}
