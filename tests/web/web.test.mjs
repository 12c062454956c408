// The game in a phone browser: loading, drawing, touch (several fingers at once), the mouse,
// the profile kept across reloads, a broken stored profile, and a picture of the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import { serve, launch, launchOwnProcess, phone, probe, firstFrame, cssPoint, PHONE } from './harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = process.env.ORCHARDLY_WEB_BUILD || path.join(root, 'build/web/app');
let site, browser;

before(async () => {
  site = await serve(build);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

/// A fresh phone page of the game, with its console's errors collected.
async function open(context, url = site.url) {
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  await firstFrame(page);
  return { page, errors };
}

/// Frames go on in the page: waits for `count` more of them.
async function frames(page, count) {
  const start = (await probe(page)).frames;
  await page.waitForFunction((until) => JSON.parse(Module.ccall('orchardly_probe', 'string', [], [])).frames >= until,
                             start + count, { timeout: 60000 });
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

// How soon the first frame comes is a benchmark's figure (tools/web-bench.sh), not a test's.
test('the page fills the phone screen at the capped pixel ratio and draws without a console error', async () => {
  const context = await phone(browser);
  const { page, errors } = await open(context);
  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { width: canvas.width, height: canvas.height, box: [box.left, box.top, box.width, box.height],
             view: [innerWidth, innerHeight], scrollable: document.documentElement.scrollHeight > innerHeight,
             loading: !!document.getElementById('loading'), selection: getComputedStyle(document.body).userSelect };
  });
  // The device draws at scale 3; the buffer is the page's box at 2 (4 pixels per CSS pixel, not 9).
  assert.deepEqual([layout.width, layout.height], [PHONE.width * 2, PHONE.height * 2]);
  assert.ok(layout.width * layout.height <= 4 * PHONE.width * PHONE.height, `${layout.width}x${layout.height}`);
  assert.deepEqual(layout.box, [0, 0, PHONE.width, PHONE.height], 'the canvas fills the screen');
  assert.deepEqual(layout.view, [PHONE.width, PHONE.height]);
  assert.equal(layout.scrollable, false);
  assert.equal(layout.loading, false, 'the loading indicator is gone once the game draws');
  assert.equal(layout.selection, 'none');
  const state = await probe(page);
  assert.deepEqual(state.screen, [780, 1688]);
  // Pixels of the canvas are not all one colour: the scene was drawn.
  const shot = await page.screenshot();
  assert.ok(shot.length > 20000, 'the picture is not blank');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a touch drag moves the joystick and the character; a second finger taps a button meanwhile', async () => {
  const context = await phone(browser);
  const { page, errors } = await open(context);
  const cdp = await context.newCDPSession(page);
  const start = await probe(page);
  const base = cssPoint(start, start.joystickAt);
  const button = cssPoint(start, start.buttonAt);
  await touch(cdp, 'touchStart', [[7, base]]);
  await touch(cdp, 'touchMove', [[7, { x: base.x, y: base.y - 60 }]]);
  await frames(page, 6);
  const held = await probe(page);
  assert.ok(held.joystick[1] > 0.5, `joystick ${held.joystick}`);
  // Up on the stick walks away from the camera (+z).
  assert.ok(held.mover[1] > start.mover[1] + 0.05, `mover ${start.mover} -> ${held.mover}`);
  // The thumb stays on the joystick while another finger taps the crate's button.
  const moved = cssPoint(held, held.buttonAt);
  await touch(cdp, 'touchStart', [[7, { x: base.x, y: base.y - 60 }], [8, moved]]);
  // A touchEnd names the fingers that lift.
  await touch(cdp, 'touchEnd', [[8, moved]]);
  await frames(page, 5);
  const both = await probe(page);
  assert.equal(both.taps, start.taps + 1, `button at ${held.buttonAt}, then ${both.buttonAt}; joystick ${both.joystick}`);
  assert.ok(both.joystick[1] > 0.5, 'the joystick is still held');
  assert.ok(both.mover[1] > held.mover[1], 'the character still walks');
  await touch(cdp, 'touchEnd', [[7, { x: base.x, y: base.y - 60 }]]);
  await frames(page, 3);
  assert.deepEqual((await probe(page)).joystick, [0, 0]);
  assert.ok(button.x > 0);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a tap on a button acts, with a finger and with the mouse of a desktop browser', async () => {
  const context = await phone(browser);
  const { page, errors } = await open(context);
  const start = await probe(page);
  const button = cssPoint(start, start.buttonAt);
  await page.touchscreen.tap(button.x, button.y);
  await frames(page, 2);
  assert.equal((await probe(page)).taps, start.taps + 1);
  await context.close();

  const desktop = await browser.newContext({ viewport: { width: 450, height: 800 } });
  const { page: mousePage, errors: mouseErrors } = await open(desktop);
  const state = await probe(mousePage);
  const at = { x: state.buttonAt[0], y: state.screen[1] - 1 - state.buttonAt[1] };
  await mousePage.mouse.click(at.x, at.y);
  await frames(mousePage, 2);
  assert.equal((await probe(mousePage)).taps, state.taps + 1);
  assert.deepEqual(errors, []);
  assert.deepEqual(mouseErrors, []);
  await desktop.close();
});

test('the profile is kept in the browser across a reload; a broken stored profile is reported and kept aside', async () => {
  const context = await phone(browser);
  const { page, errors } = await open(context);
  await page.evaluate(() => Module.ccall('orchardly_set_nickname', null, ['string'], ['Quince']));
  // What the page does when it is hidden: the game pauses (and saves), the folder is stored.
  await page.evaluate(() => window.orchardlyHide());
  await page.waitForFunction(() => window.orchardlySynced >= 1, null, { timeout: 30000 });
  assert.ok(await page.evaluate(() => Module.FS.analyzePath('/data/main.save').exists));
  await page.reload();
  await firstFrame(page);
  assert.equal(await page.evaluate(() => Module.ccall('orchardly_nickname', 'string', [], [])), 'Quince');
  assert.deepEqual(errors, []);

  // A stored file that is not a profile: stored, and the page leaves it as it is when it goes.
  await page.evaluate(() => new Promise((resolve, reject) => {
    Module.FS.writeFile('/data/main.save', 'not a profile {');
    Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    Module.persistent = false;
  }));
  await page.reload();
  await firstFrame(page);
  await frames(page, 2);
  assert.ok(errors.length >= 1 && errors.some((line) => line.includes('[error]')), `errors: ${errors}`);
  assert.equal(await page.evaluate(() => Module.ccall('orchardly_nickname', 'string', [], [])), '');
  // As natively, the next save keeps the broken file aside once, and both are stored.
  await page.evaluate(() => window.orchardlyHide());
  await page.waitForFunction(() => window.orchardlySynced >= 1, null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => Module.FS.readFile('/data/main.save.broken', { encoding: 'utf8' })),
               'not a profile {');
  await context.close();
});

