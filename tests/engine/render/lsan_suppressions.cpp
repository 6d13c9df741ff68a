// LeakSanitizer reads these when the tests run in the sanitizer build. SDL opens a D-Bus
// connection whose buffers libdbus keeps for the life of the process; nothing of ours is listed.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
