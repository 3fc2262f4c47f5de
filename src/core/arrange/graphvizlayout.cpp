#include "arrange/arrange.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <dlfcn.h>
#include <mutex>
#include <stdexcept>
#include <string>

// The desktop's Graphviz: its layout library, opened at run time.

namespace rgfa {

namespace {

// Graphviz keeps global state (its error handler, the layout plugins' statics), and older
// versions are not reentrant, so every call into it goes through this lock.
std::mutex &graphvizLock() {
    static std::mutex lock;
    return lock;
}

std::string &graphvizErrors() {
    static std::string errors;
    return errors;
}

int collectError(char *message) {
    graphvizErrors() += message;
    return 0;
}

// Graphviz is opened when the first arrangement needs it rather than linked: its libraries
// would otherwise be loaded and relocated at every start of the programs, which seldom arrange.
// Only its headers are used at build time; the few functions called are looked up here.
struct Graphviz {
    decltype(&agmemread) read = nullptr;
    decltype(&agnode) node = nullptr;
    decltype(&agclose) close = nullptr;
    decltype(&gvLayout) layout = nullptr;
    decltype(&gvFreeLayout) freeLayout = nullptr;
    GVC_t *context = nullptr; // lives as long as the program; it loads the layout plugins once
    std::string failure;      // why Graphviz cannot be used, when it cannot
};

std::string loaderError() {
    const char *error = dlerror();
    return error ? error : "";
}

template <typename Function> bool lookUp(void *library, const char *name, Function &function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

Graphviz openGraphviz() {
    Graphviz g;
    void *cgraph = dlopen(RGFA_CGRAPH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    void *gvc = cgraph ? dlopen(RGFA_GVC_LIBRARY, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!gvc) {
        g.failure = std::string("Graphviz's layout library cannot be loaded. ") + loaderError();
        return g;
    }
    decltype(&agseterrf) setErrorFunction = nullptr;
    decltype(&agseterr) setErrorLevel = nullptr;
    decltype(&gvContext) makeContext = nullptr;
    if (!lookUp(cgraph, "agmemread", g.read) || !lookUp(cgraph, "agnode", g.node) ||
        !lookUp(cgraph, "agclose", g.close) || !lookUp(cgraph, "agseterrf", setErrorFunction) ||
        !lookUp(cgraph, "agseterr", setErrorLevel) || !lookUp(gvc, "gvLayout", g.layout) ||
        !lookUp(gvc, "gvFreeLayout", g.freeLayout) || !lookUp(gvc, "gvContext", makeContext)) {
        g.failure = std::string("Graphviz's layout library lacks a function. ") + loaderError();
        return g;
    }
    setErrorFunction(collectError);
    setErrorLevel(AGERR);
    g.context = makeContext();
    if (!g.context)
        g.failure = "Graphviz could not start its layout engines.";
    return g;
}

// Called with the lock held.
const Graphviz &graphviz() {
    static const Graphviz g = openGraphviz();
    return g;
}

// Runs one layout engine; the positions are in Graphviz points, y upwards.
std::vector<GraphPoint> runLayout(std::string_view engine, const std::string &dot, int stateCount) {
    const std::string engineName(engine);
    const std::lock_guard<std::mutex> hold(graphvizLock());
    const Graphviz &g = graphviz();
    if (!g.context)
        throw std::runtime_error(g.failure);
    graphvizErrors().clear();
    Agraph_t *graph = g.read(dot.c_str());
    if (!graph)
        throw std::runtime_error("Graphviz could not read the graph of the diagram. " +
                                 graphvizErrors());
    if (g.layout(g.context, graph, engineName.c_str()) != 0) {
        g.close(graph);
        throw std::runtime_error("Graphviz's " + engineName + " layout failed. " +
                                 graphvizErrors());
    }
    std::vector<GraphPoint> points(static_cast<std::size_t>(stateCount));
    for (int row = 0; row < stateCount; ++row) {
        const std::string name = "n" + std::to_string(row);
        if (Agnode_t *node = g.node(graph, const_cast<char *>(name.c_str()), 0)) {
            points[static_cast<std::size_t>(row)] = {ND_coord(node).x, -ND_coord(node).y};
        }
    }
    g.freeLayout(g.context, graph);
    g.close(graph);
    return points;
}

} // namespace

GraphLayout graphvizLayout() {
    return runLayout;
}

Arrangement arrangeDiagram(const StateTable &states, const TransitionTable &transitions, int width,
                           int height, Canvas &metrics, const std::atomic<bool> *stop) {
    return arrangeDiagram(states, transitions, width, height, metrics, graphvizLayout(), stop);
}

} // namespace rgfa
