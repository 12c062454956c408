// The screen's wake lock: the page holds one while a minigame plays and lets it go after. A
// minigame is reached as the scripted player reaches it: the benchmark's page (build/web/bench,
// app/web/web_bench.cpp) records the player's fingers headless, then plays them back drawn on a
// fresh farm, with the game's own watch of the minigames (app/web/minigame_watch.cpp) and the
// page's own wake lock (app/web/shell.html). A stand-in for `navigator.wakeLock` keeps count of
// what the page asks for and lets go.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, phone } from './harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = process.env.ORCHARDLY_WEB_BENCH_BUILD || path.join(root, 'build/web/bench');
let site, browser;

before(async () => {
  site = await serve(build);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

function standInWakeLock() {
  const log = [];
  let held = 0;
  window.wakeLockLog = log;
  window.wakeLocksHeld = () => held;
  const wakeLock = {
    request(type) {
      log.push(`request ${type}`);
      const lock = new EventTarget();
      lock.type = type;
      lock.released = false;
      lock.release = () => {
        if (!lock.released) {
          lock.released = true;
          held--;
          log.push('release');
          // How far the replay had come: the game's own frame lets go, not the replay's end.
          window.wakeLockReleasedAt = JSON.parse(Module.ccall('orchardly_bench_result', 'string', [], [])).replayed;
          lock.dispatchEvent(new Event('release'));
        }
        return Promise.resolve();
      };
      held++;
      return Promise.resolve(lock);
    },
  };
  Object.defineProperty(navigator, 'wakeLock', { value: wakeLock, configurable: true });
}

test('the screen is kept on while the first minigame plays, and let go when it ends', async () => {
  const context = await phone(browser);
  await context.addInitScript(standInWakeLock);
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error' && !/Failed to load resource|fetching the script/.test(message.text())) errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(site.url.replace('?scene=showcase', ''));
  const result = async () => JSON.parse(await page.evaluate(() => Module.ccall('orchardly_bench_result', 'string', [], [])));
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module._orchardly_bench_result &&
                             JSON.parse(Module.ccall('orchardly_bench_result', 'string', [], [])).ready,
                             null, { timeout: 120000 });
  // The loop up to a second after the first minigame's end.
  const recorded = await page.evaluate(() => Module._orchardly_bench_record(0, 1));
  assert.ok(recorded > 0, (await result()).said);
  assert.equal(await page.evaluate(() => Module._orchardly_bench_play(4)), 1);

  // Walking to the first station: nothing asked for.
  await page.waitForFunction(() => JSON.parse(Module.ccall('orchardly_bench_result', 'string', [], [])).drawn > 10);
  let state = await result();
  assert.equal(state.minigame, false, 'the replay starts on the farm, not in a minigame');
  assert.deepEqual(await page.evaluate(() => window.wakeLockLog), []);

  // The minigame: the lock is asked for and held.
  await page.waitForFunction(() => JSON.parse(Module.ccall('orchardly_bench_result', 'string', [], [])).minigame,
                             null, { timeout: 120000 });
  await page.waitForFunction(() => window.wakeLocksHeld() === 1 && window.orchardlyWakeLock());
  assert.deepEqual(await page.evaluate(() => window.wakeLockLog), ['request screen']);

  // It ends: let go, while the farm plays on.
  await page.waitForFunction(() => JSON.parse(Module.ccall('orchardly_bench_result', 'string', [], [])).done,
                             null, { timeout: 120000 });
  state = await result();
  assert.equal(state.diverged, -1, 'the replay played as the player did');
  assert.deepEqual(await page.evaluate(() => window.wakeLockLog), ['request screen', 'release']);
  const releasedAt = await page.evaluate(() => window.wakeLockReleasedAt);
  assert.ok(releasedAt < recorded, `let go at frame ${releasedAt} of ${recorded}, before the replay ended`);
  assert.equal(await page.evaluate(() => window.orchardlyWakeLock()), false);
  assert.deepEqual(errors, []);
  await context.close();
});
