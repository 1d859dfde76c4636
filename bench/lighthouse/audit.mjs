// Lighthouse's mobile audit (its default: a mid-range phone on a slow 4G link, simulated) of
// build/web/ (scripts/web.sh), served on 127.0.0.1, in Debian's chromium (or $CHROMIUM).
// Prints the four category scores and the first paints. A benchmark: run by hand, never in CI.
//   cd bench/lighthouse && npm install && node audit.mjs [report.json]
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';

import {pageUrl, serve} from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const built = path.resolve(here, '../../build/web');
const report = process.argv[2];

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(':')) {
    const file = path.join(dir, 'chromium');
    if (fs.existsSync(file)) return file;
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
}

const server = await serve(built, 0);
const flags = ['--headless=new', '--disable-background-networking', '--disable-component-update',
               '--disable-sync', '--disable-quic', '--no-first-run', '--disable-default-apps',
               '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
// Chromium will not start as root without it; nobody else needs it.
if (process.getuid?.() === 0) flags.push('--no-sandbox');
const chrome = await chromeLauncher.launch({chromePath: chromium(), chromeFlags: flags});
try {
  const result = await lighthouse(pageUrl(server), {port: chrome.port, output: 'json',
                                                    logLevel: 'error'});
  const lhr = result.lhr;
  for (const category of Object.values(lhr.categories))
    console.log(`${category.title}: ${Math.round(category.score * 100)}`);
  for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-byte-weight'])
    console.log(`${lhr.audits[id].title}: ${lhr.audits[id].displayValue}`);
  const failed = Object.values(lhr.audits)
                     .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary')
                     .map((a) => a.id);
  if (failed.length) console.log(`checks not passed: ${failed.join(', ')}`);
  if (report) fs.writeFileSync(report, result.report);
} finally {
  await chrome.kill();
  server.close();
}
