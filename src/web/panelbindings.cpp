// What the automaton panel's module offers the page's worker: the calls of the protocol table
// that need "panel" (web/src/protocol.ts), one function each, by the same name.

#include "marshal.h"
#include "panelcalls.h"

#include <emscripten/bind.h>

EMSCRIPTEN_BINDINGS(rgfa_panel) {
    using namespace rgfa::web;
    emscripten::function("setByteCharacters", &setByteCharacters);
    emscripten::function("setEnglish", &setEnglish);
    emscripten::class_<PanelCalls>("PanelCalls")
        .constructor<const val &>()
        .function("conversions", &PanelCalls::conversions)
        .function("dfaArrange", &PanelCalls::dfaArrange)
        .function("dfaStateAt", &PanelCalls::dfaStateAt)
        .function("dfaPlace", &PanelCalls::dfaPlace)
        .function("dfaStep", &PanelCalls::dfaStep)
        .function("steps", &PanelCalls::steps)
        .function("stepsTable", &PanelCalls::stepsTable);
}
