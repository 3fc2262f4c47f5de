// What the module offers the page's worker. The session's calls are those of the page's
// protocol table (web/src/protocol.ts), one function each, by the same name.

#include "marshal.h"
#include "names.h"
#include "pagesession.h"

#include <emscripten/bind.h>

// Embind registers these names as the module starts up, and JavaScript sees only the quoted
// strings, so a C++ method can be renamed without touching the page as long as its string stays. A
// method not listed here cannot be called from the page.
EMSCRIPTEN_BINDINGS(rgfa) {
    using namespace rgfa::web;
    // Belongs before any call that returns grammar text: until then bytes are decoded by their own
    // number.
    emscripten::function("setByteCharacters", &setByteCharacters);
    emscripten::function("setEnglish", &setEnglish);
    emscripten::function("typableCharacters", &typableCharacters);
    // These identifiers stay the same in both languages, while the labels below follow the last
    // setEnglish.
    emscripten::function("names", &names);
    emscripten::function("labels", &labels);
    emscripten::function("exportFormats", &exportFormats);
    // An object constructed from JavaScript lives on the module's heap until the page calls its
    // delete().
    emscripten::class_<PageSession>("PageSession")
        .constructor<const val &>()
        .function("redraw", &PageSession::redraw)
        .function("place", &PageSession::place)
        .function("stateAt", &PageSession::stateAt)
        .function("places", &PageSession::places)
        .function("fit", &PageSession::fit)
        .function("arrange", &PageSession::arrange)
        .function("step", &PageSession::step)
        .function("back", &PageSession::back)
        .function("restart", &PageSession::restart)
        .function("fixable", &PageSession::fixable)
        .function("fixText", &PageSession::fixText)
        .function("listAdd", &PageSession::listAdd)
        .function("listRestart", &PageSession::listRestart)
        .function("listCheck", &PageSession::listCheck)
        .function("listProgress", &PageSession::listProgress)
        .function("listRows", &PageSession::listRows)
        .function("listSave", &PageSession::listSave)
        .function("document", &PageSession::document);
}
