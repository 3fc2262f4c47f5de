// The window's layouts kept beside grammar files: read on load, written when the user moves
// states or sizes the picture, carried along by saves, deletes and restores.
#include "unit1.h"

#include "layoutfile.h"
#include "statusline.h"
#include "wording.h"

using namespace rgfa;

void TForm1::loadKeptLayout(const QString &grammarPath) {
    m_layout = KeptLayoutState{};
    LayoutLoad load = loadLayoutBeside(grammarPath);
    if (!load.present)
        return;
    // A layout found but not used is replaced by the next one the user makes.
    m_layout.beside = true;
    m_layout.stamp = load.stamp;
    const QString shown = StatusLine::shownPath(m_store.folderPath(), layoutPathOf(grammarPath));
    if (!load.error.isEmpty()) {
        StatusBar1->reportOnOpen(tr("Расположение не использовано. %1").arg(load.error));
        return;
    }
    if (!load.layout) {
        StatusBar1->reportOnOpen(Wording::layoutIssue(load.issue, shown));
        return;
    }
    m_layout.shown = shown;
    m_layout.symbols = load.layout->symbols;
    m_session.takeLayout(std::move(*load.layout));
}

void TForm1::showLayoutTaken(const LayoutIssue &issue) {
    StatusBar1->reportOnOpen(issue.kind == LayoutIssue::Kind::None
                                 ? Wording::layoutTaken(m_layout.shown)
                                 : Wording::layoutIssue(issue, m_layout.shown));
    showPictureSize();
}

void TForm1::layoutEdited() {
    m_layout.unsaved = true;
    // A text with changes not saved has other rows than its file: the layout goes with the save.
    if (!openFile().hasFile() || openFile().isModified(editorText()))
        return;
    QString error;
    if (!saveLayoutWith(openFile().path(), true, error))
        StatusBar1->report(error);
}

bool TForm1::saveLayoutWith(const QString &grammarPath, bool sameFile, QString &error) {
    if (!m_layout.unsaved && !m_layout.beside)
        return true;
    // While a long grammar is worked out, the table is not yet that of the text saved.
    std::optional<SavedLayout> layout = m_session.currentLayout();
    if (!layout)
        return true;
    layout->symbols = m_layout.symbols;
    FileStamp stamp = sameFile ? m_layout.stamp : FileStamp{};
    if (!saveLayoutBeside(grammarPath, *layout, error, &stamp))
        return false;
    m_layout.stamp = stamp;
    m_layout.beside = true;
    m_layout.unsaved = false;
    return true;
}
