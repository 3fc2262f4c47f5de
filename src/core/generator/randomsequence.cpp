#include "randomsequence.h"

namespace rgfa {

// minstd_rand (x = x * 48271 mod 2^31 - 1) is fixed by the C++ standard, so every platform and
// library gives the same numbers, all of them inside 0 .. 2^31 - 1.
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

int RandomBelow(int n) {
    return RandomSequence::program().below(n);
}

} // namespace rgfa
