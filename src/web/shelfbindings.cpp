// What the shelf's module offers the page's worker: the calls of the protocol table that need
// "shelf" (web/src/protocol.ts), one function each, by the same name.

#include "marshal.h"
#include "shelfcalls.h"

#include <emscripten/bind.h>

EMSCRIPTEN_BINDINGS(rgfa_shelf) {
    using namespace rgfa::web;
    emscripten::function("setByteCharacters", &setByteCharacters);
    emscripten::function("setEnglish", &setEnglish);
    emscripten::class_<ShelfCalls>("ShelfCalls")
        .constructor<const val &>()
        .function("write", &ShelfCalls::write)
        .function("grade", &ShelfCalls::grade)
        .function("canonical", &ShelfCalls::canonical)
        .function("fromExpression", &ShelfCalls::fromExpression)
        .function("importJflap", &ShelfCalls::importJflap)
        .function("readLayout", &ShelfCalls::readLayout)
        .function("layoutText", &ShelfCalls::layoutText)
        .function("batchStart", &ShelfCalls::batchStart)
        .function("batchNext", &ShelfCalls::batchNext)
        .function("batchPicture", &ShelfCalls::batchPicture)
        .function("batchQuiz", &ShelfCalls::batchQuiz)
        .function("batchStop", &ShelfCalls::batchStop)
        .function("batchWritten", &ShelfCalls::batchWritten)
        .function("batchClash", &ShelfCalls::batchClash);
}
