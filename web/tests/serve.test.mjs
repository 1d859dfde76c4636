// The local web server (web/serve.mjs) on a small folder of its own: no request stops it,
// nothing outside the folder is read (through "..", a symbolic link or a link to a folder),
// and a file is sent as its compressed copy when the browser takes that encoding.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import zlib from 'node:zlib';

import {serve} from '../serve.mjs';

const SECRET = 'outside the served folder\n';
const SCRIPT = 'console.log("the page");\n'.repeat(20);

// GET (or `method`) `target` exactly as written, with `headers`: status, headers and body.
function ask(server, target, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const request = http.request(
        {host: '127.0.0.1', port: server.address().port, path: target, method, headers},
        (response) => {
          const chunks = [];
          response.on('data', (c) => chunks.push(c));
          response.on('end', () => resolve({status: response.statusCode,
                                            headers: response.headers,
                                            body: Buffer.concat(chunks)}));
        });
    request.on('error', reject);
    request.end();
  });
}

describe('the local web server', () => {
  let top;
  let server;

  before(async () => {
    top = fs.mkdtempSync(path.join(os.tmpdir(), 'korvath-serve-'));
    const site = path.join(top, 'site');
    const away = path.join(top, 'away');
    fs.mkdirSync(site);
    fs.mkdirSync(away);
    fs.writeFileSync(path.join(away, 'secret.txt'), SECRET);
    fs.writeFileSync(path.join(top, 'secret.txt'), SECRET);
    fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>t</title>\n');
    fs.writeFileSync(path.join(site, 'game.js'), SCRIPT);
    fs.writeFileSync(path.join(site, 'game.js.br'), zlib.brotliCompressSync(SCRIPT));
    fs.writeFileSync(path.join(site, 'game.js.gz'), zlib.gzipSync(SCRIPT));
    fs.symlinkSync(path.join(away, 'secret.txt'), path.join(site, 'link.txt'));
    fs.symlinkSync(away, path.join(site, 'linked'));
    // A compressed "copy" that leads out of the folder is no copy.
    fs.writeFileSync(path.join(site, 'plain.js'), SCRIPT);
    fs.symlinkSync(path.join(away, 'secret.txt'), path.join(site, 'plain.js.br'));
    // A link that stays inside is served like the file it names.
    fs.symlinkSync('game.js', path.join(site, 'same.js'));
    server = await serve(site, 0);
  });

  after(() => {
    server?.close();
    fs.rmSync(top, {recursive: true, force: true});
  });

  it('answers every bad request with an error and keeps serving', async () => {
    const cases = [
      ['/%00', 400],
      ['/index.html%00.png', 400],
      ['/%E0%A4%A', 400],
      ['/../secret.txt', 403],
      ['/..%2fsecret.txt', 403],
      ['/%2e%2e/%2e%2e/secret.txt', 403],
      ['/missing.js', 404],
      ['/linked', 404],
      ['/linked/', 404],
    ];
    for (const [target, status] of cases) {
      const got = await ask(server, target);
      assert.equal(got.status, status, target);
      assert.doesNotMatch(got.body.toString(), /outside the served folder/, target);
      assert.equal((await ask(server, '/')).status, 200, `still serving after ${target}`);
    }
    assert.equal((await ask(server, '/game.js', {}, 'POST')).status, 405);
  });

  it('follows no symbolic link out of the folder', async () => {
    for (const target of ['/link.txt', '/linked/secret.txt']) {
      const got = await ask(server, target);
      assert.equal(got.status, 404, target);
      assert.doesNotMatch(got.body.toString(), /outside the served folder/, target);
    }
    const plain = await ask(server, '/plain.js', {'Accept-Encoding': 'br'});
    assert.equal(plain.status, 200);
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.equal(plain.body.toString(), SCRIPT);
    const same = await ask(server, '/same.js');
    assert.equal(same.status, 200);
    assert.equal(same.body.toString(), SCRIPT);
  });

  it('sends the compressed copy the browser takes', async () => {
    const cases = [
      ['gzip, deflate, br', 'br', (b) => zlib.brotliDecompressSync(b)],
      ['gzip', 'gzip', (b) => zlib.gunzipSync(b)],
      ['br;q=0, gzip;q=0.5', 'gzip', (b) => zlib.gunzipSync(b)],
      ['br;q=0, gzip;q=0', undefined, (b) => b],
      [undefined, undefined, (b) => b],
    ];
    for (const [acceptEncoding, encoding, decode] of cases) {
      const headers = acceptEncoding === undefined ? {} : {'Accept-Encoding': acceptEncoding};
      const got = await ask(server, '/game.js', headers);
      assert.equal(got.status, 200, acceptEncoding);
      assert.equal(got.headers['content-encoding'], encoding, acceptEncoding);
      assert.equal(got.headers['vary'], 'Accept-Encoding');
      assert.equal(Number(got.headers['content-length']), got.body.length);
      assert.match(got.headers['content-type'], /^text\/javascript/);
      assert.equal(decode(got.body).toString(), SCRIPT, acceptEncoding);
    }
  });

  it('answers a file the browser holds already with 304 and no body', async () => {
    const first = await ask(server, '/game.js', {'Accept-Encoding': 'br'});
    const again = await ask(server, '/game.js',
                            {'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag});
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    // The tag is the encoding's own: a plain copy is not the Brotli one.
    const plain = await ask(server, '/game.js', {'If-None-Match': first.headers.etag});
    assert.equal(plain.status, 200);
  });
});
