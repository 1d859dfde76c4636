// Serves a built web folder on 127.0.0.1 only (never on other interfaces), with the types a
// browser needs to stream WebAssembly. A file with a Brotli (.br) or gzip (.gz) copy beside it
// is sent as that copy when the browser takes it (Content-Encoding). Nothing outside the folder
// is ever read, through ".." or a symbolic link, and no request can stop the server: whatever
// goes wrong in one answer is that answer's 400, 404 or 500.
// As a program: node serve.mjs FOLDER [PORT].
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ogg': 'audio/ogg',
  '.txt': 'text/plain; charset=utf-8',
};

// The copies beside a file, best first, by the Content-Encoding they are sent with.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The page's address on a server that serve() started.
export function pageUrl(server) {
  return `http://127.0.0.1:${server.address().port}/`;
}

// The encodings an Accept-Encoding header takes (a q of 0 refuses one).
function accepted(header) {
  const taken = new Set();
  for (const part of String(header ?? '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

class Refusal extends Error {
  constructor(status) {
    super(String(status));
    this.status = status;
  }
}

function inside(root, file) {
  return file === root || file.startsWith(root + path.sep);
}

// The real path of `file` when it is a regular file inside `root`, else nothing.
async function realFileInside(root, file) {
  try {
    const real = await fs.promises.realpath(file);
    if (!inside(root, real)) return null;
    return (await fs.promises.stat(real)).isFile() ? real : null;
  } catch {
    return null;
  }
}

// The file an address names, as [real path, encoding or null, whether copies exist].
async function choose(root, url, acceptEncoding) {
  let name;
  try {
    name = decodeURIComponent(String(url).split(/[?#]/)[0]);
  } catch {
    throw new Refusal(400);
  }
  if (name.includes('\0')) throw new Refusal(400);
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + name);
  if (!inside(root, file)) throw new Refusal(403);
  const plain = await realFileInside(root, file);
  if (!plain) throw new Refusal(404);
  const taken = accepted(acceptEncoding);
  let varies = false;
  for (const [encoding, suffix] of ENCODINGS) {
    const copy = await realFileInside(root, file + suffix);
    if (!copy) continue;
    varies = true;
    if (taken.has(encoding)) return [copy, encoding, true];
  }
  return [plain, null, varies];
}

async function answer(root, request, response, server) {
  if (request.method !== 'GET' && request.method !== 'HEAD') throw new Refusal(405);
  const [file, encoding, varies] = await choose(root, request.url, request.headers['accept-encoding']);
  // No symbolic link is followed past the check above.
  const handle = await fs.promises.open(file, fs.constants.O_RDONLY | fs.constants.O_NOFOLLOW);
  let stream;
  try {
    const stat = await handle.stat();
    if (!stat.isFile()) throw new Refusal(404);
    const url = String(request.url).split(/[?#]/)[0];
    const type = TYPES[path.extname(url.endsWith('/') ? 'index.html' : url)];
    const tag = `"${stat.size.toString(16)}-${Math.trunc(stat.mtimeMs).toString(16)}` +
                `${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': type || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'ETag': tag,
    };
    if (varies) headers['Vary'] = 'Accept-Encoding';
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      server.emit('answer', {url, status: 304, encoding, bytes: 0});
      return;
    }
    if (encoding) headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = stat.size;
    response.writeHead(200, headers);
    server.emit('answer', {url, status: 200, encoding, bytes: stat.size});
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    stream = handle.createReadStream();
  } finally {
    if (!stream) await handle.close();
  }
  stream.on('error', () => response.destroy());
  stream.pipe(response);
}

function refuse(response, status) {
  if (response.headersSent) {
    response.destroy();
    return;
  }
  const text = {400: 'bad request', 403: 'forbidden', 404: 'not found', 405: 'not allowed'};
  response.writeHead(status, {'Content-Type': 'text/plain'}).end(`${text[status] ?? 'error'}\n`);
}

// Starts serving `folder` on `port` (0: any free port). The server emits 'answer' with
// {url, status, encoding, bytes} for every file it answers with (200 or 304).
export async function serve(folder, port) {
  const root = await fs.promises.realpath(path.resolve(folder));
  const server = http.createServer((request, response) => {
    answer(root, request, response, server).catch((err) => {
      refuse(response, err instanceof Refusal ? err.status : 500);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = '8080'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port));
  console.log(`Korvath Run: ${pageUrl(server)} (Ctrl+C stops)`);
}
