// Time from navigation to the first frame, and frames per second, of the browser build on the
// phone viewport in headless chromium.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, phone, probe, firstFrame } from './harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = await serve(process.env.ORCHARDLY_WEB_BUILD || path.join(root, 'build/web/app'));
const browser = await launch();
const loads = [];
let fps = 0;
for (let run = 0; run < 3; ++run) {
  const context = await phone(browser);
  const page = await context.newPage();
  await page.goto(site.url);
  const drawn = await firstFrame(page);
  const loaded = await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
  loads.push({ drawn, loaded });
  if (run === 2) {
    const before = (await probe(page)).frames;
    const start = Date.now();
    await page.waitForTimeout(5000);
    fps = ((await probe(page)).frames - before) / ((Date.now() - start) / 1000);
  }
  await context.close();
}
await browser.close();
site.server.close();
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`navigation to first frame: ${Math.round(median(loads.map((l) => l.drawn)))} ms (median of 3; ` +
            `load event at ${Math.round(median(loads.map((l) => l.loaded)))} ms)`);
console.log(`frames per second at 390x844, device scale 3 (1170x2532 pixels): ${fps.toFixed(1)}`);
