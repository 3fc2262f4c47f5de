/*
 * Pins the number conversions behind the drawing: cell text to int, double to pixel, wide integer
 * to int, and division. Text that is no int throws with a fixed message, while numbers that do not
 * fit are clamped to the nearest int. Division by zero yields infinity or NaN, and truncateToInt
 * has an answer for both.
 */
#include "drawing/pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace rgfa {
namespace {

constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

// An empty `value` means that the text must be refused.
struct TextCase {
    const char *name;
    const char *text;
    std::optional<int> value;
};

class TextToIntTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextToIntTest, ConvertsDecimalTextOrThrows) {
    const TextCase &c = GetParam();
    // Asks whether a value is present, not whether it is nonzero, so the case "0" with value 0
    // still takes this branch.
    if (c.value) {
        EXPECT_EQ(textToInt(c.text), *c.value);
        return;
    }
    // Caught by hand because the message is checked as well as the type.
    try {
        textToInt(c.text);
        FAIL() << "no error for '" << c.text << "'";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(error.what(), "'" + std::string(c.text) + "' is not a valid integer value");
    }
}

// Both ends of the range are tried with their neighbours: 2147483647 converts and 2147483648
// throws. One leading sign is allowed, but no spaces, and the whole text must be used up, so "12a"
// does not pass as 12.
INSTANTIATE_TEST_SUITE_P(
    Cells, TextToIntTest,
    testing::Values(TextCase{"zero", "0", 0}, TextCase{"negative", "-15", -15},
                    TextCase{"plus_sign", "+7", 7}, TextCase{"largest", "2147483647", IntMax},
                    TextCase{"smallest", "-2147483648", IntMin},
                    TextCase{"empty", "", std::nullopt}, TextCase{"letters", "abc", std::nullopt},
                    TextCase{"trailing_letter", "12a", std::nullopt},
                    TextCase{"leading_space", " 1", std::nullopt},
                    TextCase{"decimal_point", "1.5", std::nullopt},
                    TextCase{"too_large", "2147483648", std::nullopt},
                    TextCase{"too_small", "-2147483649", std::nullopt},
                    TextCase{"two_signs", "+-1", std::nullopt},
                    TextCase{"sign_alone", "-", std::nullopt},
                    TextCase{"plus_alone", "+", std::nullopt}),
    [](const testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

// Of 100000 characters the message keeps 40, followed by "..." inside the quotes, so a huge cell
// cannot make a huge message.
TEST(TextToInt, QuotesOnlyTheStartOfAVeryLongCell) {
    const std::string cell(100000, 'x');
    try {
        textToInt(cell);
        FAIL() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(error.what(), "'" + std::string(40, 'x') + "...' is not a valid integer value");
    }
}

struct TruncCase {
    const char *name;
    double value;
    int pixel;
};

class TruncateToIntTest : public testing::TestWithParam<TruncCase> {};

TEST_P(TruncateToIntTest, TruncatesTowardZeroAndClamps) {
    EXPECT_EQ(truncateToInt(GetParam().value), GetParam().pixel);
}

// The fraction is dropped, not rounded: 219.99998 gives 219 and -0.7 gives 0. Values beyond int
// need the clamp because C++ leaves such a cast undefined; NaN has no nearest int and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Values, TruncateToIntTest,
    testing::Values(TruncCase{"positive_fraction", 2.9, 2},
                    TruncCase{"negative_fraction", -2.9, -2}, TruncCase{"small_negative", -0.7, 0},
                    TruncCase{"just_below_whole", 219.99998, 219},
                    TruncCase{"nan", std::nan(""), 0},
                    TruncCase{"infinity", std::numeric_limits<double>::infinity(), IntMax},
                    TruncCase{"minus_infinity", -std::numeric_limits<double>::infinity(), IntMin},
                    TruncCase{"beyond_int", 3e9, IntMax}, TruncCase{"below_int", -3e9, IntMin},
                    TruncCase{"half_past_largest", 2147483647.5, IntMax},
                    TruncCase{"half_below_smallest", -2147483648.5, IntMin}),
    [](const testing::TestParamInfo<TruncCase> &info) { return std::string(info.param.name); });

TEST(ClampToInt, KeepsIntsAndClampsTheRest) {
    EXPECT_EQ(clampToInt(-15), -15);
    // Widened before adding, since IntMax + 15 in plain int would overflow before clampToInt saw
    // it.
    EXPECT_EQ(clampToInt(std::int64_t{IntMax} + 15), IntMax);
    EXPECT_EQ(clampToInt(std::int64_t{IntMin} - 15), IntMin);
}

// The arguments are whole numbers, but the division is done in floating point: 10 / 4 is 2.5, not
// 2, and a zero divisor is defined.
TEST(Divide, ByZeroGivesWhatIeeeGives) {
    EXPECT_EQ(divide(10, 0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(divide(-10, 0), -std::numeric_limits<double>::infinity());
    // NaN is unequal even to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(divide(0, 0)));
    EXPECT_EQ(divide(10, 4), 2.5);
}

} // namespace
} // namespace rgfa
