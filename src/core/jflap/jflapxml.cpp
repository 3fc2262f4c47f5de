/*
 * Turns the bytes of a JFLAP file into a JflapDocument or the one JflapProblem that stops the
 * reading. readJflapText checks the size, brings the text to UTF-8, has crowdedElement look
 * through it and then reads the XML declaration, which must be consumed before the first token is
 * asked for. From there JflapReader pulls tokens from XmlTokens and fills the document by
 * recursive descent, one method for each kind of element. Faults of the XML travel as thrown
 * XmlFaults and become NotXml problems where they are caught; problems of the content are stored
 * in m_problem, which makes every later next() return false and so ends the nested loops. The
 * tokens are read from a view, so the bytes or their converted copy must outlive the reader.
 */
#include "jflapxml.h"

#include "analysis/utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace rgfa {

namespace {

using Kind = JflapProblem::Kind;

// A fault of the XML, with the reason as the reader words it.
struct XmlFault {
    std::string reason;
};

// The four characters XML counts as white space, whatever the locale; a vertical tab or a form
// feed is not among them.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bytes from 0x80 on count as part of a name, so a name in UTF-8 is taken byte by byte without
// decoding it. Whether those bytes are well-formed is checked by firstBadCharacter.
bool nameStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool nameChar(unsigned char c) {
    return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Changes ASCII letters alone and leaves other bytes as they are, so UTF-8 sequences stay whole
// and the locale has no say.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// UTF-16 bytes after their mark as UTF-8; a lone surrogate stands for U+FFFD.
std::string fromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    // Reads the bytes i and i + 1, so the caller must know that both exist. The casts matter where
    // char is signed: a byte such as 0xE9 would otherwise widen to a negative number and spoil the
    // upper bits.
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8) | b : (b << 8) | a;
    };
    // An odd byte at the end makes no unit and is left out.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        // A high surrogate needs a whole second unit after it. When that unit is no low surrogate
        // it is not consumed, and the next round decodes it by itself.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each surrogate gives ten bits: D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600. The extra step of i below passes over the second unit.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        appendUtf8(out, c >= 0xD800 && c < 0xE000 ? 0xFFFD : c);
    }
    return out;
}

// In Latin-1 a byte's value is its code point, so each byte is one character; those from 0x80 on
// grow to two bytes of UTF-8.
std::string fromLatin1(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        appendUtf8(out, static_cast<unsigned char>(b));
    return out;
}

// The offset of the first byte that is no character XML takes (a control character, a byte
// that is no UTF-8, a surrogate, U+FFFE or U+FFFF), or the text's size; `reason` says which.
std::size_t firstBadCharacter(std::string_view text, std::string &reason) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r') {
                reason = "Invalid XML character.";
                return i;
            }
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // The leads 0xC0 and 0xC1 could only begin overlong forms, and those past 0xF4 lie beyond
        // U+10FFFF. A stray continuation byte, 0x80 to 0xBF, is refused here too. The length test
        // keeps the loop below within the text.
        bool valid = lead >= 0xC2 && lead <= 0xF4 && i + length <= text.size();
        // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. For C3 A9 this gives 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
        char32_t c = lead & (0x7F >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Two-byte forms need no test here, since a lead of at least 0xC2 already gives 0x80 or
        // more.
        const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
        if (!valid || overlong || c > 0x10FFFF) {
            reason = "Encountered incorrectly encoded content.";
            return i;
        }
        // These are encoded correctly but are no XML characters, hence a reason of their own.
        if ((c >= 0xD800 && c < 0xE000) || c == 0xFFFE || c == 0xFFFF) {
            reason = "Invalid XML character.";
            return i;
        }
        i += length;
    }
    return text.size();
}

// The tokens of an XML text, one at a time, as a pull reader gives them: start and end tags,
// character data (references resolved, CDATA sections as they are) and a document type
// declaration; comments, processing instructions and white space outside the root are passed
// over. Every fault is thrown as an XmlFault, with line() the line it was found on.
class XmlTokens {
public:
    enum class Type { StartElement, EndElement, Characters, DocumentType, End };

