// LeakSanitizer reads these when the tests run in the sanitizer build. Only libraries outside
// this project are listed: libdbus keeps the buffers of the D-Bus connection SDL opens, and
// Mesa's software driver keeps a small allocation per context it creates.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:swrast_dri.so\n"; }
