// The leak checker of the sanitizer build reads these.

// The sanitizer's record of dynamic TLS goes stale once Mesa's GL libraries
// have been at work in the process, and reading it at exit can crash the leak
// checker itself (one run in four of a text-drawing test, depending on the
// binary's layout). Blocks of dynamic TLS are not scanned for pointers then;
// no test here keeps its only pointer to a block there.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// SDL opens a D-Bus session connection when its video starts, and libdbus
// drops one read buffer of that connection out of reach: a single allocation
// per process, inside the system library, not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
