// Measures the web page's start on a fresh profile: what a first visit downloads and how long the
// title takes to show. Not a test (nothing here fails on a figure); docs/web.md and
// docs/performance.md quote what it prints.
//   node tests/web/first_frame.mjs --site build-web/site [--runs 5]
// Each run opens the page in a new browser context (an empty profile: no HTTP cache, no service
// worker, no storage) served from this process on 127.0.0.1, and reports the time from the start
// of the navigation to the first frame on which the title screen is drawn with every one of its
// pictures decoded (checked after each of the page's animation frames, so to within one frame).
// The download is the site's files, each once, and each file's size compressed by gzip -9, as a web
// host would send it; it also prints what a first visit fetched in all (the page, then its
// service worker, which fills its cache with every file past the HTTP cache).

import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { findChromium } from './own_browser.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const site = path.resolve(option('--site', 'build-web/site'));
const runs = Number(option('--runs', '5'));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json', '.woff2': 'font/woff2', '.ttf': 'font/ttf',
                '.png': 'image/png' };
const served = new Map(); // path -> bytes sent, for the current run
const server = http.createServer((req, res) => {
  const rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname.replace(/^\/$/, '/index.html'));
  const file = path.join(site, path.normalize(rel));
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  const bytes = fs.readFileSync(file);
  served.set(rel, (served.get(rel) ?? 0) + bytes.length);
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
  res.end(bytes);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/`;

const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--disable-quic', '--disable-default-apps'],
});

const times = [];
const steps = [];
let files = null;
try {
  for (let run = 0; run < runs; run++) {
    served.clear();
    const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
    const page = await context.newPage();
    await page.addInitScript(() => {
      // The start's steps, timed on the way: the page's own script has set up the game's Module;
      // the game's code and data are in and the runtime started; the game's main() has run.
      const steps = window.cagebreakSteps = {};
      let module;
      Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (m) => {
        module = m;
        steps.page = performance.now();
        const initialized = m.onRuntimeInitialized;
        m.onRuntimeInitialized = function () { steps.runtime = performance.now(); return initialized.apply(this, arguments); };
        m.postRun = (m.postRun || []).concat([() => { steps.main = performance.now(); }]);
      } });
      const check = () => {
        const s = window.cagebreakState && window.CBWeb && window.cagebreakState();
        if (s && s.scene === 'GameMenuLayer' && s.frames > 0 && CBWeb.images.length > 0 && CBWeb.pending === 0) {
          window.cagebreakTitleShownAt = performance.now();
          return;
        }
        requestAnimationFrame(check);
      };
      requestAnimationFrame(check);
    });
    await page.goto(base);
    await page.waitForFunction(() => window.cagebreakTitleShownAt !== undefined, null, { timeout: 60000 });
    times.push(await page.evaluate(() => window.cagebreakTitleShownAt));
    steps.push(await page.evaluate(() => window.cagebreakSteps));
    // The worker's first fill of its cache, so that the download counts what a first visit costs.
    await page.waitForFunction(async () => (await caches.keys()).length > 0 &&
      (await (await caches.open((await caches.keys())[0])).keys()).length > 5, null, { timeout: 60000 });
    await page.waitForTimeout(500);
    files = new Map(served);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}

let raw = 0, gzipped = 0, rawOnce = 0, gzippedOnce = 0;
const rows = [];
for (const [rel, bytes] of [...files].sort((a, b) => b[1] - a[1])) {
  const once = fs.readFileSync(path.join(site, rel));
  const gzOnce = zlib.gzipSync(once, { level: 9 }).length;
  raw += bytes;
  gzipped += gzOnce * (bytes / once.length);
  rawOnce += once.length;
  gzippedOnce += gzOnce;
  rows.push(`  ${rel}: ${once.length} bytes, ${gzOnce} gzipped, fetched ${bytes / once.length} times`);
}
const mb = (n) => (n / 1e6).toFixed(2);
console.log(rows.join('\n'));
console.log(`the site's files, each once: ${mb(rawOnce)} MB, ${mb(gzippedOnce)} MB gzipped (-9)`);
console.log(`fetched by a first visit (the page, then its worker filling its cache): ${mb(raw)} MB, ` +
            `${mb(gzipped)} MB gzipped`);
const sorted = [...times].sort((a, b) => a - b);
const median = (values) => Math.round([...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]);
console.log(`first title frame, ${runs} fresh profiles: ${sorted.map((t) => Math.round(t)).join(', ')} ms ` +
            `(median ${median(times)} ms)`);
console.log(`  medians: the page's script set up the game at ${median(steps.map((s) => s.page))} ms, ` +
            `its code and data were in and its runtime started at ${median(steps.map((s) => s.runtime))} ms, ` +
            `its main() had run at ${median(steps.map((s) => s.main))} ms`);
