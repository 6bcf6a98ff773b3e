#pragma once

#include <cstdio>
#include <cstdlib>

// A property every input must keep. A failure aborts, which libFuzzer reports as a crash and
// the corpus replay as a failed test.
#define GW_FUZZ_CHECK(condition)                                                         \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)
