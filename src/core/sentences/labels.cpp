/*
 * Keeps the texts of controls and panels in one constant table and hands it out as a read-only
 * view. Each row ties a Label value to the page's key and to the Russian original, which also
 * serves as the key for translation. Sentences::label() takes a row by the numeric value of its
 * Label, without searching, so the rows have to stand in the order in which the enum declares
 * them. A row added, removed or moved on one side only would give wrong texts to the labels after
 * it, with no error from the compiler. Patterns holding %1 are returned unfilled, so whoever shows
 * such a label has to put the value in.
 */
#include "labels.h"

namespace rgfa {

namespace {

// One row of three in braces (the label, its name, its original) in this shape: web/build.mjs
// reads them for the page's texts.
constexpr LabelRow Rows[] = {
    {Label::Width, "width", "Ширина"},
    {Label::Height, "height", "Высота"},
    {Label::Grid, "grid", "Сетка"},
    {Label::Fit, "fit", "По размеру"},
    {Label::Arrange, "arrange", "Упорядочить"},
    {Label::Arranging, "arranging", "Упорядочивание…"},
    {Label::TooManyToArrange, "tooManyToArrange",
     "Упорядочить можно схему не больше чем из %1 состояний."},
    {Label::DfaTitle, "dfaTitle", "Детерминированный автомат"},
    {Label::DfaTab, "dfaTab", "ДКА"},
    {Label::MinimalTab, "minimalTab", "Минимальный ДКА"},
    // The word stepped, the words table and the automaton panel's expression; each original
    // stays in one piece, as web/build.mjs reads it.
    // clang-format off
    {Label::Step, "step", "Шаг"},
    {Label::Back, "back", "Назад"},
    {Label::Restart, "restart", "Сначала"},
    {Label::StepHint, "stepHint", "Прочитать следующую букву слова по автомату (F10)"},
    {Label::BackHint, "backHint", "Вернуть последнюю прочитанную букву (Shift+F10)"},
    {Label::RestartHint, "restartHint", "Начать чтение слова сначала"},
    {Label::Words, "words", "Слова"},
    {Label::Fix, "fix", "Исправить"},
    {Label::FixHint, "fixHint", "Убрать пробелы, заменить →, −> и ε на ->, -> и #, а кириллические буквы — на похожие латинские (Ctrl+Z отменит)"},
    {Label::FromExpression, "fromExpression", "Из выражения"},
    {Label::ExpressionHint, "expressionHint", "Регулярное выражение: | * + ? скобки ε ∅ и буквы a–z"},
    {Label::InsertExpression, "insertExpression", "Вставить"},
    {Label::InsertExpressionHint, "insertExpressionHint", "Заменить текст редактора грамматикой минимального автомата выражения (Ctrl+Z возвращает прежний текст)"},
    {Label::WordColumn, "wordColumn", "Слово"},
    {Label::ExpectedColumn, "expectedColumn", "Ожидается"},
    {Label::AnswerColumn, "answerColumn", "Ответ"},
    {Label::ReasonColumn, "reasonColumn", "Вывод или причина"},
    {Label::ResultColumn, "resultColumn", "Итог"},
    {Label::WordsOpen, "wordsOpen", "Загрузить..."},
    {Label::WordsSave, "wordsSave", "Сохранить..."},
    {Label::Compare, "compare", "Сравнить"},
    {Label::CompareWith, "compareWith", "Сравнить с"},
    {Label::CompareHint, "compareHint", "регулярное выражение, например (a|b)*abb, или грамматика"},
    {Label::CompareNothing, "compareNothing", "Напишите выражение или грамматику, с которой сравнить."},
    {Label::CompareMine, "compareMine", "Грамматика редактора: %1"},
    {Label::CompareOther, "compareOther", "С чем сравнить: %1"},
    {Label::CannotCompare, "cannotCompare", "Не сравнить"},
    {Label::LanguagesEqual, "languagesEqual", "Языки совпадают: оценка %1 из 100"},
    {Label::LanguagesDiffer, "languagesDiffer", "Языки различаются: оценка %1 из 100"},
    {Label::ExtraWords, "extraWords", "Лишние слова:"},
    {Label::MissingWords, "missingWords", "Недостающие слова:"},
    {Label::StepsTab, "stepsTab", "Ход построения"},
    {Label::StepsSubsets, "stepsSubsets", "Построение подмножеств"},
    {Label::StepsRounds, "stepsRounds", "Минимизация"},
    {Label::StepsElimination, "stepsElimination", "Исключение состояний"},
    {Label::StepsEnd, "stepsEnd", "В конец"},
    {Label::StepsCopy, "stepsCopy", "Копировать"},
    {Label::StepsComplete, "stepsComplete", "Полный автомат"},
    // clang-format on
};

} // namespace

// The span points into the constant array and takes its length from it, so nothing is copied and
// the view stays valid for the whole run of the program. The position is what counts for a reader:
// Label::Grid is the third value, so labelRows()[2] has to be the grid row. A new label therefore
// needs its enum value and its row at the same place in both lists.
std::span<const LabelRow> labelRows() {
    return Rows;
}

} // namespace rgfa
