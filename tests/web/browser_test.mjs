// Plays the web build in headless Chromium, as a player would with a mouse:
//   node tests/web/browser_test.mjs --site build-web/site --cagebreak build/apps/cagebreak --assets assets
// The page is served from this process on a free port of 127.0.0.1. Checks: the title shows,
// drawn and the size of the headless program's screenshot of the same frame; taps through the
// opening, the title, the world map and the start panel reach level 1; its recorded solution,
// dragged with the mouse through the DevTools protocol, wins it; the win's share control offers
// the share card as a PNG download and the game hears the share back; the map shows the stars;
// the progress stored survives a reload, and a browser killed (SIGKILL) right after a win keeps
// the whole win; the H key shows a level's hint and its move plays; the console shows no error.
// Widgets and cells are where the page's test hooks say the game put them. Prints "N passed,
// N failed".

import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { findChromium, killBrowser, startBrowser } from './own_browser.mjs';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, word, i, all) => (word.startsWith('--') ? [...pairs, [word.slice(2), all[i + 1]]] : pairs), []));
const site = path.resolve(args.site ?? 'build-web/site');
const program = path.resolve(args.cagebreak ?? 'build/apps/cagebreak');
const assets = path.resolve(args.assets ?? 'assets');
const level = Number(args.level ?? 1);

// ---- the page's server ------------------------------------------------------------------------

// Set to a suffix, the server answers for sw.js the worker of a newer build (its version ends
// with the suffix).
let nextBuild = '';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.woff2': 'font/woff2' };

function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const rel = decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname);
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    if (rel === '/sw.js' && nextBuild) { // the worker of a build put on the server later
      res.end(fs.readFileSync(file, 'utf8').replace(/'cagebreak-([0-9a-f]+)'/, `'cagebreak-$1${nextBuild}'`));
      return;
    }
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- checks -----------------------------------------------------------------------------------

let passed = 0, failed = 0, skipped = 0;
function skip(what, why) {
  skipped++;
  console.log(`skip ${what} (${why})`);
}
function check(ok, what, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

function pngSize(bytes) { // from the IHDR chunk
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

async function waitFor(page, fn, arg, what, timeout = 20000) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 50 });
    return true;
  } catch {
    check(false, what, 'timed out');
    return false;
  }
}

// The page has started, drawn some frames and decoded every picture it asked for.
async function pageReady(page, extra = 'true') {
  return waitFor(page, `(() => { const s = window.cagebreakState && window.cagebreakState();
    return s && s.frames > 20 && CBWeb.pending === 0 && (${extra}); })()`, undefined, 'the page starts and draws');
}

// Pixels of both pictures compared in the page: how many of the first are drawn (not the black
// the canvas is cleared to), and the mean difference of the two per channel (0..255).
async function comparePictures(page, a, b) {
  return page.evaluate(async ([pa, pb]) => {
    const load = async (b64) => createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const [ia, ib] = await Promise.all([load(pa), load(pb)]);
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = ia.width; c.height = ia.height;
      const ctx = c.getContext('2d');
      ctx.drawImage(img, 0, 0, ia.width, ia.height);
      return ctx.getImageData(0, 0, ia.width, ia.height).data;
    };
    const da = pixels(ia), db = pixels(ib);
    let drawn = 0, diff = 0;
    const colours = new Set();
    for (let i = 0; i < da.length; i += 4) {
      if (da[i] + da[i + 1] + da[i + 2] > 0) drawn++;
      if (colours.size < 64) colours.add((da[i] << 16) | (da[i + 1] << 8) | da[i + 2]);
      diff += Math.abs(da[i] - db[i]) + Math.abs(da[i + 1] - db[i + 1]) + Math.abs(da[i + 2] - db[i + 2]);
    }
    return { drawn: drawn / (da.length / 4), colours: colours.size, meanDiff: diff / (da.length / 4 * 3) };
  }, [a.toString('base64'), b.toString('base64')]);
}

// The canvas as the browser shows it, without the page's buttons over it.
async function canvasShot(page) {
  await page.evaluate(() => { document.getElementById('controls').style.visibility = 'hidden'; });
  const shot = await page.locator('#game').screenshot();
  await page.evaluate(() => { document.getElementById('controls').style.visibility = ''; });
  return shot;
}

// The level's recorded solution as steps: { wait: seconds } or { drag: [cells] }. A recorded
// solution has a line of cells per move and "wait SECONDS" lines.
function solutionSteps(levelNumber) {
  const file = path.join(assets, 'solutions', `level${levelNumber}.txt`);
  const steps = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const words = line.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (words[0] === 'lose') break; // the losing lines that follow the winning line
    if (words[0] === 'wait' && words.length === 2) steps.push({ wait: Number(words[1]) });
    else if (words.length && words.every((w) => /^\d+$/.test(w))) steps.push({ drag: words.map(Number) });
  }
  return { file: path.relative(process.cwd(), file), steps, moves: steps.filter((s) => s.drag).length };
}

async function storedItems(page) {
  return page.evaluate(() => Object.fromEntries(Object.keys(localStorage).filter((k) => k.startsWith('cagebreak/'))
    .map((k) => [k, localStorage.getItem(k)])));
}

// Where a design point (origin at the bottom left, y up) is on the page, from the canvas's box as
// the browser lays it out. A box taller than wide is the picture turned a quarter clockwise (a
// window held upright): the design's x then runs down the page and its y to the right.
async function toPage(page, [x, y]) {
  const { design: [dw, dh] } = await state(page);
  const box = await page.locator('#game').boundingBox();
  if (box.height > box.width) return [box.x + (y * box.width) / dh, box.y + (x * box.height) / dw];
  return [box.x + (x * box.width) / dw, box.y + ((dh - y) * box.height) / dh];
}

