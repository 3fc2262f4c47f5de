// Builds the page into dist/: the TypeScript bundled by esbuild, the core's two modules from the
// WebAssembly build (RGFA_CORE_DIR, build-web/ of the repository unless given), the example
// grammars and the texts shared with the window, the static files and the service worker with
// the list of all of them.
import { build, transform } from 'esbuild';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, '..');
const coreDir = resolve(process.env.RGFA_CORE_DIR ?? join(repo, 'build-web'));
const dist = join(here, 'dist');

rmSync(dist, { recursive: true, force: true });
mkdirSync(dist, { recursive: true });

// The examples' files are Windows-1251, as every grammar file.
const exampleDir = join(repo, 'examples', 'files');
const decoder = new TextDecoder('windows-1251');
const examples = readdirSync(exampleDir)
  .filter((name) => name.endsWith('.rg-fa'))
  .sort()
  .map((name) => ({ name: name.replace(/\.rg-fa$/, ''), text: decoder.decode(readFileSync(join(exampleDir, name))) }));
// The texts the window shows too, from the core's one table of them (its Russian originals) and
// the English of the translation file's context "Wording", as the core's own table has it.
const xml = (text) =>
  text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&apos;/g, "'").replace(/&quot;/g, '"').replace(/&amp;/g, '&');
const translation = readFileSync(join(repo, 'translations', 'rgfa_en.ts'), 'utf8');
const wording = translation.slice(translation.indexOf('<name>Wording</name>'));
const englishOf = new Map(
  [...wording.slice(0, wording.indexOf('</context>')).matchAll(/<source>([^<]*)<\/source>\s*<translation[^>]*>([^<]*)<\/translation>/g)].map(
    (m) => [xml(m[1]), xml(m[2])],
  ),
);
const labelRows = [
  ...readFileSync(join(repo, 'src', 'core', 'sentences', 'labels.cpp'), 'utf8').matchAll(/\{Label::\w+,\s*"(\w+)",\s*"([^"]*)"\}/g),
];
if (labelRows.length === 0) throw new Error('web/build.mjs: src/core/sentences/labels.cpp holds no label rows');
const labels = { ru: {}, en: {} };
for (const [, name, original] of labelRows) {
  if (!englishOf.has(original)) throw new Error(`web/build.mjs: the label "${original}" has no English in translations/rgfa_en.ts`);
  labels.ru[name] = original;
  labels.en[name] = englishOf.get(original);
}

// Modules the build writes: the examples and the shared labels.
const written = { examples: { examples }, labels: { labels } };
const writtenModules = {
  name: 'written',
  setup(b) {
    b.onResolve({ filter: /^\.\/(examples|labels)$/ }, (args) => ({ path: args.path.slice(2), namespace: 'written' }));
    b.onLoad({ filter: /.*/, namespace: 'written' }, (args) => ({
      contents: Object.entries(written[args.path])
        .map(([name, value]) => `export const ${name} = ${JSON.stringify(value)};`)
        .join('\n'),
      loader: 'js',
    }));
  },
};

const common = { bundle: true, minify: true, format: 'esm', target: 'es2022', logLevel: 'warning', plugins: [writtenModules] };
// The page and its worker are built apart, so that the worker imports nothing before it runs
// (what it shares with the page is small, and a module shared is one more round trip on its
// way to the first picture). Graphviz, imported by the worker at the first "Arrange", and the
// page's panels loaded when first opened go into chunks of their own.
const split = { ...common, splitting: true, metafile: true, outdir: dist, chunkNames: 'chunk-[hash]' };
const [bundled] = await Promise.all([
  build({ ...split, entryPoints: { main: join(here, 'src/main.ts') } }),
  build({ ...split, entryPoints: { worker: join(here, 'src/worker.ts') } }),
]);

// The style sheets come before the first picture: minified, some 650 bytes less gzipped.
for (const name of readdirSync(join(here, 'static'))) {
  const from = join(here, 'static', name);
  if (name.endsWith('.css'))
    writeFileSync(join(dist, name), (await transform(readFileSync(from, 'utf8'), { loader: 'css', minify: true, logLevel: 'warning' })).code);
  else copyFileSync(from, join(dist, name));
}
// The modules main.js imports before it runs are fetched together with it, not one round trip
// after it: a phone's network takes a round trip a hop.
const outputs = bundled.metafile.outputs;
const mainPath = Object.keys(outputs).find((path) => outputs[path].entryPoint && resolve(outputs[path].entryPoint) === join(here, 'src/main.ts'));
const before = new Set();
const gather = (path) => {
  for (const i of outputs[path].imports)
    if (i.kind === 'import-statement' && !before.has(i.path)) {
      before.add(i.path);
      gather(i.path);
    }
};
gather(mainPath);
const preloads = [...before].map((path) => `<link rel="modulepreload" href="${path.split('/').pop()}">`);
const page = readFileSync(join(dist, 'index.html'), 'utf8');
const mainPreload = '<link rel="modulepreload" href="main.js">';
if (!page.includes(mainPreload)) throw new Error(`web/build.mjs: static/index.html has no ${mainPreload}`);
writeFileSync(join(dist, 'index.html'), page.replace(mainPreload, [mainPreload, ...preloads].join('\n')));
copyFileSync(join(repo, 'data', 'icons', 'rgfa.svg'), join(dist, 'icon.svg'));
// The shelf's module and the automaton panel's are loaded by the worker at the first of their
// calls only.
for (const name of ['rgfa-core.js', 'rgfa-core.wasm', 'rgfa-shelf.js', 'rgfa-shelf.wasm', 'rgfa-panel.js', 'rgfa-panel.wasm']) {
  let bytes;
  try {
    bytes = readFileSync(join(coreDir, name));
  } catch {
    console.error(`web/build.mjs: the core module ${join(coreDir, name)} is missing; build it first (scripts/web.sh does)`);
    process.exit(1);
  }
  // emscripten's glue, minified as the page's own modules are: 4 KB less before the first picture.
  if (name.endsWith('.js')) bytes = (await transform(bytes.toString('utf8'), { minify: true, format: 'esm', target: 'es2022' })).code;
  writeFileSync(join(dist, name), bytes);
}

const files = readdirSync(dist).filter((name) => statSync(join(dist, name)).isFile()).sort();
const hash = createHash('sha256');
for (const name of files) hash.update(name).update(readFileSync(join(dist, name)));
const version = hash.digest('hex').slice(0, 16);
await build({
  ...common,
  format: 'iife',
  entryPoints: [join(here, 'src/sw.ts')],
  outfile: join(dist, 'sw.js'),
  define: { PAGE_FILES: JSON.stringify(['./', ...files]), PAGE_VERSION: JSON.stringify(version) },
});
writeFileSync(join(dist, 'version.txt'), `${version}\n`);
console.log(`web/build.mjs: ${files.length + 1} files in dist/, version ${version}`);
