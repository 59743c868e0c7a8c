#include <sys/mman.h>
#include "dlfcn.h"

#if defined(__linux__)
int onLinux;
#endif
