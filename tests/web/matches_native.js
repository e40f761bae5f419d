// The browser build and the native build play the same headless run: for three seeds,
// `--headless --dev --frames 3000 --seed S` prints the same state line under node (the wasm
// bundle of build/web) as natively. Catches what differs on a 32-bit wasm target.
// Usage: node tests/web/matches_native.js NATIVE_SKYSWARM [build/web]
// Exit status 0 when all lines match, 1 otherwise, 77 (skipped) without the browser build.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {ROOT, skip} = require('./browser.js');

const SEEDS = [1, 2, 3];
const RUN = ['--headless', '--dev', '--frames', '3000'];

const native = process.argv[2];
const folder = path.resolve(process.argv[3] || path.join(ROOT, 'build', 'web'));
if (!native || !fs.existsSync(native)) {
  console.log('usage: matches_native.js NATIVE_SKYSWARM [build/web]');
  process.exit(2);
}
if (!fs.existsSync(path.join(folder, 'game.wasm'))) skip(`no browser build in ${folder} (scripts/build-web.sh)`);

function stateLine(command, args, cwd) {
  const out = execFileSync(command, args, {cwd, encoding: 'utf8', timeout: 120000});
  return out.split('\n').filter(line => line.startsWith('run: ')).pop() || `(no state line in: ${out.trim()})`;
}

let failed = 0;
for (const seed of SEEDS) {
  const args = [...RUN, '--seed', String(seed)];
  const nativeLine = stateLine(native, [...args, '--assets', path.join(ROOT, 'assets')], ROOT);
  // The bundle loads game.data from its own folder; node's fetch would want a URL for it.
  const wasmLine = stateLine(process.execPath, ['--no-experimental-fetch', 'game.js', ...args], folder);
  const same = nativeLine === wasmLine;
  console.log(`${same ? 'ok  ' : 'FAIL'} seed ${seed}: native  ${nativeLine}`);
  if (!same) console.log(`          wasm    ${wasmLine}`);
  if (!same) failed++;
}
console.log(failed ? `${failed} seed(s) differ` : 'native and wasm agree');
process.exit(failed ? 1 : 0);
