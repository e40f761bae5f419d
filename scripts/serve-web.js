#!/usr/bin/env node
// A small static file server for the browser build (build/web by default).
// Usage: node scripts/serve-web.js [--lan] [--port N] [folder]
// Serves on 127.0.0.1 (this computer only) unless --lan is given, which serves on every network
// interface so that a phone on the same network can play. Port 0 picks a free port. Only GET and
// HEAD of files inside the folder are answered; there are no listings.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
};

// The file a request names, or null when it names nothing inside `root`.
function fileFor(root, url) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch (e) {
    return null;
  }
  if (pathname.includes('\0')) return null;
  if (pathname.endsWith('/')) pathname += 'index.html';
  const file = path.resolve(root, '.' + path.posix.normalize(pathname));
  return file.startsWith(root + path.sep) ? file : null;
}

function serve(root, host, port) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    const reply = (status, text) => {
      res.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'});
      res.end(req.method === 'HEAD' ? undefined : text + '\n');
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return reply(405, 'only GET and HEAD');
    const file = fileFor(root, req.url);
    if (!file) return reply(404, 'not found');
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) return reply(404, 'not found');
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
      });
      if (req.method === 'HEAD') return res.end();
      fs.createReadStream(file).on('error', () => res.destroy()).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

function lanAddresses() {
  const found = [];
  for (const list of Object.values(os.networkInterfaces()))
    for (const a of list || []) if (a.family === 'IPv4' && !a.internal) found.push(a.address);
  return found;
}

async function main(argv) {
  let lan = false;
  let port = 8080;
  let folder = path.join(__dirname, '..', 'build', 'web');
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--lan') lan = true;
    else if (a === '--port' && i + 1 < argv.length && /^\d+$/.test(argv[i + 1]) && Number(argv[i + 1]) < 65536)
      port = Number(argv[++i]);
    else if (!a.startsWith('--')) folder = a;
    else {
      console.error('usage: serve-web.js [--lan] [--port N] [folder]');
      process.exit(2);
    }
  }
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`serve-web.js: ${folder} holds no index.html; build it first (scripts/build-web.sh)`);
    process.exit(1);
  }
  const host = lan ? '0.0.0.0' : '127.0.0.1';
  let server;
  try {
    server = await serve(folder, host, port);
  } catch (e) {
    console.error(`serve-web.js: cannot serve on ${host}:${port}: ${e.message}`);
    process.exit(1);
  }
  const bound = server.address().port;
  if (lan) {
    console.error('Warning: serving on every network interface; anyone who can reach this computer can load the game.');
    for (const address of lanAddresses()) console.log(`Skyswarm is served at http://${address}:${bound}/`);
  }
  console.log(`Skyswarm is served at http://127.0.0.1:${bound}/ (Ctrl+C stops)`);
}

if (require.main === module) main(process.argv.slice(2));

module.exports = {serve, fileFor};
