// The size of tests whose size is a choice (rounds of a loop, runs of a table, seconds of a
// fuzz). The interpreter built with the sanitizers runs several times slower than the
// ordinary build: there such tests take a smaller size, checking the same things, so that
// each stays well inside its time limit on a loaded machine.
#pragma once

namespace test_size {

#ifdef PLEXO_SMALL_TESTS
inline constexpr bool kSmall = true;
#else
inline constexpr bool kSmall = false;
#endif

// `full` in the ordinary build, `small` in the sanitized one.
constexpr long pick(long full, long small) { return kSmall ? small : full; }

}  // namespace test_size
