#pragma once

// Graphviz's layouts as the page's worker makes them, for the modules that arrange pictures.

#include "arrange/arrange.h"

#include <emscripten/val.h>

#include <string>
#include <string_view>
#include <vector>

namespace rgfa::web {

//! The layouts of `layout(engine, dot, count)`, which gives the centres of the nodes.
inline GraphLayout pageLayout(const emscripten::val &layout) {
    return [layout](std::string_view engine, const std::string &dot, int count) {
        using emscripten::val;
        const val points = layout(val(std::string(engine)), val(dot), count);
        std::vector<GraphPoint> result;
        const int n = points["length"].as<int>();
        for (int i = 0; i < n; ++i)
            result.push_back({points[i][0].as<double>(), points[i][1].as<double>()});
        return result;
    };
}

} // namespace rgfa::web