    // The whole text is checked once, up front, but a bad character is held back until advanceTo
    // would pass it. A fault standing before it in the text is thus reported first.
    explicit XmlTokens(std::string_view text) : m_text(text) {
        m_bad = firstBadCharacter(m_text, m_badReason);
    }

    // Reads the next token; Type::End after the root element and what may follow it.
    Type next() {
        // An empty element "<x/>" is given as a start and then an end, so a consumer handles it
        // just like "<x></x>". The start tag was the last token; its end is owed now, before more
        // text is read.
        if (m_pendingEnd) {
            m_pendingEnd = false;
            closeElement();
            return Type::EndElement;
        }
        for (;;) {
            if (m_pos >= m_text.size()) {
                // The text may end only once a root element has been opened and closed. Asking
                // again after that gives End again.
                if (!m_seenRoot || !m_open.empty())
                    fail("Premature end of document.");
                return Type::End;
            }
            if (m_text[m_pos] != '<') {
                if (readText())
                    return Type::Characters;
                continue;
            }
            if (startsWith("<!--")) {
                // The search begins behind the four characters of "<!--"; otherwise the dashes of
                // "<!-->" would serve as the comment's end as well.
                passOver("-->", 4);
                continue;
            }
            if (startsWith("<![CDATA[")) {
                if (m_open.empty())
                    fail(m_seenRoot ? "Extra content at end of document." : "Start tag expected.");
                advanceTo(m_pos + 9);
                const std::size_t end = m_text.find("]]>", m_pos);
                if (end == std::string_view::npos) {
                    // Moving to the end first puts the fault on the last line, unless a bad
                    // character on the way is reported instead.
                    advanceTo(m_text.size());
                    fail("Premature end of document.");
                }
                m_characters.assign(m_text.substr(m_pos, end - m_pos));
                advanceTo(end + 3);
                return Type::Characters;
            }
            if (startsWith("<!DOCTYPE")) {
                if (m_seenRoot)
                    fail("Unexpected DOCTYPE.");
                passOverDocumentType();
                return Type::DocumentType;
            }
            // What reaches this test is neither a comment, a CDATA section nor a document type, so
            // those three must be tried before it.
            if (startsWith("<!"))
                fail("Unexpected '<!'.");
            if (startsWith("<?")) {
                advanceTo(m_pos + 2);
                const std::string target = readName();
                // A declaration in its proper place has been consumed by readDeclaration before
                // the first call of next(), so one met here stands too late. The name is refused
                // in any mix of cases.
                if (lower(target) == "xml")
                    fail("XML declaration not at start of document.");
                passOver("?>", 0);
                continue;
            }
            if (startsWith("</")) {
                readEndTag();
                return Type::EndElement;
            }
            readStartTag();
            return Type::StartElement;
        }
    }

    // Reads the XML declaration at the very start, when there is one, and returns its
    // encoding ("" when it names none).
    std::string readDeclaration() {
        // The space after "<?xml" tells the declaration from an instruction such as
        // "<?xml-stylesheet", which is left to next().
        if (!(startsWith("<?xml") && m_text.size() > 5 && isSpace(m_text[5])))
            return {};
        advanceTo(m_pos + 5);
        std::string version;
        std::string encoding;
        for (;;) {
            // "?>" may follow the last value directly, but each name needs white space before it.
            const bool spaced = skipSpace();
            if (startsWith("?>")) {
                advanceTo(m_pos + 2);
                break;
            }
            if (!spaced)
                fail("Expected '?>' to end the XML declaration.");
            const std::string name = readName();
            const std::string value = readAttributeValue();
            if (name == "version")
                version = value;
            else if (name == "encoding")
                encoding = value;
            else if (name != "standalone")
                fail("Unexpected '" + name + "' in the XML declaration.");
        }
        if (version.empty())
            fail("The XML declaration has no version.");
        // Any version beginning with "1." is read by the same rules.
        if (version.rfind("1.", 0) != 0)
            fail("Unsupported XML version.");
        return encoding;
    }

