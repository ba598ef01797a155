// A seeded source of uniform random numbers.
#pragma once

#include <cstdint>
#include <random>

namespace Engine {

class Random {
  public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // Uniform over minInclusive..maxInclusive, both ends included.
    int Range(int minInclusive, int maxInclusive) {
        return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(engine_);
    }
    // Uniform in [0, 1).
    float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace Engine
