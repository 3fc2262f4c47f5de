#pragma once

#include "conversions/grammarconversions.h"
#include "conversions/steppictures.h"
#include "marks/stepmarks.h"

#include <QWidget>

#include <memory>

class ElidedLabel;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace rgfa {

//! "Ход построения": the table of one construction of the DFA window's automaton (the subset
//! construction, the rounds of minimisation or the elimination of states), shown a step at a
//! time, with the picture of what is built so far. "Копировать" puts the table on the
//! clipboard as text, LaTeX or Markdown.
class StepsView : public QWidget {
    Q_OBJECT
public:
    //! Which construction is shown.
    enum Construction { Subsets = 0, Rounds = 1, Elimination = 2 };

    explicit StepsView(QWidget *parent = nullptr);

    //! Shows the records of a computation, or none; goes back to the first step.
    void setConversions(std::shared_ptr<const GrammarConversions> conversions);
    //! Shows a construction from its first step.
    void setConstruction(Construction construction);
    Construction construction() const { return m_construction; }

    //! "Шаг", "Назад", "В конец": one step on, one back, the last step.
    void stepClick();
    void backClick();
    void endClick();
    //! The place shown: 0 before the first step of the subset construction or the elimination,
    //! or round 0; places() - 1 at the end.
    std::size_t place() const { return m_place; }
    std::size_t places() const;

    //! The construction's table in a format, in the interface's language; empty without one.
    QString tableText(TableFormat format) const;
    //! Puts tableText(format) on the clipboard.
    void copy(TableFormat format);

    //! Fills `picture` with what the place shown has built; false when there is nothing to
    //! draw.
    bool stepPicture(StepPicture &picture) const;

    QComboBox *Choice = nullptr;
    QTableWidget *Table = nullptr;
    QPushButton *StepButton = nullptr;
    QPushButton *BackButton = nullptr;
    QPushButton *EndButton = nullptr;
    QPushButton *CopyButton = nullptr;
    ElidedLabel *Place = nullptr;
    QLabel *Problem = nullptr;

signals:
    //! The place or the construction shown changed: the picture is drawn again.
    void placeChanged();

private:
    StepTable table() const;
    const ConversionProblem *problem() const;
    void fill();
    void showPlace();

    std::shared_ptr<const GrammarConversions> m_conversions;
    Construction m_construction = Subsets;
    std::size_t m_place = 0;
};

} // namespace rgfa
