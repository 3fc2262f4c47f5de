/*
 * Shows one recorded construction as a table revealed place by place. setConversions() and
 * setConstruction() change what is shown, reset m_place to 0 and call fill(), which writes the
 * whole table; the step handlers only move m_place and call showPlace(), which hides the later
 * rows, updates the buttons and emits placeChanged(). A listener can then ask stepPicture() for
 * the picture of the same place. While there are no records, or problem() finds one, places() is
 * 0: the table and its text are empty and there is no picture.
 */
#include "stepsview.h"

#include "elidedlabel.h"
#include "wording.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace rgfa {

namespace {

// The size is passed on because a string_view need not end in a null byte.
QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The first row of each place of a table: a place's rows start where its first column is
// written (the elimination's steps take a row an edge).
std::vector<int> firstRows(const StepTable &table, bool rowAPlace) {
    std::vector<int> first;
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        // For example, a first column of "x", "", "", "y" gives {0, 3}; with `rowAPlace` each row
        // starts a place of its own.
        if (rowAPlace || !table.cell(r, 0).empty())
            first.push_back(static_cast<int>(r));
    }
    return first;
}

} // namespace

StepsView::StepsView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StepsView"));
    Choice = new QComboBox(this);
    // The items stand in the order of the Construction enum, since the index is cast straight to
    // it below.
    Choice->addItems({Wording::label(Label::StepsSubsets), Wording::label(Label::StepsRounds),
                      Wording::label(Label::StepsElimination)});
    Choice->setToolTip(tr("Какое построение показать по шагам"));
    Table = new QTableWidget(this);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->horizontalHeader()->setStretchLastSection(true);
    // The corner button is a child Qt makes itself; it is found by its type, as the table has no
    // accessor for it.
    if (auto *corner = Table->findChild<QAbstractButton *>())
        corner->setToolTip(tr("Выделить всю таблицу"));
    StepButton = new QPushButton(Wording::label(Label::Step), this);
    StepButton->setObjectName(QStringLiteral("StepsStep"));
    StepButton->setToolTip(tr("Следующий шаг построения"));
    BackButton = new QPushButton(Wording::label(Label::Back), this);
    BackButton->setObjectName(QStringLiteral("StepsBack"));
    BackButton->setToolTip(tr("Предыдущий шаг построения"));
    EndButton = new QPushButton(Wording::label(Label::StepsEnd), this);
    EndButton->setObjectName(QStringLiteral("StepsEnd"));
    EndButton->setToolTip(tr("Последний шаг: построение целиком"));
    CopyButton = new QPushButton(Wording::label(Label::StepsCopy), this);
    CopyButton->setObjectName(QStringLiteral("StepsCopy"));
    CopyButton->setToolTip(tr("Поместить таблицу в буфер обмена"));
    auto *menu = new QMenu(CopyButton);
    menu->addAction(tr("Текстом"), this, [this] { copy(TableFormat::Text); });
    menu->addAction(QStringLiteral("LaTeX"), this, [this] { copy(TableFormat::Latex); });
    menu->addAction(QStringLiteral("Markdown"), this, [this] { copy(TableFormat::Markdown); });
    CopyButton->setMenu(menu);
    // Two lines under the buttons that never widen the view: its words change at every step,
    // and the buttons would move from under the mouse.
    Place = new ElidedLabel(2, this);
    Place->setObjectName(QStringLiteral("StepsPlace"));
    Problem = new QLabel(this);
    Problem->setWordWrap(true);
    Problem->setStyleSheet(QStringLiteral("color: #c00000;"));
    Problem->hide();

    auto *choice = new QHBoxLayout;
    choice->addWidget(Choice, 1);
    choice->addWidget(CopyButton);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(StepButton);
    buttons->addWidget(BackButton);
    buttons->addWidget(EndButton);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choice);
    layout->addLayout(buttons);
    layout->addWidget(Place);
    layout->addWidget(Problem);
    layout->addWidget(Table, 1);

    // Connected only after the items are added, so that filling the combo box does not call
    // setConstruction() on a half-built view.
    connect(Choice, &QComboBox::currentIndexChanged, this,
            [this](int index) { setConstruction(static_cast<Construction>(index)); });
    connect(StepButton, &QPushButton::clicked, this, &StepsView::stepClick);
    connect(BackButton, &QPushButton::clicked, this, &StepsView::backClick);
    connect(EndButton, &QPushButton::clicked, this, &StepsView::endClick);
    fill();
}

void StepsView::setConversions(std::shared_ptr<const GrammarConversions> conversions) {
    m_conversions = std::move(conversions);
    // A place of the old records may not exist in the new ones.
    m_place = 0;
    fill();
}

void StepsView::setConstruction(Construction construction) {
    m_construction = construction;
    // Changing the combo box comes back here through currentIndexChanged with m_construction
    // already set; the second entry finds the index equal, and the recursion stops there.
    if (Choice->currentIndex() != construction)
        Choice->setCurrentIndex(construction);
    m_place = 0;
    fill();
}

const ConversionProblem *StepsView::problem() const {
    if (!m_conversions)
        return nullptr;
    const GrammarConversions &c = *m_conversions;
    // A problem with the DFA stands in the way of all three constructions, so it is reported ahead
    // of the chosen one's own.
    if (c.dfa.problem)
        return &c.dfa.problem;
    switch (m_construction) {
    case Subsets:
        return c.subset.problem ? &c.subset.problem : nullptr;
    case Rounds:
        return c.rounds.problem ? &c.rounds.problem : nullptr;
    case Elimination:
        // The elimination also depends on the expression's record: a problem there counts first.
        if (c.expression.problem)
            return &c.expression.problem;
        return c.elimination.problem ? &c.elimination.problem : nullptr;
    }
    return nullptr;
}

