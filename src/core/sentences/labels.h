#pragma once

#include <span>

namespace rgfa {

//! A text that the window and the page both show on a control or a panel.
enum class Label {
    Width,
    Height,
    Grid,
    Fit,
    Arrange,
    Arranging,
    TooManyToArrange,
    DfaTitle,
    DfaTab,
    MinimalTab,
    Step,
    Back,
    Restart,
    StepHint,
    BackHint,
    RestartHint,
    Words,
    Fix,
    FixHint,
    FromExpression,
    ExpressionHint,
    InsertExpression,
    InsertExpressionHint,
    WordColumn,
    ExpectedColumn,
    AnswerColumn,
    ReasonColumn,
    ResultColumn,
    WordsOpen,
    WordsSave,
    Compare,
    CompareWith,
    CompareHint,
    CompareNothing,
    CompareMine,
    CompareOther,
    CannotCompare,
    LanguagesEqual,
    LanguagesDiffer,
    ExtraWords,
    MissingWords,
    StepsTab,
    StepsSubsets,
    StepsRounds,
    StepsElimination,
    StepsEnd,
    StepsCopy,
    StepsComplete,
};

//! One label: its name for the page (the key of its texts) and its Russian original, which
//! the interface's language puts in its own words like the sentences (context "Wording").
struct LabelRow {
    Label label;
    const char *name;
    const char *original;
};

//! Every label, in the order of Label. The page's build reads these rows as labels.cpp
//! writes them.
std::span<const LabelRow> labelRows();

} // namespace rgfa
