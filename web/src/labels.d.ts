// The texts the window shows too, by name, from the core's table of them (see build.mjs);
// "%1" stands for a number.
type LabelName =
  | 'width' | 'height' | 'grid' | 'fit' | 'arrange' | 'arranging' | 'tooManyToArrange'
  | 'dfaTitle' | 'dfaTab' | 'minimalTab'
  | 'step' | 'back' | 'restart' | 'stepHint' | 'backHint' | 'restartHint' | 'words' | 'fix' | 'fixHint'
  | 'fromExpression' | 'expressionHint' | 'insertExpression' | 'insertExpressionHint' | 'wordColumn' | 'expectedColumn' | 'answerColumn' | 'reasonColumn' | 'resultColumn' | 'wordsOpen' | 'wordsSave'
  | 'compare' | 'compareWith' | 'compareHint' | 'compareNothing' | 'compareMine' | 'compareOther' | 'cannotCompare' | 'languagesEqual' | 'languagesDiffer' | 'extraWords' | 'missingWords'
  | 'stepsTab' | 'stepsSubsets' | 'stepsRounds' | 'stepsElimination' | 'stepsEnd' | 'stepsCopy' | 'stepsComplete';
export declare const labels: { ru: Record<LabelName, string>; en: Record<LabelName, string> };