    // The fault carries no line of its own: whoever catches it asks line(), which still tells
    // where the reading stopped. A method that wants another line reported must therefore advance
    // before it fails.
    [[noreturn]] void fail(std::string reason) const { throw XmlFault{std::move(reason)}; }

    // The line of the current position, hence after a token the line its end stands on. A start
    // tag spread over three lines counts as on its third.
    int line() const { return m_line; }
    // Like characters(), this refers to a string that a later token overwrites; copy it before
    // reading on if it is still needed.
    const std::string &name() const { return m_name; }
    const std::string &characters() const { return m_characters; }
    // The value of the start tag's attribute `name`; empty when it has none.
    std::string attribute(std::string_view name) const {
        for (const auto &[key, value] : m_attributes)
            if (key == name)
                return value;
        return {};
    }

private:
    // At the end of the text this compares nothing with the prefix and gives false. It relies on
    // m_pos not passing the text's size, which advanceTo ensures; compare throws beyond that.
    bool startsWith(std::string_view prefix) const {
        return m_text.compare(m_pos, prefix.size(), prefix) == 0;
    }

    // Moves on to `to`, counting lines; a character XML does not take stops it there.
    void advanceTo(std::size_t to) {
        to = std::min(to, m_text.size());
        // Standing on the bad character is allowed, passing it is not. The inner call goes exactly
        // to m_bad, so it counts the lines up to there and does not come back into this branch. In
        // a text without bad characters m_bad is the size, which `to` cannot exceed.
        if (to > m_bad) {
            advanceTo(m_bad);
            fail(m_badReason);
        }
        for (; m_pos < to; ++m_pos) {
            const char c = m_text[m_pos];
            if (c == '\n' ||
                (c == '\r' && (m_pos + 1 >= m_text.size() || m_text[m_pos + 1] != '\n')))
                ++m_line;
        }
    }

    bool skipSpace() {
        std::size_t end = m_pos;
        while (end < m_text.size() && isSpace(m_text[end]))
            ++end;
        const bool any = end > m_pos;
        advanceTo(end);
        return any;
    }

    void need(char c, const char *what) {
        if (m_pos >= m_text.size())
            fail("Premature end of document.");
        if (m_text[m_pos] != c)
            fail(std::string("Expected ") + what + ", but got '" + m_text[m_pos] + "'.");
        advanceTo(m_pos + 1);
    }

    std::string readName() {
        std::size_t end = m_pos;
        if (end < m_text.size() && nameStart(static_cast<unsigned char>(m_text[end])))
            while (end < m_text.size() && nameChar(static_cast<unsigned char>(m_text[end])))
                ++end;
        // No name was found: either the text has ended, or the character here cannot begin one. A
        // digit or a dash is allowed inside a name but not as its first character.
        if (end == m_pos) {
            if (m_pos >= m_text.size())
                fail("Premature end of document.");
            fail("Invalid XML name.");
        }
        std::string name(m_text.substr(m_pos, end - m_pos));
        advanceTo(end);
        return name;
    }

    // Passes over everything up to and with `end`, starting `skip` bytes on.
    void passOver(std::string_view end, std::size_t skip) {
        // `skip` keeps the search out of the opening mark, where its characters could be mistaken
        // for the end.
        const std::size_t found = m_text.find(end, m_pos + skip);
        if (found == std::string_view::npos) {
            advanceTo(m_text.size());
            fail("Premature end of document.");
        }
        advanceTo(found + end.size());
    }

