// The example grammars, read from the repository's examples at build time (see build.mjs).
export declare const examples: { name: string; text: string }[];
