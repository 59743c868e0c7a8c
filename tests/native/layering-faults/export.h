// Faults the OS seam check must find, and what it must let pass.
#pragma once

#if defined(_WIN32)
#define VESK_API __declspec(dllexport)
#endif