// A finger on the touch screen: real touch events through the DevTools protocol
// (Input.dispatchTouchEvent). A drag may have a second finger tap the screen half way
// (`second`), with `whileHeld` looked at before either finger lifts.
async function touchHand(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: points.map(([x, y, id]) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })) });
  return {
    name: 'touch',
    async tap([x, y]) {
      await send('touchStart', [[x, y, 1]]);
      await page.waitForTimeout(60);
      await send('touchEnd', []);
    },
    async hold([x, y], ms) {
      await send('touchStart', [[x, y, 1]]);
      await page.waitForTimeout(ms);
      await send('touchEnd', []);
    },
    async drag(points, { second = null, whileHeld = null } = {}) {
      let [x, y] = points[0];
      await send('touchStart', [[x, y, 1]]);
      for (let i = 1; i < points.length; i++) {
        const [x0, y0] = points[i - 1], [x1, y1] = points[i];
        for (let k = 1; k <= 3; k++) {
          [x, y] = [x0 + ((x1 - x0) * k) / 3, y0 + ((y1 - y0) * k) / 3];
          await send('touchMove', [[x, y, 1]]);
        }
        await page.waitForTimeout(20);
        if (second && i === Math.ceil((points.length - 1) / 2)) {
          await send('touchStart', [[x, y, 1], [...second, 2]]);
          await page.waitForTimeout(60);
          await send('touchEnd', [[...second, 2]]); // names the finger that lifts
          await page.waitForTimeout(50);
        }
      }
      if (whileHeld) await whileHeld();
      await send('touchEnd', []);
    },
  };
}

// The player's hand: the real mouse through the DevTools protocol. Taps are held a moment as a
// finger is; drags press on the first point, move through the others a few events apart in
// time, and release on the last.
function mouseHand(page) {
  return {
    name: 'mouse',
    async tap([x, y]) { await page.mouse.click(x, y, { delay: 60 }); },
    async drag(points) {
      await page.mouse.move(...points[0]);
      await page.mouse.down();
      for (const [x, y] of points.slice(1)) {
        await page.mouse.move(x, y, { steps: 3 });
        await page.waitForTimeout(20);
      }
      await page.mouse.up();
    },
  };
}

// A drag along cell centres.
async function dragCells(page, hand, cells, options) {
  const { level: { cells: centres } } = await state(page);
  const points = [];
  for (const id of cells) points.push(await toPage(page, centres[id]));
  await hand.drag(points, options);
}

// The canvas calls the page makes over the next `frames` frames (every method of the game
// canvas's context counted, then put back).
async function canvasCallsOver(page, frames) {
  return page.evaluate(async (count) => {
    const ctx = CBWeb.ctx, kept = {};
    let calls = 0;
    for (const name in ctx) {
      if (typeof ctx[name] !== 'function') continue;
      kept[name] = ctx[name];
      ctx[name] = function (...args) { calls++; return kept[name].apply(this, args); };
    }
    const from = window.cagebreakState().frames;
    while (window.cagebreakState().frames < from + count) await new Promise((next) => requestAnimationFrame(next));
    for (const name in kept) delete ctx[name]; // the context's own methods show again
    return { calls, frames: window.cagebreakState().frames - from };
  }, frames);
}

// A step of play that did not happen: reported in one line, and the steps after it are not tried.
class StepFailed extends Error {}

async function state(page) {
  return page.evaluate(() => window.cagebreakState());
}

// Waits until `holds(state, arg)` is true of the page's state (never asked before the game runs;
// the page's cagebreakWidget is at hand), else fails the step.
async function stepUntil(page, what, holds, { arg = null, timeout = 20000 } = {}) {
  const test = `(() => { const s = window.cagebreakState && window.cagebreakState();
    return !!s && (${holds.toString()})(s, ${JSON.stringify(arg)}); })()`;
  try {
    await page.waitForFunction(test, undefined, { timeout, polling: 50 });
  } catch {
    const s = await state(page).catch(() => null);
    check(false, what, `timed out on ${s ? `${s.scene}${s.overlays.length ? ` under ${s.overlays.join(', ')}` : ''}, touches ${s.touchOn ? 'on' : 'off'}` : 'a page that is not running'}`);
    throw new StepFailed(what);
  }
}

// A tap on a widget's centre, found by the game itself (the name path the harness's `tap` takes).
async function tapWidget(page, hand, namePath, what) {
  // A widget still flying or growing in is tapped where it comes to rest.
  let found = await page.evaluate((p) => window.cagebreakWidget(p), namePath);
  for (let tries = 0; found && tries < 20; tries++) {
    await page.waitForTimeout(100);
    const again = await page.evaluate((p) => window.cagebreakWidget(p), namePath);
    const settled = again && Math.hypot(again.centre[0] - found.centre[0], again.centre[1] - found.centre[1]) < 0.5;
    found = again;
    if (settled) break;
  }
  if (!found) {
    check(false, `${what} is shown`, `no visible node '${namePath}'`);
    throw new StepFailed(what);
  }
  const { design: [dw, dh] } = await state(page);
  const [x, y] = found.centre;
  if (x < 0 || y < 0 || x > dw || y > dh) {
    check(false, `${what} is on the screen`, `centre ${x.toFixed(0)},${y.toFixed(0)} of ${dw}x${dh}`);
    throw new StepFailed(what);
  }
  await hand.tap(await toPage(page, found.centre));
}

