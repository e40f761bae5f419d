// The browser build in headless Chromium on a phone's viewport (360x640 CSS pixels at a device
// pixel ratio of 2, touch): it starts without page errors, frames advance, a touch starts the
// run, a drag steers the plane, a tab switch pauses, a screen held still is drawn again after a
// tap and only then, a file written through the game's atomic
// writer survives a reload and a browser restart, refused or full storage leaves the game
// playing with one notice, and a browser without WebGL 2 gets a readable message.
// Usage: node tests/web/smoke.js [build/web] [--screenshot FILE]
// Exit status 0 when all holds, 1 on a failure, 77 (skipped) without Chromium, puppeteer-core
// or the build.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {ROOT, skip, findChromium, loadPuppeteer, launch} = require('./browser.js');
const {serve} = require(path.join(ROOT, 'scripts', 'serve-web.js'));

const VIEWPORT = {width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const OVERALL_LIMIT_MS = 240000;
const SAVE_NAME = 'smoke-test.json';
const STORAGE_NOTICE = 'Progress cannot be kept';

let failures = 0;
function check(ok, what, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
  return ok;
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const status = page => page.evaluate(() => JSON.parse(Module.ccall('skyswarm_status', 'string', [], [])));

function playerOf(state) {
  const m = /player=\(([-\d.]+), ([-\d.]+), ([-\d.]+)\)/.exec(state.state || '');
  return m ? {x: Number(m[1]), z: Number(m[3])} : null;
}

// Opens the game on a new page; `before` runs in the page ahead of its own scripts.
async function openGame(browser, url, pageErrors, before) {
  const page = await browser.newPage();
  page.on('pageerror', e => pageErrors.push(e.message));
  page.messages = [];
  page.on('console', m => {
    page.messages.push(m.text());
    if (m.type() === 'error' || m.type() === 'warn') console.log(`  page ${m.type()}: ${m.text()}`);
  });
  await page.setViewport(VIEWPORT);
  if (before) await page.evaluateOnNewDocument(before);
  const started = Date.now();
  await page.goto(url);
  return {page, started};
}

async function waitForFrames(page, frames, timeout = 60000) {
  await page.waitForFunction(
      n => window.Module && Module.calledRun && JSON.parse(Module.ccall('skyswarm_status', 'string', [], [])).frames >= n,
      {timeout, polling: 50}, frames);
}

// The direction of the plane's motion over `ms`, as a unit vector on the ground.
async function heading(page, ms) {
  const a = playerOf(await status(page));
  await sleep(ms);
  const b = playerOf(await status(page));
  const dx = b.x - a.x, dz = b.z - a.z, length = Math.hypot(dx, dz);
  return {x: dx / length, z: dz / length, length};
}

async function dragTo(page, from, to, steps) {
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    await sleep(30);
  }
}

// Counts the sound buffers the page's Web Audio starts playing, and keeps its contexts' states.
function watchAudio() {
  const made = [];
  const Original = window.AudioContext;
  window.AudioContext = function(...args) {
    const context = new Original(...args);
    made.push(context);
    return context;
  };
  window.AudioContext.prototype = Original.prototype;
  let played = 0;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function(...args) {
    played++;
    return start.apply(this, args);
  };
  window.soundReport = () => ({states: made.map(c => c.state), played});
}

async function playthrough(browser, url, pageErrors, screenshot) {
  const {page, started} = await openGame(browser, url, pageErrors, watchAudio);
  await waitForFrames(page, 1);
  const startup = Date.now() - started;
  check(true, 'the game starts', `${startup} ms from navigation to the first frame`);
  const first = await status(page);
  check(first.css[0] === 360 && first.css[1] === 640 && first.drawable[0] === 720 && first.drawable[1] === 1280,
        'the canvas has the device pixels of the phone', `css ${first.css}, drawable ${first.drawable}`);

  const f0 = (await status(page)).frames;
  await sleep(3000);
  const f1 = (await status(page)).frames;
  const fps = (f1 - f0) / 3;
  check(f1 > f0, 'frames advance', `${fps.toFixed(1)} frames per second`);

  const silent = await page.evaluate(() => window.soundReport());
  const finger = {x: 180, y: 450};
  await page.touchscreen.touchStart(finger.x, finger.y);
  await sleep(300);
  const touched = await status(page);
  check(/state=GS_STARTED/.test(touched.state), 'a touch starts the run', touched.state);
  // CSS pixels from the top-left become device pixels from the bottom-left.
  const at = touched.firstTouch || [NaN, NaN];
  check(Math.abs(at[0] - 360) <= 1 && Math.abs(at[1] - 380) <= 1, 'the touch lands where the finger is',
        `CSS (180, 450) is drawable (${at})`);

  // Held to one side, then to the other: the plane must end up flying the other way.
  const right = {x: 290, y: 450}, left = {x: 70, y: 450};
  await dragTo(page, finger, right, 8);
  await sleep(2200);
  const towardsRight = await heading(page, 500);
  await dragTo(page, right, left, 12);
  await sleep(2200);
  const towardsLeft = await heading(page, 500);
  const turned = Math.acos(Math.max(-1, Math.min(1, towardsRight.x * towardsLeft.x + towardsRight.z * towardsLeft.z)));
  check(towardsRight.length > 0 && towardsLeft.length > 0 && turned > Math.PI / 2, 'a drag steers the plane',
        `heading turned by ${(turned * 180 / Math.PI).toFixed(0)} degrees`);
  if (screenshot) {
    await page.screenshot({path: screenshot});
    console.log(`  screenshot: ${screenshot}`);
  }
  await page.touchscreen.touchEnd();
  await sleep(300);
  const sound = await page.evaluate(() => window.soundReport());
  // Suspended Web Audio is silent whatever was queued; the stream must flow once it runs.
  check(silent.states.join() === 'suspended' && sound.states.join() === 'running' && sound.played > silent.played + 5,
        'the page is silent until the first touch turns the sound on',
        `Web Audio ${silent.states} then ${sound.states}, ${sound.played - silent.played} buffers played since`);

  // Another tab in front hides this one.
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(500);
  const away = await status(page);
  check(away.paused && away.hidden, 'a tab switch pauses', `hidden ${away.hidden}, focused ${away.focused}`);
  await page.bringToFront();
  await other.close();
  await sleep(500);
  const back = await status(page);
  const backFrames = back.frames;
  await sleep(500);
  check(!back.paused && (await status(page)).frames > backFrames, 'coming back resumes');

  // Turned sideways the page keeps a portrait column (3:4 at most), in device pixels again.
  await page.setViewport({...VIEWPORT, width: 640, height: 360});
  await sleep(300);
  const sideways = await status(page);
  await page.setViewport(VIEWPORT);
  await sleep(300);
  const upright = await status(page);
  check(sideways.css.join() === '270,360' && sideways.drawable.join() === '540,720' &&
        upright.drawable.join() === '720,1280', 'the canvas follows the screen turning',
        `sideways css ${sideways.css} drawable ${sideways.drawable}, upright again ${upright.drawable}`);

  const text = JSON.stringify({written: new Date().toISOString(), coins: 35});
  const wrote = await page.evaluate((name, contents) =>
      Module.ccall('skyswarm_write_data_file', 'number', ['string', 'string'], [name, contents]), SAVE_NAME, text);
  await page.waitForFunction(() => !Module.savesPending(), {timeout: 10000, polling: 50});
  await page.reload();
  await waitForFrames(page, 1);
  const reloaded = await page.evaluate(name => Module.ccall('skyswarm_read_data_file', 'string', ['string'], [name]), SAVE_NAME);
  check(wrote === 1 && reloaded === text, 'a file written through the atomic writer survives a reload');
  await page.close();
  return {startup, fps, text};
}

async function storageRefused(browser, url, pageErrors) {
  const cases = [
    {
      what: 'storage refused at start',
      before: () => {
        Object.defineProperty(window, 'indexedDB', {
          get: () => ({open: () => { throw new DOMException('refused by the test', 'SecurityError'); }}),
        });
      },
    },
    {
      what: 'storage full on saving',
      before: () => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function(...args) {
          if (String(args[1]).includes('smoke-full')) throw new DOMException('full in the test', 'QuotaExceededError');
          return put.apply(this, args);
        };
      },
    },
  ];
  for (const c of cases) {
    const {page} = await openGame(browser, url, pageErrors, c.before);
    await waitForFrames(page, 1);
    for (let i = 0; i < 3; ++i) {
      await page.evaluate(name => Module.ccall('skyswarm_write_data_file', 'number', ['string', 'string'], [name, 'x']),
                          `smoke-full-${i}.json`);
      await sleep(200);
    }
    const f0 = (await status(page)).frames;
    await sleep(500);
    const playing = (await status(page)).frames > f0;
    const notice = await page.$eval('#notice', n => getComputedStyle(n).display !== 'none' ? n.textContent : '');
    const warnings = page.messages.filter(text => text.includes(STORAGE_NOTICE));
    check(playing && notice.startsWith(STORAGE_NOTICE) && warnings.length === 1,
          `${c.what}: the game plays on and says once that progress cannot be kept`,
          `notice "${notice}", ${warnings.length} warning(s)`);
    await page.close();
  }
}

