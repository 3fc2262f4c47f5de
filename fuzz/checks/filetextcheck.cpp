/*
 * Puts one input through the editor's load and save functions by three routes and compares the
 * results. Input that starts with the UTF-8 mark is compared by characters, other input byte for
 * byte against a reference built here. Both kinds then go through the text codec and are finally
 * reread as typed UTF-16 text. Each helper returns empty text when its rules hold, and the first
 * sentence returned ends the check.
 */
#include "filetextcheck.h"

#include "editortext.h"
#include "textcodec.h"

#include <QString>

#include <algorithm>

namespace rgfa::fuzz {

namespace {

// The LF of a CR LF pair is skipped so that the pair counts as one line end. For example,
// "a\r\r\nb" has two line ends, a lone CR and a pair, and becomes "a\r\n\r\nb".
std::string withCrLfLineEnds(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            out += "\r\n";
        } else {
            out += bytes[i];
        }
    }
    return out;
}

// A saved file has CR only before LF and LF only after CR.
bool hasOnlyCrLfLineEnds(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
    }
    return true;
}

std::string checkTyped(std::string_view bytes) {
    QString typed;
    // Each pair of bytes is one UTF-16 unit, low byte first: 0x41 0x04 gives U+0441. An odd last
    // byte is dropped, and unpaired surrogates can occur.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        typed += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    const std::string saved = editorTextToFileBytes(typed);
    if (!hasOnlyCrLfLineEnds(saved))
        return "typed text was saved with a line end other than CR LF";
    const QString loaded = fileBytesToEditorText(saved);
    // The comparison starts from the saved bytes, not from the typed text, because arbitrary
    // UTF-16 units cannot all survive a one-byte encoding.
    if (editorTextToFileBytes(loaded) != saved)
        return "a saved file loaded and saved again changed";
    if (loaded.count(u'\n') != static_cast<qsizetype>(std::count(saved.begin(), saved.end(), '\n')))
        return "loading a saved file changed its number of lines";
    return {};
}

// A file with the UTF-8 mark is read as UTF-8 and saved in Windows-1251, so only its
// characters, not its bytes, come back.
std::string checkMarkedFile(std::string_view bytes) {
    const QString loaded = fileBytesToEditorText(bytes);
    QString expected =
        QString::fromUtf8(bytes.data() + 3, static_cast<qsizetype>(bytes.size() - 3));
    // Pairs go first: replacing lone CRs before them would turn each CR LF into two line ends.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    expected.replace(u'\r', u'\n');
    if (loaded != expected)
        return "a file with the UTF-8 mark did not load as its UTF-8 characters";
    // A character that cannot be encoded would not come back from the saved bytes, so the round
    // trip is checked only without one.
    if (firstUnencodable(loaded))
        return {};
    const std::string saved = editorTextToFileBytes(loaded);
    if (!hasOnlyCrLfLineEnds(saved))
        return "a file read as UTF-8 was saved with a line end other than CR LF";
    if (fileBytesToEditorText(saved) != loaded)
        return "a file read as UTF-8, saved and loaded again, changed";
    return {};
}

} // namespace

std::string checkFileText(std::string_view bytes) {
    if (startsWithUtf8Mark(bytes)) {
        if (std::string problem = checkMarkedFile(bytes); !problem.empty())
            return problem;
    } else {
        const QString loaded = fileBytesToEditorText(bytes);
        const std::string saved = editorTextToFileBytes(loaded);
        if (saved != withCrLfLineEnds(bytes))
            return "saving the loaded text did not give the file's bytes with CR LF line ends";
        if (fileBytesToEditorText(saved) != loaded)
            return "loading the saved bytes did not give the loaded text";
    }

    const QString text = TextCodec::toText(bytes);
    // Equal lengths also keep the index into the text within range in the loop below.
    if (text.size() != static_cast<qsizetype>(bytes.size()))
        return "the codec did not give one character a byte";
    if (TextCodec::toBytes(text) != bytes)
        return "the codec did not give the bytes back";
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (TextCodec::toChar(static_cast<unsigned char>(bytes[i])) !=
            text[static_cast<qsizetype>(i)])
            return "toChar and toText disagree";

    return checkTyped(bytes);
}

} // namespace rgfa::fuzz
