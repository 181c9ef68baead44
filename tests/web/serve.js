// Serves a folder over http on this machine only (127.0.0.1, a free port), as a browser needs for a
// WebAssembly page; shared by the browser test and the page benchmark.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

function serve(dir) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://host').pathname);
    } catch (e) {
      res.writeHead(400); res.end(); return;
    }
    // Only files inside the folder: "/..%2Fweb-cmake/x" decodes to a path beside it, which merely
    // starts with the folder's name.
    const file = path.resolve(root, '.' + path.sep + (rel === '/' ? 'index.html' : rel));
    if (rel.includes('\0') || !file.startsWith(root + path.sep)) { res.writeHead(403); res.end(); return; }
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Chromium from PATH (never a downloaded one); without the sandbox only where it cannot have one (root).
function chromiumOptions() {
  const { execSync } = require('child_process');
  const executablePath = execSync('command -v chromium', { shell: '/bin/sh' }).toString().trim();
  return { executablePath, args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [] };
}

module.exports = { serve, chromiumOptions };
