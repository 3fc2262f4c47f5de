#pragma once

#include "analysis/automaton.h"
#include "analysis/grammar.h"
#include "drawing/diagram.h"
#include "layout/picturesize.h"
#include "layout/savedlayout.h"
#include "readability/readability.h"
#include "words/grammarnote.h"
#include "words/lineargrammar.h"
#include "words/wordcheck.h"
#include "words/wordrun.h"

#include <QFont>
#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QUndoStack>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rgfa {

class RasterCanvas;

//! A new place for one state: its StateTable row and its X and Y cells before and after, as
//! the table holds them ("" for a state not placed yet).
struct StateMove {
    int row = -1;
    std::string fromX;
    std::string fromY;
    std::string toX;
    std::string toY;
};

//! The picture's size before and after a step of the undo stack that changes it.
struct SizeMove {
    int fromWidth = 0;
    int fromHeight = 0;
    int toWidth = 0;
    int toHeight = 0;
};

//! The window's document, without a widget: the picture and its size, the tables, the notes,
//! the word check, the state being dragged and the redraw cycle that ties them together. The
//! window shows what it holds whenever it emits changed().
class Session : public QObject {
    Q_OBJECT
public:
    //! Makes a white picture of the default size. Throws std::runtime_error when the picture's
    //! font cannot be loaded.
    explicit Session(QObject *parent = nullptr);
    ~Session() override;

    //! Returns the picture's width in pixels.
    int pictureWidth() const { return m_width; }
    //! Returns the picture's height in pixels.
    int pictureHeight() const { return m_height; }
    //! Sets the picture's width, kept within MinPictureSide and MaxPictureSide, and sizes the
    //! bitmap; the next cycle draws on it.
    void setPictureWidth(int width);
    //! Sets the picture's height as setPictureWidth() sets the width.
    void setPictureHeight(int height);

    //! The redraw cycle: sizes and clears the picture, analyses `lines`, writes the notes,
    //! checks `word` and draws the diagram and the word's path. What it wrote before an error
    //! stays, and changed() is emitted either way.
    void redraw(const GrammarLines &lines, const std::string &word);
    //! Checks another word against the grammar of the last cycle and draws the diagram again
    //! with its path, without a new analysis and without touching the log. Nothing happens
    //! before the first cycle.
    void setWord(const std::string &word);
    //! Draws the diagram again from the tables as they stand, the word's path only when
    //! `withPath`; the log is not touched.
    void repaint(bool withPath);
    //! Returns whether the picture marks the word when drawn with it: a derived word's path, or
    //! the runs of a refused word up to where they stop.
    bool hasPath() const;

    //! "Шаг": starts stepping the word of the last check through the grammar's automaton and
    //! reads its first letter, or reads the next one; the picture marks the current states
    //! and the moves just taken. Returns false, changing nothing, when the grammar has no
    //! automaton (no rules, or mixed), the word holds a character that is no terminal, a
    //! cycle is being worked out, or the run has ended.
    bool stepRun();
    //! "Назад": takes back the last letter read; false when nothing is being stepped or the
    //! run stands at its start.
    bool backRun();
    //! "Сначала": the run back before the first letter (it starts when none was stepped);
    //! false when stepping cannot start.
    bool restartRun();
    //! Ends stepping: the picture is drawn as without it.
    void stopRun();
    //! Returns the run being stepped, or null when no word is.
    const WordRun *run() const { return m_run && m_run->begun() ? &*m_run : nullptr; }
    //! Returns whether a cycle or a word check is being worked out off the GUI thread; what
    //! the session shows is then that of an earlier text until changed() tells otherwise.
    bool busy() const { return m_jobActive || m_pending.has_value(); }
    //! Returns whether a cycle on `lines` with `word` is expected to take longer than a frame,
    //! and is therefore worked out off the GUI thread.
    static bool isSlow(const GrammarLines &lines, std::string_view word);

    //! Finds the state whose box holds (x, y) strictly inside, the last such row, and remembers
    //! it as the row a press drags; nothing when there is none or the table has a single row.
    std::optional<int> pointAt(int x, int y);
    //! Returns the row the last pointAt() found.
    std::optional<int> pointedRow() const { return m_pointedRow; }
    //! Starts dragging the pointed row; without one, no drag starts.
    void press();
    //! Ends a drag; a drag that moved its state becomes one step of the undo stack.
    void release();
    //! Returns whether a state is being dragged.
    bool dragActive() const { return m_dragActive; }
    //! Moves the dragged state to (x, y) and draws again with the word's path; a line the
    //! drawing adds goes to the log.
    void dragTo(int x, int y);

