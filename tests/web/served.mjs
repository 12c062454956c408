// The build as tools/web-serve.py serves it (precompressed, with its types and cache headers),
// in a child process that a test can stop (the network gone) and start again on the same port
// with another build (a new build served). `stopServers` ends any a failed test left running.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

const running = new Set();
// A failed test leaves no server behind (it would keep the test run from ending).
export function stopServers() { for (const child of running) child.kill(); }

/// Serves `folder` on 127.0.0.1 at `port` (0: a free one); resolves once it listens.
export function serveBuild(folder, port = 0) {
  const child = spawn('python3', [path.join(root, 'tools/web-serve.py'), '--quiet', '--port', String(port), folder],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  running.add(child);
  child.on('exit', () => running.delete(child));
  return new Promise((resolve, reject) => {
    let text = '';
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`web-serve.py ended (${code}) before serving: ${text}`)));
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /Serving build (\w+) on (http:\/\/127\.0\.0\.1:(\d+)\/)orchardly\.html/.exec(text);
      if (!found) return;
      child.removeAllListeners('exit');
      resolve({
        build: found[1], origin: found[2], port: Number(found[3]), url: found[2] + 'orchardly.html',
        stop: () => new Promise((done) => {
          if (child.exitCode !== null || child.signalCode !== null) { done(); return; }
          child.once('exit', done);
          child.kill();
        }),
      });
    });
  });
}
