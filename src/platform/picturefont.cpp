#include "picturefont.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

namespace rgfa {

std::optional<QFont> loadPictureFont(QString &error, const QString &file) {
    const QString shown = QFileInfo(file).absoluteFilePath();
    const auto fail = [&](const QString &reason) {
        error = QStringLiteral("Cannot load the picture font \"%1\". %2").arg(shown, reason);
        return std::nullopt;
    };
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return fail(QStringLiteral("Fonts need a running QGuiApplication."));
    // The font database would hand out a new id for every call with the same file.
    static QHash<QString, QString> familyOfFile;
    auto known = familyOfFile.constFind(shown);
    if (known == familyOfFile.constEnd()) {
        const QFileInfo info(shown);
        if (!info.exists())
            return fail(QStringLiteral("The file does not exist; it comes with the Debian "
                                       "package fonts-dejavu-core."));
        const int id = QFontDatabase::addApplicationFont(shown);
        const QStringList families =
            id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            return fail(QStringLiteral("It is not a font file Qt can read."));
        known = familyOfFile.insert(shown, families.constFirst());
    }
    QFont font(*known);
    font.setPixelSize(PictureFontPixelSize);
    // Design widths, not widths snapped to the screen's grid, so that every machine measures
    // the label boxes alike; no kerning, so a text is as wide as its characters added up.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    // Plain black pixels, like the lines and shapes, which are drawn without antialiasing too:
    // the picture then holds only the colours it was drawn in. No stand-in fonts either, so a
    // character the font lacks shows the same box everywhere.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    return font;
}

} // namespace rgfa