    // A document type declaration, its internal subset and quoted strings with it, is passed
    // over unread: nothing it declares is ever used.
    void passOverDocumentType() {
        std::size_t i = m_pos + 9;
        int depth = 0;
        char quote = 0;
        // A ">" ends the declaration only outside quotes and outside the brackets of the internal
        // subset, so the one closing an inner "<!ENTITY ...>" is passed over. If none is found,
        // the position ends up at the end of the text.
        for (; i < m_text.size(); ++i) {
            const char c = m_text[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth <= 0) {
                break;
            }
        }
        advanceTo(i + 1);
    }

    // Appends the character a reference at m_pos ("&amp;", "&#65;", "&#x41;") stands for.
    void readReference(std::string &out) {
        // A name or a number ends at the first character that no reference holds.
        const std::size_t stop = m_text.find_first_of(";<&\"' \t\r\n", m_pos + 1);
        const std::size_t end =
            stop != std::string_view::npos && m_text[stop] == ';' ? stop : std::string_view::npos;
        if (end == std::string_view::npos) {
            advanceTo(m_pos + 1);
            fail("Expected ';' to end the reference.");
        }
        const std::string_view name = m_text.substr(m_pos + 1, end - m_pos - 1);
        if (!name.empty() && name.front() == '#') {
            // Only a small "x" marks a hexadecimal number: "&#x41;" gives the digits "41", read in
            // base 16 as 65, the letter A. "&#X41;" is read in base 10 and fails at its first
            // digit.
            const bool hex = name.size() > 1 && name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            unsigned long code = 0;
            const auto [stop, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // The characters XML takes, tested again here because a reference could bring in one
            // that the check of the raw text never sees, such as "&#0;".
            const bool character =
                code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code < 0xD800) ||
                (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
            // The number must use up all digits, so "&#12a;" is refused, and one too large for the
            // type comes back as an error.
            if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size() ||
                !character)
                fail("Invalid character reference.");
            appendUtf8(out, static_cast<char32_t>(code));
        } else if (name == "lt") {
            out += '<';
        } else if (name == "gt") {
            out += '>';
        } else if (name == "amp") {
            out += '&';
        } else if (name == "apos") {
            out += '\'';
        } else if (name == "quot") {
            out += '"';
        } else {
            // With no document type ever read, the five names above are the only entities there
            // are.
            fail("Entity '" + std::string(name) + "' not declared.");
        }
        advanceTo(end + 1);
    }

    // Character data up to the next tag; true when it is a token (inside the root).
    bool readText() {
        const std::size_t end = std::min(m_text.find('<', m_pos), m_text.size());
        // Outside the root, white space is passed over one character at a time, so that line() is
        // right for the first character that is something else.
        if (m_open.empty()) {
            while (m_pos < end) {
                if (!isSpace(m_text[m_pos]))
                    fail(m_seenRoot ? "Extra content at end of document." : "Start tag expected.");
                advanceTo(m_pos + 1);
            }
            return false;
        }
        m_characters.clear();
        while (m_pos < end) {
            const std::string_view rest = m_text.substr(m_pos, end - m_pos);
            // Only "&" and "]" need a closer look; the run before them is copied in one piece.
            const std::size_t special = m_pos + std::min(rest.find_first_of("&]"), rest.size());
            m_characters.append(m_text.substr(m_pos, special - m_pos));
            advanceTo(special);
            if (m_pos >= end)
                break;
            if (m_text[m_pos] == '&') {
                // A reference cannot run past `end`, because "<" is one of the characters that
                // stop it. What it appends is not looked at again, so "&lt;" does not open a tag.
                readReference(m_characters);
            } else if (startsWith("]]>")) {
                fail("Sequence ']]>' not allowed in content.");
            } else {
                // A bracket that does not begin "]]>" is plain text. In "]]]>" the first one is
                // taken here and the next round finds the forbidden sequence.
                m_characters += ']';
                advanceTo(m_pos + 1);
            }
        }
        return true;
    }

