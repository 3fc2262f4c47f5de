/*
 * Decides whether a batch of generated files may be written, and returns the first reason against
 * it. The name is decoded from UTF-8 into characters, which are looked up in two range tables;
 * then come the checks on its form, its length and the files already present. The order matters:
 * later checks rely on earlier ones having refused an empty name or a trailing "/". Nothing is
 * written here, and the folder is consulted only through the target's callback.
 */
#include "batch.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace rgfa {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Characters that show nothing: the categories Cc (controls), Cf (format characters such as
// the bidirectional marks), Zl and Zp (line and paragraph separators).
constexpr Range Invisible[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x2029},
    {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

// White space as a name's trimming takes it: Unicode's White_Space characters.
constexpr Range WhiteSpace[] = {
    {0x0009, 0x000D}, {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0}, {0x1680, 0x1680},
    {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

template <std::size_t N> bool among(const Range (&ranges)[N], char32_t c) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const Range &r) { return c >= r.first && c <= r.last; });
}

bool whiteSpace(char32_t c) {
    return among(WhiteSpace, c);
}

// The characters of UTF-8 text; a byte that begins no valid sequence stands for U+FFFD.
std::u32string decode(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // Keeps the payload bits of the lead byte; each continuation byte then adds six. E2 80 AE
        // gives 0x2, 0x80, then 0x202E.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = lead < 0x80 || (lead >= 0xC2 && lead <= 0xF4);
        for (std::size_t k = 1; valid && k < length; ++k) {
            // Past the end the 0 fails the continuation test, so a sequence cut short is invalid.
            const auto next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += U'\uFFFD';
            // Only one byte is skipped, so the next may still begin a character: C3 41 gives
            // U+FFFD and "A".
            ++i;
            continue;
        }
        out += c;
        i += length;
    }
    return out;
}

std::string code(char32_t c) {
    std::string digits;
    // Runs on after the value reaches 0 until there are four digits: 0xAD becomes "U+00AD".
    for (auto value = static_cast<std::uint32_t>(c); value != 0 || digits.size() < 4; value >>= 4)
        digits.insert(digits.begin(), "0123456789ABCDEF"[value & 0xF]);
    return "U+" + digits;
}

} // namespace

BatchRefusal batchRefusal(std::string_view name, int count, bool answers,
                          const BatchTarget &target) {
    using Kind = BatchRefusal::Kind;
    // Comes before batchNameProblem, so a control character is reported by its code and not as a
    // BadName.
    for (const char32_t c : decode(name))
        if (among(Invisible, c))
            return {Kind::InvisibleCharacter, code(c)};
    if (const BatchNameProblem problem = batchNameProblem(name); problem != BatchNameProblem::None)
        return {Kind::BadName, std::string(name), problem};
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0, which takes the whole name. The
    // part cannot be empty here, as front() below needs.
    const std::string_view last = name.substr(name.rfind('/') + 1);
    const std::u32string characters = decode(last);
    if (std::all_of(characters.begin(), characters.end(), whiteSpace))
        return {Kind::OnlyWhiteSpace, {}};
    if (last.front() == '.')
        return {Kind::LeadingDot, {}};
    // The highest number has the most digits and the answers ending is the longer one, so this one
    // name bounds the batch: "ab" with count 10 gives 13 bytes, or 19 with answers.
    const std::size_t longest =
        (answers ? answersFileName(last, count) : batchFileName(last, count)).size() +
        target.temporarySuffix;
    if (target.nameLimit > 0 && longest > target.nameLimit)
        return {Kind::TooLong, std::to_string(target.nameLimit - target.temporarySuffix)};
    if (!target.existing)
        return {};
    // Looks up the full name, folders included, and stops at the first file found.
    for (int number = 1; number <= count; ++number)
        for (const auto fileName : {batchFileName, answersFileName}) {
            if (fileName == answersFileName && !answers)
                continue;
            if (std::optional<std::string> shown = target.existing(fileName(name, number)))
                return {Kind::Exists, std::move(*shown)};
        }
    return {};
}

} // namespace rgfa
