#include "appfonts.h"

#include <QFontDatabase>
#include <QStringList>

QFont editorFontBold() {
    // Loaded from its file so that the editor looks the same whatever fontconfig prefers.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans Mono") : families.first();
    }();
    QFont font(family);
    font.setBold(true);
    font.setPixelSize(16);
    font.setStyleHint(QFont::Monospace);
    return font;
}
