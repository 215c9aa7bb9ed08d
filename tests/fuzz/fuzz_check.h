#pragma once
// A failed property in a fuzz target: print what broke and abort, so that
// libFuzzer saves the input that shows it.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond, what)                                                               \
    do {                                                                                     \
        if (!(cond)) {                                                                       \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)
