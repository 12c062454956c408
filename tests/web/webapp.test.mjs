// The game as an installed web app: served precompressed by tools/web-serve.py, installable,
// playing offline from its service worker's cache, a new build replacing the old one whole, and
// the splash with its progress bar and its retry.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { launch, probe, firstFrame, chromiumPath } from './harness.mjs';
import { serveBuild, stopServers } from './served.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = process.env.ORCHARDLY_WEB_BUILD || path.join(root, 'build/web/app');
const listing = JSON.parse(readFileSync(path.join(build, 'orchardly-files.json'), 'utf8'));
let browser;
const scratch = mkdtempSync(path.join(os.tmpdir(), 'orchardly-webapp-'));

before(async () => { browser = await launch(); });
after(async () => {
  stopServers();
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

/// A phone's context (as the harness's); `workers: false` keeps service workers out.
function phone(workers = true) {
  return browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
    serviceWorkers: workers ? 'allow' : 'block',
  });
}

function watch(page) {
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  return errors;
}

/// Waits until the page is controlled by the build's service worker (it claims the page once it
/// has cached the whole build).
async function controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
}

const cacheNames = (page) => page.evaluate(() => caches.keys());
const picture = (name) => path.join(process.env.ORCHARDLY_WEB_PICTURES || path.join(root, 'build/web'), name);

test('the server sends each file precompressed, with its type and cache headers', async () => {
  const site = await serveBuild(build);
  const context = await phone(false);
  const page = await context.newPage();
  const errors = watch(page);
  const answers = new Map();
  page.on('response', (response) => answers.set(new URL(response.url()).pathname.slice(1), response));
  await page.goto(site.url);
  await firstFrame(page);
  // What the browser asks for when it installs the app, and the service worker's script.
  await page.evaluate(() => Promise.all(['orchardly.webmanifest', 'orchardly-icon-512.png', 'orchardly-sw.js']
    .map((name) => fetch(name).then((response) => response.arrayBuffer()))));
  const types = { 'orchardly.html': 'text/html; charset=utf-8', 'orchardly.js': 'text/javascript; charset=utf-8',
                  'orchardly.wasm': 'application/wasm', 'orchardly.data': 'application/octet-stream',
                  'orchardly.webmanifest': 'application/manifest+json', 'orchardly-icon-192.png': 'image/png',
                  'orchardly-icon-512.png': 'image/png', 'orchardly-sw.js': 'text/javascript; charset=utf-8' };
  for (const [name, type] of Object.entries(types)) {
    const response = answers.get(name);
    assert.ok(response, `${name} was asked for`);
    const headers = await response.allHeaders();
    const asked = (await response.request().allHeaders())['accept-encoding'] || '';
    assert.equal(response.status(), 200, name);
    assert.equal(headers['content-type'], type, name);
    // A PNG is deflated already and travels as it is; the rest in the best encoding asked for.
    const encoding = name.endsWith('.png') ? undefined : (asked.includes('br') ? 'br' : 'gzip');
    assert.ok(asked.includes('gzip'), `chromium takes gzip: ${asked}`);
    assert.equal(headers['content-encoding'], encoding, `${name} (asked: ${asked})`);
    assert.equal(headers['cache-control'], 'no-cache', name);
    assert.match(headers.etag, /^"[0-9a-f]+"$/, name);
    // The page got the file itself, decoded.
    assert.equal((await response.body()).length, statSync(path.join(build, name)).size, name);
  }
  assert.deepEqual(errors, []);
  // Not part of the build (the build tree around it): not served.
  const stray = await page.evaluate(() => Promise.all(['CMakeFiles/', 'cmake_install.cmake', 'web-assets.stamp',
                                                       '../app/orchardly.html'].map((name) =>
    fetch(name).then((response) => response.status))));
  assert.deepEqual(stray.slice(0, 3), [404, 404, 404]);
  assert.equal(errors.filter((line) => line.includes('404 (Not part of the build)')).length,
               stray.filter((status) => status === 404).length);
  // The browser itself resolves ../app/ onto the served folder's root: still the page (or none).
  assert.ok(stray[3] === 200 || stray[3] === 404);
  // Unchanged, a file is not sent again.
  const again = await page.evaluate(async () => {
    const first = await fetch('orchardly.data');
    const second = await fetch('orchardly.data', { headers: { 'If-None-Match': first.headers.get('ETag') } });
    return second.status;
  });
  assert.equal(again, 304);
  await context.close();
  await site.stop();
});

