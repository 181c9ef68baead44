// Serves a page folder on this machine only (127.0.0.1, a free port) with the game's own server,
// scripts/web/serve.py (what scripts/serve-web.sh runs): compressed copies, cache lifetimes, the types a
// browser needs. Shared by the browser test and the page benchmark. The server's answers are kept, one
// { method, path, status, coding, bytes } each, in `answers`.
'use strict';
const { spawn, execSync } = require('child_process');
const path = require('path');

const script = path.resolve(__dirname, '../../scripts/web/serve.py');

function serve(dir) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [script, '--port', '0', '--dir', dir], { stdio: ['ignore', 'pipe', 'pipe'] });
    const server = {
      answers: [],
      close() { child.kill(); },
    };
    let out = '', err = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/^serving .* at (http:\/\/[\d.]+:(\d+))\//m);
      if (m && !server.url) {
        server.url = m[1];
        server.port = Number(m[2]);
        resolve(server);
      }
    });
    child.stderr.on('data', (d) => {
      err += d;
      let nl;
      while ((nl = err.indexOf('\n')) >= 0) {
        const line = err.slice(0, nl);
        err = err.slice(nl + 1);
        const m = line.match(/^([A-Z]+) (\S+) (\d+) (\S+) (\d+)$/);
        if (m) server.answers.push({ method: m[1], path: m[2], status: Number(m[3]), coding: m[4], bytes: Number(m[5]) });
        else process.stderr.write('serve.py: ' + line + '\n');
      }
    });
    child.on('exit', (code) => { if (!server.url) reject(new Error('serve.py ended (' + code + '): ' + err.trim())); });
  });
}

// Chromium from PATH (never a downloaded one); without the sandbox only where it cannot have one (root).
function chromiumOptions() {
  const executablePath = execSync('command -v chromium', { shell: '/bin/sh' }).toString().trim();
  return { executablePath, args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [] };
}

module.exports = { serve, chromiumOptions };
