// The browser build on the farm as a phone plays it, in headless chromium: time from navigation
// to the first frame, and frames per second standing and walking (the joystick held by a
// finger that circles, so the farmer walks round the farm). Then the same with chromium's CPU
// slowed 4 times (DevTools' `Emulation.setCPUThrottlingRate`), as a mid-range phone.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, phone, probe, firstFrame, cssPoint, PHONE } from './harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = await serve(process.env.ORCHARDLY_WEB_BUILD || path.join(root, 'build/web/app'));
const farm = site.url.replace('?scene=showcase', '');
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

const quick = [];
for (let i = 0; i < 3; ++i) quick.push(await run(1));
const slow = await run(4);
await browser.close();
site.server.close();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const size = `${PHONE.width}x${PHONE.height} at device scale ${PHONE.scale}, drawn at ${quick[0].screen.join('x')}`;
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