test('the page is installable: a manifest with its icons and no installability error', async () => {
  const site = await serveBuild(build);
  // A profile of its own: chromium installs nothing from a private window.
  const context = await chromium.launchPersistentContext(path.join(scratch, 'profile'), {
    executablePath: chromiumPath(), headless: true,
    args: ['--use-gl=angle', '--use-angle=gl-egl', '--ignore-gpu-blocklist'],
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  const errors = watch(page);
  await page.goto(site.url);
  await firstFrame(page);
  await controlled(page);
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const { errors: manifestErrors, data } = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifestErrors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.name, 'Orchardly');
  assert.equal(manifest.short_name, 'Orchardly');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
  // Each icon is a PNG of the size it claims, and one is maskable.
  for (const icon of manifest.icons) {
    const png = readFileSync(path.join(build, icon.src));
    assert.equal(png.subarray(1, 4).toString(), 'PNG', icon.src);
    assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
  }
  assert.deepEqual(manifest.icons.map((icon) => [icon.sizes, icon.purpose]),
                   [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]);
  assert.deepEqual(errors, []);
  await context.close();
  await site.stop();
});

test('after the first load the service worker holds the build; offline, a reload plays the farm with its profile', async () => {
  const site = await serveBuild(build);
  const context = await phone();
  const page = await context.newPage();
  const errors = watch(page);
  const farm = site.url;  // no scene named: the farm
  await page.goto(farm);
  await firstFrame(page);
  await controlled(page);
  assert.deepEqual(await cacheNames(page), [`orchardly-${site.build}`]);
  const held = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys())
    .map((request) => new URL(request.url).pathname.slice(1)).sort());
  assert.deepEqual(held, Object.keys(listing.files).filter((name) => name !== 'orchardly-sw.js').sort());
  await page.evaluate(() => Module.ccall('orchardly_set_nickname', null, ['string'], ['Medlar']));
  await page.evaluate(() => window.orchardlyHide());
  await page.waitForFunction(() => window.orchardlySynced >= 1, null, { timeout: 30000 });

  // No server at all, and the browser offline.
  await site.stop();
  await context.setOffline(true);
  await page.reload();
  await firstFrame(page);
  const start = (await probe(page)).frames;
  await page.waitForFunction((until) => JSON.parse(Module.ccall('orchardly_probe', 'string', [], [])).frames >= until,
                             start + 10, { timeout: 60000 });
  assert.equal(await page.evaluate(() => Module.ccall('orchardly_nickname', 'string', [], [])), 'Medlar');
  assert.equal(await page.evaluate(() => !document.getElementById('failure') || document.getElementById('failure').hidden),
               true, 'no failure shown');
  await page.waitForFunction(() => document.getElementById('splash') === null, null, { timeout: 10000 });
  const shot = await page.screenshot({ path: picture('web-app-offline.png'), scale: 'css' });
  assert.ok(shot.length > 20000, 'the farm was drawn');
  assert.deepEqual(errors, []);
  await context.close();
});

/// A second build beside the first: the same program with one packed asset changed, made into a
/// web app by the build's own step.
function secondBuild() {
  const folder = path.join(scratch, 'second');
  rmSync(folder, { recursive: true, force: true });
  execFileSync('mkdir', ['-p', folder]);
  for (const name of ['orchardly.html', 'orchardly.js', 'orchardly.wasm', 'orchardly.data']) {
    copyFileSync(path.join(build, name), path.join(folder, name));
  }
  const data = readFileSync(path.join(folder, 'orchardly.data'));
  const before = Buffer.from('"_localeName":"English"'), now = Buffer.from('"_localeName":"ENGLISH"');
  const at = data.indexOf(before);
  assert.ok(at >= 0 && data.indexOf(before, at + 1) < 0, 'the English locale is packed once');
  now.copy(data, at);
  writeFileSync(path.join(folder, 'orchardly.data'), data);
  execFileSync('python3', [path.join(root, 'app/web/make_webapp.py'), folder]);
  return folder;
}

const englishName = (page) => page.evaluate(() =>
  JSON.parse(Module.FS.readFile('/assets/localization/locales/en.asset.json', { encoding: 'utf8' }))._localeName);

test('a new build served replaces the cached one whole, the old cache goes, the next start plays it', async () => {
  const first = await serveBuild(build);
  const context = await phone();
  const page = await context.newPage();
  const errors = watch(page);
  await page.goto(first.url + '?scene=showcase');
  await firstFrame(page);
  await controlled(page);
  assert.equal(await englishName(page), 'English');
  await first.stop();

  const second = await serveBuild(secondBuild(), first.port);
  assert.notEqual(second.build, first.build);
  // The next start still plays the kept build, while the new one is fetched and checked.
  await page.reload();
  await firstFrame(page);
  assert.equal(await englishName(page), 'English');
  // Once the new build is kept whole, the old one's cache goes; the page playing goes on.
  for (const until = Date.now() + 60000; Date.now() < until;) {
    if ((await cacheNames(page)).join() === `orchardly-${second.build}`) break;
    await page.waitForTimeout(200);
  }
  assert.deepEqual(await cacheNames(page), [`orchardly-${second.build}`]);
  assert.equal(await englishName(page), 'English');
  // The next start is the new build, and says so.
  await page.reload();
  await firstFrame(page);
  assert.equal(await englishName(page), 'ENGLISH');
  assert.deepEqual(await cacheNames(page), [`orchardly-${second.build}`]);
  assert.equal(await page.evaluate(() => document.getElementById('notice').textContent), 'Updated');
  assert.deepEqual(errors, []);
  await context.close();
  await second.stop();
});