    std::string readAttributeValue() {
        skipSpace();
        need('=', "'='");
        skipSpace();
        if (m_pos >= m_text.size())
            fail("Premature end of document.");
        const char quote = m_text[m_pos];
        if (quote != '"' && quote != '\'')
            fail("Expected '\"' or '\\'', but got '" + std::string(1, quote) + "'.");
        advanceTo(m_pos + 1);
        std::string value;
        for (;;) {
            if (m_pos >= m_text.size())
                fail("Premature end of document.");
            const char c = m_text[m_pos];
            // Only the quote that opened the value closes it; the other kind is an ordinary
            // character inside.
            if (c == quote) {
                advanceTo(m_pos + 1);
                return value;
            }
            if (c == '<')
                fail("'<' is not allowed in attribute values.");
            if (c == '&') {
                // A character given by a reference is kept as it is: "&quot;" does not end the
                // value, and "&#10;" stays a line feed where a written one becomes a space.
                readReference(value);
                continue;
            }
            // The value's line ends and tabs read as spaces, as XML normalises them.
            value += isSpace(c) ? ' ' : c;
            advanceTo(m_pos + 1);
        }
    }

    void readStartTag() {
        // No element is open, yet a root has been seen: this would be a second root.
        if (m_seenRoot && m_open.empty())
            fail("Extra content at end of document.");
        advanceTo(m_pos + 1);
        m_name = readName();
        m_attributes.clear();
        for (;;) {
            const bool spaced = skipSpace();
            if (startsWith(">")) {
                advanceTo(m_pos + 1);
                break;
            }
            if (startsWith("/>")) {
                advanceTo(m_pos + 2);
                m_pendingEnd = true;
                break;
            }
            if (m_pos >= m_text.size())
                fail("Premature end of document.");
            if (!spaced)
                fail("Expected whitespace before an attribute.");
            std::string key = readName();
            std::string value = readAttributeValue();
            // Each new attribute is compared with all before it, which stays cheap because
            // crowdedElement has already refused elements with more than JflapAttributeLimit of
            // them.
            if (std::any_of(m_attributes.begin(), m_attributes.end(),
                            [&](const auto &a) { return a.first == key; }))
                fail("Attribute '" + key + "' redefined.");
            m_attributes.emplace_back(std::move(key), std::move(value));
        }
        // An empty element is pushed too; the end owed by m_pendingEnd takes it off at the next
        // call.
        m_open.push_back(m_name);
        m_seenRoot = true;
    }

    void readEndTag() {
        advanceTo(m_pos + 2);
        m_name = readName();
        skipSpace();
        need('>', "'>'");
        // Tags must close in the reverse order of their opening, so the name has to be that of the
        // innermost open element.
        if (m_open.empty() || m_open.back() != m_name)
            fail("Opening and ending tag mismatch.");
        closeElement();
    }