    //! "Упорядочить": new positions for every state from Graphviz's layout engines, worked out
    //! off the GUI thread and then written into the StateTable as a drag writes them; the
    //! picture grows when they need it. One step of the undo stack takes back the positions and
    //! the size. The newest request wins: a click while one runs, or a grammar changed
    //! meanwhile, starts it again on the tables as they are then. Returns false, changing
    //! nothing, for a diagram of more than ScoredStateLimit states. A layout that cannot be
    //! made is told by failed().
    bool arrange();
    //! Stops the arrangement being worked out; nothing changes.
    void cancelArrange();
    //! Returns whether an arrangement is being worked out.
    bool arranging() const { return m_arrangeActive; }
    //! "Сетка": every state back on its grid slot, as one step of the undo stack.
    void resetPositions();
    //! "По размеру": sizes the picture to hold every state and label with FitMargin to spare,
    //! as one step of the undo stack.
    void fitPicture();
    //! Returns what hides part of the picture as last drawn; empty also when the diagram has
    //! more than ScoredStateLimit states, which are not scored.
    const std::vector<Collision> &collisions() const { return m_collisions; }
    //! Gives states new places, and the picture `size` when there is one, as one step of the
    //! undo stack, named `text` (a whole arrangement, say), and draws again with the word's
    //! path. Rows past the table's end are passed over.
    void moveStates(std::vector<StateMove> moves, const QString &text,
                    std::optional<SizeMove> size = {});
    //! Puts back the places before the last step whose rows still exist (a text edit may have
    //! removed some); returns whether there was one. Nothing happens during a drag.
    bool undoMove();
    //! Does again the step undoMove() took back last; returns whether there was one.
    bool redoMove();
    //! Returns the stack of position steps: drags and moveStates(). Text edits leave it alone.
    QUndoStack &undoStack() { return m_undo; }
    //! Writes the `to` places of `moves` and the `to` size (`from` when `back`) and draws
    //! again; rows past the table's end are passed over. Returns whether a row or the size was
    //! written. For the undo stack.
    bool placeStates(const std::vector<StateMove> &moves, const std::optional<SizeMove> &size,
                     bool back);

    //! Places the states and sizes the picture as `layout` keeps them, once the table of the
    //! cycle asked for last is built (at once when it is), if the layout fits that table;
    //! then emits layoutTaken() with the issue, Kind::None when it was used. A later call
    //! replaces a layout not yet placed. No step of the undo stack: it is where a file starts.
    void takeLayout(SavedLayout layout);
    //! Returns the layout of the picture as it stands, or nothing while a cycle is worked out
    //! or when a state has no place that a layout can keep.
    std::optional<SavedLayout> currentLayout() const;

