#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

namespace rgfa {

//! A pseudo-random sequence of integers from 0 to 2^31 - 1 that starts from the same fixed seed
//! in every run, so that the same settings give the same grammars in a fresh run.
class RandomSequence {
public:
    //! The fixed seed every sequence starts from.
    static constexpr std::uint_fast32_t Seed = 1;

    //! Makes a sequence at its start.
    RandomSequence() = default;
    //! Makes a sequence of its own for a seed a person chose: every seed gives its own start,
    //! none of them the fixed one's.
    explicit RandomSequence(std::uint64_t seed);

    //! Returns the next number of the sequence.
    int next();
    //! Returns 0 when `n` is 0 (without a draw), otherwise the next number modulo `n`.
    int below(int n);

    //! Returns the one sequence the program's generator draws from; it is never reseeded.
    static RandomSequence &program();

private:
    std::minstd_rand m_engine{Seed};
};

//! Reads a seed a person typed: decimal digits alone, 0 to 2^64 - 1; nothing otherwise.
std::optional<std::uint64_t> parseSeed(std::string_view text);

//! Returns 0 when `n` is 0, otherwise the next number of the program's sequence modulo `n`.
int RandomBelow(int n);

} // namespace rgfa
