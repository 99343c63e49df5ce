// The web store's durability, in headless Chromium killed with SIGKILL:
//   node tests/web/store_test.mjs --site build-web/site
// A game action's writes are on disk (IndexedDB, strict durability) as soon as the page says they
// have settled, so a browser killed right then keeps them; with localStorage full the game reads
// back what it wrote and keeps it too; without IndexedDB the player is told that progress lasts
// only while the page is open. Prints "N passed, N failed".

import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { killBrowser, startBrowser } from './own_browser.mjs';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, word, i, all) => (word.startsWith('--') ? [...pairs, [word.slice(2), all[i + 1]]] : pairs), []));
const site = path.resolve(args.site ?? 'build-web/site');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.woff2': 'font/woff2' };
function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const file = path.join(root, path.normalize(decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname)));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

async function openGame(run, base, before) {
  const context = run.browser.contexts()[0];
  const page = context.pages()[0] ?? await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  if (before) await page.addInitScript(before);
  await page.goto(base);
  await page.waitForFunction(() => { const s = window.cagebreakState && window.cagebreakState(); return s && s.frames > 10; },
                             undefined, { timeout: 30000, polling: 50 });
  return { page, lines };
}

// The page's music button: the host's music switch, a game action that stores "sonudOn".
async function switchMusic(page) {
  await page.click('#music');
  await page.waitForFunction(() => window.cagebreakStoreSettled(), undefined, { timeout: 5000, polling: 5 });
  return page.evaluate(() => window.cagebreakStored('sonudOn'));
}

const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const profiles = [];
const profile = () => { const p = fs.mkdtempSync(path.join(os.tmpdir(), 'cagebreak-store-')); profiles.push(p); return p; };
try {
  // Killed right after the action's writes settled: the action is there after the restart.
  {
    const dir = profile();
    let run = await startBrowser(dir);
    let game = await openGame(run, base);
    const off = await switchMusic(game.page);
    await killBrowser(run);
    run = await startBrowser(dir);
    game = await openGame(run, base);
    const read = await game.page.evaluate(() => window.cagebreakStored('sonudOn'));
    check(off === 0 && read === 0, 'a write is kept when the browser is killed right after it settles', `wrote ${off}, read ${read}`);
    await killBrowser(run);
  }

  // localStorage full: the game reads back what it wrote, one console line says so, and the
  // value outlives a killed browser.
  {
    const dir = profile();
    let run = await startBrowser(dir);
    let game = await openGame(run, base);
    await game.page.evaluate(() => {
      const chunk = 'x'.repeat(64 * 1024);
      try { for (let i = 0; ; i++) localStorage.setItem('filler' + i, chunk); } catch { /* full */ }
      try { for (let i = 0; ; i++) localStorage.setItem('f' + i, 'x'); } catch { /* full to the last byte */ }
    });
    const off = await switchMusic(game.page);
    const said = game.lines.filter((l) => l.includes('cannot write to localStorage')).length;
    check(off === 0, 'with localStorage full the game reads back what it wrote', `read ${off}`);
    check(said === 1, 'with localStorage full one console line says so', `${said} lines`);
    await killBrowser(run);
    run = await startBrowser(dir);
    game = await openGame(run, base);
    const read = await game.page.evaluate(() => window.cagebreakStored('sonudOn'));
    check(read === 0, 'with localStorage full the write outlives a killed browser', `read ${read}`);
    await killBrowser(run);
  }

  // The settings' reset: the game's items go from localStorage and from IndexedDB (a browser that
  // then loses localStorage does not bring them back), the sound switch stays, and another page's
  // item is left alone.
  {
    const dir = profile();
    let run = await startBrowser(dir);
    let game = await openGame(run, base);
    const off = await switchMusic(game.page);
    await game.page.evaluate(() => {
      localStorage.setItem('cagebreak/itemCount0', '900');
      CBStore.pending.set('cagebreak/itemCount0', '900');
      CBStore.flush();
      localStorage.setItem('another-page', 'kept');
    });
    await game.page.waitForFunction(() => window.cagebreakStoreSettled(), undefined, { timeout: 5000, polling: 5 });
    const before = await game.page.evaluate(() => window.cagebreakStored('itemCount0'));
    await game.page.evaluate(() => Module.ccall('cagebreak_clear_progress', null, [], []));
    await game.page.waitForFunction(() => window.cagebreakStoreSettled(), undefined, { timeout: 5000, polling: 5 });
    const [gone, other] = await game.page.evaluate(() => [window.cagebreakStored('itemCount0'), localStorage.getItem('another-page')]);
    check(off === 0 && before === 900 && gone === null, 'a reset clears the game\'s values at once', `before ${before}, after ${gone}`);
    // (Checked before the kill: Chromium writes localStorage out only some seconds later.)
    check(other === 'kept', 'a reset leaves another page\'s items alone', `${other}`);
    await killBrowser(run);
    run = await startBrowser(dir);
    game = await openGame(run, base, () => {
      // The browser lost localStorage's game items (as when killed before writing them out):
      // IndexedDB is what brings values back.
      for (const key of Object.keys(localStorage)) if (key.startsWith('cagebreak')) localStorage.removeItem(key);
    });
    const after = await game.page.evaluate(() => [window.cagebreakStored('itemCount0'), window.cagebreakStored('sonudOn')]);
    check(after[0] === null, 'after a reset IndexedDB brings no cleared value back', `itemCount0 ${after[0]}`);
    check(after[1] === 0, 'a reset keeps the sound switch', `sonudOn ${after[1]}`);
    await killBrowser(run);
  }

  // No IndexedDB: the player is told, the console says so, and play goes on in memory.
  {
    const run = await startBrowser(profile());
    const game = await openGame(run, base, () => { window.indexedDB.open = () => { throw new DOMException('blocked', 'SecurityError'); }; });
    const notice = await game.page.evaluate(() => { const n = document.getElementById('storage-notice'); return n ? n.textContent : null; });
    check(notice !== null && notice.includes('cannot be saved'), 'without IndexedDB the player sees a notice', notice ?? 'none');
    check(game.lines.filter((l) => l.includes('cannot keep the progress')).length === 1, 'without IndexedDB one console line says so');
    const off = await switchMusic(game.page);
    check(off === 0, 'without IndexedDB the game plays on with its values in the page', `read ${off}`);
    await killBrowser(run);
  }
} finally {
  server.close();
  for (const p of profiles) fs.rmSync(p, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
