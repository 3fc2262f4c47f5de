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
};

} // namespace

std::span<const LabelRow> labelRows() {
    return Rows;
}

} // namespace rgfa
