// Serves the browser build: node web/tools/serve.mjs [--host H] [--port P] [--root DIR].
// 127.0.0.1 by default; --host 0.0.0.0 lets a phone on the same network open it.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};

export function startServer({ host = '127.0.0.1', port = 8080, root }) {
  const base = resolve(root);
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      let file = normalize(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) throw Object.assign(new Error('outside'), { status: 403 });
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(body);
    } catch (e) {
      res.writeHead(e.status || 404, { 'Content-Type': 'text/plain' });
      res.end(e.status === 403 ? 'forbidden\n' : 'not found\n');
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const arg = (name, fallback) => {
    const i = process.argv.indexOf(name);
    return i > 0 && process.argv[i + 1] ? process.argv[i + 1] : fallback;
  };
  const root = arg('--root', fileURLToPath(new URL('../../build/web', import.meta.url)));
  const host = arg('--host', '127.0.0.1'), port = Number(arg('--port', '8080'));
  const server = await startServer({ host, port, root });
  const { port: bound } = server.address();
  console.log(`comfort-station: serving ${root} at http://${host}:${bound}/`);
}
