// The farm as a phone browser shows it, in portrait and in landscape, for the README (at device
// scale 1, so the pictures stay small):
//   node shots.mjs OUT_FOLDER    (the browser build served from build/web/app)
import path from 'node:path';
import { serve, launch, firstFrame } from './harness.mjs';

const out = process.argv[2] || '.';
const site = await serve(path.resolve('../../build/web/app'));
const farm = site.url.replace('?scene=showcase', '');
const browser = await launch();
try {
  for (const [name, width, height] of [['web-farm-portrait.png', 390, 844], ['web-farm-landscape.png', 844, 390]]) {
    const context = await browser.newContext({
      viewport: { width, height }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
    });
    const page = await context.newPage();
    await page.goto(farm);
    await firstFrame(page);
    // The farm settles (the hint fades in, the camera glides to the farmer).
    await page.waitForTimeout(3000);
    await page.screenshot({ path: path.join(out, name) });
    await context.close();
    console.log(path.join(out, name));
  }
} finally {
  await browser.close();
  site.server.close();
}