// A first run opens with cut scenes; their skip button (from the second scene on) is tapped.
async function skipOpening(page, hand) {
  await stepUntil(page, 'the opening shows its skip button, or the title shows without it',
                  (s) => !s.title?.opening || window.cagebreakWidget('Button_10'));
  if (!(await state(page)).title?.opening) return;
  await tapWidget(page, hand, 'Button_10', "the opening's skip button");
  await stepUntil(page, 'the skip button ends the opening', (s) => !s.title?.opening, { timeout: 5000 });
}

// The level's recorded solution dragged with the mouse, each move walked to its end; the win is
// shown and its stars revealed. Returns the level's state then.
async function playSolution(page, hand, { firstDrag = undefined } = {}) {
  const { file, steps, moves } = solutionSteps(level);
  let dragged = 0;
  for (const step of steps) {
    const { frames, level: now } = await state(page);
    if (step.wait !== undefined) { // in the game's time: 60 frames a second
      await stepUntil(page, `${step.wait} s of the game pass`, (s, until) => s.frames >= until,
                      { arg: frames + Math.round(step.wait * 60), timeout: 20000 + step.wait * 2000 });
      continue;
    }
    await dragCells(page, hand, step.drag, dragged++ === 0 ? firstDrag : undefined);
    // The drag counts as a move when released; the hero then walks it to its end.
    await stepUntil(page, `the drag along ${step.drag.join(' ')} is played as a move`, ({ level: l }, used) =>
      l && l.usedSteps > used && ((l.canDraw && !l.stepPending) || l.winShown || l.loseShown), { arg: now.usedSteps });
  }
  await stepUntil(page, `the recorded solution (${file}, ${moves} drags) ends level ${level}`,
                  ({ level: l }) => l && (l.winShown || l.loseShown), { timeout: 15000 });
  const won = (await state(page)).level;
  check(won.winShown && won.result === 2 && !won.loseShown, `the recorded solution (${file}, ${moves} drags) wins level ${level}`,
        `used ${won.usedSteps} moves, result overlay kind ${won.result}`);
  if (won.result !== 2) throw new StepFailed('the win');
  await stepUntil(page, "the win's stars are revealed and its buttons take touches", (s) =>
    s.level && s.level.starsShown === s.level.stars && window.cagebreakWidget('jiesuan/next') && s.touchOn,
  { timeout: 10000 });
  return (await state(page)).level;
}

// Sharing a win: a three-star win's share control offers the share card as a PNG download of the
// canvas's size, and the page answers through the game's exported share callback, whose reward
// and log line the game shows.
async function share(page, hand, won) {
  if (won.shareHint < 0) {
    // Level 1's recorded solution earns three stars, so the share is always tried there.
    if (args.level === undefined) check(false, `the win of level ${level} offers a share`, `${won.starsShown} stars, no share hint`);
    else skip('the share card', `level ${level} won with ${won.starsShown} stars offers no share`);
    return;
  }
  const sharesBefore = await page.evaluate((key) => window.cagebreakStored(key), `WeiXinShare${level - 1}`);
  const offered = page.waitForEvent('download', { timeout: 10000 }).catch(() => null);
  const logged = logLines.length;
  const traced = (await page.evaluate(() => window.cagebreakTraces())).length;
  await tapWidget(page, hand, 'jiesuan/again', "the win's share control");
  const download = await offered;
  if (!download) {
    check(false, 'the share control offers the share card as a download', 'no download within 10 s');
    throw new StepFailed('the share card');
  }
  const file = path.join(work, download.suggestedFilename());
  await download.saveAs(file);
  const bytes = fs.readFileSync(file);
  const canvas = await page.evaluate(() => [CBWeb.canvas.width, CBWeb.canvas.height]);
  const signature = bytes.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
  const size = signature ? pngSize(bytes) : { width: 0, height: 0 };
  check(signature && size.width === canvas[0] && size.height === canvas[1],
        'the share card is offered as a PNG of the canvas\'s size',
        `${download.suggestedFilename()}: ${signature ? `${size.width}x${size.height}` : 'not a PNG'}, canvas ${canvas.join('x')}`);
  if (signature) {
    const card = await comparePictures(page, bytes, bytes);
    check(card.drawn > 0.5 && card.colours > 8, 'the share card shows the screen', `${Math.round(card.drawn * 100)}% drawn, ${card.colours}+ colours`);
  }
  await stepUntil(page, 'the game hears the share back through its exported callback',
                  (s, [key, count]) => window.cagebreakStored(key) === count,
                  { arg: [`WeiXinShare${level - 1}`, (sharesBefore ?? 0) + 1], timeout: 5000 });
  // The game's chatter is kept by the page, and left out of the console (without ?verbose).
  const traces = (await page.evaluate(() => window.cagebreakTraces())).slice(traced);
  check(traces.some((l) => l.includes('Android成功分享到微信')), 'the game logs the share it heard back',
        traces.filter((l) => !l.startsWith('点的坐标')).slice(-3).join(' | '));
  const chatter = logLines.slice(logged).filter((l) => traces.includes(l));
  check(chatter.length === 0, 'the console shows none of the game\'s chatter', chatter.slice(0, 3).join(' | '));
}

