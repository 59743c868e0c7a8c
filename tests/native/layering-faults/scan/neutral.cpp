#include <stdint.h>

int mine;  // a platform macro is pure text: VESK_WIN32_FORM, HAS__WIN32
