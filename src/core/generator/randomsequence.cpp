#include "randomsequence.h"

namespace rgfa {

// minstd_rand (x = x * 48271 mod 2^31 - 1) is fixed by the C++ standard, so every platform and
// library gives the same numbers, all of them inside 0 .. 2^31 - 1.
RandomSequence::RandomSequence(std::uint64_t seed) {
    // One step of splitmix64 spreads neighbouring seeds apart; the engine takes a state in
    // 1 .. 2^31 - 2, and the fixed seed 1 is left to the program's own sequence.
    std::uint64_t z = seed + 0x9e3779b97f4a7c15u;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    z ^= z >> 31;
    m_engine.seed(static_cast<std::uint_fast32_t>(2 + z % (std::minstd_rand::modulus - 3)));
}

int RandomSequence::next() {
    return static_cast<int>(m_engine());
}

int RandomSequence::below(int n) {
    if (n == 0)
        return 0;
    return next() % n;
}

RandomSequence &RandomSequence::program() {
    static RandomSequence sequence;
    return sequence;
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

int RandomBelow(int n) {
    return RandomSequence::program().below(n);
}

} // namespace rgfa