// From the title to a win of level 1, as a person plays it: the opening skipped, the title's start
// button, the loading screen, the world map's level 1 button (whose start panel Escape closes
// when `escape` is asked, as on the desktop, and which is then opened again), the start panel's
// start button, and the recorded solution played to a win. `--level N` opens level N by its
// address shortcut instead. Returns the win's state and the map's coins before it.
async function playToWin(page, hand, { escape = false, onMap = null } = {}) {
  let coinsBefore = 0;
  if (args.level === undefined) {
    await stepUntil(page, 'the page starts on the title', (s) => s.scene === 'GameMenuLayer');
    await skipOpening(page, hand);
    await stepUntil(page, "the title's buttons show", (s) => s.title?.buttonsShown, { timeout: 30000 });
    await tapWidget(page, hand, 'startGame', 'the title\'s start button');
    await stepUntil(page, 'the start button opens the loading screen', (s) => s.scene === 'GameLoading');
    await stepUntil(page, 'the loading screen hands over to the world map', (s) => s.scene === 'GameCityLayer', { timeout: 10000 });
    await stepUntil(page, 'the world map takes touches', (s) => s.map && !s.map.opening && s.touchOn);
    coinsBefore = (await state(page)).map.coins;
    if (onMap) await onMap();
    const openPanel = async () => {
      await tapWidget(page, hand, 'btnMap0', "the world map's level 1 button");
      await stepUntil(page, "level 1's start panel opens", (s) => s.overlays.includes('GameBalanceLayer')
        && window.cagebreakWidget('kaishi/startButton') && s.touchOn);
    };
    await openPanel();
    if (escape) {
      await page.keyboard.press('Escape');
      await stepUntil(page, 'Escape closes the start panel, as on the desktop',
                      (s) => !s.overlays.includes('GameBalanceLayer') && s.touchOn, { timeout: 5000 });
      check(true, 'Escape closes the start panel, as on the desktop');
      await openPanel();
    }
    await tapWidget(page, hand, 'kaishi/startButton', "the start panel's start button");
  } else {
    await page.goto(`${base}?level=${level}`);
  }
  await stepUntil(page, `level ${level} starts and its intro ends`,
                  (s) => s.level && s.level.canDraw && s.level.introDone && CBWeb.pending === 0);
  return { coinsBefore };
}

