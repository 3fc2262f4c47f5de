#pragma once

#include "analysis/automaton.h"
#include "analysis/grammar.h"
#include "elidedlabel.h"
#include "filestore.h"
#include "grammareditor.h"
#include "jflap/jflap.h"
#include "session.h"
#include "timage.h"
#include "words/wordcheck.h"

#include <QFutureWatcher>
#include <QImage>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include "filetrash.h"
#include "openfile.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QFileSystemWatcher;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class HelpWindow;
class StatusLine;
class TForm2;

namespace rgfa {
class DfaWindow;
class WordsPanel;
class RasterCanvas;
} // namespace rgfa

//! The main window: builds and lays out the widgets under their historical names, forwards
//! their events to the handlers and shows what the session holds. The session does the work.
//!
//! Memo1     the grammar editor          Label4      "P:"
//! Edit1     the N field                 Label2      "N:"
//! Edit2     the T field                 Label3      "T:"
//! Edit3     the S field                 Label5      "S:"
//! Edit4     the word                    Label8      "Слово:"
//! Label11   the answer for the word     Label12     the notes on the grammar
//! Image1    the picture                 ScrollBox1  scrolls the picture
//! UpDown1   the picture's height        Label9      shows the height, Label1 its caption
//! UpDown2   the picture's width         Label10     shows the width, Label7 its caption
//! Label6    the row under the mouse     Button3     the redraw cycle (hidden)
//! ListBox1  the message log             FileListBox1 the grammar files
//! Button1   "Сгенерировать"             Button2     "Сохранить изменения"
//! Button4   "Сохранить рисунок"         Button5     "Экспорт..."
//! Button6   "ДКА..."                    DfaWindow1  the deterministic automaton's window
//! PopupMenu1 the file list's menu       N6          delete, N7 add (hidden)
//! Form2     the generation dialog, made at the first click on Button1
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    //! The sentence shown for an error that carries no message of its own.
    static QString unknownErrorText();
    //! Shows an error that ended a handler; a message box unless replaced (tests replace it).
    std::function<void(const QString &text)> showError;
    //! Asks where to export the picture, as QFileDialog::getSaveFileName does: starts at
    //! `startPath` with `*selectedFilter` chosen among `filters`, returns the chosen path (empty
    //! when cancelled) and sets `*selectedFilter`. A save dialog unless replaced (tests do).
    std::function<QString(const QString &startPath, const QString &filters,
                          QString *selectedFilter)>
        askExportPath;
    //! Asks whether to replace a file the export would write over, naming it and a link's
    //! target: Yes or No in a message box unless replaced (tests do).
    std::function<bool(const QString &question)> askReplace;
    //! Asks where to save the grammar, as QFileDialog::getSaveFileName does: starts at
    //! `startPath`, offers `filter` and returns the chosen path, empty when cancelled. A save
    //! dialog unless replaced (tests do).
    std::function<QString(const QString &startPath, const QString &filter)> askSavePath;
    //! Asks for a JFLAP file to import, as QFileDialog::getOpenFileName does: starts in
    //! `folder`, returns the chosen path, empty when cancelled. An open dialog unless replaced.
    std::function<QString(const QString &folder)> askImportPath;
    //! Asks whether to save the changed text of a file before the window closes: Save,
    //! Discard or Cancel. A message box unless replaced (tests do).
    std::function<QMessageBox::StandardButton(const QString &question)> askUnsavedChanges;
    //! Asks whether to close although texts left by loading other files hold changes never
    //! saved, which Ctrl+Z in the editor would bring back: a message box with Discard and
    //! Cancel unless replaced (tests do). Returns whether to close.
    std::function<bool(const QString &question)> askLeaveUnsaved;
    //! Asks which grammar file to open, as QFileDialog::getOpenFileName does: starts in the
    //! folder `startFolder`, offers `filters` and returns the chosen path, empty when
    //! cancelled. An open dialog unless replaced (tests do).
    std::function<QString(const QString &startFolder, const QString &filters)> askOpenPath;

    //! The redraw cycle: sizes and clears the picture, analyses the grammar and draws it.
    void Button3Click();
    //! The key filter of the editor: returns whether a typed text may reach the editor.
    static bool Memo1KeyPress(const QString &typed);
    void Memo1Change();
    void UpDown1Click();
    void UpDown2Click();
    void Edit1Change();
    //! The word changed: answers again and draws its path, without a new analysis.
    void Edit4Change();
    void Image1MouseMove(int x, int y);
    void Image1MouseDown(int x, int y);
    void Image1MouseUp(int x, int y);
    void FileListBox1Change();
    void Button2Click();
    void N6Click();
    void Button4Click();
    //! "Экспорт...": writes the picture or the automaton to a file chosen in a save dialog, as
    //! PNG, SVG, BMP, TikZ or Graphviz DOT by its extension; the window stays as it is.
    void Button5Click();
    void Button1Click();
    //! "ДКА...": shows the window of the deterministic automaton, made at the first click.
    void Button6Click();
    //! "Сохранить как...": writes the grammar to a file chosen in a save dialog that starts in
    //! "files" (created when missing) with the open file's name, or a name not yet taken for
    //! a typed grammar, adding ".rg-fa" to a name without an extension; a file in "files" is
    //! then listed and selected. Returns whether it saved.
    bool SaveAsClick();
    //! Ctrl+S: saves into the selected file as "Сохранить изменения" does; with none selected,
    //! into the open file, and without one, "Сохранить как...".
    void SaveClick();
    //! Ctrl+N: an empty grammar that belongs to no file, after the question about unsaved
    //! changes.
    void NewClick();
    //! Ctrl+O: loads a grammar file chosen in an open dialog, from any folder.
    void OpenClick();
    //! "Восстановить": writes the last deleted file back, with its bytes and permissions.
    void N8Click();
    //! "Импорт JFLAP...": reads a .jff automaton or grammar into a new grammar file in "files",
    //! named after it, with the automaton's positions as its layout, and selects it. The file is
    //! read and made into a grammar off the GUI thread; the new file is written when that ends.
    void ImportClick();
    //! Returns whether an import is being read.
    bool importing() const { return m_importBusy; }
    //! "Шаг" (F10): reads the next letter of the word, starting the stepping at the first.
    void StepClick();
    //! "Назад" (Shift+F10): takes back the last letter read.
    void BackClick();
    //! "Сначала": the stepping back before the first letter.
    void RestartClick();
    //! "Слова...": shows the panel of words checked together, made at the first click.
    void WordsClick();

    //! "Упорядочить": arranges the states with Graphviz's layout engines, off the GUI thread;
    //! the buttons show the work, and Esc cancels it.
    void ArrangeClick();
    //! "Сетка": the grid places every state again.
    void GridClick();
    //! "По размеру": the picture takes the size that holds every state and label.
    void FitClick();
    //! "Исправить": rewrites, as one edit that one undo takes back, each line that becomes a
    //! rule line once its spaces are gone and its "→", "−>", "ε" and Cyrillic look-alikes are
    //! written as "->", "->", "#" and Latin letters.
    void FixClick();
    //! Ctrl++ / Ctrl+- / Ctrl and the wheel: shows the picture one step larger or smaller,
    //! from 25 % to 400 %; Ctrl+0 goes back to 100 % (zoomTo).
    void zoomBy(int step);
    //! Shows the picture at `percent` of its size (kept within TImage's bounds), drawn again
    //! at that size when larger, and the zoom level beside the buttons.
    void zoomTo(int percent);
    //! "Во всё окно" (Ctrl+9): the zoom at which the whole picture fits the picture's area;
    //! the picture keeps its size.
    void zoomToWindow();
    //! The most bitmap pixels the picture is drawn again with for the zoom; a larger one shows
    //! its pixels enlarged, as does a diagram of more than ScoredStateLimit states.
    static constexpr qint64 ZoomedPixelLimit = qint64{16} * 1024 * 1024;

    //! Takes the generation dialog, which refills the file list after each batch; without one,
    //! the first click on Button1 makes it.
    void setForm2(TForm2 *form);
    //! Refills the file list from the folder; afterwards no item is selected.
    void refreshFileList();
    //! Returns the editor's text with "\n" between lines.
    QString editorText() const;
    //! Returns the editor's text as the grammar lines the analysis reads.
    rgfa::GrammarLines grammarLines() const;
    //! Returns the session the window shows.
    rgfa::Session &session() { return m_session; }
    //! Returns the tables, fields and log of the window.
    const rgfa::Automaton &automaton() const { return m_session.automaton(); }
    //! Returns the answer for the word in the word field.
    const rgfa::WordCheck &wordCheck() const { return m_session.wordCheck(); }
    //! Returns whether a state is being dragged.
    bool dragActive() const { return m_session.dragActive(); }
    //! Opens the help window, or brings it to the front.
    void showHelp();
    //! Puts the picture on the clipboard as an image of its size, as it is shown.
    void copyPicture();
    //! Returns the help window, once it has been opened.
    HelpWindow *helpWindow() const { return m_help; }

    GrammarEditor *Memo1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *Edit4 = nullptr;
    //! The answer for the word: whether the grammar derives it, and how.
    ElidedLabel *Label11 = nullptr;
    //! The notes on the grammar.
    ElidedLabel *Label12 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    TImage *Image1 = nullptr;
    QSpinBox *UpDown1 = nullptr;
    QSpinBox *UpDown2 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;
    rgfa::DfaWindow *DfaWindow1 = nullptr;
    QListWidget *FileListBox1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *N6 = nullptr;
    QAction *N7 = nullptr;
    //! "Восстановить" in the file list's menu, Ctrl+Z over the list.
    QAction *N8 = nullptr;
    //! "Импорт JFLAP..." in the file list's menu, Ctrl+I in the window.
    QAction *ImportAction = nullptr;
    QPushButton *SaveAsButton = nullptr;
    //! Stepping the word through the automaton: "Шаг", "Назад", "Сначала".
    QPushButton *StepButton = nullptr;
    QPushButton *BackButton = nullptr;
    QPushButton *RestartButton = nullptr;
    //! "Слова...": the panel of many words, WordsPanel1.
    QPushButton *WordsButton = nullptr;
    rgfa::WordsPanel *WordsPanel1 = nullptr;
    QPushButton *ArrangeButton = nullptr;
    QPushButton *GridButton = nullptr;
    QPushButton *FitButton = nullptr;
    //! "Исправить", shown beside the notes while a noted line can be fixed.
    QPushButton *FixButton = nullptr;
    QAction *ZoomInAction = nullptr;
    QAction *ZoomOutAction = nullptr;
    //! Ctrl+0: the picture back at its own size.
    QAction *ZoomResetAction = nullptr;
    //! Ctrl+9, also in the picture's menu: the whole picture in the window.
    QAction *ZoomFitAction = nullptr;
    //! The zoom level, "Масштаб 300%", beside the layout buttons.
    QLabel *ZoomLabel = nullptr;
    QAction *SaveAction = nullptr;
    QAction *SaveAsAction = nullptr;
    QAction *NewAction = nullptr;
    QAction *OpenAction = nullptr;
    //! Esc while the states are being arranged: cancels the arrangement.
    QAction *CancelArrangeAction = nullptr;
    //! What the last file command did, and why a typed character was dropped.
    StatusLine *StatusBar1 = nullptr;
    TForm2 *Form2 = nullptr;
    //! Opens the help window; F1 does too.
    QToolButton *HelpButton = nullptr;
    //! The notes and the word's answer, apart from the editor, so they never change its height.
    QWidget *NotesPanel = nullptr;
    //! The picture's menu and its actions, whose shortcuts act while the picture has the focus.
    QMenu *PictureMenu = nullptr;
    QAction *CopyPictureAction = nullptr;
    QAction *UndoMoveAction = nullptr;
    QAction *RedoMoveAction = nullptr;