std::size_t StepsView::places() const {
    // The test of m_conversions is needed beside problem(), which returns null when there are no
    // records too.
    if (!m_conversions || problem())
        return 0;
    switch (m_construction) {
    case Subsets:
        return subsetPlaces(m_conversions->subset);
    case Rounds:
        return roundPlaces(m_conversions->rounds);
    case Elimination:
        return eliminationPlaces(m_conversions->elimination);
    }
    return 0;
}

StepTable StepsView::table() const {
    if (!m_conversions || problem())
        return {};
    const GrammarConversions &c = *m_conversions;
    switch (m_construction) {
    case Subsets:
        return Wording::subsetTable(c.dfa.dfa, c.subset);
    case Rounds:
        return Wording::minimisationTable(c.rounds);
    case Elimination:
        return Wording::eliminationTable(c.elimination);
    }
    return {};
}

QString StepsView::tableText(TableFormat format) const {
    if (places() == 0)
        return {};
    return text(formatTable(table(), format));
}

void StepsView::copy(TableFormat format) {
    const QString shown = tableText(format);
    // An empty table leaves whatever the clipboard holds.
    if (!shown.isEmpty())
        QApplication::clipboard()->setText(shown);
}

void StepsView::fill() {
    const StepTable shown = table();
    // clear() drops the old items but keeps the dimensions, so both counts are set anew before the
    // headers and cells.
    Table->clear();
    Table->setColumnCount(static_cast<int>(shown.header.size()));
    Table->setRowCount(static_cast<int>(shown.rowCount()));
    QStringList header;
    for (const std::string &h : shown.header)
        header << text(h);
    Table->setHorizontalHeaderLabels(header);
    for (std::size_t r = 0; r < shown.rowCount(); ++r) {
        for (std::size_t c = 0; c < shown.header.size(); ++c)
            Table->setItem(static_cast<int>(r), static_cast<int>(c),
                           new QTableWidgetItem(text(shown.cell(r, c))));
    }
    const ConversionProblem *p = problem();
    Problem->setText(p ? Wording::conversionProblem(*p) : QString());
    Problem->setVisible(p != nullptr);
    CopyButton->setEnabled(places() > 0);
    // Called last, since it hides and selects rows of the table just filled.
    showPlace();
}

void StepsView::showPlace() {
    const std::size_t count = places();
    // Written as m_place + 1 < count because count - 1 would wrap round to a huge number when
    // count is 0.
    StepButton->setEnabled(m_place + 1 < count);
    BackButton->setEnabled(m_place > 0);
    EndButton->setEnabled(m_place + 1 < count);
    if (count == 0) {
        Place->setFullText({});
        emit placeChanged();
        return;
    }
    // The rows up to the place shown; the place's own rows selected. The subset construction's
    // place 0 is the start set alone, before any row.
    const StepTable shown = table();
    const bool subsets = m_construction == Subsets;
    const std::vector<int> first = firstRows(shown, m_construction != Elimination);
    // rowPlace is the number of row groups in view, so first[rowPlace] is where the hidden part
    // starts. In the elimination with first = {0, 2, 5} and m_place 1, rowPlace is 2: rows 0 to 4
    // are shown, and the place's own begin at row 2.
    const std::size_t rowPlace = subsets ? m_place : m_place + 1;
    const int end = rowPlace < first.size() ? first[rowPlace] : Table->rowCount();
    // Every row is set each time, as a step back must hide rows that a step on had shown.
    for (int r = 0; r < Table->rowCount(); ++r)
        Table->setRowHidden(r, r >= end);
    Table->clearSelection();
    if (rowPlace > 0) {
        const int from = first[rowPlace - 1];
        for (int r = from; r < end; ++r)
            Table->selectRow(r);
        // Laid out first: until then the table's scroll range is that of the rows shown
        // before, and the scroll stops short of a row further down.
        Table->doItemsLayout();
        Table->scrollToItem(Table->item(end - 1, 0));
    }
    if (subsets)
        Place->setFullText(m_place == 0 ? tr("Начальное множество; шагов: %1").arg(count - 1)
                                        : tr("Шаг %1 из %2").arg(m_place).arg(count - 1));
    else if (m_construction == Rounds)
        Place->setFullText(tr("%1-эквивалентность (раунд %1 из %2)").arg(m_place).arg(count - 1));
    else
        Place->setFullText(m_place == 0
                               ? tr("Обобщённый автомат до исключений; шагов: %1").arg(count - 1)
                               : tr("Шаг %1 из %2").arg(m_place).arg(count - 1));
    emit placeChanged();
}

void StepsView::stepClick() {
    // Checked again though the button is disabled at the end, because the method is public.
    if (m_place + 1 >= places())
        return;
    ++m_place;
    showPlace();
}

void StepsView::backClick() {
    // m_place is unsigned, so a step below 0 would wrap round.
    if (m_place == 0)
        return;
    --m_place;
    showPlace();
}

void StepsView::endClick() {
    // places() - 1 needs at least one place.
    if (places() == 0)
        return;
    m_place = places() - 1;
    showPlace();
}

bool StepsView::stepPicture(StepPicture &picture) const {
    // A count above 0 also means that m_conversions is set, so it can be dereferenced below.
    if (places() == 0)
        return false;
    const GrammarConversions &c = *m_conversions;
    switch (m_construction) {
    case Subsets:
        subsetPicture(c.dfa.dfa, c.subset, m_place, picture);
        return true;
    case Rounds:
        roundPicture(c.dfa.dfa, c.rounds, m_place, picture);
        return true;
    case Elimination:
        eliminationPicture(c.elimination, m_place, picture);
        return true;
    }
    return false;
}

} // namespace rgfa
