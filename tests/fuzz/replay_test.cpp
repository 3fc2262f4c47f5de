/*
 * Runs the stored fuzz inputs through the check of their fuzz target as ordinary GoogleTest cases.
 * The table in checks() drives both halves: cases() walks its targets to build a sorted list of
 * files, and a Replay test looks its own target up again, passes it the file's bytes and expects
 * an empty string, which stands for a pass. A separate test requires a filled corpus folder for
 * each target, while a missing regressions folder is skipped.
 */
#include "analysischeck.h"
#include "filetextcheck.h"
#include "jflapcheck.h"
#include "redrawcheck.h"
#include "testfont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace rgfa::fuzz {
namespace {

namespace fs = std::filesystem;

using Check = std::function<std::string(std::string_view)>;

const std::map<std::string, Check> &checks() {
    static const std::map<std::string, Check> byTarget = {
        {"analysis", checkAnalysis},
        {"redraw",
         [](std::string_view bytes) { return checkRedrawRecorded(parseRedrawInput(bytes)); }},
        {"filetext", checkFileText},
        {"jflap", checkJflap},
    };
    return byTarget;
}

struct Case {
    std::string target;
    fs::path file;
};

// One case a file of fuzz/corpus/<target> and fuzz/regressions/<target>; a regression file is
// named for the fault it caught, and so is its test.
std::vector<Case> cases(const char *folder) {
    std::vector<Case> found;
    for (const auto &[target, check] : checks()) {
        const fs::path dir = fs::path(RGFA_FUZZ_DIR) / folder / target;
        if (!fs::is_directory(dir))
            continue;
        for (const fs::directory_entry &entry : fs::directory_iterator(dir))
            if (entry.is_regular_file())
                found.push_back({target, entry.path()});
    }
    // Directory iteration has no set order, so sorting by path keeps the tests in the same order
    // from run to run.
    std::sort(found.begin(), found.end(),
              [](const Case &a, const Case &b) { return a.file < b.file; });
    return found;
}

void PrintTo(const Case &c, std::ostream *os) {
    *os << c.target << '/' << c.file.filename().string();
}

std::string caseName(const testing::TestParamInfo<Case> &info) {
    std::string name = info.param.target + "_" + info.param.file.filename().string();
    // GoogleTest wants only letters, digits and underscores here, so target jflap with file
    // a-b.jff becomes jflap_a_b_jff. Two files of one target that differ only in such characters
    // would get the same name, which it rejects.
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class Replay : public testing::TestWithParam<Case> {};

TEST_P(Replay, PassesTheFuzzTargetsCheck) {
    std::ifstream in(GetParam().file, std::ios::binary);
    ASSERT_TRUE(in) << GetParam().file;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(checks().at(GetParam().target)(bytes), "");
}

// Without its corpus a target would replay no case and pass: a moved or missing folder fails.
TEST(ReplayCorpus, EveryTargetHasACorpusToReplay) {
    for (const auto &[target, check] : checks()) {
        const fs::path dir = fs::path(RGFA_FUZZ_DIR) / "corpus" / target;
        ASSERT_TRUE(fs::is_directory(dir)) << "no corpus folder " << dir;
        EXPECT_FALSE(fs::is_empty(dir)) << "the corpus folder " << dir << " is empty";
    }
}

// The folders are read when GoogleTest registers its tests, before the first one runs.
INSTANTIATE_TEST_SUITE_P(Corpus, Replay, testing::ValuesIn(cases("corpus")), caseName);
INSTANTIATE_TEST_SUITE_P(Regression, Replay, testing::ValuesIn(cases("regressions")), caseName);

} // namespace
} // namespace rgfa::fuzz