// On a computer the mouse is the first finger.
async function mouse(browser, url, pageErrors) {
  const page = await browser.newPage();
  page.on('pageerror', e => pageErrors.push(e.message));
  await page.setViewport({width: 540, height: 960, deviceScaleFactor: 1});
  await page.goto(url);
  await waitForFrames(page, 1);
  await page.mouse.move(270, 480);
  await page.mouse.down();
  await sleep(300);
  const held = await status(page);
  await page.mouse.up();
  await sleep(300);
  const released = await status(page);
  check(/state=GS_STARTED/.test(held.state) && held.touches === 1 && released.touches === 0,
        'a mouse press is a touch', `${held.touches} touch held, ${released.touches} after release`);
  await page.close();
}

// F2 (developer key) holds the picture still, as a pause overlay will: frames go on, drawing
// stops, and each tap draws the screen again, once.
async function heldScreen(browser, url, pageErrors) {
  const {page} = await openGame(browser, url, pageErrors);
  await waitForFrames(page, 1);
  await page.keyboard.press('F2');
  await sleep(300);
  const held = await status(page);
  await sleep(600);
  const still = await status(page);
  await page.touchscreen.tap(180, 450);
  await sleep(300);
  const tapped = await status(page);
  await sleep(600);
  const after = await status(page);
  await page.keyboard.press('F2');
  await sleep(300);
  const free = await status(page);
  await sleep(300);
  const moving = await status(page);
  check(still.frames > held.frames && still.drawn === held.drawn, 'a held screen is not drawn again by itself',
        `${still.frames - held.frames} frames, ${still.drawn - held.drawn} drawn`);
  check(tapped.drawn > still.drawn && after.drawn === tapped.drawn, 'a tap draws the held screen again, and then it holds',
        `${tapped.drawn - still.drawn} drawn after the tap, ${after.drawn - tapped.drawn} since`);
  check(moving.drawn - free.drawn >= 5, 'let go, the screen moves again', `${moving.drawn - free.drawn} drawn in 300 ms`);
  await page.close();
}

