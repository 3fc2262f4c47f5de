// Builds the page into dist/: the TypeScript bundled by esbuild, the core module from the
// WebAssembly build (RGFA_CORE_DIR, build-web/ of the repository unless given), the example
// grammars, the static files and the service worker with the list of all of them.
import { build } from 'esbuild';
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
const examplesModule = {
  name: 'examples',
  setup(b) {
    b.onResolve({ filter: /^\.\/examples$/ }, () => ({ path: 'examples', namespace: 'examples' }));
    b.onLoad({ filter: /.*/, namespace: 'examples' }, () => ({
      contents: `export const examples = ${JSON.stringify(examples)};`,
      loader: 'js',
    }));
  },
};

const common = { bundle: true, minify: true, format: 'esm', target: 'es2022', logLevel: 'warning', plugins: [examplesModule] };
// Graphviz, imported by the worker at the first "Arrange", goes into a chunk of its own.
await build({
  ...common,
  splitting: true,
  entryPoints: { main: join(here, 'src/main.ts'), worker: join(here, 'src/worker.ts') },
  outdir: dist,
  chunkNames: 'chunk-[hash]',
});

for (const name of readdirSync(join(here, 'static'))) copyFileSync(join(here, 'static', name), join(dist, name));
copyFileSync(join(repo, 'data', 'icons', 'rgfa.svg'), join(dist, 'icon.svg'));
for (const name of ['rgfa-core.js', 'rgfa-core.wasm']) {
  try {
    copyFileSync(join(coreDir, name), join(dist, name));
  } catch {
    console.error(`web/build.mjs: the core module ${join(coreDir, name)} is missing; build it first (scripts/web.sh does)`);
    process.exit(1);
  }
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
