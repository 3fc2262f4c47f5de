#include "moodlequiz.h"

#include "analysis/utf8.h"

#include <cstddef>

namespace rgfa {

namespace {

// Text for XML: the markup's characters escaped, and the control characters XML 1.0 cannot
// hold at all written as U+FFFD, so that no name makes the file unreadable.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r')
            out += "\xEF\xBF\xBD";
        else
            out += c;
    }
    return out;
}

// The share of each of `count` choices in per cent, as Moodle writes its grades: 100, 50,
// 33.33333, 25, 20 ... with at most seven decimals, the value its import matches.
std::string share(std::size_t count) {
    switch (count) {
    case 1:
        return "100";
    case 2:
        return "50";
    case 3:
        return "33.33333";
    case 4:
        return "25";
    case 5:
        return "20";
    default:
        break;
    }
    // The sheet has three words of each kind; a longer list is not what its import expects.
    return "0";
}

void appendAnswer(std::string &out, const std::string &fraction, const std::string &text) {
    out += "    <answer fraction=\"" + fraction + "\" format=\"html\">\n";
    out += "      <text>" + escaped(text) + "</text>\n";
    out += "      <feedback format=\"html\"><text></text></feedback>\n";
    out += "    </answer>\n";
}

} // namespace

QuizQuestion quizQuestion(std::string name, const GrammarLines &lines, std::string png,
                          const std::function<char32_t(unsigned char)> &decodeByte) {
    QuizQuestion question;
    question.name = std::move(name);
    for (const std::string &line : lines) {
        std::string text;
        for (const char b : line)
            appendUtf8(text, decodeByte(static_cast<unsigned char>(b)));
        question.lines.push_back(std::move(text));
    }
    question.png = std::move(png);
    question.words = answerSheet(lines).words;
    return question;
}

std::string base64(std::string_view bytes) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1)
            value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (left > 2)
            value |= static_cast<unsigned char>(bytes[i + 2]);
        out += digits[(value >> 18) & 63];
        out += digits[(value >> 12) & 63];
        out += left > 1 ? digits[(value >> 6) & 63] : '=';
        out += left > 2 ? digits[value & 63] : '=';
    }
    return out;
}

std::string moodleQuiz(const std::vector<QuizQuestion> &questions, const QuizTexts &texts) {
    // The declaration stands on the first line: Moodle's reader wants nothing before it.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    for (std::size_t q = 0; q < questions.size(); ++q) {
        const QuizQuestion &question = questions[q];
        // Each question has a file area of its own, so one name for every picture would do;
        // a number keeps them apart for whoever unpacks them.
        const std::string picture = "grammar" + std::to_string(q + 1) + ".png";
        std::string html = "<p>" + escaped(texts.prompt) + "</p>\n<pre>";
        for (const std::string &line : question.lines)
            html += escaped(line) + "\n";
        html += "</pre>\n";
        if (!question.png.empty())
            html += "<p><img src=\"@@PLUGINFILE@@/" + picture + "\" alt=\"" +
                    escaped(texts.picture) + "\"></p>\n";
        out += "  <question type=\"multichoice\">\n";
        out += "    <name><text>" + escaped(question.name) + "</text></name>\n";
        out += "    <questiontext format=\"html\">\n";
        out += "      <text>" + escaped(html) + "</text>\n";
        if (!question.png.empty())
            out += "      <file name=\"" + picture + "\" path=\"/\" encoding=\"base64\">" +
                   base64(question.png) + "</file>\n";
        out += "    </questiontext>\n";
        out += "    <generalfeedback format=\"html\"><text></text></generalfeedback>\n";
        out += "    <defaultgrade>1</defaultgrade>\n";
        out += "    <penalty>0.3333333</penalty>\n";
        out += "    <hidden>0</hidden>\n";
        out += "    <single>false</single>\n";
        out += "    <shuffleanswers>true</shuffleanswers>\n";
        out += "    <answernumbering>abc</answernumbering>\n";
        const auto shown = [](const std::string &word) {
            return word.empty() ? std::string("ε") : word;
        };
        const std::vector<std::string> &in = question.words.in;
        const std::vector<std::string> &out_ = question.words.out;
        // A question of several right answers needs right choices that add up to 100 per cent.
        if (in.empty())
            appendAnswer(out, "100", texts.noneOfThem);
        for (const std::string &word : in)
            appendAnswer(out, share(in.size()), shown(word));
        for (const std::string &word : out_)
            appendAnswer(out, "-" + share(out_.size()), shown(word));
        out += "  </question>\n";
    }
    return out + "</quiz>\n";
}

} // namespace rgfa
