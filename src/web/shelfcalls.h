#pragma once

// The calls of the page's shelf of grammars and the picture's files, in a module of their own
// that the page's worker loads at the first of them: the first picture needs none of them. They
// keep no grammar of the editor: bytes and settings in, files and sentences out; only a batch
// being written stays between its calls. The page's protocol table (web/src/protocol.ts) names them
// with `needs: 'shelf'`, and the worker forwards them here by the same name.

#include "conversions/moodlequiz.h"
#include "generator/generator.h"
#include "marshal.h"

#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

namespace rgfa::web {

class ShelfCalls {
public:
    //! `options`: measure(text) gives a text's width in the picture's font; textHeight its
    //! line's height, ascent its top above the baseline; family and size the font as CSS names
    //! it (for SVG), as for the editor's session: the pictures are drawn as the page draws its
    //! own.
    explicit ShelfCalls(const val &options);

    //! The editor's picture in the format { format } of exportFormats(), from the session's
    //! document { bytes, states, places, width, height } (PageSession::document), without a
    //! word's marks: SVG at { scale } 1 to 4, a .jff with the JFLAP { symbols } ([letter,
    //! symbol]) an imported grammar's letters stand for. { text } or { error }.
    val write(const val &args);

    // The calls on the editor's language (languagecalls.cpp), each given the session's document
    // { bytes } besides its own arguments.

    //! Grades the document's language against the one of `other` (a grammar when it holds
    //! "->", else a regular expression), as rgfa-cli grade does with `other` as the key.
    val grade(const val &args);
    //! The canonical text of the minimal automaton of `other`, or of the document's grammar
    //! when there is none: what a practice link without hints keeps a digest of.
    val canonical(const val &args);

    //! The grammar of the regular expression { text }: { lines } or { error }.
    val fromExpression(const val &args);

    //! Reads the JFLAP file { bytes, name } as rgfa-cli import does: { grammar, layout?,
    //! renamed? } or { error }.
    val importJflap(const val &args);
    //! Reads the layout text { bytes } of the grammar file { name } for the states { states }
    //! (their names, row by row): { places, width, height, symbols } or { issue } with the
    //! sentence why it does not fit; {} for an empty text.
    val readLayout(const val &args);
    //! The layout file's text of the states { states } at { places } in a picture { width } by
    //! { height }, with the JFLAP { symbols } ([letter, symbol]): { text }, or {} while a state
    //! has no place.
    val layoutText(const val &args);
    //! Checks a batch { name, count, nonterminals, terminals, seed, form, clean, answers,
    //! moodle, taken } as the generation dialog does and begins it: {}, or { refusal },
    //! { badSeed } or { mostSymbols }.
    val batchStart(const val &args);
    //! The batch's next file: { number, count, name, grammar, answersName?, answers?,
    //! picture? } (picture: the drawing calls of its quiz question's picture, for a batch with
    //! a quiz); {} when the batch is done.
    val batchNext(const val &args);
    //! The PNG file { png } of the last file's picture, for its quiz question.
    val batchPicture(const val &args);
    //! The batch's quiz as Moodle's XML, once its last picture is given.
    val batchQuiz(const val &args);
    //! Ends the batch being written, where it stands.
    val batchStop(const val &args);
    //! "Записано файлов: { written } из { count }."
    val batchWritten(const val &args);
    //! The sentence of a batch stopped by the file { name } that appeared meanwhile, with
    //! { written } of { count } written.
    val batchClash(const val &args);

private:
    //! A batch being written, one file a call.
    struct Batch {
        std::string name;
        int count = 0;
        int nonterminals = 0;
        int terminals = 0;
        GeneratorOptions options;
        bool answers = false;
        bool moodle = false;
        std::optional<RandomSequence> seeded;
        int next = 1;
        std::vector<QuizQuestion> questions;
    };

    PageCanvas m_canvas;
    std::string m_family;
    std::string m_size;
    int m_ascent;
    std::optional<Batch> m_batch;
};

} // namespace rgfa::web