    //! Returns the tables, the fields and the log.
    const Automaton &automaton() const { return m_automaton; }
    //! Returns the grammar lines the tables were built from, or nullptr before the first table.
    const GrammarLines *tableLines() const { return m_tableLines.get(); }
    //! Returns the answer for the last word checked.
    const WordCheck &wordCheck() const { return m_wordCheck; }
    //! Returns the notes on the grammar of the last cycle.
    const std::vector<GrammarNote> &notes() const { return m_notes; }
    //! Returns a number that changes whenever the notes, the collisions or the tables they
    //! name may have changed, so that their wording is made again only then.
    unsigned notesRevision() const { return m_notesRevision; }
    //! Returns the canvas the picture is drawn on.
    RasterCanvas &canvas() { return *m_canvas; }
    //! Returns the bitmap as drawn so far.
    const QImage &bitmap() const;
    //! Returns the picture drawn again from the tables `scale` times as large each way (1 to
    //! RasterCanvas::MaxScale), with what the picture draws over the diagram (the word's path or
    //! the stepping's marks): the same geometry, crisp, for the zoomed picture.
    QImage drawnAt(int scale) const;
    //! Returns the font of the picture's texts.
    const QFont &font() const;

signals:
    //! The picture, the tables, the notes, the word check or the log may have changed.
    void changed();
    //! A cycle worked out off the GUI thread ended on an error, worded in `text`; what it
    //! did before the error is shown.
    void failed(const QString &text);
    //! An arrangement started or ended (done, dropped or cancelled).
    void arrangingChanged(bool running);
    //! A layout given to takeLayout() was placed (`issue` Kind::None) or found not to fit.
    void layoutTaken(const rgfa::LayoutIssue &issue);
    //! The user moved states or changed the picture's size: a drag, a button, an undo or redo
    //! of one, or a new width or height.
    void layoutEdited();

private:
    // What a cycle or a word check works on, and what it gives; built off the GUI thread for
    // long grammars, so it owns everything it touches.
    struct Request {
        std::shared_ptr<const GrammarLines> lines;
        std::string word;
        bool cycle = true; // a redraw cycle, not a word check alone
    };
    struct Outcome;
    static std::shared_ptr<Outcome> work(const Request &request, StateTable states, QFont font,
                                         int width, int height);
    void startJob(Request request);
    void jobFinished();
    void cancelJobs();
    bool repeatsLastCycle(const GrammarLines &lines, const std::string &word) const;
    //! Appends what the drawing added to a cycle's log: every line after its time line.
    void appendDrawingLines(const MessageLog &cycleLog);

    Picture picture();
    void sizeBitmap();
    void checkWord(const std::string &word);
    void drawWordPath();
    // Draws the word's path or the stepping's marks on `canvas`, over the diagram it holds.
    void drawWordPathOn(Canvas &canvas) const;
    //! Makes a run of the checked word, not yet begun; false when there is none to step.
    bool startRun();
    void repaint(bool withPath, MessageLog &log);
    void scoreDiagram();
    void setPictureSize(int width, int height);
    //! Pushes the moves and a change to `size` as one step of the undo stack, unless nothing
    //! changes.
    void changePlaces(std::vector<StateMove> moves, Point size, const QString &text);
    //! Undoes (`back`) or redoes the next step that touches a row of the table.
    bool stepMoves(bool back);
    //! Places the layout waiting for its table, if there is one.
    void placeKeptLayout();

    std::unique_ptr<RasterCanvas> m_canvas;
    int m_width = DefaultPictureSide;
    int m_height = DefaultPictureSide;
    Automaton m_automaton;
    std::optional<LinearGrammar> m_grammar;
    std::vector<GrammarNote> m_notes;
    std::vector<Collision> m_collisions;
    unsigned m_notesRevision = 0;
    WordCheck m_wordCheck;
    // The refused word's trail, worked out with the check: a long word's takes seconds, which
    // no redraw of a drag or a zoom has.
    std::shared_ptr<const RunTrail> m_wordTrail;
    std::optional<WordRun> m_run; // the word being stepped
    std::optional<int> m_pointedRow;
    bool m_dragActive = false;
    StateMove m_drag; // the dragged row and where it stood at the press
    QUndoStack m_undo;
    std::optional<SavedLayout> m_keptLayout; // waits for the table of the cycle asked for

    QFutureWatcher<std::shared_ptr<Outcome>> m_job;
    // The arrangement off the GUI thread, the tables it works on and its stop flag.
    struct ArrangeOutcome;
    void startArrange();
    void arrangeFinished();
    QFutureWatcher<std::shared_ptr<ArrangeOutcome>> m_arrangeJob;
    std::shared_ptr<std::atomic<bool>> m_arrangeStop;
    bool m_arrangeActive = false;  // asked for and not yet done or cancelled
    bool m_arrangeRunning = false; // a job runs, maybe one whose result is to be dropped
    bool m_arrangeAgain = false;   // a newer request waits for the running job's end
    // Set from a job's start until its result is taken: the job itself ends a little earlier.
    bool m_jobActive = false;
    std::optional<Request> m_pending;
    Request m_running;
    // The last cycle's input and the lines it added to the log: the same text again (a load
    // runs the cycle twice) logs its cycle without analysing and drawing it again.
    std::shared_ptr<const GrammarLines> m_cycleLines;
    std::shared_ptr<const GrammarLines> m_tableLines; // what the tables were built from
    std::string m_cycleWord;
    MessageLog m_cycleLog;
    bool m_cycleCurrent = false;
};

} // namespace rgfa
