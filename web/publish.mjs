// Finishes a built web folder for serving: a Brotli (.br) and a gzip (.gz) copy beside every
// file that they make smaller (a server sends the one the browser takes, as Content-Encoding),
// and the offline worker (sw.js, from the template beside this file) with the list of files it
// keeps and the SHA-256 of each. The same folder gives the same files byte for byte, so an
// unchanged build is no new version, and a changed file changes only its own hash.
// As a program: node publish.mjs FOLDER.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const TEMPLATE = path.join(here, 'sw.js');
const WORKER = 'sw.js';
const COPIES = ['.br', '.gz'];
// Already compressed: a copy would only cost the server a look.
const PACKED = new Set(['.png', '.webp', '.jpg', '.ogg']);
// Fetched only when the game is installed, never by the page: the offline cache leaves them.
export const INSTALL_ONLY = ['icons/icon-512.png', 'icons/icon-maskable-512.png'];

function filesUnder(folder, prefix = '') {
  const found = [];
  for (const entry of fs.readdirSync(path.join(folder, prefix), {withFileTypes: true})) {
    const name = prefix ? `${prefix}/${entry.name}` : entry.name;
    if (entry.isDirectory()) found.push(...filesUnder(folder, name));
    else if (entry.isFile()) found.push(name);
  }
  return found.sort();
}

function sha256(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex');
}

// Writes each compressed copy that is smaller than the file; returns the names written.
function compress(folder, name) {
  if (PACKED.has(path.extname(name))) return [];
  const file = path.join(folder, name);
  const bytes = fs.readFileSync(file);
  const copies = {
    '.br': zlib.brotliCompressSync(bytes, {params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    }}),
    // No name or time in the header: the same bytes give the same copy.
    '.gz': zlib.gzipSync(bytes, {level: 9}),
  };
  const written = [];
  for (const [suffix, copy] of Object.entries(copies)) {
    if (copy.length >= bytes.length) continue;
    fs.writeFileSync(file + suffix, copy);
    written.push(name + suffix);
  }
  return written;
}

// Returns {version, files: {name: sha256}} of what the worker keeps.
export function publish(folder) {
  for (const name of filesUnder(folder))
    if (name === WORKER || COPIES.includes(path.extname(name))) fs.rmSync(path.join(folder, name));
  const names = filesUnder(folder);
  const files = {};
  for (const name of names) {
    compress(folder, name);
    if (!INSTALL_ONLY.includes(name)) files[name] = sha256(fs.readFileSync(path.join(folder, name)));
  }
  const version = sha256(JSON.stringify(files)).slice(0, 12);
  const worker = fs.readFileSync(TEMPLATE, 'utf8')
                     .replace('@VERSION@', version)
                     .replace('@FILES@', JSON.stringify(files, null, 1));
  fs.writeFileSync(path.join(folder, WORKER), worker);
  compress(folder, WORKER);
  return {version, files};
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node publish.mjs FOLDER');
    process.exit(2);
  }
  const {version} = publish(folder);
  console.log(version);
}