// A browser page of its own (a fresh profile) at a size, its console watched.
async function openPage(options) {
  const context = await browser.newContext({ acceptDownloads: true, ...options });
  const page = await context.newPage();
  page.on('console', (m) => { (m.type() === 'error' ? errors : logLines).push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('requestfailed', (r) => {
    if (!offline && !closing) errors.push(`request failed: ${r.url()} (${r.failure()?.errorText ?? 'no reason'})`);
  });
  return { context, page };
}

// The page of a browser of the test's own (own_browser.mjs), its console watched.
async function ownPage(run) {
  const context = run.browser.contexts()[0];
  const page = context.pages()[0] ?? await context.newPage();
  page.on('console', (m) => { (m.type() === 'error' ? errors : logLines).push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.setViewportSize({ width: 960, height: 540 });
  await page.goto(base);
  return page;
}

// Level 1 won in a browser of the test's own, which is killed (SIGKILL) as soon as the page says
// the win's writes have settled, then started again on the same profile: the save is the one the
// win left, in localStorage and in what the game reads, the level it opened too.
async function killedAfterWin() {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  let run = await startBrowser(profile);
  try {
    let page = await ownPage(run);
    if (!(await pageReady(page))) return;
    const hand = mouseHand(page);
    await playToWin(page, hand);
    await playSolution(page, hand);
    await page.waitForFunction(() => window.cagebreakStoreSettled(), undefined, { timeout: 5000, polling: 5 });
    const won = await storedItems(page);
    await killBrowser(run);
    run = await startBrowser(profile);
    page = await ownPage(run);
    if (!(await pageReady(page))) return;
    const found = await storedItems(page);
    const keys = [...new Set([...Object.keys(won), ...Object.keys(found)])];
    const lost = keys.filter((k) => found[k] !== won[k]);
    check(lost.length === 0, 'a browser killed right after a win keeps the whole save it left',
          lost.length ? lost.slice(0, 6).map((k) => `${k}: ${won[k]} then ${found[k]}`).join(', ') : `${keys.length} values`);
    const read = await page.evaluate(() => ['playerWinStage', 'MapMaxStarNum0'].map((k) => window.cagebreakStored(k)));
    check(read[0] === 1 && read[1] > 0, 'after the kill the game has level 1\'s stars and level 2 open',
          `open level ${read[0]}, level 1's best ${read[1]}`);
  } catch (e) {
    if (!(e instanceof StepFailed)) throw e;
  } finally {
    await killBrowser(run);
  }
}

// A round widget of the art measured on a screenshot of the page: from its centre to the first
// pixel of the green ground around it, both ways along the design's x axis (its width) and
// upwards (half its height: its foot has a shadow). Returns both in screen pixels.
async function measureRound(page, namePath) {
  const found = await page.evaluate((p) => window.cagebreakWidget(p), namePath);
  if (!found) return null;
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const [cx, cy] = (await toPage(page, found.centre)).map((v) => Math.round(v * ratio));
  const box = await page.locator('#game').boundingBox();
  const turned = box.height > box.width; // the design's x runs down the page, its y to the right
  const shot = await page.screenshot();
  return page.evaluate(async ([b64, x0, y0, turned]) => {
    const img = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const data = ctx.getImageData(0, 0, img.width, img.height).data;
    const ground = (x, y) => {
      const i = 4 * (y * img.width + x);
      return data[i + 1] > data[i] + 30 && data[i + 1] > data[i + 2] + 30;
    };
    const reach = ([dx, dy]) => {
      let n = 0;
      for (let x = x0, y = y0; x >= 0 && y >= 0 && x < img.width && y < img.height && !ground(x, y); x += dx, y += dy) n++;
      return n;
    };
    const [along, back, up] = turned ? [[0, 1], [0, -1], [1, 0]] : [[1, 0], [-1, 0], [0, -1]];
    return { width: reach(along) + reach(back), height: 2 * reach(up) };
  }, [shot.toString('base64'), cx, cy, turned]);
}

// The site as a phone installs it: the manifest names the game, a standalone landscape display,
// a theme colour and icons of every size, each a PNG of its size; the offline copy holds this
// build's files, in one cache named by the build.
async function checkInstallable(page) {
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  check(manifest.name === 'Cagebreak' && manifest.display === 'standalone' && manifest.orientation === 'landscape'
        && /^#[0-9a-f]{6}$/i.test(manifest.theme_color ?? ''), 'the manifest names the game, standalone, landscape, a theme colour',
        `${manifest.name}, ${manifest.display}, ${manifest.orientation}, ${manifest.theme_color}`);
  const wrong = manifest.icons.filter((icon) => {
    const file = path.join(site, icon.src);
    if (!fs.existsSync(file)) return true;
    const { width, height } = pngSize(fs.readFileSync(file));
    return `${width}x${height}` !== icon.sizes;
  });
  const sizes = manifest.icons.map((i) => Number(i.sizes.split('x')[0]));
  check(wrong.length === 0 && sizes.includes(192) && sizes.includes(512), "the manifest's icons are PNGs of their sizes, 192 and 512 among them",
        `${sizes.join(' ')}${wrong.length ? `; wrong: ${wrong.map((i) => i.src).join(' ')}` : ''}`);
  const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const version = worker.match(/'(cagebreak-[0-9a-f]+)'/)?.[1];
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = (await caches.keys()).filter((n) => n.startsWith('cagebreak-'));
    const files = names.length ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
    return { names, files };
  });
  const siteFiles = fs.readdirSync(site, { recursive: true }).filter((f) => fs.statSync(path.join(site, f)).isFile() && f !== 'sw.js');
  const missing = siteFiles.filter((f) => !kept.files.includes('/' + f.split(path.sep).join('/')));
  check(kept.names.length === 1 && kept.names[0] === version && missing.length === 0,
        "the offline copy is this build's files, in the one cache of its version",
        `${kept.names.join(' ')} (sw.js: ${version}), ${kept.files.length} files${missing.length ? `, missing ${missing.join(' ')}` : ''}`);
}

// A phone's life in a level: a long press on the hero does nothing (no move, no scroll, no
// selection); the page hidden (another app, the phone locked) stops the frames and the level's
// clock, and showing it again goes on.
async function phoneLife(page, hand, what) {
  const before = (await state(page)).level;
  await hand.hold(await toPage(page, before.cells[before.heroCell]), 900);
  await page.waitForTimeout(200);
  const after = await page.evaluate(() => ({ used: window.cagebreakState().level.usedSteps, scroll: [scrollX, scrollY],
                                             selected: String(getSelection()) }));
  check(after.used === before.usedSteps && after.scroll.join() === '0,0' && after.selected === '',
        `${what}: a long press does nothing unexpected`, `moves ${after.used}, scroll ${after.scroll.join(',')}`);
  const hide = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await hide(true);
  const hidden = await state(page);
  await page.waitForTimeout(1500);
  const later = await state(page);
  check(!later.animating && later.frames === hidden.frames && later.level.seconds === hidden.level.seconds,
        `${what}: a hidden page stops the game and its clock`, `frame ${hidden.frames} then ${later.frames}, clock ${hidden.level.seconds} s then ${later.level.seconds} s`);
  await hide(false);
  await waitFor(page, (n) => window.cagebreakState().frames > n + 30, later.frames, `${what}: the page shown again goes on`);
}

// The second visit with the network cut: the page starts from its offline copy and plays.
async function offlinePlay(context, page, what) {
  await checkInstallable(page);
  offline = true;
  await context.setOffline(true);
  await page.goto(`${base}?level=${level}`);
  await stepUntil(page, `${what}: with the network off the page starts level ${level} again`,
                  (s) => s.level && s.level.canDraw && s.level.introDone && CBWeb.pending === 0);
  const won = await playSolution(page, await touchHand(page));
  check(true, `${what}: with the network off level ${level} is played to a win`, `${won.usedSteps} moves`);
  await context.setOffline(false);
  offline = false;
  await newBuild(context, page, what);
}

// A new build on the server: its worker fills a cache of its own and waits while a page of the
// old build is open (that page goes on with the old files alone); the next page the phone opens
// gets the new build's worker, which leaves its cache alone, with every file.
async function newBuild(context, page, what) {
  nextBuild = 'ab';
  const waiting = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    await reg.update();
    const worker = reg.installing ?? reg.waiting;
    if (worker && worker.state !== 'installed')
      await new Promise((done) => worker.addEventListener('statechange', () => worker.state !== 'installing' && done()));
    const names = (await caches.keys()).filter((n) => n.startsWith('cagebreak-')).sort(); // the old build's first
    return { waiting: !!reg.waiting, caches: names, files: (await (await caches.open(names[0])).keys()).length };
  });
  check(waiting.waiting && waiting.caches.length === 2, `${what}: a new build's worker waits while the old build's page is open`,
        waiting.caches.join(' '));
  await page.close();
  const next = await context.newPage();
  next.on('pageerror', (e) => errors.push(String(e)));
  await next.goto(base);
  const kept = await next.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    // The new build's worker removes the old build's cache while it activates: its own events tell
    // when that is done, however busy the machine (a minute without one is a fault, seen below).
    const gaveUp = Date.now() + 60000;
    while ((reg.installing || reg.waiting || reg.active.state !== 'activated') && Date.now() < gaveUp) {
      const worker = reg.installing ?? reg.waiting ?? reg.active;
      await new Promise((done) => {
        worker.addEventListener('statechange', done, { once: true });
        setTimeout(done, gaveUp - Date.now());
      });
    }
    const names = (await caches.keys()).filter((n) => n.startsWith('cagebreak-'));
    return { active: reg.active.scriptURL, names, files: names.length ? (await (await caches.open(names[0])).keys()).length : 0 };
  });
  nextBuild = '';
  check(kept.names.length === 1 && kept.names[0].endsWith('ab') && kept.files === waiting.files,
        `${what}: the next page gets the new build, whose cache alone is left, whole`, `${kept.names.join(' ')}, ${kept.files} files`);
}

