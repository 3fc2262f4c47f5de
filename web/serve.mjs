// A small static server for the page on the loopback address only, gzip where the browser takes
// it. Usage: node serve.mjs [port] [folder]; the folder is dist/ unless given.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

/**
 * Serves `folder` on 127.0.0.1:`port` (0 for any free port); resolves to the server.
 * `delay(path)`, when given, says how many milliseconds to hold back the answer for a path:
 * for the page's tests of a network that is slow.
 */
export function serve(port, folder, { delay = () => 0 } = {}) {
  const root = resolve(folder);
  // Each file's gzip body, kept with the hash of the content it was made of: a rebuild that
  // keeps a file's length is served new.
  const zipped = new Map();
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url ?? '/', 'http://localhost').pathname);
    } catch {
      // A "%" that starts no escape: the request names no file, and the server goes on.
      response.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad request\n');
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      let body = await readFile(file);
      const headers = { 'Content-Type': types[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        const hash = createHash('sha256').update(body).digest('hex');
        if (zipped.get(file)?.hash !== hash) zipped.set(file, { hash, body: gzipSync(body, { level: 9 }) });
        body = zipped.get(file).body;
        headers['Content-Encoding'] = 'gzip';
      }
      const held = delay(path);
      if (held > 0) await new Promise((done) => setTimeout(done, held));
      response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dist = join(fileURLToPath(new URL('.', import.meta.url)), 'dist');
  const server = await serve(Number(process.argv[2] ?? 8080), process.argv[3] ?? dist);
  console.log(`RG-FA page on http://127.0.0.1:${server.address().port}/`);
}
