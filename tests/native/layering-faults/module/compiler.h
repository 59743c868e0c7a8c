#ifdef _MSC_VER
#endif
