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
    {Label::Compare, "compare", "Сравнить"},
    {Label::CompareWith, "compareWith", "Сравнить с"},
    {Label::CompareHint, "compareHint", "регулярное выражение, например (a|b)*abb, или грамматика"},
    {Label::CompareNothing, "compareNothing",
     "Напишите выражение или грамматику, с которой сравнить."},
    {Label::CompareMine, "compareMine", "Грамматика редактора: %1"},
    {Label::CompareOther, "compareOther", "С чем сравнить: %1"},
    {Label::CannotCompare, "cannotCompare", "Не сравнить"},
    {Label::LanguagesEqual, "languagesEqual", "Языки совпадают: оценка %1 из 100"},
    {Label::LanguagesDiffer, "languagesDiffer", "Языки различаются: оценка %1 из 100"},
    {Label::ExtraWords, "extraWords", "Лишние слова:"},
    {Label::MissingWords, "missingWords", "Недостающие слова:"},
};

} // namespace

std::span<const LabelRow> labelRows() {
    return Rows;
}

} // namespace rgfa