// ---- the run ----------------------------------------------------------------------------------

const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'cagebreak-web-test-'));
const started = Date.now();
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--disable-quic', '--disable-default-apps', '--autoplay-policy=no-user-gesture-required'],
});
const errors = [], logLines = [];
let offline = false; // requests that fail while the network is cut on purpose are no errors
let closing = false; // nor those a page still had under way when the test closes it
try {
  const { page } = await openPage({ viewport: { width: 960, height: 540 } });
  const hand = mouseHand(page);

  // The title, beside the headless program's picture of the same frame. Losing the focus sends
  // the game to the background, which holds the frame still for the pictures.
  await page.goto(base);
  if (await pageReady(page)) {
    const opened = await state(page);
    check(opened.scene === 'GameMenuLayer', 'the page opens on the title', `scene ${opened.scene}`);
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    const held = await page.evaluate(() => window.cagebreakState().frames);
    await page.waitForTimeout(300);
    const still = await page.evaluate(() => window.cagebreakState());
    check(!still.animating && still.frames === held, 'losing the focus stops the frames', `frame ${held}, then ${still.frames}`);
    const shot = await canvasShot(page);
    const headlessShot = path.join(work, 'title.png');
    const script = path.join(work, 'title.script');
    fs.writeFileSync(script, `frames ${held}\nscreenshot ${headlessShot}\n`);
    execFileSync(program, ['--headless', '--script', script, '--assets', assets, '--save', path.join(work, 'save.sqlite')]);
    const headless = fs.readFileSync(headlessShot);
    const [ws, hs] = [pngSize(shot), pngSize(headless)];
    check(ws.width === hs.width && ws.height === hs.height, 'the title matches the headless screenshot in size',
          `${ws.width}x${ws.height} and ${hs.width}x${hs.height}`);
    const seen = await comparePictures(page, shot, headless);
    check(seen.drawn > 0.5, 'the title is drawn, not blank', `${Math.round(seen.drawn * 100)}% drawn, ${seen.colours} colours`);
    check(seen.meanDiff < 24, 'the title looks like the headless screenshot', `mean difference ${seen.meanDiff.toFixed(1)} of 255`);
    fs.writeFileSync(path.join(work, 'title-web.png'), shot);
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await waitFor(page, (n) => window.cagebreakState().frames > n + 5, held, 'the focus back restarts the frames');
  }

  // Level 1 played as a person plays it, the share offered from the win, and back to the map to
  // see the stars. Each step that does not happen fails in one line naming it, and the steps
  // after it are not tried.
  try {
    if (args.level === undefined && (await state(page))?.scene !== 'GameMenuLayer') await page.goto(base);
    const { coinsBefore } = await playToWin(page, hand, { escape: true });
    const levelShot = await canvasShot(page);
    fs.writeFileSync(path.join(work, 'level-web.png'), levelShot);
    const seen = await comparePictures(page, levelShot, levelShot);
    check(seen.colours > 8, `level ${level} is drawn`, `${seen.colours}+ colours`);
    const before = await storedItems(page);
    const won = await playSolution(page, hand);
    fs.writeFileSync(path.join(work, 'win-web.png'), await canvasShot(page));
    await share(page, hand, won);

    // Back to the map, which shows the level's stars.
    if (args.level === undefined) {
      await tapWidget(page, hand, 'tongyong1/close', "the win's close button");
      await stepUntil(page, "the win's close button leads back to the world map", (s) => s.map !== null);
      const map = (await state(page)).map;
      check(map.stars[level - 1] === won.starsShown, `the world map shows level ${level}'s ${won.starsShown} stars`,
            `stars shown ${map.stars.slice(0, 3).join(' ')}`);
      const coins = coinsBefore + won.coinReward + Math.max(0, won.shareHint);
      check(map.coins === coins, "the map's coins count the win's reward and the share's", `${map.coins}, expected ${coins}`);
      fs.writeFileSync(path.join(work, 'map-web.png'), await canvasShot(page));
    }
    // What the win stored is there again after a reload, in localStorage and in the game's store.
    const after = await storedItems(page);
    const changed = Object.keys(after).filter((k) => after[k] !== before[k]);
    check(changed.length > 0, 'the win is stored in localStorage at once', changed.slice(0, 6).join(' '));
    await page.reload();
    if (await pageReady(page)) {
      const reloaded = await storedItems(page);
      const kept = changed.filter((k) => reloaded[k] === after[k]);
      const read = await page.evaluate((keys) => keys.map((k) => window.cagebreakStored(k.slice('cagebreak/'.length))), kept);
      check(kept.length === changed.length && read.every((v, i) => String(v) === after[kept[i]]),
            'the progress survives a reload and the game reads it back', `${kept.length} of ${changed.length} values`);
    }
  } catch (e) {
    if (!(e instanceof StepFailed)) throw e;
  }

  if (args.level === undefined) await killedAfterWin();

  // A screen held still redraws nothing: level 2 (no guided course to take the touches) paused.
  // While the pause comes in every frame is drawn; once it has taken hold the frames run and the
  // canvas is left alone.
  try {
    await page.goto(`${base}?level=2`);
    await stepUntil(page, 'level 2 opens from the address',
                    (s) => s.level && s.level.canDraw && s.level.introDone && CBWeb.pending === 0);
    await tapWidget(page, hand, 'background/pause', "the level's pause button");
    await stepUntil(page, 'the pause button opens the pause', (s) => s.overlays.includes('GameBalanceLayer') && s.touchOn);
    const coming = await canvasCallsOver(page, 5);
    check(coming.calls > 0, 'the pause coming in is drawn', `${coming.calls} canvas calls in ${coming.frames} frames`);
    const opened = (await state(page)).frames;
    await waitFor(page, (n) => window.cagebreakState().frames > n + 60, opened, 'the pause takes hold');
    const held = await canvasCallsOver(page, 60);
    check(held.calls === 0 && held.frames >= 60, 'the pause held still redraws nothing',
          `${held.calls} canvas calls in ${held.frames} frames`);
    await tapWidget(page, hand, 'tongyong1/close', "the pause's close button");
    await stepUntil(page, 'the close button ends the pause', (s) => !s.overlays.includes('GameBalanceLayer') && s.touchOn);
    await page.goto(base);
  } catch (e) {
    if (!(e instanceof StepFailed)) throw e;
  }

  // The hint, by the H key as on the desktop: level 2 (no guided course to take the touches) asked
  // at its start shows the first move of a shortest win from the hero's cell, free the first time
  // (searched a slice a frame: "thinking" until then, the page going on meanwhile); the move drawn
  // as it shows puts the hint away, and the next one keeps the count.
  try {
    await pageReady(page); // the page opened before has its data, so no download is cut off
    await page.goto(`${base}?level=2`);
    await stepUntil(page, 'level 2 opens from the address for a hint',
                    (s) => s.level && s.level.canDraw && s.level.introDone && CBWeb.pending === 0);
    const asked = (await state(page)).level;
    await page.keyboard.press('h');
    const answered = (s) => s.level && s.level.hint && !['none', 'thinking'].includes(s.level.hint.shown);
    await stepUntil(page, 'H shows a hint', answered, { timeout: 10000 });
    const first = (await state(page)).level.hint;
    check(first.shown === 'move' && first.cells[0] === asked.heroCell && first.movesToWin === 5 && first.freeUses === 0,
          'H shows the first move of a shortest win, free the first time', JSON.stringify(first));
    await dragCells(page, hand, first.cells);
    await stepUntil(page, "the hint's move is played", ({ level: l }) => l && l.usedSteps === 1 && l.canDraw && !l.stepPending);
    const after = (await state(page)).level.hint;
    check(after.shown === 'none', 'the move drawn puts the hint away', after.shown);
    await page.keyboard.press('h');
    await stepUntil(page, 'H shows the next hint', answered, { timeout: 10000 });
    const next = (await state(page)).level.hint;
    check(next.shown === 'move' && next.movesToWin === 4, 'the next hint keeps the count', JSON.stringify(next));
    await page.goto(base);
  } catch (e) {
    if (!(e instanceof StepFailed)) throw e;
  }

  // The page's music button is the host's music switch: off, then on again, stored each time.
  if (await pageReady(page)) {
    await page.click('#music');
    const off = await page.evaluate(() => [window.cagebreakStored('sonudOn'), document.getElementById('music').getAttribute('aria-label')]);
    await page.click('#music');
    const on = await page.evaluate(() => [window.cagebreakStored('sonudOn'), document.getElementById('music').getAttribute('aria-label')]);
    check(off[0] === 0 && off[1] === 'Music: off' && on[0] === 1 && on[1] === 'Music: on',
          'the music button switches the stored sound off and on', `${off.join(' / ')}, then ${on.join(' / ')}`);
    const music = await page.evaluate(() => window.cagebreakState().musicPlaying);
    if (!music) {
      skip('the background track sounds', 'this screen starts no music');
    } else {
      const sounds = await waitFor(page, () => CBWeb.music.playing && CBWeb.audio.ctx.state === 'running', undefined,
        'the background track sounds', 5000);
      if (sounds) check(true, 'the background track sounds', await page.evaluate(() => CBWeb.music.path));
    }
  }

  // Values that are not numbers, written by hand or by another page, are ignored with one
  // console line each, however often they are read; whole numbers are read as they stand.
  await page.evaluate(() => localStorage.setItem('cagebreak/sonudOn', 'yes please'));
  await page.reload();
  if (await pageReady(page)) {
    const table = { 'yes please': null, '12abc': null, '99999999999': null, ' 7': null, '+7': null, '': null,
                    '-3': -3, '42': 42, '0': 0 };
    const read = await page.evaluate((values) => Object.keys(values).map((text, i) => {
      localStorage.setItem(`cagebreak/webTest${i}`, text);
      window.cagebreakStored(`webTest${i}`);
      return window.cagebreakStored(`webTest${i}`);
    }), table);
    const wrong = Object.keys(table).filter((text, i) => read[i] !== table[text]);
    check(wrong.length === 0, 'stored values: whole numbers are read, anything else is ignored',
          wrong.map((t) => `'${t}' read as ${read[Object.keys(table).indexOf(t)]}`).join(', '));
    const bad = Object.values(table).filter((v) => v === null).length + 1; // and sonudOn
    const lines = logLines.filter((l) => l.includes('is not a whole number')).length;
    check(lines === bad, 'each ignored value is reported in one console line', `${lines} lines for ${bad} values`);
  }

  // The page opened at other sizes: each tap and drag lands on the design point under it from
  // the first frame.
  for (const [width, height] of (args.sizes ?? '1280x720,1920x1080,800x600').split(',').map((w) => w.split('x').map(Number))) {
    const { context, page: sized } = await openPage({ viewport: { width, height } });
    try {
      await sized.goto(base);
      await playToWin(sized, mouseHand(sized));
      const won = await playSolution(sized, mouseHand(sized));
      check(true, `at ${width}x${height} the mouse plays level ${level} from the title to a win`, `${won.usedSteps} moves`);
      if (width === 800 && args.level === undefined) {
        // The window made tall: letterboxed upright (a mouse turns nothing), and a click after
        // the resize lands where it is aimed.
        await sized.setViewportSize({ width: 600, height: 800 });
        await sized.waitForTimeout(200);
        const f = await sized.evaluate(() => CBWeb.frame);
        check(!f.turned && f.width === 600 && Math.abs(f.height - 337.5) < 0.01,
              'a tall desktop window shows the picture upright at 16:9', `${f.width}x${f.height}${f.turned ? ', turned' : ''}`);
        await tapWidget(sized, mouseHand(sized), 'tongyong1/close', "the win's close button after the resize");
        await stepUntil(sized, "after a resize the win's close button leads back to the world map", (st) => st.map !== null);
        check(true, "after a resize a click lands on the win's close button");
      }
    } catch (e) {
      if (!(e instanceof StepFailed)) throw e;
      fs.writeFileSync(path.join(work, `failed-${width}x${height}.png`), await sized.screenshot());
      check(false, `at ${width}x${height} the mouse plays level ${level} from the title to a win`);
    } finally {
      closing = true;
      await context.close();
      closing = false;
    }
  }

  // A phone (390 x 844 at pixel ratio 3) held upright and turned, and a tablet held upright,
  // played with real touch events from the title to a win. Held upright, the picture is the game
  // turned a quarter; at any shape it keeps its proportions and has as many pixels as the screen.
  const devices = [
    { name: 'a phone held upright', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
    { name: 'a phone turned', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, life: true },
    { name: 'a tablet held upright', viewport: { width: 1024, height: 1366 }, deviceScaleFactor: 2 },
  ].filter((d) => !args.devices || args.devices.split(',').some((w) => d.name.includes(w)));
  for (const device of devices) {
    const { context, page: phone } = await openPage({ viewport: device.viewport, deviceScaleFactor: device.deviceScaleFactor,
                                                      isMobile: true, hasTouch: true });
    const what = `${device.name} (${device.viewport.width}x${device.viewport.height} at ${device.deviceScaleFactor})`;
    try {
      await phone.goto(base);
      await pageReady(phone);
      const shape = await phone.evaluate(() => ({ frame: CBWeb.frame, pixels: [CBWeb.canvas.width, CBWeb.canvas.height] }));
      const f = shape.frame, upright = device.viewport.height > device.viewport.width;
      check(f.turned === upright && Math.abs(f.width / f.height - 960 / 540) < 0.01
            && shape.pixels[0] === Math.round(f.width * device.deviceScaleFactor)
            && shape.pixels[1] === Math.round(f.height * device.deviceScaleFactor),
            `${what}: the picture is ${upright ? 'turned, ' : ''}16:9 and has the screen's pixels`,
            `${f.width.toFixed(0)}x${f.height.toFixed(0)} CSS, ${shape.pixels.join('x')} pixels${f.turned ? ', turned' : ''}`);
      const hand = await touchHand(phone);
      await playToWin(phone, hand, { onMap: async () => {
        const round = await measureRound(phone, 'btnMap2');
        check(round && round.width > 20 && Math.abs(round.width / round.height - 1) < 0.06,
              `${what}: a round level button of the map measures round`, round ? `${round.width}x${round.height} pixels` : 'not found');
        fs.writeFileSync(path.join(work, `map-${device.viewport.width}x${device.viewport.height}.png`), await phone.screenshot());
      } });
      if (device.life) await phoneLife(phone, hand, what);
      const won = await playSolution(phone, hand, { firstDrag: device.life ? {
        second: await toPage(phone, [120, 470]),
        whileHeld: async () => {
          const held = await phone.evaluate(() => ({ used: window.cagebreakState().level.usedSteps,
                                                    lens: getComputedStyle(document.getElementById('lens')).display }));
          fs.writeFileSync(path.join(work, 'lens.png'), await phone.screenshot());
          check(held.used === 0 && held.lens === 'block', `${what}: a second finger's tap neither ends nor spoils the path, and the lens shows the finger's spot`,
                `moves ${held.used}, lens ${held.lens}`);
        } } : undefined });
      check(true, `${what}: touches play level ${level} from the title to a win`, `${won.usedSteps} moves`);
      if (device.life) await offlinePlay(context, phone, what);
    } catch (e) {
      if (!(e instanceof StepFailed)) throw e;
      const shot = await phone.screenshot().catch(() => null); // the page may be closed by then
      if (shot) fs.writeFileSync(path.join(work, `failed-${device.viewport.width}x${device.viewport.height}.png`), shot);
      check(false, `${what}: touches play level ${level} from the title to a win`);
    } finally {
      offline = false;
      closing = true;
      await context.close();
      closing = false;
    }
  }

  check(errors.length === 0, 'the console shows no error', errors.slice(0, 5).join(' | '));
} finally {
  await browser.close();
  server.close();
}
console.log(`browser test: ${((Date.now() - started) / 1000).toFixed(1)} s`);
if (failed || args.keep) console.log(`the page's pictures are in ${work}`);
else fs.rmSync(work, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed${skipped ? `, ${skipped} skipped` : ''}`);
process.exit(failed ? 1 : 0);
