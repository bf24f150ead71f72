// The leak checker of the sanitizer build reads these. SDL opens a D-Bus
// session connection when its video starts, and libdbus drops one read
// buffer of that connection out of reach: a single allocation per process,
// inside the system library, not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
