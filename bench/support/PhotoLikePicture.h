#pragma once
// The benchmarks' stand-in for a painted background: smooth gradients with a little noise, so
// its JPEG is neither trivial nor pure noise. Deterministic: every run encodes the same picture.
#include <vector>

namespace tevrano_bench {

// width x height RGBA pixels, alpha 255.
std::vector<unsigned char> PhotoLike(int width, int height);

}  // namespace tevrano_bench
