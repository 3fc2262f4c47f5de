#pragma once

#include <QFont>

//! Returns the editor's font: bold DejaVu Sans Mono, characters 16 pixels high.
QFont editorFontBold();