async function noWebGl2(browser, url, pageErrors) {
  const requested = [];
  const {page} = await openGame(browser, url, pageErrors, () => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  page.on('request', r => requested.push(r.url()));
  await page.waitForSelector('#problem', {visible: true, timeout: 10000}).catch(() => {});
  const message = await page.$eval('#problem', p => getComputedStyle(p).display !== 'none' ? p.innerText : '');
  check(/WebGL 2/.test(message) && !requested.some(u => u.endsWith('game.wasm')),
        'without WebGL 2 the page says so instead of staying blank', message.split('\n')[0]);
  await page.close();
}

// The status of a GET sent exactly as written (no client-side clean-up of the path).
function rawGet(port, target) {
  return new Promise((resolve, reject) => {
    const request = require('http').request({host: '127.0.0.1', port, path: target, method: 'GET'}, response => {
      response.resume();
      resolve(response.statusCode);
    });
    request.on('error', reject);
    request.end();
  });
}

async function serverStaysInItsFolder(port) {
  const outside = ['/../README.md', '/..%2f..%2fREADME.md', '/%2e%2e/%2e%2e/README.md', '/%00index.html'];
  const statuses = await Promise.all(outside.map(target => rawGet(port, target)));
  const page = await rawGet(port, '/');
  check(page === 200 && statuses.every(code => code === 404), 'the server serves its folder and nothing beside it',
        outside.map((t, i) => `${t} ${statuses[i]}`).join(', '));
}

function bundleSizes(folder) {
  const sizes = {};
  for (const name of ['game.wasm', 'game.js', 'game.data']) {
    const bytes = fs.readFileSync(path.join(folder, name));
    sizes[name] = {bytes: bytes.length, gzip: zlib.gzipSync(bytes, {level: 9}).length};
  }
  return sizes;
}

async function main() {
  const args = process.argv.slice(2);
  let folder = path.join(ROOT, 'build', 'web');
  let screenshot = null;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--screenshot' && i + 1 < args.length) screenshot = path.resolve(args[++i]);
    else folder = path.resolve(args[i]);
  }
  const executable = findChromium();
  if (!executable) skip('no Chromium (install it with scripts/install-deps.sh --web, or set CHROMIUM)');
  const puppeteer = loadPuppeteer();
  if (!puppeteer) skip('no puppeteer-core in build/web-deps (scripts/install-deps.sh --web)');
  if (!fs.existsSync(path.join(folder, 'game.wasm'))) skip(`no browser build in ${folder} (scripts/build-web.sh)`);

  const timer = setTimeout(() => {
    console.log(`FAIL the browser test did not finish within ${OVERALL_LIMIT_MS / 1000} s`);
    process.exit(1);
  }, OVERALL_LIMIT_MS);
  const server = await serve(folder, '127.0.0.1', 0);
  // With the developer mode: the test writes and reads files of the data folder through it.
  const url = `http://127.0.0.1:${server.address().port}/index.html?dev`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyswarm-profile-'));
  const pageErrors = [];
  let browser = null;
  try {
    await serverStaysInItsFolder(server.address().port);
    browser = await launch(puppeteer, executable, profile);
    const {startup, fps, text} = await playthrough(browser, url, pageErrors, screenshot);
    // The same profile in a new browser process: what a player sees after closing the browser.
    await browser.close();
    browser = await launch(puppeteer, executable, profile);
    const {page} = await openGame(browser, url, pageErrors);
    await waitForFrames(page, 1);
    const kept = await page.evaluate(name => Module.ccall('skyswarm_read_data_file', 'string', ['string'], [name]), SAVE_NAME);
    check(kept === text, 'the file survives a browser restart');
    await page.close();
    await mouse(browser, url, pageErrors);
    await heldScreen(browser, url, pageErrors);
    await storageRefused(browser, url, pageErrors);
    await noWebGl2(browser, url, pageErrors);
    check(pageErrors.length === 0, 'no page errors', pageErrors.join('; '));
    const sizes = bundleSizes(folder);
    const mb = n => (n / 1e6).toFixed(2) + ' MB';
    console.log(`bundle: ${Object.entries(sizes).map(([n, s]) => `${n} ${mb(s.bytes)} (${mb(s.gzip)} gzipped)`).join(', ')}`);
    console.log(`start-up ${startup} ms, ${fps.toFixed(1)} frames per second at 720x1280 (software rendering)`);
  } catch (e) {
    check(false, 'the browser test ran to its end', e.stack || String(e));
  } finally {
    if (browser) await browser.close().catch(() => {});
    fs.rmSync(profile, {recursive: true, force: true});
    server.close();
    clearTimeout(timer);
  }
  console.log(failures ? `${failures} check(s) failed` : 'all checks passed');
  process.exit(failures ? 1 : 0);
}

main();
