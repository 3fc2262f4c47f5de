#pragma once

#include "picturefont.h"

#include <gtest/gtest.h>

namespace rgfa {

//! The picture's font, loaded once for all tests.
inline const QFont &testFont() {
    static const QFont font = [] {
        QString error;
        const std::optional<QFont> loaded = loadPictureFont(error);
        if (!loaded)
            ADD_FAILURE() << error.toStdString();
        return loaded.value_or(QFont());
    }();
    return font;
}

} // namespace rgfa
