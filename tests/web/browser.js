// Starting Debian's Chromium headless for the browser tests, driven over the DevTools protocol
// by puppeteer-core (from build/web-deps/node; it never downloads a browser of its own).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

const ROOT = path.resolve(__dirname, '..', '..');
const SKIP = 77;  // CTest's "skipped" (SKIP_RETURN_CODE)

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(SKIP);
}

// CHROMIUM names the browser; else the first of the usual names on PATH.
function findChromium() {
  if (process.env.CHROMIUM) return fs.existsSync(process.env.CHROMIUM) ? process.env.CHROMIUM : null;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) {
        // not here
      }
    }
  }
  return null;
}

function loadPuppeteer() {
  const where = path.join(process.env.SKYSWARM_WEB_DEPS || path.join(ROOT, 'build', 'web-deps'), 'node', 'node_modules',
                          'puppeteer-core');
  try {
    return require(where);
  } catch (e) {
    return null;
  }
}

// Chromium as the tests need it: headless, WebGL 2 on SwiftShader (no GPU here), no network
// chatter (the machine's network is closed), and the profile folder given (kept) or a fresh one
// (removed when the browser closes).
async function launch(puppeteer, executablePath, keptProfile) {
  const profile = keptProfile || fs.mkdtempSync(path.join(os.tmpdir(), 'skyswarm-chromium-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic',
  ];
  // Chromium refuses to start as root with its sandbox on; other users keep it.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath, headless: true, userDataDir: profile, args, timeout: 60000});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      if (!keptProfile) fs.rmSync(profile, {recursive: true, force: true});
    }
  };
  return browser;
}

module.exports = {ROOT, SKIP, skip, findChromium, loadPuppeteer, launch};
