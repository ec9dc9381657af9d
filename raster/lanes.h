#pragma once

// Loops that run several lanes at a time are built for AVX-512, AVX2 and the baseline, and the
// processor picks one when the library loads. Square roots and divisions round exactly in any
// lane, and no build fuses a multiply and an add (-ffp-contract=off), so all give the same values.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define LED_LANE_VARIANTS [[gnu::target_clones("avx512f", "avx2", "default")]]
#else
#define LED_LANE_VARIANTS
#endif