/// The profile's nickname as the game holds it.
async function nickname(page) {
  return page.evaluate(() => Module.ccall('orchardly_nickname', 'string', [], []));
}

/// "main.save" as the browser's storage holds it now (IDBFS's store), or ''.
async function storedProfile(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const request = indexedDB.open('/data');
    request.onerror = () => resolve('');
    request.onsuccess = () => {
      try {
        const get = request.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/data/main.save');
        get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : '');
        get.onerror = () => resolve('');
      } catch {
        resolve('');
      }
    };
  }));
}

async function setNickname(page, name) {
  await page.evaluate((text) => Module.ccall('orchardly_set_nickname', null, ['string'], [text]), name);
}

// None of these calls the page's own hide: the page goes as a player makes it go.
test('a change is kept when the page is reloaded at once', async () => {
  const context = await phone(browser);
  const { page, errors } = await open(context);
  await setNickname(page, 'Medlar');
  await page.reload();
  await firstFrame(page);
  assert.equal(await nickname(page), 'Medlar');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a change is kept when the page is closed', async () => {
  const context = await phone(browser);
  const { page, errors } = await open(context);
  await setNickname(page, 'Loquat');
  await page.close({ runBeforeUnload: true });
  await page.waitForEvent('close').catch(() => {});
  const { page: again, errors: againErrors } = await open(context);
  assert.equal(await nickname(again), 'Loquat');
  assert.deepEqual(errors, []);
  assert.deepEqual(againErrors, []);
  await context.close();
});