    // Needs an open element. It sets the name again so that name() tells which element an
    // EndElement token closes.
    void closeElement() {
        m_name = m_open.back();
        m_open.pop_back();
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
    std::size_t m_bad = 0;
    std::string m_badReason;
    // The names of the open elements, outermost first. It is empty both before and after the root,
    // and m_seenRoot tells the two apart.
    std::vector<std::string> m_open;
    bool m_seenRoot = false;
    bool m_pendingEnd = false;
    std::string m_name;
    std::vector<std::pair<std::string, std::string>> m_attributes;
    std::string m_characters;
};

JflapProblem problemAt(Kind kind, int line, std::string subject = {}, std::size_t limit = 0) {
    JflapProblem problem;
    problem.kind = kind;
    problem.line = line;
    problem.subject = std::move(subject);
    problem.limit = limit;
    return problem;
}

// White space at both ends, as a coordinate or a name is read.
std::string trimmed(std::string_view text) {
    const auto space = [](char c) { return isSpace(c) || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// A coordinate: a decimal number, maybe signed, with a fraction and an exponent, or an infinity
// or "nan" (which the import refuses as no finite place); a number past the range of a float is
// none. Never read in the program's locale, whose decimal point may be a comma.
bool readCoordinate(const std::string &text, float &value) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::string word = lower(std::string_view(text).substr(i));
    if (word == "inf" || word == "infinity" || word == "nan") {
        // The sign applies to an infinity but not to "nan". text[0] exists, since the word is not
        // empty.
        value = word == "nan"
                    ? std::numeric_limits<float>::quiet_NaN()
                    : (text[0] == '-' ? -1.0f : 1.0f) * std::numeric_limits<float>::infinity();
        return true;
    }
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    // Digits before and after the point are counted together, so "5." and ".5" are numbers while
    // "." is none.
    std::size_t count = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    if (i != text.size())
        return false;
    // from_chars takes a minus sign but no plus, so a leading plus is cut off: "+1.5e2" is read as
    // "1.5e2", which is 150.
    const std::string written = text[0] == '+' ? text.substr(1) : text;
    double number = 0;
#if defined(__cpp_lib_to_chars)
    const auto [end, error] =
        std::from_chars(written.data(), written.data() + written.size(), number);
    if (error != std::errc() || end != written.data() + written.size())
        return false;
#else
    // The page's module, whose library has no floating from_chars, never leaves the C locale.
    char *end = nullptr;
    number = std::strtod(written.c_str(), &end);
    if (end != written.c_str() + written.size() || !std::isfinite(number))
        return false;
#endif
    // Tested before the cast, because converting a double outside the range of float is undefined;
    // "1e39" is refused here.
    if (std::abs(number) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(number);
    return true;
}

// Reads the elements of one JFLAP file. Elements this program does not use (notes, labels,
// blocks of other JFLAP types) are passed over whole.
class JflapReader {
public:
    explicit JflapReader(std::string_view text) : m_tokens(text) {}

    JflapReading read() {
        try {
            readDocument();
        } catch (const XmlFault &fault) {
            // m_tokens has not moved since the throw, so its line is that of the fault.
            m_problem = problemAt(Kind::NotXml, m_tokens.line(), fault.reason);
        }
        // With a problem, whatever part of the document was already read is dropped.
        if (m_problem)
            return {std::nullopt, m_problem};
        return {std::move(m_document), {}};
    }

    // An encoding the declaration names that is not the text's own.
    void refuseEncoding(const std::string &encoding) {
        m_tokens.fail("Encoding " + encoding + " is unsupported.");
    }

    // For readJflapText, which has to read the declaration through this before it calls read().
    XmlTokens &tokens() { return m_tokens; }

private:
    using Type = XmlTokens::Type;

    void readDocument() {
        while (next()) {
            if (m_type == Type::StartElement) {
                if (m_tokens.name() != "structure") {
                    m_problem = problemAt(Kind::NotJflap, m_tokens.line(), m_tokens.name());
                    return;
                }
                m_document.line = m_tokens.line();
                readStructure();
                break;
            }
        }
        if (m_problem)
            return;
        // Whatever follows the root element must still be well-formed XML.
        while (next()) {
        }
        if (m_problem)
            return;
        // Lines count from 1, so 0 means that no root element was recorded.
        if (m_document.line == 0) {
            m_problem = problemAt(Kind::NotJflap, m_tokens.line());
            return;
        }
        // The type is judged after the whole file has been read, so it may stand behind the states
        // or productions, and a fault of the XML is reported before an unknown type.
        if (m_typeName == "fa") {
            m_document.type = JflapDocument::Type::Automaton;
        } else if (m_typeName == "grammar") {
            m_document.type = JflapDocument::Type::Grammar;
        } else {
            // A file without a type element has no line for it, so the root's line is given, with
            // an empty name.
            m_problem =
                problemAt(Kind::UnknownType, m_typeLine ? m_typeLine : m_document.line, m_typeName);
        }
    }

    // The next token; false at the end or at a problem.
    bool next() {
        // Once a problem is set no more tokens are read, and every loop that asks for one ends.
        // The first problem is thereby kept and callers need no tests of their own on the way out.
        if (m_problem)
            return false;
        m_type = m_tokens.next();
        if (m_type == Type::DocumentType) {
            m_problem = problemAt(Kind::DocumentType, m_tokens.line());
            return false;
        }
        return m_type != Type::End;
    }

    // The text of the element just started, up to its end; nested elements are passed over.
    std::string text() {
        // Text can come in several tokens, as a comment or a CDATA section divides it: "1<!--
        // -->0" gives "1" and "0", joined here to "10".
        std::string out;
        while (next()) {
            if (m_type == Type::Characters)
                out += m_tokens.characters();
            else if (m_type == Type::EndElement)
                break;
            else if (m_type == Type::StartElement)
                skip();
        }
        return trimmed(out);
    }

    // Passes over the element just started.
    void skip() {
        // Starts at 1 for the element already open. Empty elements give both a start and an end,
        // so the count stays balanced.
        int depth = 1;
        while (depth > 0 && next()) {
            if (m_type == Type::StartElement)
                ++depth;
            else if (m_type == Type::EndElement)
                --depth;
        }
    }

    // Reads the children of the element just started, calling `child` at each start.
    template <typename Child> void children(Child child) {
        // `child` must read its element up to and with its end tag. Otherwise that tag would be
        // taken for the end of the parent, and the siblings after it would be read at the wrong
        // level.
        while (next()) {
            if (m_type == Type::EndElement)
                return;
            if (m_type == Type::StartElement)
                child(std::string(m_tokens.name()));
        }
    }

    void readStructure() {
        children([this](const std::string &name) {
            if (name == "type") {
                m_typeLine = m_tokens.line();
                m_typeName = text();
            } else if (name == "automaton") {
                readAutomaton();
            } else {
                // States, transitions and productions are accepted directly below the root as well
                // as inside "automaton".
                readItem(name);
            }
        });
    }

    void readAutomaton() {
        children([this](const std::string &name) { readItem(name); });
    }

    void readItem(const std::string &name) {
        if (name == "state")
            readState();
        else if (name == "transition")
            readTransition();
        else if (name == "production")
            readProduction();
        else
            skip();
    }

    void readState() {
        JflapDocument::State state;
        // The line and the attributes must be taken before the children are read, as the next
        // start tag replaces them. A missing id or name is left empty.
        state.line = m_tokens.line();
        state.id = m_tokens.attribute("id");
        state.name = m_tokens.attribute("name");
        bool hasX = false;
        bool hasY = false;
        children([&](const std::string &name) {
            if (name == "x" || name == "y") {
                // Kept before text() moves on to the end tag, which may stand on a later line.
                const int line = m_tokens.line();
                const std::string value = text();
                float number = 0;
                if (!readCoordinate(value, number)) {
                    number = 0;
                    if (!m_problem)
                        m_problem = problemAt(Kind::BadNumber, line, value);
                }
                (name == "x" ? state.x : state.y) = number;
                (name == "x" ? hasX : hasY) = true;
            } else if (name == "initial") {
                // The element's mere presence is the mark, whatever it contains.
                state.initial = true;
                skip();
            } else if (name == "final") {
                state.accepting = true;
                skip();
            } else {
                skip();
            }
        });
        // A state with just one of its coordinates counts as not placed.
        state.placed = hasX && hasY;
        m_document.states.push_back(std::move(state));
    }

    // Reads the children of the element just started whose names `fields` lists into their
    // strings, passing over the others.
    void readFields(std::initializer_list<std::pair<std::string_view, std::string *>> fields) {
        children([&](const std::string &name) {
            for (const auto &[field, value] : fields)
                if (name == field) {
                    *value = text();
                    // The field has been read to its end tag; going on to skip() would swallow the
                    // element after it. A field given twice keeps its last value, and one left out
                    // stays empty.
                    return;
                }
            skip();
        });
    }

    void readTransition() {
        JflapDocument::Transition move;
        move.line = m_tokens.line();
        readFields({{"from", &move.from}, {"to", &move.to}, {"read", &move.read}});
        m_document.transitions.push_back(std::move(move));
    }

    void readProduction() {
        JflapDocument::Production production;
        production.line = m_tokens.line();
        readFields({{"left", &production.left}, {"right", &production.right}});
        m_document.productions.push_back(std::move(production));
    }

    XmlTokens m_tokens;
    Type m_type = Type::End;
    JflapDocument m_document;
    JflapProblem m_problem;
    std::string m_typeName;
    int m_typeLine = 0;
};

// What the declaration at the start of UTF-8 text names as its encoding, read without
// moving on: the declaration itself is ASCII in every encoding read here.
std::string declaredEncoding(std::string_view text) {
    const std::size_t end = text.starts_with("<?xml") ? text.find("?>") : std::string_view::npos;
    if (end == std::string_view::npos)
        return {};
    // Only the declaration is handed over, so the check of all characters in the constructor does
    // not run over the whole text a further time.
    XmlTokens peek(text.substr(0, end + 2));
    try {
        return lower(peek.readDeclaration());
    } catch (const XmlFault &) {
        // A faulty declaration counts as naming no encoding here. readJflapText reads it again
        // with the real reader, which reports the fault with its line.
        return {};
    }
}

} // namespace

JflapReading readJflapText(std::string_view bytes) {
    if (bytes.size() > JflapByteLimit) {
        const std::string_view head = bytes.substr(0, JflapByteLimit);
        // Counting the line ends within the limit gives the line on which the file passes it; the
        // count is capped before it is narrowed to int.
        const auto lines = std::count(head.begin(), head.end(), '\n');
        return {std::nullopt, problemAt(Kind::TooLarge,
                                        static_cast<int>(std::min<std::ptrdiff_t>(
                                            1 + lines, std::numeric_limits<int>::max())),
                                        {}, JflapByteLimit)};
    }
    // Holds the text when it had to be converted. `text` and the reader are views of it, so it
    // must stay unchanged once the reader is made.
    std::string converted;
    std::string_view text = bytes;
    bool wide = false;
    if (text.size() >= 2 &&
        ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'))) {
        converted = fromUtf16(text.substr(2), text[0] == '\xFE');
        text = converted;
        wide = true;
    } else if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        // The mark is no white space, so left in place it would hide the declaration and be
        // refused as content before the root.
        text.remove_prefix(3);
    }
    const std::string encoding = declaredEncoding(text);
    const bool latin1 = encoding == "iso-8859-1" || encoding == "latin1" || encoding == "latin-1" ||
                        encoding == "iso_8859-1";
    // UTF-16 input is UTF-8 by now, whatever its declaration says. Converting it again would make
    // two characters of each two-byte one.
    if (latin1 && !wide) {
        converted = fromLatin1(text);
        text = converted;
    }
    // An element of thousands of attributes, or nested millions deep, is refused first.
    if (JflapProblem crowded = crowdedElement(text))
        return {std::nullopt, std::move(crowded)};
    JflapReader reader(text);
    // The UTF-16 names count only for a text that began with a UTF-16 mark. ASCII needs no
    // conversion, being a part of UTF-8.
    const bool known =
        encoding.empty() || encoding == "utf-8" || encoding == "utf8" || encoding == "us-ascii" ||
        encoding == "ascii" || latin1 ||
        (wide && (encoding == "utf-16" || encoding == "utf-16le" || encoding == "utf-16be"));
    try {
        // The declaration is read first, so a fault in it is reported before an unknown encoding,
        // and the position is past it when read() asks for tokens. This happens outside the try of
        // read(), hence the catch here.
        reader.tokens().readDeclaration();
        if (!known)
            reader.refuseEncoding(encoding);
    } catch (const XmlFault &fault) {
        return {std::nullopt, problemAt(Kind::NotXml, reader.tokens().line(), fault.reason)};
    }
    return reader.read();
}

} // namespace rgfa
