// Linked into every program of a sanitized build; options given in the environment come on top.
//
// The leak checker tracks the blocks of thread-local storage that libraries opened at run time get, and
// guesses a block's bounds from the 16 bytes before it: on this C library those are the allocator's own
// header. When such a block (the JPEG library's, behind Qt's image plugins) starts 16 bytes into a page,
// the check at exit scans a range of garbage and crashes, about one run in a hundred. Otherwise the guess
// gives every block an empty range, so untracked they are scanned no less.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