test('a change is kept when the browser is killed a few seconds later', async () => {
  const folder = await mkdtemp(path.join(os.tmpdir(), 'orchardly-web-'));
  try {
    const first = await launchOwnProcess(folder);
    const page = await first.context.newPage();
    await page.goto(site.url);
    await firstFrame(page);
    await setNickname(page, 'Sloe');
    // The game saves the change on its own within a few seconds, and the page stores it.
    let stored = '';
    for (let tries = 0; tries < 150 && !stored.includes('Sloe'); ++tries) {
      await page.waitForTimeout(200);
      stored = await storedProfile(page);
    }
    assert.ok(stored.includes('Sloe'), `stored: ${stored}`);
    const syncs = await page.evaluate(() => window.orchardlySyncs);
    assert.equal(syncs.most, 1, 'never two syncs at once');
    await first.kill();

    const second = await launchOwnProcess(folder);
    const reopened = await second.context.newPage();
    await reopened.goto(site.url);
    await firstFrame(reopened);
    assert.equal(await nickname(reopened), 'Sloe');
    await second.kill();
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});

test('saves made while the storage is written are taken by one more sync', async () => {
  const context = await phone(browser);
  const { page, errors } = await open(context);
  // Three saves at once: the first starts a sync, the other two wait for one more.
  await page.waitForFunction(() => window.orchardlySyncs.started === window.orchardlySyncs.done);
  const syncs = await page.evaluate(() => new Promise((resolve) => {
    const before = { ...window.orchardlySyncs };
    Module.onSaved();
    Module.onSaved();
    Module.onSaved();
    const poll = () => {
      const now = window.orchardlySyncs;
      if (now.done - before.done >= 2 && now.started === now.done) resolve({ before, now: { ...now } });
      else setTimeout(poll, 20);
    };
    poll();
  }));
  assert.equal(syncs.now.started - syncs.before.started, 2);
  assert.equal(syncs.now.most, 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a picture of the page', async () => {
  const context = await phone(browser);
  const { page } = await open(context);
  await frames(page, 10);
  const shot = process.env.ORCHARDLY_WEB_SCREENSHOT || path.join(root, 'build/web/web-screenshot.png');
  await page.screenshot({ path: shot, scale: 'css' });
  await context.close();
});

test('a hidden page stops its frames and pauses; shown again it goes on', async () => {
  const context = await phone(browser);
  const { page, errors } = await open(context);
  await page.evaluate(() => window.orchardlyHide());
  const hidden = (await probe(page)).frames;
  await page.waitForTimeout(1500);
  assert.equal((await probe(page)).frames, hidden, 'no frame while hidden');
  // The pause saved the profile.
  assert.ok(await page.evaluate(() => Module.FS.analyzePath('/data/main.save').exists));
  const before = (await probe(page)).mover;
  await page.evaluate(() => window.orchardlyShow());
  await frames(page, 3);
  assert.deepEqual((await probe(page)).mover, before, 'nothing moved by itself after the pause');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a browser that keeps nothing plays on without saving and says so once', async () => {
  const context = await phone(browser);
  await context.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  const page = await context.newPage();
  const warnings = [], errors = [];
  page.on('console', (message) => {
    if (message.type() === 'warning') warnings.push(message.text());
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(site.url);
  await firstFrame(page);
  await frames(page, 2);
  await page.evaluate(() => window.orchardlyHide());
  assert.equal(await page.evaluate(() => Module.FS.analyzePath('/data/main.save').exists), false);
  assert.equal(warnings.filter((line) => line.includes('without saving')).length, 1, `warnings: ${warnings}`);
  await page.evaluate(() => window.orchardlyShow());
  await frames(page, 2);
  assert.deepEqual(errors, []);
  await context.close();
});

test('without a scene named the page opens the farm and plays it without a console error', async () => {
  const context = await phone(browser);
  const { page, errors } = await open(context, site.url.replace('?scene=showcase', ''));
  await frames(page, 10);
  const state = await probe(page);
  assert.ok(state.frames >= 10);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the farm is kept across a reload: a regrowing tree counts on from where it was, time away included', async () => {
  const context = await phone(browser);
  const { page, errors } = await open(context, site.url.replace('?scene=showcase', ''));
  const farm = async () => JSON.parse(await page.evaluate(() => Module.ccall('orchardly_farm', 'string', [], [])));
  assert.deepEqual((await farm()).AppleSlot, [0, 0], 'the apple tree starts grown');
  // As a harvest leaves it: the tree regrows for its 70 s.
  await page.evaluate(() => Module.ccall('orchardly_farm_regrow', null, ['string', 'number'], ['AppleSlot', 70]));
  await frames(page, 30);
  const before = (await farm()).AppleSlot;
  assert.equal(before[0], 1);
  assert.ok(before[1] < 70 && before[1] > 60, `left ${before[1]}`);
  const hiddenAt = Date.now();
  await page.evaluate(() => window.orchardlyHide());
  await page.waitForFunction(() => window.orchardlySynced >= 1, null, { timeout: 30000 });
  await page.waitForTimeout(1500);
  await page.reload();
  await firstFrame(page);
  const away = (Date.now() - hiddenAt) / 1000;
  const after = (await farm()).AppleSlot;
  assert.equal(after[0], 1, 'still regrowing after the reload');
  // The countdown went on by the time the page was away, and no more.
  assert.ok(after[1] <= before[1] - 1.4, `left ${after[1]} after ${before[1]}, ${away} s away`);
  assert.ok(after[1] >= before[1] - away - 0.5, `left ${after[1]} after ${before[1]}, ${away} s away`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the settings offer the game recorded so far as a download that starts where the game did', async () => {
  const context = await phone(browser);
  const { page, errors } = await open(context, site.url.replace('?scene=showcase', ''));
  await frames(page, 10);
  const start = await probe(page);
  const gear = cssPoint(start, start.gearAt);
  await page.touchscreen.tap(gear.x, gear.y);
  await frames(page, 30);
  const open_ = await probe(page);
  const save = cssPoint(open_, open_.saveRecordingAt);
  const [download] = await Promise.all([page.waitForEvent('download'), page.touchscreen.tap(save.x, save.y)]);
  assert.match(download.suggestedFilename(), /^orchardly-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.rec$/);
  const text = await new Promise(async (resolve, reject) => {
    const chunks = [];
    const stream = await download.createReadStream();
    stream.on('data', (chunk) => chunks.push(chunk));
    stream.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    stream.on('error', reject);
  });
  const lines = text.split('\n');
  assert.equal(lines[0], '# orchardly recording: orchardly --replay FILE plays it back');
  assert.equal(lines[1], 'scene farm');
  assert.equal(lines[2], 'profile none', 'a fresh page starts from no profile');
  assert.match(lines[3], /^seed \d+$/);
  assert.match(lines[4], /^clock \d+$/);
  assert.ok(lines.includes(`screen ${start.screen[0]} ${start.screen[1]}`), 'the canvas size is recorded');
  assert.ok(lines.filter((line) => line.startsWith('frame ')).length >= 40, 'every frame so far');
  assert.ok(lines.some((line) => /^press \d+ /.test(line)), 'the tap on the gear');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the back gesture pauses the farm instead of leaving the page, and again resumes it', async () => {
  const context = await phone(browser);
  const { page, errors } = await open(context, site.url.replace('?scene=showcase', ''));
  const address = page.url();
  // A first touch (on the grass, no button) lets the page catch the gesture.
  await page.touchscreen.tap(300, 600);
  const start = (await probe(page)).gameTime;
  await frames(page, 5);
  assert.ok((await probe(page)).gameTime > start, 'the game runs');
  await page.evaluate(() => history.back());
  await frames(page, 5);
  const paused = (await probe(page)).gameTime;
  await frames(page, 20);
  assert.equal((await probe(page)).gameTime, paused, 'game time stands still while paused');
  assert.equal(page.url(), address, 'the page stays');
  await page.evaluate(() => history.back());
  await frames(page, 20);
  assert.ok((await probe(page)).gameTime > paused, 'a second back gesture resumes');
  assert.equal(page.url(), address);
  assert.deepEqual(errors, []);
  await context.close();
});

/// Taps the engine pixel `name` of the probe names and waits a few frames; fails when the probe
/// shows no such button now.
async function tapProbed(page, name, after = 20) {
  const state = await probe(page);
  assert.ok(state[name], `${name} is not shown: ${JSON.stringify(state)}`);
  const at = cssPoint(state, state[name]);
  await page.touchscreen.tap(at.x, at.y);
  await frames(page, after);
}

/// A fresh farm whose page records the vibrations it is asked for (a stub put in before load).
async function farmRecordingVibrations() {
  const context = await phone(browser);
  await context.addInitScript(() => {
    window.orchardlyVibrations = [];
    navigator.vibrate = (pattern) => { window.orchardlyVibrations.push(pattern); return true; };
  });
  const { page, errors } = await open(context, site.url.replace('?scene=showcase', ''));
  await frames(page, 10);
  return { context, page, errors, vibrations: () => page.evaluate(() => window.orchardlyVibrations) };
}

async function buyFirstUpgrade(page) {
  await tapProbed(page, 'cartAt');
  const before = (await probe(page)).price;
  await tapProbed(page, 'buyAt');
  const after = (await probe(page)).price;
  assert.notEqual(after, before, `the upgrade was bought (price ${before} -> ${after})`);
}

test('a purchase vibrates the phone, and not once the settings switch vibration off', async () => {
  const on = await farmRecordingVibrations();
  await buyFirstUpgrade(on.page);
  assert.deepEqual(await on.vibrations(), [35]);
  assert.deepEqual(on.errors, []);
  await on.context.close();

  const off = await farmRecordingVibrations();
  await tapProbed(off.page, 'gearAt', 30);
  await tapProbed(off.page, 'vibrationAt');
  await tapProbed(off.page, 'closeSettingsAt', 30);
  await buyFirstUpgrade(off.page);
  assert.deepEqual(await off.vibrations(), []);
  assert.deepEqual(off.errors, []);
  await off.context.close();
});
