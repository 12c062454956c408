// Serves the browser build on the loopback address and opens it in Debian's chromium as a phone
// would show it: a portrait 390x844 viewport at device scale 3, with touch.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { execFileSync, spawn } from 'node:child_process';
import path from 'node:path';
import { chromium } from 'playwright-core';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

/// A static server for `folder` on 127.0.0.1 at a free port.
export async function serve(folder) {
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(folder, path.normalize(name === '/' ? '/orchardly.html' : name));
    if (!file.startsWith(path.resolve(folder) + path.sep)) { response.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream',
                                'cache-control': 'no-store' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/orchardly.html?scene=showcase` };
}

/// Debian's chromium from PATH; never a downloaded browser.
export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('chromium is not installed (tools/setup.sh --web installs it)');
}

/// Headless, WebGL2 through Mesa's llvmpipe (ANGLE over EGL): there is no GPU here, and it
/// draws about twice as fast as chromium's own SwiftShader.
export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--use-gl=angle', '--use-angle=gl-egl', '--ignore-gpu-blocklist'],
  });
}

/// The phone the tests hold: its CSS viewport and device scale.
export const PHONE = { width: 390, height: 844, scale: 3 };

export async function phone(browser) {
  return browser.newContext({
    viewport: { width: PHONE.width, height: PHONE.height }, deviceScaleFactor: PHONE.scale, hasTouch: true,
    isMobile: true,
  });
}

/// The page's probe (app/web/web_main.cpp) as an object.
export async function probe(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('orchardly_probe', 'string', [], [])));
}

/// Waits until the page has drawn its first frame; returns its time from navigation (ms).
export async function firstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.orchardlyFirstFrame !== undefined, null, { timeout });
  return page.evaluate(() => window.orchardlyFirstFrame);
}

/// An engine pixel (from the bottom left) as a CSS point of the phone's page: the drawing
/// buffer is the page's box at the capped pixel ratio, not the device's scale.
export function cssPoint(state, at) {
  const ratio = state.screen[0] / PHONE.width;
  return { x: at[0] / ratio, y: (state.screen[1] - 1 - at[1]) / ratio };
}

/// Debian's chromium as its own process on a profile folder that outlives it (headless, the same
/// drawing flags), reached through its DevTools address; `kill()` ends it at once, as a crash
/// or a killed app does, with no page told.
export async function launchOwnProcess(userDataDir) {
  const child = spawn(chromiumPath(), [
    '--headless', '--no-sandbox', '--no-first-run', '--no-default-browser-check', '--remote-debugging-port=0',
    `--user-data-dir=${userDataDir}`, '--use-gl=angle', '--use-angle=gl-egl', '--ignore-gpu-blocklist',
    '--window-size=390,844', 'about:blank',
  ], { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  const endpoint = await new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`chromium gave no DevTools address: ${seen}`)), 30000);
    child.stderr.on('data', (chunk) => {
      seen += chunk;
      const match = /DevTools listening on (ws:\/\/\S+)/.exec(seen);
      if (match) { clearTimeout(timer); resolve(match[1]); }
    });
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`chromium exited (${code}): ${seen}`)); });
  });
  const browser = await chromium.connectOverCDP(endpoint);
  const exited = new Promise((resolve) => child.on('exit', resolve));
  return {
    browser,
    context: browser.contexts()[0],
    // The whole process group: the browser and its helpers, none of them told.
    async kill() {
      try { process.kill(-child.pid, 'SIGKILL'); } catch {}
      await exited;
    },
  };
}
