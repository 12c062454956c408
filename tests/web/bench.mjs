// The browser build on the farm as a phone plays it, in headless chromium: time from navigation
// to the first frame, and frames per second standing and walking (the joystick held by a
// finger that circles, so the farmer walks round the farm). Then the same with chromium's CPU
// slowed 4 times (DevTools' `Emulation.setCPUThrottlingRate`), as a mid-range phone.
//
// Then the whole loop as played, on the benchmark's page (build/web/bench, app/web/web_bench.cpp):
// the scripted player plays the loop headless in the page, its fingers written down, and the
// page plays them back on a fresh farm one frame per animation frame, drawn; frames per second
// per step of the loop (walking, the cut and push minigames, the slicer, the pot, the table, the
// shop), normally and with the CPU slowed 4 times (slowed after the recording, so that only the
// play is).
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, phone, probe, firstFrame, cssPoint, PHONE } from './harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = await serve(process.env.ORCHARDLY_WEB_BUILD || path.join(root, 'build/web/app'));
const farm = site.url.replace('?scene=showcase', '');
const benchSite = await serve(process.env.ORCHARDLY_WEB_BENCH_BUILD || path.join(root, 'build/web/bench'));
const browser = await launch();
const seconds = Number(process.env.ORCHARDLY_BENCH_SECONDS || 5);

async function touch(cdp, type, at) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
}

/// Frames per second over `seconds` of the page's own frame count, while `act(elapsed)` runs
/// every 100 ms.
async function fps(page, act = async () => {}) {
  const before = (await probe(page)).frames;
  const start = Date.now();
  while (Date.now() - start < seconds * 1000) {
    await act((Date.now() - start) / 1000);
    await page.waitForTimeout(100);
  }
  return ((await probe(page)).frames - before) / ((Date.now() - start) / 1000);
}

/// One phone page of the farm at CPU throttling `rate`: first frame, standing, walking.
async function run(rate) {
  const context = await phone(browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (rate > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.goto(farm);
  const drawn = await firstFrame(page, 180000);
  const loaded = await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
  await page.waitForTimeout(1000);  // the first frames' shaders and textures settle
  const standing = await fps(page);
  const state = await probe(page);
  if (!state.joystickAt) throw new Error('the farm shows no joystick');
  const base = cssPoint(state, state.joystickAt);
  await touch(cdp, 'touchStart', base);
  // The way walked, summed over the samples (a circle ends near where it began).
  let moved = 0, last = state.mover;
  const walking = await fps(page, async (t) => {
    const angle = t * 1.2;  // one turn in about five seconds
    await touch(cdp, 'touchMove', { x: base.x + 50 * Math.sin(angle), y: base.y - 50 * Math.cos(angle) });
    const at = (await probe(page)).mover;
    moved += Math.hypot(at[0] - last[0], at[1] - last[1]);
    last = at;
  });
  await touch(cdp, 'touchEnd', base);
  await context.close();
  return { drawn, loaded, standing, walking, moved, screen: state.screen };
}

/// The loop played back on the benchmark's page at CPU throttling `rate`.
async function loop(rate) {
  const context = await phone(browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(benchSite.url.replace('?scene=showcase', ''));
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module._orchardly_bench_result &&
                             JSON.parse(Module.ccall('orchardly_bench_result', 'string', [], [])).ready,
                             null, { timeout: 120000 });
  const started = Date.now();
  const recorded = await page.evaluate(() => Module._orchardly_bench_record(0, 0));
  const recordSeconds = (Date.now() - started) / 1000;
  const result = async () => JSON.parse(await page.evaluate(() => Module.ccall('orchardly_bench_result', 'string', [], [])));
  if (recorded <= 0) throw new Error(`the scripted player did not play the loop:\n${(await result()).said}`);
  if (rate > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  if (!await page.evaluate(() => Module._orchardly_bench_play(1))) throw new Error('the replay did not start');
  let state = await result();
  while (!state.done) {
    if (errors.length) throw new Error(errors.join('\n'));
    await page.waitForTimeout(1000);
    state = await result();
  }
  await context.close();
  if (state.diverged >= 0) throw new Error(`the replay went its own way at frame ${state.diverged} of ${recorded}`);
  return { ...state, recordSeconds };
}

const quick = [];
for (let i = 0; i < 3; ++i) quick.push(await run(1));
const slow = await run(4);
const played = process.env.ORCHARDLY_BENCH_LOOP === '0' ? [] : [await loop(1), await loop(4)];
await browser.close();
site.server.close();
benchSite.server.close();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const size = `${PHONE.width}x${PHONE.height} (${PHONE.width * PHONE.scale}x${PHONE.height * PHONE.scale} pixels) at ` +
             `device scale ${PHONE.scale}, drawn at ${quick[0].screen.join('x')}`;
console.log(`the farm, ${size}:`);
console.log(`  navigation to first frame: ${Math.round(median(quick.map((r) => r.drawn)))} ms (median of 3; ` +
            `load event at ${Math.round(median(quick.map((r) => r.loaded)))} ms)`);
console.log(`  frames per second standing: ${median(quick.map((r) => r.standing)).toFixed(1)}, ` +
            `walking: ${median(quick.map((r) => r.walking)).toFixed(1)} (median of 3)`);
console.log(`CPU slowed 4x (a mid-range phone):`);
console.log(`  navigation to first frame: ${Math.round(slow.drawn)} ms`);
console.log(`  frames per second standing: ${slow.standing.toFixed(1)}, walking: ${slow.walking.toFixed(1)}`);
console.log(`(the farmer walked ${quick.map((r) => r.moved.toFixed(1)).join(', ')} and ${slow.moved.toFixed(1)} m ` +
            `in ${seconds} s)`);
if (played.length) {
  const [normal, slowed] = played;
  console.log(`\nthe loop as played (${normal.recorded} frames, recorded in ${normal.recordSeconds.toFixed(1)} s; ` +
              `the replay matched the recording frame for frame), drawn at ${normal.screen.join('x')}:`);
  console.log('step     frames   fps  mean ms  p95 ms  worst ms | CPU 4x: fps  mean ms  p95 ms  worst ms');
  for (const step of Object.keys(normal.steps)) {
    const a = normal.steps[step], b = slowed.steps[step];
    if (!a.frames) continue;
    const row = (r) => `${r.fps.toFixed(1).padStart(5)} ${r.mean.toFixed(1).padStart(8)} ${r.p95.toFixed(1).padStart(7)} ` +
                       `${r.worst.toFixed(1).padStart(9)}`;
    console.log(`${step.padEnd(7)} ${String(a.frames).padStart(7)} ${row(a)} |    ${row(b)}`);
  }
}
