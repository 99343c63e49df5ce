// A Chromium of the test's own, started on a profile folder and driven over the DevTools
// protocol, so that it can be killed (SIGKILL) as a power cut would kill it and started again on
// the same profile. The browser is the one the system has: named by CHROMIUM, else found on PATH.

import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  throw new Error('no chromium on PATH (Debian package chromium; or set CHROMIUM)');
}

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

// Returns { proc, browser }; the pages of browser.contexts()[0] keep their storage in `profile`.
export async function startBrowser(profile) {
  const port = await freePort();
  // Chromium will not start as root without --no-sandbox; a user's run keeps the sandbox.
  const sandbox = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  const proc = spawn(findChromium(), ['--headless=new', ...sandbox, `--user-data-dir=${profile}`,
    `--remote-debugging-port=${port}`, '--no-first-run', '--disable-background-networking', '--disable-sync',
    '--disable-component-update', '--disable-quic', '--autoplay-policy=no-user-gesture-required', 'about:blank'],
  { stdio: 'ignore' });
  for (let tries = 0; tries < 100; tries++) {
    try {
      const browser = await chromium.connectOverCDP(`http://127.0.0.1:${port}`);
      return { proc, browser };
    } catch {
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  proc.kill('SIGKILL');
  throw new Error('chromium did not open its debugging port');
}

// SIGKILL, and wait until the process is gone.
export function killBrowser(run) {
  return new Promise((resolve) => {
    if (run.proc.exitCode !== null || run.proc.signalCode !== null) return resolve();
    run.proc.once('exit', resolve);
    run.proc.kill('SIGKILL');
  });
}