test('a build that changes while it is being cached is never kept half', async () => {
  // The worker checks each file against its build's hash: a server that sends another build's
  // program makes the install fail, and the page goes on from the network.
  const folder = secondBuild();
  const mixed = path.join(scratch, 'mixed');
  rmSync(mixed, { recursive: true, force: true });
  execFileSync('cp', ['-r', build, mixed]);
  for (const suffix of ['', '.gz', '.br']) {
    try { copyFileSync(path.join(folder, 'orchardly.data' + suffix), path.join(mixed, 'orchardly.data' + suffix)); } catch {}
  }
  const site = await serveBuild(mixed);
  const context = await phone();
  const page = await context.newPage();
  const logged = [];
  page.on('console', (message) => logged.push(message.text()));
  const failed = new Promise((resolve) => context.on('serviceworker', (worker) => resolve(worker)));
  await page.goto(site.url + '?scene=showcase');
  await firstFrame(page);
  await failed;
  // The failed install leaves no registration behind.
  for (let tries = 0; tries < 600; ++tries) {
    if (!(await page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration())))) break;
    await page.waitForTimeout(100);
  }
  assert.equal(await page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration())), false);
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller), null);
  assert.deepEqual(await cacheNames(page), []);
  await context.close();
  await site.stop();
});

test('the splash shows the title and the download progress, and fades out at the first frame', async () => {
  const site = await serveBuild(build);
  const context = await phone(false);
  const page = await context.newPage();
  const errors = watch(page);
  // A slow phone network, so the download comes in many parts.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 40, downloadThroughput: 400 * 1024, uploadThroughput: 100 * 1024 });
  await page.goto(site.url + '?scene=showcase', { waitUntil: 'commit' });
  await page.waitForFunction(() => window.orchardlyProgress && window.orchardlyProgress.length > 0);
  const during = await page.evaluate(() => ({
    title: document.querySelector('#splash h1').textContent,
    shown: getComputedStyle(document.getElementById('splash')).opacity,
    drawn: window.orchardlyFirstFrame !== undefined,
  }));
  assert.deepEqual(during, { title: 'Orchardly', shown: '1', drawn: false });
  await page.waitForFunction(() => window.orchardlyProgress.some((value) => value > 0.3), null, { timeout: 30000 });
  await page.screenshot({ path: picture('web-splash.png'), scale: 'css' });
  await firstFrame(page);
  await page.waitForFunction(() => document.getElementById('splash') === null, null, { timeout: 10000 });
  const progress = await page.evaluate(() => window.orchardlyProgress);
  assert.ok(progress.length > 5, `parts: ${progress.length}`);
  assert.ok(progress.some((value) => value > 0.05 && value < 0.95), `progress ${progress}`);
  assert.ok(progress.every((value, i) => i === 0 || value >= progress[i - 1]), 'it never goes back');
  assert.equal(progress[progress.length - 1], 1);
  assert.deepEqual(errors, []);
  await context.close();
  await site.stop();
});

test('a failed program download says so with a retry, which then starts the game', async () => {
  const site = await serveBuild(build);
  const context = await phone(false);
  const page = await context.newPage();
  const errors = watch(page);
  let refused = 0;
  await page.route('**/orchardly.wasm', (route) => {
    if (refused++ === 0) route.fulfill({ status: 503, body: 'busy' });
    else route.continue();
  });
  await page.goto(site.url + '?scene=showcase');
  await page.waitForSelector('#retry', { state: 'visible', timeout: 30000 });
  assert.match(await page.textContent('#failure-text'), /could not load/);
  assert.ok(errors.some((line) => line.includes('orchardly: the game could not load') && line.includes('503')),
            `errors: ${errors}`);
  assert.equal(await page.evaluate(() => window.orchardlyFirstFrame), undefined);
  errors.length = 0;
  await page.click('#retry');
  await page.waitForFunction(() => window.orchardlyFirstFrame !== undefined, null, { timeout: 60000 });
  assert.equal(refused, 2);
  assert.deepEqual(errors, []);
  await context.close();
  await site.stop();
});