signals:
    //! The window has been painted for the first time: what it does not show can come now.
    void firstPainted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void buildComponents();
    void arrangeComponents();
    void setToolTips();
    //! Runs a handler; an error that leaves it is shown and the program goes on.
    void guarded(const std::function<void()> &handler);
    //! Puts what the session holds on the window: fields, new log lines, notes, the word's
    //! answer and the picture.
    void showSession();
    //! The name an export proposes, without its extension: the selected grammar file's.
    QString exportBaseName() const;
    //! Shows on the buttons and the status line whether an arrangement is being worked out.
    void showArranging(bool running);
    //! Returns the characters of the editor's line `line` (1-based).
    std::u32string editorLine(int line) const;
    //! Shows the picture's size on the spinners and their labels.
    void showPictureSize();
    //! Gives the picture its drawing at the zoom, or none where the pixels are enlarged.
    void drawZoomed();
    //! The name of the selected file list item, or nothing.
    std::optional<QString> selectedFileName() const;
    //! Replaces the editor's text as one edit, which Ctrl+Z in the editor takes back.
    void replaceEditorText(const QString &text);
    //! Selects the file whose text the editor holds, or none, without loading anything.
    void selectOpenFile();
    //! Shows "RG-FA", the open file's name and the mark of unsaved changes in the title.
    void updateTitle();
    //! Writes the editor's text into the file at `path`, which is then the open file; throws
    //! on failure. When `replacing` and `path` is the open file, a file changed on disk since
    //! it was loaded or saved is refused, with nothing written ("Сохранить как..." overwrites).
    void saveTo(const QString &path, bool replacing);
    //! Makes `bytes`, read from the file at `path` that was then as `stamp` says, the editor's
    //! text as openText does, and draws it.
    void openBytes(const QString &path, const std::string &bytes, const rgfa::FileStamp &stamp);
    //! Asks about a text that differs from what was last loaded or saved: Save (into its file,
    //! or "Сохранить как..." for a typed grammar), Discard or Cancel. Returns whether the
    //! caller may go on.
    bool settleUnsavedChanges();
    //! A name in "files" that no file has: "grammar.rg-fa", else "grammar (2).rg-fa", ...
    QString freshFileName() const;
    //! The folder "files" changed: the list shows its files again, the open one selected.
    void followFolder();
    //! Watches "files", or the folder it will be made in.
    void watchFolder();
    //! Says on the status line where a picture was written.
    void reportPicture(const QString &path);
    //! Returns whether `path` names a file right in the folder "files", which the list shows.
    bool inFolder(const QString &path) const;
    //! Returns the file whose text the editor holds.
    OpenFile &openFile() { return m_history.current(); }
    const OpenFile &openFile() const { return m_history.current(); }
    //! Puts `text`, read from or written for `file`, into the editor as one undoable step that
    //! takes the editor from the current file to `file`; says on the status line how to get
    //! back unsaved changes that the step hides.
    void openText(const OpenFile &file, const QString &text);
    //! The editor's undo history moved: the title, the selection and the file to save into
    //! follow it.
    void followHistory();
    //! Reads the layout kept beside the grammar file at `grammarPath` and hands it to the
    //! session; says on the status line why one found is not used.
    void loadKeptLayout(const QString &grammarPath);
    //! Says on the status line whether the layout handed to the session placed the states.
    void showLayoutTaken(const rgfa::LayoutIssue &issue);
    //! The user moved states or sized the picture: the layout is written beside the open file
    //! now when its text is saved, otherwise with the next save.
    void layoutEdited();
    //! Writes the picture's layout beside the grammar just saved at `grammarPath` when there is
    //! one to keep: states moved since, or a layout beside the file loaded or saved. `sameFile`:
    //! the file the layout was read with, which must not have changed on disk since. Returns
    //! false, with the sentence in `error`, when the write fails.
    bool saveLayoutWith(const QString &grammarPath, bool sameFile, QString &error);

    rgfa::Session m_session;
    rgfa::FileStore m_store;
    std::size_t m_shownLogLines = 0;
    std::optional<unsigned> m_shownNotesRevision;
    bool m_shown = false;
    bool m_painted = false;
    HelpWindow *m_help = nullptr;
    QString m_exportFilter; // the export dialog's last filter, chosen again next time
    FileHistory m_history;  // the file of the editor's text at each point of its undo history
    std::optional<rgfa::DeletedFile> m_deleted;       // what "Восстановить" brings back
    std::optional<rgfa::DeletedFile> m_deletedLayout; // the layout deleted with it
    QFileSystemWatcher *m_watcher = nullptr;          // made by the first refreshFileList
    QTimer m_folderChanged;                           // the folder settles before the list follows
    // The layout kept beside the open file.
    struct KeptLayoutState {
        bool beside = false;   // one was there when loaded, or has been written since
        bool unsaved = false;  // states moved or the picture sized since then
        rgfa::FileStamp stamp; // the file as last read or written
        QString shown;         // its path as the status line shows it
        // The JFLAP symbols of an imported grammar, kept with every layout written beside it.
        std::vector<rgfa::SymbolRenaming> symbols;
    };
    KeptLayoutState m_layout;

    // What reading a JFLAP file off the GUI thread gave: the import, or why there is none.
    struct ImportRead {
        QString path;
        QString error;
        rgfa::JflapImport imported;
    };
    QFutureWatcher<ImportRead> m_importWatcher;
    bool m_importBusy = false; // from the start of a read until its file is written
    void importRead();
};
