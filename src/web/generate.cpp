/*
 * Builds a batch of grammar files from one set of settings and hands them over as named, decoded
 * texts.
 */
#include "generate.h"

#include "generator/generator.h"
#include "marshal.h"

#include <algorithm>

namespace rgfa::web {

val generate(const std::string &name, int count, int nonterminals, int terminals) {
    // Fresh on each call, which makes a batch repeatable; shared by its files, so each continues
    // the sequence.
    RandomSequence random;
    val out = val::array();
    // A count out of range is moved to the nearer bound, not refused.
    for (int number = 1; number <= std::clamp(count, MinFiles, MaxFiles); ++number) {
        const GeneratedFile file = generateFile(name, number, nonterminals, terminals, random);
        val item = val::object();
        item.set("name", val(file.fileName));
        item.set("text", text(grammarFileBytes(file.lines)));
        out.call<void>("push", item);
    }
    return out;
}

} // namespace rgfa::web
